#include "foundation/system/window_services.h"

bool GetMonitorWorkArea(platform::SCREEN_RECT& rect, platform::WindowHandle window) {
    rect = platform::CurrentDisplayServices().MonitorWorkArea(window);
    return true;
}

bool EnableChildWindowProc(platform::WindowHandle child, bool enable) {
    platform::CurrentDisplayServices().EnableWindow(child, enable);
    return true;
}
