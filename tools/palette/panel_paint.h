#pragma once
// The look the tool palette and the options bar's sections share: the
// client area filled with the panel's brush inside a one-pixel frame, grey
// along the top and left and dark along the bottom and right.
#include <functional>

#include "platform/winsys/winsys.h"

// Paints the window's client area (inside its WM_PAINT); `over`, when
// given, draws on top of it before the paint ends.
void PaintPanel(platform::HWND window, platform::HBRUSH brush,
                const std::function<void(platform::HDC, const platform::RECT&)>& over = {});
