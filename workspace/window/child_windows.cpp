// The main window's children by their rectangles in its client coordinates.
#include "workspace/window/child_windows.h"

#include "platform/winsys/winsys.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

RECT ChildRectIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // A null source window means screen coordinates, which is what GetWindowRect gives; both
    // corners are mapped in one call.
    MapWindowPoints(nullptr, parent, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Each edge moves on its own: top -20 with bottom 0 makes the child 20 taller, while -20 for both
// moves it up at the same size.
void MoveChildEdges(HWND parent, HWND child, int left, int top, int right, int bottom) {
    if (child == nullptr) return;
    RECT r = ChildRectIn(parent, child);
    r.left += left;
    r.top += top;
    r.right += right;
    r.bottom += bottom;
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
    InvalidateRect(child, nullptr, 1);
}

RECT TakePlaceholderRect(HWND parent, int itemId) {
    HWND item = parent != nullptr ? GetDlgItem(parent, itemId) : nullptr;
    if (item == nullptr) return RECT{};
    // Measured before DestroyWindow, since the handle has no rectangle afterwards.
    const RECT rect = ChildRectIn(parent, item);
    DestroyWindow(item);
    return rect;
}

bool CreateBarOverPlaceholder(CQZ_Dialog& bar, CQZ_Dialog* owner, int placeholderId,
                              int templateId, unsigned logId) {
    HWND parent = owner != nullptr ? owner->GetHwnd() : nullptr;
    // The placeholder goes before the bar is created, so the two never share the spot.
    RECT rect = TakePlaceholderRect(parent, placeholderId);
    bar.CreateChild(MAKEINTRESOURCEW(templateId), &rect, owner, logId, true);
    if (bar.window != nullptr) ShowWindow(bar.window, SW_SHOW);
    return true;
}
