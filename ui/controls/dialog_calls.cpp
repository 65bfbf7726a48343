#include "ui/controls/dialog_calls.h"

namespace {

DIALOG_CALLS& Calls() {
    static DIALOG_CALLS calls;
    return calls;
}

}  // namespace

void SetDialogCalls(const DIALOG_CALLS& calls) {
    Calls() = calls;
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
