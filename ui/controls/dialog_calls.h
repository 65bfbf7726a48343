#pragma once
// What a control asks of the dialog it belongs to: its window, and the two
// operations controls call on it; each answers as for no dialog when given
// none.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

class CQZ_Dialog;

// Null for a null dialog.
platform::HWND DialogHwnd(CQZ_Dialog* dialog);
bool DialogControlNotify(CQZ_Dialog* dialog, std::uint32_t code, platform::HWND control);
bool DialogValueStep(CQZ_Dialog* dialog, std::uint32_t controlId, int value);
