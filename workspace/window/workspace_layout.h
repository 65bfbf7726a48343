#pragma once
// The first placement of the main window and the library window on a work
// area, before the user has placed them.
#include <cstdint>

#include "platform/window/screen_rect.h"

struct WORKSPACE_FIRST_LAYOUT {
    platform::SCREEN_RECT main;     // left, top, right, bottom
    platform::SCREEN_RECT library;  // the same
};

// The work area as left, top, width and height. The main window is the work
// area limited to 680..1400 wide and 480..1400 high, centred; the library
// window covers the right half of its bottom 300 pixels, kept inside the work
// area when the main window is taller than the area.
WORKSPACE_FIRST_LAYOUT ComputeFirstWorkspaceLayout(std::int32_t left, std::int32_t top,
                                                   std::int32_t width, std::int32_t height);
