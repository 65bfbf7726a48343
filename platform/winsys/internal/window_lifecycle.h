#pragma once
// Internal to the window system's core. Steps of a window's life shared between
// the window functions.
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/win_messages.h"

namespace platform::winsys {

struct ThreadQueue;

// Removes a window and its descendants without sending anything (the thread
// that owns them has ended). Lock held.
void DestroyWindowSilentlyLocked(Window* window);

// Forgets every reference the queues keep to the window: focus, active
// window, capture, mouse tracking, timers and waiting messages. Lock held.
void ForgetWindowLocked(Window* window);

// Keeps the top-level window's backing store at the window's size (top-level
// windows on the desktop only). Lock held.
void EnsureStoreLocked(Window* topLevel);

// Screen rectangle of a window. Lock held.
RECT ScreenRectLocked(const Window* window);

// The window is going away or out of sight while active: its owner, or the
// next top-level window of the thread that can take it, becomes active. No lock.
void ActivateOtherWindow(HWND leaving);

// Sends WM_GETMINMAXINFO with the system's defaults filled in. No lock.
MINMAXINFO QueryMinMaxInfo(HWND window);

// Sends WM_PARENTNOTIFY up the chain of parents, as creation and destruction
// of a child do. No lock.
void NotifyParents(HWND child, UINT event);

}  // namespace platform::winsys
