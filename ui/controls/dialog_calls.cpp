#include "ui/controls/dialog_calls.h"

#include "ui/dialogs/dialog.h"

namespace {

DIALOG_CALLS DialogBaseCalls() {
    DIALOG_CALLS calls;
    calls.getHwnd = [](CQZ_Dialog* dialog) { return dialog->GetHwnd(); };
    calls.onControlNotify = [](CQZ_Dialog* dialog, std::uint32_t code, platform::HWND control) {
        return dialog->OnControlNotify(code, reinterpret_cast<platform::LPARAM>(control));
    };
    calls.onValueStep = [](CQZ_Dialog* dialog, std::uint32_t controlId, int value) {
        return dialog->OnValueStep(controlId, value);
    };
    return calls;
}

DIALOG_CALLS& Calls() {
    static DIALOG_CALLS calls = DialogBaseCalls();
    return calls;
}

}  // namespace

void SetDialogCalls(const DIALOG_CALLS& calls) {
    Calls() = calls;
}

void ResetDialogCalls() {
    Calls() = DialogBaseCalls();
}

platform::HWND DialogHwnd(CQZ_Dialog* dialog) {
    return dialog != nullptr && Calls().getHwnd != nullptr ? Calls().getHwnd(dialog) : nullptr;
}

bool DialogControlNotify(CQZ_Dialog* dialog, std::uint32_t code, platform::HWND control) {
    return dialog != nullptr && Calls().onControlNotify != nullptr &&
           Calls().onControlNotify(dialog, code, control);
}

bool DialogValueStep(CQZ_Dialog* dialog, std::uint32_t controlId, int value) {
    return dialog != nullptr && Calls().onValueStep != nullptr &&
           Calls().onValueStep(dialog, controlId, value);
}
