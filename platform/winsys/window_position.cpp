// Position, size, z-order, visibility and enabled state of windows.
#include "platform/winsys/window_position.h"

#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/monitor_list.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/internal/update_regions.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"

namespace platform {

using namespace winsys;

namespace {

// Moves the window within its parent's child list, where the front is the top of the z-order. It
// must already be in that list. It is taken out first, so the searches below run over the other
// siblings only.
void PlaceInZOrderLocked(Window* window, HWND after) {
    Window* parent = window->parent;
    auto& siblings = parent->children;
    const auto oldPlace = std::find(siblings.begin(), siblings.end(), window);
    const std::size_t oldIndex = static_cast<std::size_t>(oldPlace - siblings.begin());
    siblings.erase(oldPlace);
    // Topmost windows form a block at the front. With T1, T2, A, B this gives the place of A, so
    // an insertion lands below T2 and above A.
    auto firstNonTopmost = [&] {
        auto place = siblings.begin();
        while (place != siblings.end() && ((*place)->exStyle & WS_EX_TOPMOST)) ++place;
        return place;
    };
    const bool topLevel = IsRootLocked(parent);
    if (after == HWND_TOP) {
        // A normal top-level window goes to the head of the normal ones; a topmost window or a
        // child goes to the very front.
        siblings.insert(
            topLevel && !(window->exStyle & WS_EX_TOPMOST) ? firstNonTopmost() : siblings.begin(),
            window);
        // Its owned windows come along and stay above it.
        if (topLevel) KeepOwnedAboveLocked(window);
    } else if (after == HWND_BOTTOM) {
        // The bit has to go along with the move, otherwise a topmost window would sit below normal
        // ones and firstNonTopmost would stop short of it.
        window->exStyle &= ~WS_EX_TOPMOST;
        siblings.push_back(window);
    } else if (after == HWND_TOPMOST) {
        if (topLevel) window->exStyle |= WS_EX_TOPMOST;
        siblings.insert(siblings.begin(), window);
        if (topLevel) KeepOwnedAboveLocked(window);
    } else if (after == HWND_NOTOPMOST) {
        window->exStyle &= ~WS_EX_TOPMOST;
        siblings.insert(firstNonTopmost(), window);
    } else {
        Window* anchor = LookupWindowLocked(after);
        auto place = std::find(siblings.begin(), siblings.end(), anchor);
        // An unknown anchor, one with another parent, or the window itself is not in the list, so
        // the window returns to its old index: B taken from A, B, C goes back to index 1.
        if (anchor == nullptr || place == siblings.end()) {
            siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(oldIndex), window);
        } else {
            // Directly below the anchor: in A, B, C, placing C after A gives A, C, B.
            siblings.insert(place + 1, window);
        }
    }
}

// Snapshot of the window from before the change. It is compared with the new state after messages
// have run with the lock released.
struct PositionChange {
    RECT oldRect;
    RECT oldClient;
    bool wasVisible = false;
    bool topLevel = false;
    bool onDesktop = false;
    bool isChild = false;
};

// Fails for unknown and root windows, which therefore cannot be moved or restacked. The fields are
// only meaningful when it returns true.
bool ReadState(HWND hwnd, PositionChange& change) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || IsRootLocked(w)) return false;
    change.oldRect = w->rect;
    change.oldClient = w->client;
    change.wasVisible = (w->style & WS_VISIBLE) != 0;
    change.topLevel = IsTopLevelLocked(w);
    change.onDesktop = w->parent == DesktopLocked();
    change.isChild = (w->style & WS_CHILD) != 0;
    return true;
}

// Finds the client rectangle for the proposed position. The window procedure is asked only when
// the size or frame changes.
RECT NewClient(HWND hwnd, const WINDOWPOS& pos, const PositionChange& change, bool recompute) {
    const RECT rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (!recompute) {
        RECT client = change.oldClient;
        // A pure move shifts the client area by the same distance: a window going from left 100 to
        // 130 takes a client left of 104 to 134.
        OffsetRect(&client, rect.left - change.oldRect.left, rect.top - change.oldRect.top);
        return client;
    }
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = rect;
    params.rgrc[1] = change.oldRect;
    params.rgrc[2] = change.oldClient;
    // The handler gets a copy, so edits it makes to the position at this stage do not reach the
    // caller.
    WINDOWPOS copy = pos;
    params.lppos = &copy;
    SendMessageW(hwnd, WM_NCCALCSIZE, true, reinterpret_cast<LPARAM>(&params));
    // The first rectangle goes in as the new window rectangle and comes back as the client
    // rectangle.
    return params.rgrc[0];
}

