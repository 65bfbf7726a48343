#pragma once
// The main window's two scroll bars of the mat: positions from 0 to the mat
// view's scroll range, and a thumb as long, against the bar, as the part of
// the mat's content that the view shows.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

// Sets the bar (a scroll bar control) to positions 0 .. `range` with a page
// of `page` pixels (the view's client width or height); its position stays,
// kept within the new range.
void SetMatScrollBar(platform::HWND bar, std::int32_t range, std::int32_t page);
// Moves the bar to `position`, kept within 0 .. its range; answers the
// position it took (without a bar, `position` not below 0).
std::int32_t MoveMatScrollBar(platform::HWND bar, std::int32_t position);
// The bar's highest position (0 without a bar).
std::int32_t MatScrollBarLimit(platform::HWND bar);
