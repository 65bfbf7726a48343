#pragma once
// Keyboard accelerators while a toolkit dialog runs modally.
#include "platform/winsys/winsys.h"

// The process-wide accelerator state (the window thread's only).
struct DIALOG_ACCELERATOR_STATE {
    platform::HACCEL table = nullptr;
    platform::HWND window = nullptr;
    platform::HHOOK hook = nullptr;
};
DIALOG_ACCELERATOR_STATE& DialogAcceleratorState();

// The WH_GETMESSAGE hook: a message the table translates becomes WM_NULL.
platform::LRESULT AcceleratorHookProc(int code, platform::WPARAM wParam, platform::LPARAM lParam);
