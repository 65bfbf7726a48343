#pragma once
// Monitors and their work areas, as the display back end reports them (the
// headless back end: one 1920 x 1080 monitor whose work area leaves 40 pixels
// for a panel, unless a test sets others).
#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : DWORD {
    MONITOR_DEFAULTTONULL = 0,
    MONITOR_DEFAULTTOPRIMARY = 1,
    MONITOR_DEFAULTTONEAREST = 2,
};
enum : DWORD { MONITORINFOF_PRIMARY = 1 };

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

// The rectangle moved onto the work area of the monitor nearest to it, so a
// window placed there shows whole; its size is kept, but no larger than the
// work area.
RECT KeepOnWorkArea(const RECT& rect);
// The screen pixels a point of the monitor, each way; 1 for a bad handle.
int MonitorScale(HMONITOR monitor);

}  // namespace platform