// Commits the change under the lock. Style bits are updated before the z-order and the visibility
// test, because both read the style, and repainting is decided last against the snapshot.
void ApplyLocked(Window* w, const WINDOWPOS& pos, const RECT& client,
                 const PositionChange& change) {
    const RECT rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    const bool moved = !EqualRect(&rect, &change.oldRect) || !EqualRect(&client, &change.oldClient);
    w->rect = rect;
    w->client = client;
    // Remembers the place to restore to. ShowWindow sets the minimize or maximize bit before
    // moving the window, so the off-screen or maximized rectangle is not recorded here.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = rect;
    if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    // Comes after the show flag, so hiding wins if both are given.
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool zOrder = !(pos.flags & SWP_NOZORDER);
    if (zOrder) PlaceInZOrderLocked(w, pos.hwndInsertAfter);
    const bool visible = (w->style & WS_VISIBLE) != 0;
    // Done ahead of the SWP_NOREDRAW return, so a desktop window gets this step even when
    // repainting is suppressed.
    if (change.onDesktop) EnsureStoreLocked(w);
    if (pos.flags & SWP_NOREDRAW) return;
    const bool changed =
        moved || zOrder || visible != change.wasVisible || (pos.flags & SWP_FRAMECHANGED);
    if (!changed) return;
    // A child that moved, vanished or was restacked may uncover part of its parent, so its old
    // rectangle is invalidated there.
    if (change.wasVisible && !change.topLevel && (moved || !visible || zOrder)) {
        InvalidateParentAreaLocked(w->parent, change.oldRect);
    }
    if (visible) {
        InvalidateLocked(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

// Compares position and size separately. From {4,30,204,130} to {14,30,214,130} the left edge
// differs but the client area is still 200 by 100, so only SWP_NOCLIENTSIZE is set.
UINT ClientFlags(const RECT& oldClient, const RECT& client) {
    UINT flags = 0;
    if (oldClient.left == client.left && oldClient.top == client.top) flags |= SWP_NOCLIENTMOVE;
    if (RectWidth(oldClient) == RectWidth(client) && RectHeight(oldClient) == RectHeight(client)) {
        flags |= SWP_NOCLIENTSIZE;
    }
    return flags;
}

// The rectangle a maximized window takes: the work area of its monitor (a
// top-level window) or its parent's client area.
RECT MaximizedRect(HWND hwnd) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(hwnd);
    if (w == nullptr) return RECT{};
    if (!IsTopLevelLocked(w))
        return RECT{0, 0, RectWidth(w->parent->client), RectHeight(w->parent->client)};
    // Released before the monitor functions are called; w must not be used after this point.
    guard.unlock();
    MONITORINFO info;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

// Clears both bits before setting the new one, so a window is not minimized and maximized at once;
// 0 restores it. The bits change without style messages.
void SetMinMaxStyle(HWND hwnd, DWORD set) {
    WindowGuard guard(WindowLock());
    if (Window* w = LookupWindowLocked(hwnd)) {
        w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | set;
    }
}

// Where a minimized window sits: off the screen, as a small bar.
constexpr RECT kMinimizedRect{-32000, -32000, -32000 + 160, -32000 + 28};

}  // namespace

namespace winsys {

// Only the size comes from window->rect, since a child's rectangle is relative to its parent's
// client area. The position is worked out separately.
RECT ScreenRectLocked(const Window* window) {
    const POINT origin = WindowOriginOnScreenLocked(window);
    return RECT{origin.x, origin.y, origin.x + RectWidth(window->rect),
                origin.y + RectHeight(window->rect)};
}

// Fills in defaults and lets the window adjust them through WM_GETMINMAXINFO; the values left by
// the handler are returned unchecked.
MINMAXINFO QueryMinMaxInfo(HWND window) {
    MINMAXINFO info;
    DWORD style = 0, exStyle = 0;
    {
        WindowGuard guard(WindowLock());
        if (Window* w = LookupWindowLocked(window)) {
            style = w->style;
            exStyle = w->exStyle;
        }
    }
    // A maximized window's frame lies just outside the work area.
    const int border = FrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle).left;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The border is added on both sides: a 1920 by 1040 work area with a border of 4 gives 1928 by
    // 1048, placed at -4, -4.
    info.ptMaxSize = POINT{RectWidth(work) + 2 * border, RectHeight(work) + 2 * border};
    info.ptMaxPosition = POINT{-border, -border};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

}  // namespace winsys

// The path by which the other functions here move, show, hide and restack windows. It takes a
// snapshot, lets the window edit the request, computes the client area, commits under the lock,
// then settles activation and announces the result.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    PositionChange change;
    if (!ReadState(hwnd, change)) return false;
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(width, 0), std::max(height, 0), flags};
    // Values the caller asked to ignore are replaced by the current ones, so later steps can use
    // the numbers in pos without consulting these flags.
    if (flags & SWP_NOSIZE) {
        pos.cx = RectWidth(change.oldRect);
        pos.cy = RectHeight(change.oldRect);
    }
    if (flags & SWP_NOMOVE) {
        pos.x = change.oldRect.left;
        pos.y = change.oldRect.top;
    }
    // A request that changes nothing gains the matching flag, so the handlers see that there is no
    // move or resize.
    if (pos.x == change.oldRect.left && pos.y == change.oldRect.top) pos.flags |= SWP_NOMOVE;
    if (pos.cx == RectWidth(change.oldRect) && pos.cy == RectHeight(change.oldRect)) {
        pos.flags |= SWP_NOSIZE;
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        // Clamped again because the handler may have written negative sizes into pos.
        pos.cx = std::max(pos.cx, 0);
        pos.cy = std::max(pos.cy, 0);
    }
    // Compares numbers, not flags, since the handler may have changed the size while SWP_NOSIZE
    // was set.
    const bool sized = pos.cx != RectWidth(change.oldRect) || pos.cy != RectHeight(change.oldRect);
    const RECT client = NewClient(hwnd, pos, change, sized || (pos.flags & SWP_FRAMECHANGED));
    bool visible;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(hwnd);
        // The messages above ran without the lock, and a handler may have destroyed the window.
        if (w == nullptr) return false;
        ApplyLocked(w, pos, client, change);
        visible = (w->style & WS_VISIBLE) != 0;
    }
    // Activation waits until the window is committed as visible and the lock is released. Children
    // and windows outside the desktop are not activated.
    if (!(flags & SWP_NOACTIVATE) && change.onDesktop && !change.isChild && visible) {
        SetActiveWindow(hwnd);
    }
    // A window that has just been hidden must not stay active, so activation passes to another
    // one.
    if ((pos.flags & SWP_HIDEWINDOW) && change.wasVisible && GetActiveWindow() == hwnd) {
        ActivateOtherWindow(hwnd);
    }
    WINDOWPOS changed = pos;
    changed.flags |= ClientFlags(change.oldClient, client);
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    if (change.onDesktop) {
        RECT screen;
        GetWindowRect(hwnd, &screen);
        Backend().TopLevelChanged(hwnd, screen, visible);
    }
    return true;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // Without repaint, SWP_NOREDRAW makes ApplyLocked return before it invalidates anything.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT{SWP_NOREDRAW}));
}

