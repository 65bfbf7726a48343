// The drop-down of a combo box: a pop-up window below the field (above it
// when the work area ends first) that holds the mouse until a row is chosen or
// the user presses elsewhere.
#include <algorithm>

#include "platform/winsys/controls/combo_box_internal.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

constexpr const char16_t* kListClass = u"ComboLBox";

// The combo's handle sits in the list's GWLP_USERDATA, where OpenComboList puts it once
// CreateWindowExW has returned; messages during creation find nothing there yet, which is why
// ListProc tests the state it gets.
HWND ComboOfList(HWND list) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(list, GWLP_USERDATA));
}

// Adds up the rows from `from` up to but not including `to`; rows are summed one by one since each
// may have its own height.
int RowsHeight(const ComboState& s, int from, int to) {
    int height = 0;
    for (int i = from; i < to; ++i) height += RowHeight(s, i);
    return height;
}

// The row at a client height, or -1.
int RowAt(const ComboState& s, int y) {
    if (y < 0) return -1;
    for (int i = s.top, edge = 0; i < static_cast<int>(s.items.size()); ++i) {
        // `edge` is the bottom of row i, itself outside the row: with rows 20 high, y 19 is still
        // the first row shown and y 20 the second.
        edge += RowHeight(s, i);
        if (y < edge) return i;
    }
    return -1;
}

// Counts the rows from the top one that fit completely: 50 pixels hold two rows of 20, as the
// third would end at 60. At least 1 is answered, so a page is never zero rows.
int VisibleRows(const ComboState& s, int clientHeight) {
    int rows = 0;
    for (int i = s.top, edge = 0; i < static_cast<int>(s.items.size()); ++i, ++rows) {
        edge += RowHeight(s, i);
        if (edge > clientHeight) break;
    }
    return std::max(rows, 1);
}

void UpdateScrollBar(HWND list, const ComboState& s) {
    RECT c;
    GetClientRect(list, &c);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    // nMax is the last row's index, not the count. With 30 rows and 8 visible the range ends at 29
    // and the thumb stops at 22, the same limit ScrollTo clamps to.
    info.nMax = static_cast<int>(s.items.size()) - 1;
    info.nPage = static_cast<UINT>(VisibleRows(s, c.bottom));
    info.nPos = s.top;
    SetScrollInfo(list, SB_VERT, &info, true);
}

// Takes any row number, also negative or past the end, and brings it into range, so that callers
// can pass plain sums. The last page stays full when the rows are equally high.
void ScrollTo(HWND list, ComboState& s, int top) {
    RECT c;
    GetClientRect(list, &c);
    const int count = static_cast<int>(s.items.size());
    s.top = std::clamp(top, 0, std::max(0, count - VisibleRows(s, c.bottom)));
    UpdateScrollBar(list, s);
    InvalidateRect(list, nullptr, false);
}

void Paint(HWND list) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    HWND combo = ComboOfList(list);
    RECT c;
    GetClientRect(list, &c);
    // WM_ERASEBKGND is answered without painting, so the background has to be filled here, also
    // below the last row.
    FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
    if (const ComboState* s = ComboOf(combo)) {
        int y = 0;
        for (int i = s->top; i < static_cast<int>(s->items.size()) && y < c.bottom; ++i) {
            const RECT row{0, y, c.right, y + RowHeight(*s, i)};
            DrawComboItem(combo, dc, i, row, i == s->hot ? ODS_SELECTED | ODS_FOCUS : 0);
            y = row.bottom;
        }
    }
    EndPaint(list, &ps);
}

