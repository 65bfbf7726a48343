#pragma once
// Position, size, z-order, visibility and enabled state of windows, their
// rectangles and the mapping of points between windows.
#include "platform/winsys/window_styles.h"

namespace platform {

// Sends WM_WINDOWPOSCHANGING, WM_NCCALCSIZE (when the size or frame changes)
// and WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
// x, y are in the parent's client coordinates (screen for top-level windows).
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Answers whether the window was visible before. WM_SHOWWINDOW comes first.
BOOL ShowWindow(HWND window, int command);
BOOL BringWindowToTop(HWND window);
// Visible with all its ancestors.
BOOL IsWindowVisible(HWND window);
// Answers whether the window was disabled before; sends WM_ENABLE on a change.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

// Screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// Client coordinates: left and top are 0.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Maps points from one window's client coordinates to another's (null: the
// screen). Answers the offset, horizontal in the low word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// The deepest visible, enabled window under a screen point.
HWND WindowFromPoint(POINT point);
// The child of `parent` under a point in its client coordinates, the parent
// itself when no child is, null outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

// The normal position of a top-level window is in work-area coordinates, of a
// child in its parent's client coordinates.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
// Grows a client rectangle to the window rectangle of the style.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

}  // namespace platform
