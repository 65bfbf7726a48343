#include "ui/controls/cursors.h"

#include "platform/winsys/winsys.h"

using namespace platform;

void RestoreCursor(const CURSOR_SPEC& spec) {
    if (spec.savedCursor != nullptr) SetCursor(spec.savedCursor);
}

void ClearCursorId(CURSOR_SPEC& spec) {
    spec.cursorId = 0;
}

void ApplyCursor(const CURSOR_SPEC& spec) {
    if (spec.cursorId != 0) {
        // A missing cursor resource leaves the current cursor.
        HCURSOR loaded = LoadCursorW(GetModuleHandleW(nullptr),
                                     MAKEINTRESOURCEW(static_cast<int>(spec.cursorId)));
        if (loaded != nullptr) SetCursor(loaded);
    } else if (spec.cursor != nullptr) {
        SetCursor(spec.cursor);
    }
}
