#pragma once
// The window services dialogs call: the work area of a window's monitor and
// the enumeration callback that enables or disables child windows.
#include "platform/window/display_services.h"

// The work area of the monitor that holds the window (the primary monitor
// when none does). True.
bool GetMonitorWorkArea(platform::SCREEN_RECT& rect, platform::WindowHandle window);

// Enumeration callback: enables or disables one child; true so that the
// enumeration goes on.
bool EnableChildWindowProc(platform::WindowHandle child, bool enable);
