#pragma once
// A raised square button with a triangle pointing one way (internal): the
// arrows of scroll bars and the drop button of combo boxes.
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

enum class ArrowDirection { Up, Down, Left, Right };

void DrawArrowButton(HDC dc, RECT rect, ArrowDirection direction, bool enabled,
                     bool pressed = false);

}  // namespace platform::winsys
