// The list view's mouse and keys: selection (single, with Ctrl and Shift),
// the focus, check boxes in the state image, column clicks and activation.
#include <algorithm>

#include "platform/winsys/controls/list_view_internal.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// The mask picks the bit that means the key is down; the low bit of GetKeyState only tells whether
// the key is toggled.
bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// Looks the list up by handle, as an earlier notification may have destroyed it or removed the
// row. Without a valid row lParam stays 0. Ctrl and Shift together give key flags 3.
void NotifyActivate(HWND list, UINT code, const LVHITTESTINFO& hit) {
    NMITEMACTIVATE nm;
    nm.iItem = hit.iItem;
    nm.iSubItem = hit.iSubItem;
    nm.ptAction = hit.pt;
    if (ListState* s = ListOf(list);
        s != nullptr && hit.iItem >= 0 && hit.iItem < static_cast<int>(s->items.size()))
        nm.lParam = s->items[hit.iItem].data;
    nm.uKeyFlags = (Held(VK_CONTROL) ? 0x1u : 0u) | (Held(VK_SHIFT) ? 0x2u : 0u);
    NotifyList(list, code, nm.hdr);
}

// Selects exactly the items from..to (inclusive, either order) and focuses `focus`.
void SelectRange(HWND list, int from, int to, int focus) {
    const int low = std::min(from, to), high = std::max(from, to);
    ListState* s = ListOf(list);
    // Each change may notify the parent, which can delete rows or the list itself, so both the
    // state and the count are read again on every round. The mask leaves focus and check boxes
    // alone.
    for (int i = 0; s != nullptr && i < static_cast<int>(s->items.size()); ++i) {
        const bool inside = i >= low && i <= high;
        ChangeItemState(list, i, inside ? UINT{LVIS_SELECTED} : 0u, LVIS_SELECTED);
        s = ListOf(list);
    }
    ChangeItemState(list, focus, LVIS_FOCUSED, LVIS_FOCUSED);
}

// A click or a key moved to `index`, with the modifiers the user holds.
void MoveTo(HWND list, int index, bool toggle) {
    ListState* s = ListOf(list);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->items.size())) return;
    const bool single = GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL;
    // Shift wins over Ctrl and leaves the anchor in place, so later ranges pivot on the same row:
    // with anchor 3, Shift at 6 selects 3 to 6, then Shift at 1 selects 1 to 3.
    if (!single && Held(VK_SHIFT) && s->anchor >= 0) {
        SelectRange(list, s->anchor, index, index);
    } else if (!single && toggle && Held(VK_CONTROL)) {
        const bool selected = s->items[index].state & LVIS_SELECTED;
        ChangeItemState(list, index, (selected ? 0u : UINT{LVIS_SELECTED}) | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
        if ((s = ListOf(list)) != nullptr) s->anchor = index;
    } else {
        SelectRange(list, index, index, index);
        if ((s = ListOf(list)) != nullptr) s->anchor = index;
    }
    if ((s = ListOf(list)) != nullptr) EnsureVisible(list, *s, index);
}

