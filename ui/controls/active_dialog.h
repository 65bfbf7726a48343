#pragma once
// The dialog window the user works in and its parent, as the dialog
// procedure and tab pages keep them (process-wide, user-interface thread only).
#include "platform/winsys/win_types.h"

struct ACTIVE_DIALOG {
    platform::HWND window = nullptr;
    platform::HWND parent = nullptr;
};

ACTIVE_DIALOG& ActiveDialog();
