#pragma once
// Keyboard accelerators while a toolkit dialog runs modally. Translating a
// key through a table belongs to the menus; the dialog base only needs this
// one call, which the menu library provides by setting the translator.
#include "platform/winsys/winsys.h"

// Answers nonzero when the message was translated into a command for `window`.
using AcceleratorTranslator = int (*)(platform::HWND window, void* table, platform::MSG* message);

void SetAcceleratorTranslator(AcceleratorTranslator translator);

// The process-wide accelerator state (the window thread's only).
struct DIALOG_ACCELERATOR_STATE {
    void* table = nullptr;
    platform::HWND window = nullptr;
    platform::HHOOK hook = nullptr;
};
DIALOG_ACCELERATOR_STATE& DialogAcceleratorState();

// The WH_GETMESSAGE hook: a message the table translates becomes WM_NULL.
platform::LRESULT AcceleratorHookProc(int code, platform::WPARAM wParam, platform::LPARAM lParam);
