#include "ui/controls/dialog_calls.h"

#include "ui/dialogs/dialog.h"

platform::HWND DialogHwnd(CQZ_Dialog* dialog) {
    return dialog != nullptr ? dialog->GetHwnd() : nullptr;
}

bool DialogControlNotify(CQZ_Dialog* dialog, std::uint32_t code, platform::HWND control) {
    return dialog != nullptr &&
           dialog->OnControlNotify(code, reinterpret_cast<platform::LPARAM>(control));
}

bool DialogValueStep(CQZ_Dialog* dialog, std::uint32_t controlId, int value) {
    return dialog != nullptr && dialog->OnValueStep(controlId, value);
}
