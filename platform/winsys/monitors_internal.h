#pragma once
// The monitor list behind the monitor functions (internal), set by the display
// back end. Guarded by the window lock.
#include <vector>

#include "platform/winsys/win_types.h"

namespace platform::winsys {

struct MonitorRecord {
    RECT bounds;
    RECT workArea;
};

// The first monitor is the primary one; the list is never empty.
const std::vector<MonitorRecord>& MonitorsLocked();
// An empty list restores the default monitor. Resizes the desktop window.
void SetMonitorsLocked(std::vector<MonitorRecord> monitors);
// Bounding box of every monitor.
RECT VirtualScreenLocked();

}  // namespace platform::winsys
