#pragma once
// The system's colours: the colours of the standard look by index, and a
// stock brush of each. A display back end that follows the desktop's theme
// puts the desktop's colours in their place; without one they stay the fixed
// standard table.
#include <span>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_3DFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_3DSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

COLORREF GetSysColor(int index);
// A stock brush of the colour; never deleted. It draws with the colour of the
// moment.
HBRUSH GetSysColorBrush(int index);

namespace winsys {

// How many indices the table has (some unused).
inline constexpr int kSystemColorCount = 31;

struct SystemColor {
    int index;
    COLORREF color;
};
// Puts colours in place of the current ones; indices outside the table are
// ignored. Telling the windows is the window system's part.
void SetSystemColors(std::span<const SystemColor> colors);
// The fixed standard colours again.
void ResetSystemColors();

}  // namespace winsys

}  // namespace platform
