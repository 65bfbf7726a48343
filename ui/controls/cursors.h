#pragma once
// The small cursor operations of tools and previews.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

struct CURSOR_SPEC {
    platform::HCURSOR savedCursor = nullptr;
    platform::HCURSOR cursor = nullptr;
    std::uint32_t cursorId = 0;  // a cursor resource of the program; 0: none
};

// Makes the saved cursor current again, when one was saved.
void RestoreCursor(const CURSOR_SPEC& spec);
void ClearCursorId(CURSOR_SPEC& spec);
// The resource's cursor when an id is set, else the cursor handle when set.
void ApplyCursor(const CURSOR_SPEC& spec);
