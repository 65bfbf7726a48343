#pragma once
// The screen as device contexts see it: its size in pixels and its dots per
// inch. The window system answers the size from its primary monitor; until
// it does (drawing without windows), the screen is the default one.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

// Dots per inch of the screen (96 unless the display says otherwise), as
// device contexts of the screen report it.
int ScreenDpi();
void SetScreenDpi(int dpi);

// The screen's size in pixels: the primary monitor's.
SIZE ScreenSize();

namespace winsys {

// The screen without a display.
inline constexpr SIZE kDefaultScreenSize{1920, 1080};

// Where ScreenSize comes from: the window system's monitors install theirs.
void SetScreenSizeSource(SIZE (*source)());

}  // namespace winsys

}  // namespace platform