// Turns the command into flags, a target rectangle and a minimize or maximize bit, then hands over
// to SetWindowPos. The result tells whether the window was visible before, not whether the call
// worked.
BOOL ShowWindow(HWND window, int command) {
    PositionChange change;
    DWORD style;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr || IsRootLocked(w)) return false;
        style = w->style;
    }
    ReadState(window, change);
    const bool wasVisible = (style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    // Starting point for a plain show or hide, which keeps place, size and z-order; the target is
    // then ignored.
    UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
    RECT target = change.oldRect;
    DWORD minMax = style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (command) {
    case SW_HIDE:
        // Hiding a hidden window ends here, with no messages sent.
        if (!wasVisible) return false;
        flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE; break;
    case SW_SHOWMAXIMIZED:
        minMax = WS_MAXIMIZE;
        target = MaximizedRect(window);
        // Assigned, not added, so the flags that block moving, sizing and restacking fall away and
        // the target takes effect. SWP_FRAMECHANGED forces a new client area even at an equal
        // size.
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        minMax = WS_MINIMIZE;
        target = kMinimizedRect;
        flags = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (minMax != 0) {
            WindowGuard guard(WindowLock());
            // The last rectangle the window had while neither minimized nor maximized, or the one
            // set by SetWindowPlacement.
            if (Window* w = LookupWindowLocked(window)) target = w->normalRect;
            flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
            minMax = 0;
        } else {
            flags |= SWP_SHOWWINDOW;
        }
        break;
    default: flags |= SWP_SHOWWINDOW; break;
    }
    if (change.isChild) flags |= SWP_NOACTIVATE;
    // Sent only on a real change of visibility. Its handler may destroy the window, hence the
    // check that follows.
    if (show != wasVisible) SendMessageW(window, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(window)) return wasVisible;
    // Must precede SetWindowPos, where ApplyLocked reads these bits: when maximizing they protect
    // normalRect, and when restoring their absence lets it be recorded again.
    SetMinMaxStyle(window, minMax);
    SetWindowPos(window, HWND_TOP, target.left, target.top, RectWidth(target), RectHeight(target),
                 flags);
    if (!show && change.isChild) {
        // The focus cannot stay in a hidden window.
        const HWND focus = GetFocus();
        if (focus != nullptr && (focus == window || IsChild(window, focus))) {
            SetFocus(GetParent(window));
        }
    }
    // Minimizing uses SWP_NOACTIVATE and keeps WS_VISIBLE, so SetWindowPos does not pass
    // activation on and it has to happen here.
    if (minMax == WS_MINIMIZE && GetActiveWindow() == window) ActivateOtherWindow(window);
    return wasVisible;
}

