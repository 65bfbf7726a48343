// Dialogs larger than the screen's work area: the window's own scroll bars
// move the items, the mouse wheel and the keyboard's focus scroll too.
#include "platform/winsys/internal/dialog_scroll.h"

#include <algorithm>
#include <vector>

#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/internal/dialog_state.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform::winsys {

namespace {

// A content size of zero in either direction marks a dialog that does not scroll; the functions
// below that take or find a DialogInfo then leave it alone.
bool Scrolls(const DialogInfo& info) {
    return info.content.cx > 0 && info.content.cy > 0;
}

// The most the items can be scrolled in each direction.
POINT ScrollLimit(HWND dialog, const DialogInfo& info) {
    RECT client;
    GetClientRect(dialog, &client);
    // Zero in a direction where the content fits. Content 900 high in a client area of 600 gives
    // 300.
    return POINT{std::max<LONG>(0, info.content.cx - RectWidth(client)),
                 std::max<LONG>(0, info.content.cy - RectHeight(client))};
}

// One wheel notch or arrow press: a line of the dialog's text.
int LineStep(const DialogInfo& info) {
    // The floor of 8 keeps a step noticeable with a tiny font.
    return std::max(info.baseY, 8);
}

}  // namespace

// Answers the scroll bar style bits for a window that had to be kept smaller than wanted, or 0 for
// a child window or one that lost no size.
DWORD OversizeScrollStyle(const RECT& wanted, const RECT& kept, DWORD style, DWORD exStyle) {
    if (style & WS_CHILD) return 0;
    const bool tooWide = RectWidth(kept) < RectWidth(wanted);
    const bool tooHigh = RectHeight(kept) < RectHeight(wanted);
    if (!tooWide && !tooHigh) return 0;
    // A bar takes room from the other direction, which may then need one too.
    const RECT frame = FrameInsets(style, exStyle);
    const int clientWidth = RectWidth(kept) - frame.left - frame.right;
    const int clientHeight = RectHeight(kept) - frame.top - frame.bottom;
    const int contentWidth = RectWidth(wanted) - frame.left - frame.right;
    const int contentHeight = RectHeight(wanted) - frame.top - frame.bottom;
    bool vertical = tooHigh, horizontal = tooWide;
    // Wanted 400 by 900 but kept at 400 by 700, a window needs the vertical bar; if that is 17
    // wide, the content no longer fits across and the horizontal bar is added. Kept 417 wide, it
    // would get the vertical bar alone.
    for (int round = 0; round < 2; ++round) {
        horizontal = horizontal ||
                     contentWidth > clientWidth - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        vertical = vertical ||
                   contentHeight > clientHeight - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    }
    return (vertical ? DWORD{WS_VSCROLL} : 0u) | (horizontal ? DWORD{WS_HSCROLL} : 0u);
}

