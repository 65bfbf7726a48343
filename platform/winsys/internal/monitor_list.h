#pragma once
// Internal to the window system's core. The monitor list behind the monitor
// functions, set by the display back end. Guarded by the window lock.
#include <vector>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

// The first monitor is the primary one; the list is never empty.
const std::vector<DisplayMonitor>& MonitorsLocked();
// An empty list restores the default monitor. Resizes the desktop window.
void SetMonitorsLocked(std::vector<DisplayMonitor> monitors);
// Bounding box of every monitor.
RECT VirtualScreenLocked();

}  // namespace platform::winsys