// The list has the capture, so presses anywhere come here in its client coordinates. One inside
// the client area does nothing yet, as the release chooses the row; one on the scroll bar scrolls;
// one elsewhere cancels the list.
LRESULT Press(HWND list, ComboState& s, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT c;
    GetClientRect(list, &c);
    if (PtInRect(&c, p)) return 0;
    // GetWindowRect answers in screen coordinates, so the point must be converted before it is
    // tested against the frame.
    ClientToScreen(list, &p);
    RECT frame;
    GetWindowRect(list, &frame);
    if (PtInRect(&frame, p) && (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL)) {
        PressWindowScrollBar(list, true, p);
        // The list or the combo may be gone after the call. The combo is looked up first because
        // `s` refers to its state and may be read only while that exists.
        if (ComboOf(ComboOfList(list)) != nullptr && s.list == list) SetCapture(list);
        return 0;
    }
    CloseComboList(ComboOfList(list), false);
    return 0;
}

LRESULT Scroll(HWND list, ComboState& s, WPARAM request) {
    RECT c;
    GetClientRect(list, &c);
    ScrollTo(list, s,
             RequestedScrollPosition(list, true, request, s.top, 1, VisibleRows(s, c.bottom)));
    return 0;
}

LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* s = ComboOf(ComboOfList(list));
    // Before OpenComboList has stored the handle and after CloseComboList has cleared it, messages
    // get default handling. This covers those sent while the window is created and destroyed.
    if (s == nullptr || s->list != list) return DefWindowProcW(list, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(list); return 0;
    case WM_ERASEBKGND: return 1;
    // A click must not activate the pop-up and so take the activation from the window that holds
    // the combo.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
        RECT c;
        GetClientRect(list, &c);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Moves outside the client area also arrive because of the capture; they leave the hot row
        // as it was.
        const int row = PtInRect(&c, p) ? RowAt(*s, p.y) : -1;
        if (row >= 0 && row != s->hot) {
            s->hot = row;
            InvalidateRect(list, nullptr, false);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: return Press(list, *s, lParam);
    case WM_LBUTTONUP: {
        RECT c;
        GetClientRect(list, &c);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The release of the press that opened the list lands on the field.
        if (PtInRect(&c, p) && RowAt(*s, p.y) >= 0) {
            s->hot = RowAt(*s, p.y);
            CloseComboList(ComboOfList(list), true);
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch (120) is three rows: forward from row 6 goes to row 3. The division comes
        // first, so less than a full notch gives 0.
        ScrollTo(list, *s, s->top - static_cast<SHORT>(HIWORD(wParam)) / 120 * 3);
        return 0;
    case WM_VSCROLL: return Scroll(list, *s, wParam);
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. Without the capture the list would not
        // learn of presses elsewhere, so it closes unchosen.
        if (reinterpret_cast<HWND>(lParam) != list) CloseComboList(ComboOfList(list), false);
        return 0;
    default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

// Where the open list goes on the screen: below the field, or above it
// when only there it fits; where the work area leaves more room, shortened,
// when it fits on neither side; moved left rather than past the area's
// right edge.
RECT ListRect(HWND combo, const ComboState& s, bool& scrolls) {
    RECT field;
    GetWindowRect(combo, &field);
    MONITORINFO monitor;
    GetMonitorInfoW(MonitorFromRect(&field, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    constexpr int kBorders = 2;
    const int count = static_cast<int>(s.items.size());
    // An empty list still gets the height of one row.
    const int all = std::max(RowsHeight(s, 0, count), s.itemHeight);
    int room = std::max(s.dropHeight, s.itemHeight);
    const int wanted = std::min(all, room);
    const int below = work.bottom - field.bottom - kBorders;
    const int above = field.top - work.top - kBorders;
    // Opens upwards only when the list doesn't fit below and above either holds it or has more
    // room. Wanted 200 with 120 below and 150 above goes up, and the room is then cut to 150.
    const bool up = wanted > below && (wanted <= above || above > below);
    room = std::min(room, std::max(up ? above : below, s.itemHeight));
    int height = std::min(all, room);
    // Whole rows only when the list has to scroll.
    scrolls = all > room;
    // With 150 pixels of room and rows of 16 this gives 9 rows, 144 pixels. The inner max avoids a
    // division by zero when the row height is 0.
    if (scrolls) height = std::max(s.itemHeight, height / std::max(1, s.itemHeight) * s.itemHeight);
    height += kBorders;
    int width = std::max(static_cast<int>(field.right - field.left), s.droppedWidth);
    int left = field.left;
    // The width is cut to the work area first; otherwise the upper bound of the clamp could fall
    // below the lower one.
    if (work.right > work.left) {
        width = std::min(width, static_cast<int>(work.right - work.left));
        left = std::clamp(left, static_cast<int>(work.left), static_cast<int>(work.right) - width);
    }
    const int top = up ? field.top - height : field.bottom;
    return RECT{left, top, left + width, top + height};
}

}  // namespace

// Has to run before the first OpenComboList, which creates its window by this class name.
void RegisterComboListClass() {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = ListProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kListClass;
    RegisterSystemClassW(&wc);
}

void OpenComboList(HWND combo) {
    ComboState* s = ComboOf(combo);
    if (s == nullptr || s->list != nullptr) return;
    NotifyCombo(combo, CBN_DROPDOWN);
    // The parent's handler may have filled the list, opened it or destroyed the combo, so the
    // state is fetched and tested again, and the list is measured only after this.
    if ((s = ComboOf(combo)) == nullptr || s->list != nullptr) return;
    bool scrolls = false;
    const RECT r = ListRect(combo, *s, scrolls);
    const DWORD style = WS_POPUP | WS_BORDER | (scrolls ? DWORD{WS_VSCROLL} : DWORD{0});
    HWND list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kListClass, u"", style, r.left,
                                r.top, r.right - r.left, r.bottom - r.top,
                                GetAncestor(combo, GA_ROOT), nullptr, nullptr, nullptr);
    if (list == nullptr) return;
    // Both links, list to combo and combo to list, must stand before the list is scrolled or
    // shown, or ListProc would not treat its messages as the drop-down's.
    SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(combo));
    s->list = list;
    s->hot = s->selected;
    s->top = 0;
    // With nothing selected this passes -1, which ScrollTo turns into 0.
    if (scrolls) ScrollTo(list, *s, s->selected);
    // Shows the list without activating it.
    ShowWindow(list, SW_SHOWNA);
    SetCapture(list);
    InvalidateRect(combo, nullptr, false);
}

void ShowComboRow(HWND combo, int index) {
    ComboState* s = ComboOf(combo);
    if (s == nullptr || s->list == nullptr || index < 0) return;
    RECT c;
    GetClientRect(s->list, &c);
    if (index < s->top) {
        ScrollTo(s->list, *s, index);
        return;
    }
    // Down from the first row shown until the row fits below it.
    int top = s->top;
    // With 60 pixels, rows of 20, top 0 and index 4, the rows up to the index take 100, then 80,
    // then 60, so top ends at 2. The loop also stops at the index itself, so a row higher than the
    // list shows from its upper edge.
    for (;;) {
        int edge = 0;
        for (int i = top; i <= index; ++i) edge += RowHeight(*s, i);
        if (edge <= c.bottom || top >= index) break;
        ++top;
    }
    if (top != s->top) ScrollTo(s->list, *s, top);
}

void CloseComboList(HWND combo, bool chosen) {
    ComboState* s = ComboOf(combo);
    if (s == nullptr || s->list == nullptr) return;
    HWND list = s->list;
    s->list = nullptr;  // before the capture goes, which would close it again
    if (GetCapture() == list) ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, false);
    // The hot row is checked against the present item count, as the items may have changed since
    // it was set.
    const bool changed = chosen && s->hot >= 0 && s->hot != s->selected &&
                         static_cast<std::size_t>(s->hot) < s->items.size();
    // Set before the parent is told, so that a handler asking for the selection gets the new one.
    // The state is not touched after the first notification, since a handler may destroy the
    // combo.
    if (changed) s->selected = s->hot;
    NotifyCombo(combo, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    NotifyCombo(combo, CBN_CLOSEUP);
    if (changed) NotifyCombo(combo, CBN_SELCHANGE);
}

}  // namespace platform::winsys