void ToggleCheck(HWND list, int index) {
    ListState* s = ListOf(list);
    if (s == nullptr || !(s->exStyle & LVS_EX_CHECKBOXES) || index < 0 ||
        index >= static_cast<int>(s->items.size()))
        return;
    // The state image number sits in bits 12 to 15: 0x2000 is image 2, checked, and turns into
    // 0x1000, unchecked. Any other image, 0 included, becomes checked.
    const UINT image = (s->items[index].state & LVIS_STATEIMAGEMASK) >> 12;
    ChangeItemState(list, index, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

int ColumnAt(const ListState& s, int x) {
    // Columns start left of the client area when scrolled. With scrollX 30 and widths 100 and 50,
    // x = 80 falls in the second column, which covers 70 to 119.
    int left = -s.scrollX;
    for (int i = 0; i < static_cast<int>(s.columns.size()); ++i) {
        if (x >= left && x < left + s.columns[i].width) return i;
        left += s.columns[i].width;
    }
    return -1;
}

LRESULT Press(HWND list, ListState& s, UINT message, LPARAM lParam) {
    SetFocus(list);
    LVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (hit.pt.y < HeaderHeight(list, s)) {
        const int column = ColumnAt(s, hit.pt.x);
        if (column >= 0 && message == WM_LBUTTONDOWN)
            NotifyListView(list, LVN_COLUMNCLICK, -1, column, 0);
        return 0;
    }
    HitTest(list, s, hit);
    const bool left = message != WM_RBUTTONDOWN;
    if (hit.iItem < 0) {
        // Pressing beside the items clears the selection.
        if (left && !Held(VK_CONTROL)) {
            for (int i = 0;
                 ListOf(list) != nullptr && i < static_cast<int>(ListOf(list)->items.size()); ++i)
                ChangeItemState(list, i, 0, LVIS_SELECTED);
        }
    } else if (left && hit.flags == LVHT_ONITEMSTATEICON && message == WM_LBUTTONDOWN) {
        // A press on the check box toggles it without touching the selection. The second press of
        // a double click goes to MoveTo instead.
        ToggleCheck(list, hit.iItem);
    } else if (!(s.items[hit.iItem].state & LVIS_SELECTED) || left) {
        MoveTo(list, hit.iItem, left);
    }
    if (ListOf(list) == nullptr) return 0;
    if (message == WM_LBUTTONDBLCLK) {
        NotifyActivate(list, NM_DBLCLK, hit);
        if (hit.iItem >= 0 && ListOf(list) != nullptr) NotifyActivate(list, LVN_ITEMACTIVATE, hit);
    } else {
        NotifyActivate(list, left ? NM_CLICK : NM_RCLICK, hit);
    }
    return 0;
}

LRESULT Key(HWND list, WPARAM key) {
    NMLVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(key);
    // The parent hears of the key first and may change or destroy the list, so the state is
    // fetched only afterwards.
    NotifyList(list, LVN_KEYDOWN, nm.hdr);
    ListState* now = ListOf(list);
    if (now == nullptr || now->items.empty()) return 0;
    const int count = static_cast<int>(now->items.size());
    int focus = -1;
    for (int i = 0; i < count; ++i)
        if (now->items[i].state & LVIS_FOCUSED) focus = i;
    // One row less than a page, so a row of context stays in view: 10 visible rows move the focus
    // by 9.
    const int page = std::max(1, RowsPerPage(list, *now) - 1);
    int target = focus;
    switch (key) {
    case VK_UP: target = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: target = focus + 1; break;
    case VK_PRIOR: target = focus - page; break;
    case VK_NEXT: target = focus + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE: ToggleCheck(list, focus); return 0;
    case VK_RETURN: {
        LVHITTESTINFO hit;
        hit.iItem = focus;
        if (focus >= 0) NotifyActivate(list, LVN_ITEMACTIVATE, hit);
        return 0;
    }
    default: return 0;
    }
    // Clamping also covers a list without focus: Down gives -1 + 1 = 0, and Page Up ends at 0.
    // With toggle false, Ctrl does not toggle the row a key moves to.
    MoveTo(list, std::clamp(target, 0, count - 1), false);
    return 0;
}

}  // namespace

LRESULT ListInput(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam,
                  bool& handled) {
    // An answer of 0 is also a valid result, so this flag alone tells the caller whether the
    // message was taken.
    handled = true;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: return Press(list, s, message, lParam);
    case WM_KEYDOWN: return Key(list, wParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        NMHDR header;
        NotifyList(list, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, header);
        // Selection colours and the focus rectangle depend on who has the focus, so the rows must
        // be redrawn.
        InvalidateRect(list, nullptr, false);
        return 0;
    }
    default: handled = false; return 0;
    }
}

}  // namespace platform::winsys