void UpdateDialogScrollBars(HWND dialog, DialogInfo& info) {
    if (!Scrolls(info)) return;
    RECT client;
    GetClientRect(dialog, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    struct {
        int bar;
        DWORD bit;
        LONG content;
        int page;
    } const bars[] = {{SB_HORZ, WS_HSCROLL, info.content.cx, RectWidth(client)},
                      {SB_VERT, WS_VSCROLL, info.content.cy, RectHeight(client)}};
    for (const auto& bar : bars) {
        // A direction without its style bit has no bar to set up.
        if (!(style & bar.bit)) continue;
        SCROLLINFO range;
        range.fMask = SIF_RANGE | SIF_PAGE;
        range.nMin = 0;
        // The range includes its last value, hence the minus one. Content 900 with a page of 600
        // gives 0 to 899, whose last reachable position is 899 - 600 + 1 = 300, the same as
        // ScrollLimit answers.
        range.nMax = std::max<int>(static_cast<int>(bar.content) - 1, 0);
        range.nPage = static_cast<UINT>(std::max(bar.page, 0));
        SetScrollInfo(dialog, bar.bar, &range, true);
    }
    // Scrolling to the present position clamps it again: if the client area grew, the limit shrank
    // and the items have to move back.
    ScrollDialogTo(dialog, info, info.scrolled.x, info.scrolled.y);
}

// Takes an absolute position, clamps it and moves the children by the difference. The items'
// places and info.scrolled must change together, because later moves are worked out from both.
void ScrollDialogTo(HWND dialog, DialogInfo& info, int x, int y) {
    if (!Scrolls(info)) return;
    const POINT limit = ScrollLimit(dialog, info);
    x = std::clamp(x, 0, static_cast<int>(limit.x));
    y = std::clamp(y, 0, static_cast<int>(limit.y));
    // Old minus new, so the items move against the scrolling: from 0 to 40 down gives dy = -40,
    // and they go up by 40.
    const int dx = static_cast<int>(info.scrolled.x) - x;
    const int dy = static_cast<int>(info.scrolled.y) - y;
    info.scrolled = POINT{x, y};
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    // Set before the early return below, so that the thumb is right even when no item has to move.
    if (style & WS_HSCROLL) SetScrollPos(dialog, SB_HORZ, x, true);
    if (style & WS_VSCROLL) SetScrollPos(dialog, SB_VERT, y, true);
    if (dx == 0 && dy == 0) return;
    // The children are gathered first, so the walk through the siblings is over before the first
    // one is moved.
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        RECT place;
        GetWindowRect(child, &place);
        POINT origin{place.left, place.top};
        ScreenToClient(dialog, &origin);
        // Moved without redrawing; the single RedrawWindow after the loop repaints the dialog and
        // its children together.
        SetWindowPos(child, nullptr, origin.x + dx, origin.y + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// True means the message is used up and DefaultHandling stops there; false lets it go on to the
// normal handling.
bool HandleDialogScroll(HWND dialog, DialogInfo& info, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Scrolls(info)) return false;
    RECT client;
    GetClientRect(dialog, &client);
    const int line = LineStep(info);
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // A scroll bar control among the items speaks for itself.
        if (lParam != 0) return false;
        const bool vertical = message == WM_VSCROLL;
        const int current = static_cast<int>(vertical ? info.scrolled.y : info.scrolled.x);
        // A page is the client size less one line, so a line of the old view stays visible: 600
        // high with a line of 16 moves by 584. It does not drop below one line.
        const int page =
            std::max(line, vertical ? RectHeight(client) - line : RectWidth(client) - line);
        const int wanted = RequestedScrollPosition(dialog, vertical, wParam, current, line, page);
        if (vertical)
            ScrollDialogTo(dialog, info, static_cast<int>(info.scrolled.x), wanted);
        else
            ScrollDialogTo(dialog, info, wanted, static_cast<int>(info.scrolled.y));
        return true;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // Counts lines, three to a full notch: a delta of 120 gives 3, one of 40 gives 1. A
        // positive delta scrolls up on the vertical wheel but right on the horizontal one, hence
        // the opposite signs below.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        if (message == WM_MOUSEWHEEL)
            ScrollDialogTo(dialog, info, static_cast<int>(info.scrolled.x),
                           static_cast<int>(info.scrolled.y) - notches * line);
        else
            ScrollDialogTo(dialog, info, static_cast<int>(info.scrolled.x) + notches * line,
                           static_cast<int>(info.scrolled.y));
        return true;
    }
    default: return false;
    }
}

void ScrollControlIntoView(HWND control) {
    HWND dialog = GetAncestor(control, GA_ROOT);
    DialogInfo* info = dialog != nullptr ? DialogInfoOf(dialog) : nullptr;
    // The root window is the one that scrolls, so a control nested deeper is handled too, but a
    // root passed as the control is not.
    if (info == nullptr || !Scrolls(*info) || dialog == control) return;
    RECT place;
    GetWindowRect(control, &place);
    POINT topLeft{place.left, place.top};
    POINT bottomRight{place.right, place.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    RECT client;
    GetClientRect(dialog, &client);
    int x = static_cast<int>(info->scrolled.x), y = static_cast<int>(info->scrolled.y);
    // Adds just the overhang: a bottom edge at 650 in a client area 600 high, scrolled to 40, asks
    // for 90. A control in full view changes nothing.
    if (bottomRight.x > client.right) x += static_cast<int>(bottomRight.x - client.right);
    if (topLeft.x < 0) x += static_cast<int>(topLeft.x);
    if (bottomRight.y > client.bottom) y += static_cast<int>(bottomRight.y - client.bottom);
    if (topLeft.y < 0) y += static_cast<int>(topLeft.y);
    ScrollDialogTo(dialog, *info, x, y);
}

}  // namespace platform::winsys
