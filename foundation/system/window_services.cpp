/*
 * Two thin wrappers over the window system: one copies a monitor's work area into the caller's
 * rectangle, the other switches one child window on or off per enumeration step. Neither keeps any
 * state.
 */
#include "foundation/system/window_services.h"

#include "platform/winsys/monitors.h"
#include "platform/winsys/window_position.h"

bool GetMonitorWorkArea(platform::SCREEN_RECT& rect, platform::HWND window) {
    platform::MONITORINFO info;
    const platform::HMONITOR monitor =
        platform::MonitorFromWindow(window, platform::MONITOR_DEFAULTTOPRIMARY);
    platform::GetMonitorInfoW(monitor, &info);
    rect = platform::SCREEN_RECT{info.rcWork.left, info.rcWork.top, info.rcWork.right,
                                 info.rcWork.bottom};
    return true;
}

bool EnableChildWindowProc(platform::HWND child, bool enable) {
    platform::EnableWindow(child, enable);
    return true;
}
