// The "COMBOBOX" control as a drop list: a field showing the selected row
// and a button that opens the list in a pop-up window of its own.
#include <algorithm>

#include "platform/winsys/controls/combo_box_internal.h"
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/arrow_button.h"
#include "platform/winsys/controls/fold_case.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// WPARAM is unsigned, so a caller's -1 arrives as a huge number; the cast to int turns it back
// into -1, which the first test rejects. With three rows, 0 to 2 pass and 3 fails.
bool ValidIndex(const ComboState& s, WPARAM index) {
    return static_cast<int>(index) >= 0 && static_cast<std::size_t>(index) < s.items.size();
}

// Tells whether a row's lParam is a string pointer. An owner-drawn combo without CBS_HASSTRINGS
// passes plain item data instead, which must not be read as text.
bool HasTexts(DWORD style) {
    return !IsOwnerDrawn(style) || (style & CBS_HASSTRINGS);
}

// Falls back to the same stock font as DrawComboItem, so the heights fit the text that is drawn.
int TextHeight(HWND combo, HFONT font) {
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return tm.tmHeight;
}

// Asks the parent how tall an owner-drawn row (or the field, index -1) is.
int Measure(HWND combo, int index, ULONG_PTR data, int fallback) {
    MEASUREITEMSTRUCT m;
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    m.itemID = static_cast<UINT>(index);
    // The default goes in first, so it stands if the parent leaves the structure untouched.
    m.itemHeight = static_cast<UINT>(fallback);
    m.itemData = data;
    SendMessageW(GetParent(combo), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    return static_cast<int>(m.itemHeight);
}

// Sets the common row height and the closed height. A font 13 pixels tall gives rows of 15 and a
// field of 15 + 6 = 21. Only the fixed owner-drawn style asks the parent for a row here; rows of
// the variable style are measured one by one in Insert.
void MeasureHeights(HWND combo, ComboState& s) {
    const int text = TextHeight(combo, s.font);
    s.itemHeight = text + 2;
    int field = text + 2;
    if (IsOwnerDrawn(ComboStyle(combo))) {
        field = Measure(combo, -1, 0, field);
        if (ComboStyle(combo) & CBS_OWNERDRAWFIXED)
            s.itemHeight = Measure(combo, 0, 0, s.itemHeight);
    }
    s.fieldHeight = field + 6;  // the sunken edge and a pixel of room each side
}

// Keeps the closed height whatever size is asked; a taller size becomes the
// room of the open list.
void FitField(HWND combo, ComboState& s) {
    RECT r;
    GetWindowRect(combo, &r);
    // The SetWindowPos below sends WM_SIZE, which leads back here; this test ends that second
    // pass.
    if (r.bottom - r.top == s.fieldHeight) return;
    // With a field of 21, a window made 200 tall leaves 179 for the list. A window shorter than
    // the field keeps the earlier dropHeight.
    if (r.bottom - r.top > s.fieldHeight) s.dropHeight = r.bottom - r.top - s.fieldHeight;
    SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, s.fieldHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds a row at `index`, or at the end when it is negative, and returns where it landed. An index
// equal to the count appends; a larger one fails with CB_ERR and adds nothing.
LRESULT Insert(HWND combo, ComboState& s, int index, LPARAM lParam) {
    ComboItem item;
    const DWORD style = ComboStyle(combo);
    if (HasTexts(style)) {
        if (lParam != 0) item.text = reinterpret_cast<const char16_t*>(lParam);
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    if (index < 0) index = static_cast<int>(s.items.size());
    if (static_cast<std::size_t>(index) > s.items.size()) return CB_ERR;
    // The parent is asked before the row is stored, with the index the row is about to get.
    if (style & CBS_OWNERDRAWVARIABLE) item.height = Measure(combo, index, item.data, s.itemHeight);
    s.items.insert(s.items.begin() + index, std::move(item));
    // Keeps the same row selected: inserting at 1 moves a selection of 2 to 3. No selection, -1,
    // is below every index and stays.
    if (s.selected >= index) ++s.selected;
    InvalidateRect(combo, nullptr, false);
    return index;
}

// upper_bound places a new text behind those with the same folded key, so duplicates stay in the
// order they were added: with rows "apple" and "pear", a second "pear" gets index 2. The rows must
// already be in folded order, which CB_INSERTSTRING leaves to its caller.
int SortedIndex(const ComboState& s, const char16_t* text) {
    const std::u16string key = FoldCase(text != nullptr ? text : u"");
    auto at = std::upper_bound(
        s.items.begin(), s.items.end(), key,
        [](const std::u16string& k, const ComboItem& item) { return k < FoldCase(item.text); });
    return static_cast<int>(at - s.items.begin());
}

// Returns the number of rows left. Deleting the selected row clears the selection without a
// notification; deleting an earlier one lowers the index, so a selection of 3 becomes 2.
LRESULT Delete(HWND combo, ComboState& s, WPARAM index) {
    if (!ValidIndex(s, index)) return CB_ERR;
    const int i = static_cast<int>(index);
    s.items.erase(s.items.begin() + i);
    if (s.selected == i) s.selected = -1;
    if (s.selected > i) --s.selected;
    InvalidateRect(combo, nullptr, false);
    return static_cast<LRESULT>(s.items.size());
}

// Compares whole texts after folding. With three rows and a start of 1 the order is 2, 0, 1, so
// the start row itself is tried last.
LRESULT FindExact(const ComboState& s, WPARAM start, LPARAM lParam) {
    if (lParam == 0 || s.items.empty()) return CB_ERR;
    const std::u16string key = FoldCase(reinterpret_cast<const char16_t*>(lParam));
    const int count = static_cast<int>(s.items.size());
    // The search starts after `start` and wraps round; -1 searches from the top.
    const int first = static_cast<int>(start) < 0 || static_cast<int>(start) >= count
                          ? 0
                          : static_cast<int>(start) + 1;
    for (int n = 0; n < count; ++n) {
        // When `start` is the last row, `first` equals the count and the remainder brings it back
        // to 0.
        const int i = (first + n) % count;
        if (FoldCase(s.items[i].text) == key) return i;
    }
    return CB_ERR;
}

// The button lies inside the two-pixel sunken edge that Paint draws and is as wide as a vertical
// scroll bar; in a narrower combo it takes all the width there is.
RECT ButtonRect(HWND combo) {
    RECT r;
    GetClientRect(combo, &r);
    InflateRect(&r, -2, -2);
    r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

// Needs at least one row, since clamp has no valid range on an empty list; KeyDown returns before
// that. Choosing the row already selected does nothing, so an arrow key at either end sends no
// CBN_SELCHANGE.
void Select(HWND combo, ComboState& s, int index, bool notify) {
    index = std::clamp(index, 0, static_cast<int>(s.items.size()) - 1);
    if (index == s.selected) return;
    s.selected = index;
    InvalidateRect(combo, nullptr, false);
    // This comes last because the parent may destroy the combo, and `s` with it, while handling
    // the message.
    if (notify) NotifyCombo(combo, CBN_SELCHANGE);
}

// With the list open, the movement keys shift the hot row and leave `selected` alone; with it
// closed, they change the selection at once and notify the parent.
LRESULT KeyDown(HWND combo, ComboState& s, WPARAM key) {
    const bool open = s.list != nullptr;
    // The high bit of GetKeyState is set while Alt is held. This test comes before the switch, so
    // Alt with an arrow toggles the list instead of moving by a row.
    if (key == VK_F4 || ((key == VK_DOWN || key == VK_UP) && (GetKeyState(VK_MENU) & 0x8000))) {
        if (open)
            CloseComboList(combo, true);
        else
            OpenComboList(combo);
        return 0;
    }
    if (open && (key == VK_RETURN || key == VK_ESCAPE)) {
        // Enter passes true, as F4 does; Escape passes false, as a click on the field or a loss of
        // focus does.
        CloseComboList(combo, key == VK_RETURN);
        return 0;
    }
    if (s.items.empty()) return 0;
    // With the list closed and nothing selected this starts at -1: Down gives 0, and Up gives -2,
    // which Select clamps to 0.
    int target = open ? s.hot : s.selected;
    switch (key) {
    case VK_UP:
    case VK_LEFT: --target; break;
    case VK_DOWN:
    case VK_RIGHT: ++target; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = static_cast<int>(s.items.size()) - 1; break;
    default: return 0;
    }
    if (target < 0 && (key == VK_DOWN || key == VK_RIGHT)) target = 0;
    if (open) {
        s.hot = std::clamp(target, 0, static_cast<int>(s.items.size()) - 1);
        ShowComboRow(combo, s.hot);
        InvalidateRect(s.list, nullptr, false);
    } else {
        Select(combo, s, target, true);
    }
    return 0;
}

LRESULT Command(HWND combo, ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CB_ADDSTRING:
        // Sorting needs texts to compare; when lParam is item data, the row goes to the end even
        // with CBS_SORT.
        return Insert(combo, s,
                      (ComboStyle(combo) & CBS_SORT) && HasTexts(ComboStyle(combo))
                          ? SortedIndex(s, reinterpret_cast<const char16_t*>(lParam))
                          : -1,
                      lParam);
    case CB_INSERTSTRING: return Insert(combo, s, static_cast<int>(wParam), lParam);
    case CB_DELETESTRING: return Delete(combo, s, wParam);
    case CB_RESETCONTENT:
        s.items.clear();
        s.selected = -1;
        InvalidateRect(combo, nullptr, false);
        return CB_OKAY;
    case CB_GETCOUNT: return static_cast<LRESULT>(s.items.size());
    case CB_GETCURSEL: return s.selected;
    case CB_SETCURSEL:
        // Sets the selection without CBN_SELCHANGE, unlike Select. An index outside the rows
        // clears it, and -1 is the regular way to ask for that.
        s.selected = ValidIndex(s, wParam) ? static_cast<int>(wParam) : -1;
        InvalidateRect(combo, nullptr, false);
        return s.selected == -1 && static_cast<int>(wParam) != -1 ? CB_ERR : s.selected;
    case CB_GETLBTEXTLEN:
        return ValidIndex(s, wParam) ? static_cast<LRESULT>(s.items[wParam].text.size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (!ValidIndex(s, wParam) || lParam == 0) return CB_ERR;
        const std::u16string& text = s.items[wParam].text;
        // No buffer size comes with the message: the caller must have room for the CB_GETLBTEXTLEN
        // result plus one for the terminator.
        std::copy(text.begin(), text.end(), reinterpret_cast<char16_t*>(lParam));
        reinterpret_cast<char16_t*>(lParam)[text.size()] = u'\0';
        return static_cast<LRESULT>(text.size());
    }
    case CB_FINDSTRINGEXACT: return FindExact(s, wParam, lParam);
    case CB_GETITEMDATA:
        return ValidIndex(s, wParam) ? static_cast<LRESULT>(s.items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!ValidIndex(s, wParam)) return CB_ERR;
        s.items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return CB_OKAY;
    case CB_SETDROPPEDWIDTH:
        // Falls through to return the width now in force, which is at least that of the combo:
        // asking for 80 on a combo 120 wide returns 120.
        s.droppedWidth = std::max(0, static_cast<int>(wParam));
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        RECT r;
        GetWindowRect(combo, &r);
        return std::max(s.droppedWidth, static_cast<int>(r.right - r.left));
    }
    case CB_GETITEMHEIGHT:
        // Takes off what MeasureHeights adds: a field of 21 reports 15, the height of the area
        // that Paint hands to DrawComboItem.
        if (static_cast<int>(wParam) == -1) return s.fieldHeight - 6;
        return ValidIndex(s, wParam) ? RowHeight(s, static_cast<int>(wParam)) : s.itemHeight;
    case CB_SETITEMHEIGHT:
        if (lParam <= 0 || lParam > 255) return CB_ERR;
        // Here -1 addresses the field. A single row gets its own height only under the variable
        // style with a valid index; otherwise the value becomes the common height.
        if (static_cast<int>(wParam) == -1) {
            s.fieldHeight = static_cast<int>(lParam) + 6;
            FitField(combo, s);
        } else if ((ComboStyle(combo) & CBS_OWNERDRAWVARIABLE) && ValidIndex(s, wParam)) {
            s.items[wParam].height = static_cast<int>(lParam);
        } else {
            s.itemHeight = static_cast<int>(lParam);
        }
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        // Opens or closes only on a real change, so repeating the message has no effect.
        if (wParam && s.list == nullptr) OpenComboList(combo);
        if (!wParam && s.list != nullptr) CloseComboList(combo, false);
        return true;
    case CB_GETDROPPEDSTATE: return s.list != nullptr;
    default: return DefWindowProcW(combo, message, wParam, lParam);
    }
}

}  // namespace

ComboState::ComboState(HWND window, const CREATESTRUCTW&) : window(window) {
    // The scroll styles are for the open list, not for the field.
    SetWindowLongW(window, GWL_STYLE,
                   static_cast<LONG>(ComboStyle(window) & ~(WS_VSCROLL | WS_HSCROLL)));
}

void ComboState::Paint(HDC dc) {
    RECT r;
    GetClientRect(window, &r);
    const bool enabled = IsWindowEnabled(window);
    // The edge comes first: BF_ADJUST shrinks `r` to the inside, and the fill and the field
    // rectangle are taken from what is left.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &r, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    RECT button = ButtonRect(window);
    DrawArrowButton(dc, button, ArrowDirection::Down, enabled, list != nullptr);
    RECT field{r.left + 1, r.top + 1, button.left - 1, r.bottom - 1};
    UINT state = ODS_COMBOBOXEDIT;
    // While the list is open the field loses its highlight, even with the focus.
    if (GetFocus() == window && list == nullptr) state |= ODS_SELECTED | ODS_FOCUS;
    if (!enabled) state |= ODS_DISABLED;
    DrawComboItem(window, dc, selected, field, state);
}

LRESULT ComboState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = window;  // on the stack: a notification may free this state
    switch (message) {
    case WM_CREATE:
        // Heights come first, because FitField compares the window with the fieldHeight set here.
        MeasureHeights(combo, *this);
        FitField(combo, *this);
        return 0;
    case WM_SIZE: FitField(combo, *this); return 0;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        // Owner-drawn heights were given by the parent once, at creation.
        if (!IsOwnerDrawn(ComboStyle(combo))) {
            MeasureHeights(combo, *this);
            FitField(combo, *this);
        }
        if (lParam) InvalidateRect(combo, nullptr, false);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_GETDLGCODE: {
        // With its list open, Enter and Escape close the list instead of
        // pressing the dialog's buttons.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        const bool listKey = list != nullptr && msg != nullptr && msg->message == WM_KEYDOWN &&
                             (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        // DLGC_WANTMESSAGE claims just these two key presses; with the list closed, the dialog
        // still gets Enter and Escape.
        return LRESULT{DLGC_WANTARROWS | DLGC_WANTCHARS} | (listKey ? LRESULT{DLGC_WANTMESSAGE} : 0);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(combo);
        if (list == nullptr)
            OpenComboList(combo);
        else
            CloseComboList(combo, false);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The list is closed before the parent hears CBN_KILLFOCUS.
        if (message == WM_KILLFOCUS && list != nullptr) CloseComboList(combo, false);
        InvalidateRect(combo, nullptr, false);
        NotifyCombo(combo, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return KeyDown(combo, *this, wParam);
    case WM_ENABLE: InvalidateRect(combo, nullptr, false); return 0;
    case WM_DESTROY:
        // The list is a separate window, so it is taken down explicitly. A null `list` means
        // closed throughout this code, hence the reset.
        if (list != nullptr) DestroyWindow(list);
        list = nullptr;
        return 0;
    default: return Command(combo, *this, message, wParam, lParam);
    }
}

ComboState* ComboOf(HWND combo) {
    return ControlStateOf<ComboState>(combo);
}

DWORD ComboStyle(HWND combo) {
    return static_cast<DWORD>(GetWindowLongW(combo, GWL_STYLE));
}

bool IsOwnerDrawn(DWORD style) {
    return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// The id goes in the low word and the code in the high word: id 100 with CBN_SELCHANGE (1) gives
// 0x00010064. SendMessageW returns after the parent has handled it, so callers must allow for the
// combo being gone by then.
void NotifyCombo(HWND combo, UINT code) {
    const int id = GetDlgCtrlID(combo);
    SendMessageW(GetParent(combo), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(combo));
}

// A row's own height counts only above zero; without one, or for an index outside the rows, the
// common height applies.
int RowHeight(const ComboState& s, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < s.items.size() && s.items[index].height > 0)
        return s.items[index].height;
    return s.itemHeight;
}

// Draws a row, or the field when `state` has ODS_COMBOBOXEDIT. An index outside the rows, such as
// -1 for no selection, still reaches an owner-drawing parent, as itemID -1 with zero data; the
// built-in drawing just fills the background.
void DrawComboItem(HWND combo, HDC dc, int index, RECT rect, UINT state) {
    const ComboState* s = ComboOf(combo);
    const bool valid =
        s != nullptr && index >= 0 && static_cast<std::size_t>(index) < s->items.size();
    if (IsOwnerDrawn(ComboStyle(combo))) {
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
        d.itemID = static_cast<UINT>(valid ? index : -1);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = combo;
        d.hDC = dc;
        d.rcItem = rect;
        d.itemData = valid ? s->items[index].data : 0;
        SendMessageW(GetParent(combo), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        return;
    }
    const bool selected = (state & ODS_SELECTED) != 0;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (!valid) return;
    HGDIOBJ old = SelectObject(dc, s->font != nullptr ? s->font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // Disabled is tested first, so grey text wins over the highlight colour.
    SetTextColor(dc, GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT
                                 : selected             ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_WINDOWTEXT));
    RECT text = rect;
    text.left += 2;
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    DrawTextW(dc, s->items[index].text.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}

// CS_DBLCLKS makes a second quick click arrive as WM_LBUTTONDBLCLK, which Handle treats like a
// single click, so both toggle the list. The list's class is registered along with the field's, so
// one call covers both.
void RegisterComboBoxClass() {
    RegisterControlClass<ComboState>(WC_COMBOBOXW, CS_DBLCLKS,
                                     LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    RegisterComboListClass();
}

}  // namespace platform::winsys
