#pragma once
// The window services dialogs call: the work area of a window's monitor and
// the enumeration callback that enables or disables child windows. Both
// answer from the window system's own monitors and windows.
#include "platform/window/screen_rect.h"
#include "platform/winsys/gdi/win_types.h"

// The work area of the monitor that holds most of the window (the primary
// monitor when none does). True.
bool GetMonitorWorkArea(platform::SCREEN_RECT& rect, platform::HWND window);

// Enumeration callback: enables or disables one child; true so that the
// enumeration goes on.
bool EnableChildWindowProc(platform::HWND child, bool enable);