BOOL BringWindowToTop(HWND window) {
    // SWP_NOACTIVATE is left out, so a visible desktop window that is not a child is activated as
    // well.
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(window);
    return w != nullptr && IsShownLocked(w);
}

// Returns whether the window was disabled before, so false may also mean an unknown handle.
BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // Nothing to change, so no messages: disabling (enable 0) a window that is already
        // disabled compares true with true.
        if (wasDisabled == !enable) return wasDisabled;
    }
    // Sent while the window is still enabled, so it can end a drag or similar mode before the
    // style changes.
    if (!enable) SendMessageW(window, WM_CANCELMODE, 0, 0);
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(window);
        if (w == nullptr) return wasDisabled;
        w->style = enable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
    }
    if (!enable) {
        if (GetFocus() == window) SetFocus(nullptr);  // a disabled window cannot keep the focus
        // Nor can it or a window inside it hold the mouse: a modal box over
        // it would get no click while a child (a view in a drag) kept it.
        const HWND capture = GetCapture();
        if (capture != nullptr && (capture == window || IsChild(window, capture))) ReleaseCapture();
    }
    // Comes last, when style, focus and capture are already settled for the handler to see.
    SendMessageW(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

// Looks at the window's own bit only; an enabled child inside a disabled parent still counts as
// enabled.
BOOL IsWindowEnabled(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(window);
    return w != nullptr && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND window) {
    // An unknown window yields style 0 and so counts as not minimized.
    return (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZE) != 0;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (rect == nullptr) return false;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return false;
    *rect = ScreenRectLocked(w);
    return true;
}

// The result starts at 0, 0 and carries only the size; the window's position is not part of it.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (rect == nullptr) return false;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return false;
    *rect = RECT{0, 0, RectWidth(w->client), RectHeight(w->client)};
    return true;
}

// A null window stands for the screen, with origin 0, 0. An unknown one returns 0 and leaves the
// points untouched.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    WindowGuard guard(WindowLock());
    POINT fromOrigin{}, toOrigin{};
    if (from != nullptr) {
        Window* w = FindWindowLocked(from);
        if (w == nullptr) return 0;
        fromOrigin = ClientOriginOnScreenLocked(w);
    }
    if (to != nullptr) {
        Window* w = FindWindowLocked(to);
        if (w == nullptr) return 0;
        toOrigin = ClientOriginOnScreenLocked(w);
    }
    // The shift is the difference of the two client origins: from (100,50) to (30,20) is 70, 30,
    // so point (5,5) becomes (75,35).
    const int dx = fromOrigin.x - toOrigin.x;
    const int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Two equal origins also give 0, so the cleared last error marks that result as a success.
    SetLastError(ERROR_SUCCESS);
    // Horizontal shift in the low word, vertical in the high word, each cut to 16 bits.
    return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL ClientToScreen(HWND window, POINT* point) {
    // The window is checked beforehand because a 0 from MapWindowPoints can be a valid shift.
    if (point == nullptr || !IsWindow(window)) return false;
    MapWindowPoints(window, nullptr, point, 1);
    return true;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (point == nullptr || !IsWindow(window)) return false;
    MapWindowPoints(nullptr, window, point, 1);
    return true;
}

