#pragma once
// Keeps a drop list's dropped list on the monitor: a list wider than its
// box (the owner-drawn font lists) would otherwise reach past the work
// area's right edge.
#include "platform/winsys/gdi/win_types.h"

// From now on, whenever the combo box's list is about to be shown and its
// right edge lies beyond the width of the work area of the monitor that
// holds it (the primary monitor when none does), the list moves left by
// the excess, keeping its size. The combo box's own procedure is given
// back when it is destroyed.
void KeepDropListOnMonitor(platform::HWND comboBox);
