#pragma once
// Internal to the window system's core. Process-wide input state shared by the
// input functions. Lock held.
#include "platform/winsys/internal/window_store.h"

namespace platform::winsys {

POINT CursorPosLocked();
void SetCursorPosLocked(POINT point);
HWND CaptureLocked();
// Drops the capture without messages (its window is going).
void ClearCaptureLocked();
HWND ForegroundLocked();
void SetForegroundLocked(HWND window);
// Key state bits (0x80 down, 0x01 toggled) as of now, for the async state.
BYTE AsyncKeyLocked(UINT virtualKey);
void SetAsyncKeyLocked(UINT virtualKey, bool down);
// MK_ flags from a key-state table.
WPARAM MouseKeyFlags(const BYTE* keys);
// Activates the window's top-level window after a click (no lock).
void ActivateByMouse(HWND window);
// Updates the thread's key state for an input message it takes.
void UpdateKeyStateLocked(BYTE* keys, const MSG& message);
// Hot keys: true (and WM_HOTKEY posted) when a registered chord matches.
bool PostHotKeyLocked(UINT virtualKey);

}  // namespace platform::winsys
