#pragma once
// Keyboard focus, activation, mouse capture and tracking, key state, the
// cursor and hot keys.
#include "platform/winsys/gdi/win_types.h"
#include "platform/winsys/virtual_keys.h"

namespace platform {

// Focus and activation are kept per thread. Setting the focus activates the
// window's top-level window first; WM_KILLFOCUS goes to the old window, then
// WM_SETFOCUS to the new one. Answers the previous focus.
HWND SetFocus(HWND window);
HWND GetFocus();
// WM_NCACTIVATE and WM_ACTIVATE to the old and the new active window; the
// default handling of WM_ACTIVATE gives the focus to the new one.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

// Every mouse message goes to the capturing window, wherever the mouse is.
// The window losing the capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

enum : DWORD {
    TME_HOVER = 0x00000001,
    TME_LEAVE = 0x00000002,
    TME_QUERY = 0x40000000,
    TME_CANCEL = 0x80000000,
};
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
// TME_LEAVE: one WM_MOUSELEAVE when the mouse leaves the window's client
// area. Hover tracking is not offered (false).
BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

// State of a key as of the last input message the thread took: the high bit
// while down, the low bit toggled by each press.
SHORT GetKeyState(int virtualKey);
// State of a key now.
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetKeyboardState(BYTE* keys);

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Answers the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

UINT GetDoubleClickTime();

// A key chord that posts WM_HOTKEY (id, modifiers | key << 16) to the window
// instead of the key messages.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND window, int id);

}  // namespace platform
