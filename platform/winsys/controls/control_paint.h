#pragma once
// Drawing pieces shared by the standard controls: push-button faces, check
// and radio marks, text that greys out when disabled, and the font a control
// draws with. All in the system colours, pixel for pixel.
#include <string>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

// Size of the box of a check box and of the circle of a radio button.
constexpr int kCheckMarkSize = 13;

enum class ButtonFace {
    Raised,   // at rest
    Pushed,   // held down: a shadow frame, the content one pixel lower right
    Latched,  // a push-like check or radio button that is on: sunken and lighter
};

// The face of a push button over the whole rectangle, with a black frame
// around it when it is the default button. Answers the area left for the
// content.
RECT DrawPushButtonFace(HDC dc, const RECT& rect, ButtonFace face, bool isDefault);

enum class CheckMark { Unchecked, Checked, Indeterminate };

// A sunken box with a tick (grey on the face colour when indeterminate);
// the well turns to the face colour while pushed or disabled.
void DrawCheckBoxMark(HDC dc, const RECT& box, CheckMark mark, bool pushed, bool disabled);
// A sunken circle with a dot when checked.
void DrawRadioMark(HDC dc, const RECT& box, bool checked, bool pushed, bool disabled);

// DrawTextW in the button-text colour on a transparent background; when
// disabled, embossed in the highlight and shadow colours.
void DrawControlText(HDC dc, const char16_t* text, RECT rect, UINT format, bool disabled);

// The whole window text.
std::u16string WindowText(HWND window);

// The font given to the control by WM_SETFONT, else the stock GUI font.
HFONT ControlFont(HWND control);

}  // namespace platform

namespace platform {

// Width and height of a bitmap or icon given to a control (zero when none).
SIZE ControlImageSize(HANDLE image, WPARAM kind);
// Draws a bitmap (IMAGE_BITMAP) or icon (IMAGE_ICON) at its own size.
void DrawControlImage(HDC dc, HANDLE image, WPARAM kind, int x, int y);

// The brush a control's parent gives for painting it (WM_CTLCOLORBTN or
// WM_CTLCOLORSTATIC); the face colour when the parent answers none. The
// device context gets the colours the parent set.
HBRUSH ParentBackgroundBrush(HWND control, HDC dc, UINT ctlColorMessage);

}  // namespace platform