// Picks the frontmost visible top-level window under the point, then descends one child level at a
// time until no child matches.
HWND WindowFromPoint(POINT point) {
    WindowGuard guard(WindowLock());
    Window* found = nullptr;
    for (Window* top : DesktopLocked()->children) {
        const RECT rect = ScreenRectLocked(top);
        if ((top->style & WS_VISIBLE) && !(top->style & WS_MINIMIZE) && PtInRect(&rect, point)) {
            found = top;
            break;
        }
    }
    // A disabled top-level window ends the search with null; windows behind it are not tried.
    if (found == nullptr || (found->style & WS_DISABLED)) return nullptr;
    for (;;) {
        const POINT origin = ClientOriginOnScreenLocked(found);
        // Child rectangles are relative to the client area of their parent, so the point is
        // converted anew at each level.
        const POINT p{point.x - origin.x, point.y - origin.y};
        Window* next = nullptr;
        for (Window* child : found->children) {
            // Hidden and disabled children are passed over, so the point falls to a sibling below
            // or to the parent.
            if ((child->style & WS_VISIBLE) && !(child->style & WS_DISABLED) &&
                PtInRect(&child->rect, p)) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return found->handle;
        found = next;
    }
}

// Looks at direct children only, with the point in the parent's client coordinates. A point
// outside the client area gives null; one inside that hits no accepted child gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(parent);
    if (w == nullptr) return nullptr;
    const RECT client{0, 0, RectWidth(w->client), RectHeight(w->client)};
    if (!PtInRect(&client, point)) return nullptr;
    for (Window* child : w->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (child->exStyle & WS_EX_TRANSPARENT)) continue;
        if (PtInRect(&child->rect, point)) return child->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    // CWP_ALL skips nothing, so hidden, disabled and transparent children can be returned.
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (placement == nullptr) return false;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return false;
    placement->flags = 0;
    placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = w->normalRect;
    if (w->parent == DesktopLocked() && !(w->exStyle & WS_EX_TOOLWINDOW)) {
        // Top-level windows keep their normal position in work-area coordinates.
        const RECT work = MonitorsLocked().front().workArea;
        // With a work area starting at 0, 40, a normal top of 100 is reported as 60;
        // SetWindowPlacement adds the 40 back. Both use the first monitor in the list, so the pair
        // stays consistent.
        OffsetRect(&placement->rcNormalPosition, -work.left, -work.top);
    }
    return true;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (placement == nullptr) return false;
    RECT normal = placement->rcNormalPosition;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        if (w->parent == DesktopLocked() && !(w->exStyle & WS_EX_TOOLWINDOW)) {
            const RECT work = MonitorsLocked().front().workArea;
            OffsetRect(&normal, work.left, work.top);
        }
        // Stored before any ShowWindow call, so a window that is minimized or maximized below
        // later restores to this rectangle.
        w->normalRect = normal;
    }
    const UINT command = placement->showCmd;
    if (command == SW_SHOWMINIMIZED || command == SW_SHOWMAXIMIZED || command == SW_MINIMIZE) {
        ShowWindow(window, static_cast<int>(command));
        return true;
    }
    // The window has to leave the minimized or maximized state first, otherwise SetWindowPos would
    // move it with those bits still set.
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
    SetWindowPos(window, nullptr, normal.left, normal.top, RectWidth(normal), RectHeight(normal),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (command != SW_HIDE && command != 0) ShowWindow(window, static_cast<int>(command));
    return true;
}

// Grows a client rectangle to the window rectangle around it. With insets of 4, 30, 4, 4 and a 20
// high menu, {0,0,200,100} becomes {-4,-50,204,104}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) return false;
    // Scroll bars are not counted, as on the platform this stands in for.
    const RECT insets = FrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return true;
}

}  // namespace platform
