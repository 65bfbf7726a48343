#include "ui/dialogs/accelerator_hook.h"

#include <cstring>

DIALOG_ACCELERATOR_STATE& DialogAcceleratorState() {
    static DIALOG_ACCELERATOR_STATE state;
    return state;
}

platform::LRESULT AcceleratorHookProc(int code, platform::WPARAM wParam, platform::LPARAM lParam) {
    DIALOG_ACCELERATOR_STATE& state = DialogAcceleratorState();
    auto* message = reinterpret_cast<platform::MSG*>(lParam);
    if (code >= 0 && message != nullptr && state.table != nullptr &&
        platform::TranslateAcceleratorW(state.window, state.table, message) != 0) {
        std::memset(static_cast<void*>(message), 0, sizeof *message);
    }
    return platform::CallNextHookEx(state.hook, code, wParam, lParam);
}
