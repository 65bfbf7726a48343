#pragma once
// Replacing a standard control's window procedure and giving it back.
#include "platform/winsys/gdi/win_types.h"

// Puts `procedure` in front of the window's own; answers the one replaced.
platform::WNDPROC SubclassWindow(platform::HWND window, platform::WNDPROC procedure);
// Gives the window its previous procedure back (when both still exist) and
// forgets it.
void RestoreWindowProc(platform::HWND window, platform::WNDPROC& previous);
