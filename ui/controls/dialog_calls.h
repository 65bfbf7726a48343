#pragma once
// What a control asks of the dialog it belongs to: its window, and the two
// operations controls call on it. The dialog base installs the calls once,
// so the control families need not see the dialog's declaration; until then
// a dialog has no window and answers false.
#include <cstdint>

#include "platform/winsys/win_types.h"

class CQZ_Dialog;

struct DIALOG_CALLS {
    platform::HWND (*getHwnd)(CQZ_Dialog* dialog) = nullptr;
    bool (*onControlNotify)(CQZ_Dialog* dialog, std::uint32_t code,
                            platform::HWND control) = nullptr;
    bool (*onValueStep)(CQZ_Dialog* dialog, std::uint32_t controlId, int value) = nullptr;
};

void SetDialogCalls(const DIALOG_CALLS& calls);

// Null for a null dialog.
platform::HWND DialogHwnd(CQZ_Dialog* dialog);
bool DialogControlNotify(CQZ_Dialog* dialog, std::uint32_t code, platform::HWND control);
bool DialogValueStep(CQZ_Dialog* dialog, std::uint32_t controlId, int value);
