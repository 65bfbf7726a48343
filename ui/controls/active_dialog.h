#pragma once
// The dialog window the user works in and its parent, as the dialog
// procedure and tab pages keep them (process-wide, user-interface thread only).
#include "platform/winsys/gdi/win_types.h"

struct ACTIVE_DIALOG {
    platform::HWND window = nullptr;
    // The last embeddable dialog activated, or the parent of the page a tab
    // control showed last.
    platform::HWND parent = nullptr;
};

ACTIVE_DIALOG& ActiveDialog();
