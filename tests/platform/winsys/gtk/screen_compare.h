#pragma once
// Whether the X server shows a top-level window exactly as the layer's
// headless rendering of it (its backing store) has it, the store drawn at
// the display's scale factor.
#include "platform/winsys/gdi/win_types.h"

bool ScreenShowsWindow(platform::HWND window);
