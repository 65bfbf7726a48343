// The list view in report mode: its data (columns, items, sub-items,
// states), geometry and scrolling.
#include <algorithm>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/list_view_internal.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// Keeps a list view's columns, items and scroll offsets in a ListState and answers the window
// messages that read or change them. Handle offers each message to ListInput first, then deals
// with window messages itself, and passes the rest through Message and ItemMessage to
// DefWindowProcW. Geometry rests on HeaderHeight and RowHeight, from which cell rectangles, hit
// tests, page sizes and scroll ranges are worked out. Notifications go to the parent
// synchronously, so its handler can change the list or destroy it while a method is still running.
// Code that goes on after a notification therefore fetches the state again through ListOf and
// checks its index again.
int TextHeight(HWND list, const ListState& s) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, ListFont(s));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return tm.tmHeight;
}

// The sign is tested before the cast, because a negative index turned into size_t would become a
// huge number.
bool ValidItem(const ListState& s, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < s.items.size();
}

// Capacity counts the terminator: with room for 5, "Documents" arrives as "Docu" and a zero. A
// null buffer or a capacity below 1 leaves the buffer untouched.
void CopyText(const std::u16string& text, char16_t* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = u'\0';
}

// Texts are stored only as far as they have been written, so the vector grows on demand: writing
// sub-item 3 of an item with one text makes it four long, the gap filled with empty strings. The
// sub-item must not be negative, which WriteItem checks beforehand.
std::u16string& TextOf(ListItem& item, int subItem) {
    if (item.texts.size() <= static_cast<std::size_t>(subItem)) item.texts.resize(subItem + 1);
    return item.texts[subItem];
}

// Applies an LVITEMW to an item (the state through the parent).
bool WriteItem(HWND list, ListState& s, const LVITEMW& in) {
    // The cap of 255 also bounds how far TextOf can grow an item's texts.
    if (!ValidItem(s, in.iItem) || in.iSubItem < 0 || in.iSubItem > 255) return false;
    ListItem& item = s.items[in.iItem];
    if ((in.mask & LVIF_TEXT) && in.pszText != nullptr) TextOf(item, in.iSubItem) = in.pszText;
    // Image, data and indent belong to the item as a whole, so a write aimed at another sub-item
    // leaves them alone.
    if (in.iSubItem == 0) {
        if (in.mask & LVIF_IMAGE) item.image = in.iImage;
        if (in.mask & LVIF_PARAM) item.data = in.lParam;
        if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
    }
    InvalidateRect(list, nullptr, false);
    // The state goes last because ChangeItemState notifies the parent, after which `item` and `s`
    // may no longer exist. If the change is refused the answer is false, though the text and the
    // other fields are already stored.
    if (in.mask & LVIF_STATE) return ChangeItemState(list, in.iItem, in.state, in.stateMask);
    return true;
}

// Fills only the fields the mask asks for. A sub-item that was never written reads as empty text,
// without growing the item.
BOOL ReadItem(const ListState& s, LVITEMW& out) {
    if (!ValidItem(s, out.iItem) || out.iSubItem < 0) return false;
    const ListItem& item = s.items[out.iItem];
    if (out.mask & LVIF_TEXT) {
        static const std::u16string empty;
        const auto sub = static_cast<std::size_t>(out.iSubItem);
        CopyText(sub < item.texts.size() ? item.texts[sub] : empty, out.pszText, out.cchTextMax);
    }
    if (out.mask & LVIF_IMAGE) out.iImage = item.image;
    if (out.mask & LVIF_PARAM) out.lParam = item.data;
    if (out.mask & LVIF_INDENT) out.iIndent = item.indent;
    // Only the bits named in stateMask are reported; the others come back as zero.
    if (out.mask & LVIF_STATE) out.state = item.state & out.stateMask;
    return true;
}

LRESULT InsertItem(HWND list, ListState& s, const LVITEMW* in) {
    if (in == nullptr || in->iSubItem != 0 || in->iItem < 0) return -1;
    // A position past the end appends: 99 in a list of 3 becomes 3, and that real index is what
    // the caller gets back.
    const int at = std::min(in->iItem, static_cast<int>(s.items.size()));
    ListItem item;
    if ((in->mask & LVIF_TEXT) && in->pszText != nullptr) item.texts.push_back(in->pszText);
    if (in->mask & LVIF_IMAGE) item.image = in->iImage;
    if (in->mask & LVIF_PARAM) item.data = in->lParam;
    if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
    // The focus and the selection are not taken at insertion.
    if (in->mask & LVIF_STATE)
        item.state = in->state & in->stateMask & ~(LVIS_FOCUSED | LVIS_SELECTED);
    // With check boxes on, an item needs a state image to show one, so an item that brings none
    // starts with image 1, the unchecked box.
    if ((s.exStyle & LVS_EX_CHECKBOXES) && (item.state & LVIS_STATEIMAGEMASK) == 0)
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    s.items.insert(s.items.begin() + at, std::move(item));
    // The anchor follows its item: with the anchor at 4, an insertion at 2 moves it to 5. An
    // anchor of -1, meaning none, is below any position and stays.
    if (s.anchor >= at) ++s.anchor;
    NotifyListView(list, LVN_INSERTITEM, at, 0, s.items[at].data);
    // The parent has just been notified and may have destroyed the list, so the state is looked up
    // again before the scroll bars use it.
    if (ListState* now = ListOf(list)) UpdateListScrollBars(list, *now);
    InvalidateRect(list, nullptr, false);
    return at;
}

// The parent is told while the item still exists, so it can look at it or release what its data
// refers to. Its handler may itself delete items, hence the second check of the index before the
// erase.
LRESULT DeleteItem(HWND list, ListState& s, int index) {
    if (!ValidItem(s, index)) return false;
    NotifyListView(list, LVN_DELETEITEM, index, 0, s.items[index].data);
    ListState* now = ListOf(list);
    if (now == nullptr || !ValidItem(*now, index)) return false;
    now->items.erase(now->items.begin() + index);
    // Once the anchor is cleared to -1 the next test cannot match, since the index is not
    // negative. An anchor further down moves up with its item.
    if (now->anchor == index) now->anchor = -1;
    if (now->anchor > index) --now->anchor;
    // Passing the present offsets looks idle but clamps them to the shorter list: with 10 rows, 4
    // to a page and the top at 6, one deletion brings the top to 5.
    ScrollListTo(list, *now, now->top, now->scrollX);
    return true;
}

LRESULT DeleteAll(HWND list, ListState& s) {
    NMLISTVIEW nm;
    // A nonzero answer only spares the parent the notice for each item; the items are removed
    // either way.
    const bool spare = NotifyList(list, LVN_DELETEALLITEMS, nm.hdr) != 0;
    ListState* now = ListOf(list);
    if (now == nullptr) return false;
    if (!spare) {
        for (int i = 0; i < static_cast<int>(now->items.size()); ++i)
            NotifyListView(list, LVN_DELETEITEM, i, 0, now->items[i].data);
        if ((now = ListOf(list)) == nullptr) return false;
    }
    now->items.clear();
    now->anchor = -1;
    ScrollListTo(list, *now, 0, now->scrollX);
    (void)s;
    return true;
}

// Inserts at the position clamped to the existing columns and answers the position used. Without
// LVCF_SUBITEM the column shows the sub-item numbered like that position, and later insertions do
// not renumber it.
LRESULT InsertColumn(HWND list, ListState& s, WPARAM index, const LVCOLUMNW* in) {
    if (in == nullptr) return -1;
    const int at = std::clamp(static_cast<int>(index), 0, static_cast<int>(s.columns.size()));
    ListColumn column;
    if ((in->mask & LVCF_TEXT) && in->pszText != nullptr) column.text = in->pszText;
    // Widths are kept at zero or above, since TotalWidth and SubItemRect simply add them up.
    if (in->mask & LVCF_WIDTH) column.width = std::max(0, in->cx);
    if (in->mask & LVCF_FMT) column.format = in->fmt;
    if (in->mask & LVCF_IMAGE) column.image = in->iImage;
    // The first column is always left-aligned.
    if (at == 0) column.format = LVCFMT_LEFT;
    column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : at;
    s.columns.insert(s.columns.begin() + at, std::move(column));
    UpdateListScrollBars(list, s);
    InvalidateRect(list, nullptr, false);
    return at;
}

// Serves both reading and writing a column; reading returns early, so only a write updates the
// scroll bars and repaints.
BOOL ColumnMessage(HWND list, ListState& s, UINT message, WPARAM index, LVCOLUMNW* c) {
    if (c == nullptr || index >= s.columns.size()) return false;
    ListColumn& column = s.columns[index];
    if (message == LVM_GETCOLUMNW) {
        if (c->mask & LVCF_TEXT) CopyText(column.text, c->pszText, c->cchTextMax);
        if (c->mask & LVCF_WIDTH) c->cx = column.width;
        if (c->mask & LVCF_FMT) c->fmt = column.format;
        if (c->mask & LVCF_SUBITEM) c->iSubItem = column.subItem;
        if (c->mask & LVCF_IMAGE) c->iImage = column.image;
        return true;
    }
    if ((c->mask & LVCF_TEXT) && c->pszText != nullptr) column.text = c->pszText;
    if (c->mask & LVCF_WIDTH) column.width = std::max(0, c->cx);
    // The alignment of column 0 cannot be changed, which keeps the rule set at insertion.
    if ((c->mask & LVCF_FMT) && index != 0) column.format = c->fmt;
    if (c->mask & LVCF_SUBITEM) column.subItem = c->iSubItem;
    if (c->mask & LVCF_IMAGE) column.image = c->iImage;
    UpdateListScrollBars(list, s);
    InvalidateRect(list, nullptr, false);
    return true;
}

// Searches from the neighbour of `start`, never `start` itself: after 3 it begins at 4, or at 2
// with LVNI_ABOVE. A start of -1 going down begins at 0; going up it finds nothing. An item must
// have every wanted bit, and with no bits wanted the neighbour itself is the answer.
LRESULT NextItem(const ListState& s, int start, UINT flags) {
    const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
    const int step = (flags & LVNI_ABOVE) ? -1 : 1;
    const int count = static_cast<int>(s.items.size());
    int i = start < 0 && step > 0 ? 0 : start + step;
    for (; i >= 0 && i < count; i += step) {
        UINT state = s.items[i].state;
        if ((state & wanted) == wanted) return i;
    }
    return -1;
}

// The rectangle carries a request inward: its `left` holds the LVIR_ part code, which is read
// before the result overwrites it.
LRESULT GetItemRect(HWND list, const ListState& s, WPARAM index, RECT* r) {
    if (r == nullptr || !ValidItem(s, static_cast<int>(index))) return false;
    *r = ItemRect(list, s, static_cast<int>(index), r->left);
    return true;
}

LRESULT ScrollBy(HWND list, ListState& s, int dx, int dy) {
    // RowHeight is at least 1, so the division below is sound. With rows of 20 pixels, a dy of 30
    // moves two rows down and a dy of -5 one row up.
    const int row = RowHeight(list, s);
    // Whole rows, rounded away from zero.
    int rows = dy / row;
    if (dy % row != 0) rows += dy > 0 ? 1 : -1;
    ScrollListTo(list, s, s.top + rows, s.scrollX + dx);
    return true;
}

LRESULT ScrollRequest(HWND list, ListState& s, bool vertical, WPARAM request) {
    // Rows vertically; pixels across, ten to a line.
    const int target =
        vertical ? RequestedScrollPosition(list, true, request, s.top, 1, RowsPerPage(list, s))
                 : RequestedScrollPosition(list, false, request, s.scrollX, 10, 40);
    if (vertical)
        ScrollListTo(list, s, target, s.scrollX);
    else
        ScrollListTo(list, s, s.top, target);
    return 0;
}

LRESULT SetStateMessage(HWND list, ListState& s, WPARAM index, const LVITEMW* in) {
    if (in == nullptr) return false;
    if (static_cast<int>(index) != -1)
        return ChangeItemState(list, static_cast<int>(index), in->state, in->stateMask);
    // -1: every item.
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        // A refusal for one item does not stop the rest; the individual answers are dropped and
        // the message still succeeds.
        ChangeItemState(list, i, in->state, in->stateMask);
        // Each change notifies the parent, so the loop must stop once the list has gone, before
        // `s` is touched again.
        if (ListOf(list) == nullptr) return false;
    }
    return true;
}

LRESULT ItemMessage(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEMW*>(lParam);
    switch (message) {
    case LVM_INSERTITEMW: return InsertItem(list, s, item);
    case LVM_SETITEMW: return item != nullptr && WriteItem(list, s, *item);
    case LVM_GETITEMW: return item != nullptr ? ReadItem(s, *item) : false;
    case LVM_SETITEMTEXTW: {
        if (item == nullptr) return false;
        // Works on a copy so that the caller's structure stays as it was. The item index comes
        // from wParam and the mask is narrowed to text, whatever the caller put in those fields.
        LVITEMW text = *item;
        text.mask = LVIF_TEXT;
        text.iItem = static_cast<int>(wParam);
        return WriteItem(list, s, text);
    }
    case LVM_GETITEMTEXTW: {
        if (item == nullptr || !ValidItem(s, static_cast<int>(wParam))) return 0;
        item->iItem = static_cast<int>(wParam);
        item->mask = LVIF_TEXT;
        ReadItem(s, *item);
        // The length is counted in the buffer after the copy, so a shortened text answers its
        // shortened length.
        return item->pszText != nullptr ? std::char_traits<char16_t>::length(item->pszText) : 0;
    }
    case LVM_SETITEMSTATE: return SetStateMessage(list, s, wParam, item);
    case LVM_GETITEMSTATE:
        return ValidItem(s, static_cast<int>(wParam)) ? s.items[wParam].state & lParam : 0;
    default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

// Any selector other than small or state means the normal images. The previous list is handed back
// to the caller and is not destroyed here.
LRESULT SetImageList(HWND list, ListState& s, WPARAM which, HIMAGELIST images) {
    HIMAGELIST* slot = which == LVSIL_SMALL   ? &s.smallImages
                       : which == LVSIL_STATE ? &s.stateImages
                                              : &s.normalImages;
    HIMAGELIST old = *slot;
    *slot = images;
    InvalidateRect(list, nullptr, false);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Message(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(s.items.size());
    case LVM_DELETEITEM: return DeleteItem(list, s, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: return DeleteAll(list, s);
    case LVM_INSERTCOLUMNW:
        return InsertColumn(list, s, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
    case LVM_GETCOLUMNW:
        return ColumnMessage(list, s, message, wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        if (wParam >= s.columns.size()) return false;
        s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(wParam));
        UpdateListScrollBars(list, s);
        InvalidateRect(list, nullptr, false);
        return true;
    case LVM_GETCOLUMNWIDTH: return wParam < s.columns.size() ? s.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: {
        LVCOLUMNW c;
        c.mask = LVCF_WIDTH;
        // The low word is widened with its sign, so 0xFFF0 becomes -16, which ColumnMessage then
        // raises to 0.
        c.cx = static_cast<int>(static_cast<SHORT>(LOWORD(lParam)));
        return ColumnMessage(list, s, LVM_SETCOLUMNW, wParam, &c);
    }
    case LVM_GETNEXTITEM:
        return NextItem(s, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(s.items.begin(), s.items.end(),
                             [](const ListItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETITEMRECT: return GetItemRect(list, s, wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        // On entry `top` holds the column number, which must name an existing column; the result
        // then replaces it.
        if (r == nullptr || !ValidItem(s, static_cast<int>(wParam)) || r->top < 0 ||
            r->top >= static_cast<int>(s.columns.size()))
            return false;
        *r = SubItemRect(list, s, static_cast<int>(wParam), r->top);
        return true;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return info != nullptr ? HitTest(list, s, *info) : -1;
    }
    case LVM_ENSUREVISIBLE: return EnsureVisible(list, s, static_cast<int>(wParam));
    case LVM_SCROLL: return ScrollBy(list, s, static_cast<int>(wParam), static_cast<int>(lParam));
    case LVM_GETTOPINDEX: return s.top;
    case LVM_GETCOUNTPERPAGE: return RowsPerPage(list, s);
    case LVM_UPDATE:
    case LVM_REDRAWITEMS: InvalidateRect(list, nullptr, false); return true;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = s.exStyle;
        // wParam chooses which style bits may change, and zero means all of them. With only the
        // check box bit in wParam, the other styles survive whatever lParam says.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Only switching check boxes on fills in state images, and only for items without one, so
        // earlier ticks are kept. Switching them off leaves the images stored. These bits are set
        // directly, without notifying the parent.
        if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
            for (ListItem& item : s.items)
                if ((item.state & LVIS_STATEIMAGEMASK) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
        }
        InvalidateRect(list, nullptr, false);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
    case LVM_SETIMAGELIST:
        return SetImageList(list, s, wParam, reinterpret_cast<HIMAGELIST>(lParam));
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL   ? s.smallImages
                                         : wParam == LVSIL_STATE ? s.stateImages
                                                                 : s.normalImages);
    case LVM_SETBKCOLOR:
        s.background = static_cast<COLORREF>(lParam);
        InvalidateRect(list, nullptr, false);
        return true;
    default: return ItemMessage(list, s, message, wParam, lParam);
    }
}

}  // namespace

ListState::ListState(HWND window, const CREATESTRUCTW&)
    : window(window), background(GetSysColor(COLOR_WINDOW)) {}

void ListState::Paint(HDC dc) {
    PaintList(window, *this, dc);
}

LRESULT ListState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND list = window;  // on the stack: a notification may free this state
    bool handled = false;
    // Input handling comes first and may notify the parent; once it reports the message as
    // handled, no member is touched again.
    const LRESULT answer = ListInput(list, *this, message, wParam, lParam, handled);
    if (handled) return answer;
    switch (message) {
    case WM_CREATE: MeasureOwnerDrawnRows(list, *this); return 0;
    case WM_SIZE: UpdateListScrollBars(list, *this); return 0;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        MeasureOwnerDrawnRows(list, *this);
        // Measuring asks the parent, which may destroy the list in its answer. Comparing the
        // pointers touches no member, so it works even when this object is gone.
        if (ListOf(list) != this) return 0;
        UpdateListScrollBars(list, *this);
        if (lParam) InvalidateRect(list, nullptr, false);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_VSCROLL:
    case WM_HSCROLL: return ScrollRequest(list, *this, message == WM_VSCROLL, wParam);
    case WM_MOUSEWHEEL: {
        // A notch towards the user scrolls down and one away scrolls up: a delta of 120 gives -3
        // rows. Dividing first means that a delta smaller than 120 gives no movement.
        const int lines = -static_cast<SHORT>(HIWORD(wParam)) / 120 * 3;
        ScrollListTo(list, *this, top + lines, scrollX);
        return 0;
    }
    default: return Message(list, *this, message, wParam, lParam);
    }
}

// Null means that the window no longer has its state, which callers take as the sign to stop.
ListState* ListOf(HWND list) {
    return ControlStateOf<ListState>(list);
}

// The fallback is a stock object, so no caller has to delete the font it gets here.
HFONT ListFont(const ListState& s) {
    return s.font != nullptr ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The header occupies the top of the client area, so row positions and page sizes have to allow
// for it. It is the text height plus 8 pixels, or nothing when the style hides it.
int HeaderHeight(HWND list, const ListState& s) {
    if (GetWindowLongW(list, GWL_STYLE) & LVS_NOCOLUMNHEADER) return 0;
    return TextHeight(list, s) + 8;
}

// A height set by the owner wins outright. Otherwise the tallest need decides: text of 13 pixels
// gives 17, and small images 32 pixels high raise that to 33.
int RowHeight(HWND list, const ListState& s) {
    if (s.ownerRowHeight > 0) return s.ownerRowHeight;
    int height = TextHeight(list, s) + 4;
    int image = 0;
    if (ImageList_GetIconSize(s.smallImages, nullptr, &image)) height = std::max(height, image + 1);
    if (ImageList_GetIconSize(s.stateImages, nullptr, &image)) height = std::max(height, image + 1);
    if (s.exStyle & LVS_EX_CHECKBOXES) height = std::max(height, 17);
    return height;
}

void MeasureOwnerDrawnRows(HWND list, ListState& s) {
    // A stored owner height must be cleared before measuring, because RowHeight would otherwise
    // return it in place of the plain height.
    if (!(GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDRAWFIXED)) return;
    // The parent starts from the height of plain rows.
    s.ownerRowHeight = 0;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
    measure.itemHeight = static_cast<UINT>(RowHeight(list, s));
    SendMessageW(GetParent(list), WM_MEASUREITEM, measure.CtlID,
                 reinterpret_cast<LPARAM>(&measure));
    // A parent that leaves the structure alone keeps the plain height. The lower bound of 1
    // matters because RowsPerPage, HitTest and ScrollBy divide by the row height.
    if (ListState* now = ListOf(list))
        now->ownerRowHeight = std::clamp(static_cast<int>(measure.itemHeight), 1, 0x7FFF);
}

// Counts only rows that fit whole: 200 pixels with a header of 21 and rows of 17 give 179 / 17 =
// 10. A very low window gives 0, so scrolling code raises the result to at least 1.
int RowsPerPage(HWND list, const ListState& s) {
    RECT c;
    GetClientRect(list, &c);
    return std::max(0, static_cast<int>(c.bottom) - HeaderHeight(list, s)) / RowHeight(list, s);
}

int TotalWidth(const ListState& s) {
    int width = 0;
    for (const ListColumn& c : s.columns) width += c.width;
    return width;
}

// Check boxes without a state image list still take 16 pixels, which both the layout and the hit
// test must leave free.
int StateImageWidth(const ListState& s) {
    int width = 0;
    if (ImageList_GetIconSize(s.stateImages, &width, nullptr)) return width;
    return (s.exStyle & LVS_EX_CHECKBOXES) ? 16 : 0;
}

int SmallImageWidth(const ListState& s) {
    int width = 0;
    return ImageList_GetIconSize(s.smallImages, &width, nullptr) ? width : 0;
}

// Rows scrolled out of view get rectangles outside the visible area rather than empty ones. With a
// header of 21, rows of 17 and the top at 3, item 5 spans 55 to 72. A column past the last gives
// zero width at the right end.
RECT SubItemRect(HWND list, const ListState& s, int index, int column) {
    const int row = RowHeight(list, s);
    const int top = HeaderHeight(list, s) + (index - s.top) * row;
    int left = -s.scrollX;
    for (int i = 0; i < column && i < static_cast<int>(s.columns.size()); ++i)
        left += s.columns[i].width;
    const int width = column < static_cast<int>(s.columns.size()) ? s.columns[column].width : 0;
    return RECT{left, top, left + width, top + row};
}

// The index must be valid, since the item is read without a check for every part but the bounds.
// In a first column 100 wide, with indent 1, check boxes and 16-pixel images, the icon spans 32 to
// 48 and the label 48 to 100. Any part code other than bounds, icon or label gives icon and label
// together.
RECT ItemRect(HWND list, const ListState& s, int index, int part) {
    RECT row = SubItemRect(list, s, index, 0);
    if (part == LVIR_BOUNDS) {
        row.right = row.left + TotalWidth(s);
        return row;
    }
    const ListItem& item = s.items[index];
    const int indent = item.indent * std::max(SmallImageWidth(s), 16);
    const int iconLeft = row.left + indent + StateImageWidth(s);
    const RECT icon{iconLeft, row.top, iconLeft + SmallImageWidth(s), row.bottom};
    // Taking the larger right edge makes the label empty, not inverted, when the column is
    // narrower than indent and images.
    const RECT label{icon.right, row.top, std::max(icon.right, static_cast<LONG>(row.right)),
                     row.bottom};
    if (part == LVIR_ICON) return icon;
    if (part == LVIR_LABEL) return label;
    return RECT{icon.left, row.top, label.right, row.bottom};
}

// The results start as a miss, so each early return leaves a consistent answer. Outside the first
// column's state image, icon and label, a point hits the item only with LVS_EX_FULLROWSELECT.
LRESULT HitTest(HWND list, const ListState& s, LVHITTESTINFO& info) {
    info.flags = LVHT_NOWHERE;
    info.iItem = -1;
    info.iSubItem = 0;
    RECT c;
    GetClientRect(list, &c);
    const int header = HeaderHeight(list, s);
    if (!PtInRect(&c, info.pt) || info.pt.y < header) return -1;
    // The test above keeps the difference from being negative. With a header of 21, rows of 17 and
    // the top at 3, y = 60 gives 3 + 39 / 17 = 5.
    const int index = s.top + (info.pt.y - header) / RowHeight(list, s);
    if (!ValidItem(s, index)) return -1;
    for (int column = 0; column < static_cast<int>(s.columns.size()); ++column) {
        const RECT cell = SubItemRect(list, s, index, column);
        // The right edge is excluded, so a point on a border belongs to the next column and a
        // column of zero width is never hit.
        if (info.pt.x >= cell.left && info.pt.x < cell.right) info.iSubItem = column;
    }
    const RECT row = ItemRect(list, s, index, LVIR_BOUNDS);
    const RECT icon = ItemRect(list, s, index, LVIR_ICON);
    const RECT label = ItemRect(list, s, index, LVIR_LABEL);
    const int stateLeft = icon.left - StateImageWidth(s);
    if (info.pt.x >= stateLeft && info.pt.x < icon.left)
        info.flags = LVHT_ONITEMSTATEICON;
    else if (PtInRect(&icon, info.pt))
        info.flags = LVHT_ONITEMICON;
    else if (PtInRect(&label, info.pt))
        info.flags = LVHT_ONITEMLABEL;
    else if ((s.exStyle & LVS_EX_FULLROWSELECT) && PtInRect(&row, info.pt))
        info.flags = LVHT_ONITEMLABEL;
    else
        return -1;
    info.iItem = index;
    return index;
}

namespace {

// Shows the bars the rows and columns need; the frame is recomputed when
// that changes.
void ShowNeededBars(HWND list, const ListState& s) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    RECT c;
    GetClientRect(list, &c);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    // The room taken by bars already shown is added back, so the decision does not depend on which
    // bars are visible now.
    const int width = c.right + ((style & WS_VSCROLL) ? cx : 0);
    const int height = c.bottom + ((style & WS_HSCROLL) ? cy : 0) - HeaderHeight(list, s);
    const int rows = static_cast<int>(s.items.size()) * RowHeight(list, s);
    bool vertical = rows > height, horizontal = TotalWidth(s) > width;
    // Each bar takes room that may make the other necessary. Rows exactly as high as the window
    // need no vertical bar, until a horizontal bar covers the last of them.
    vertical = vertical || (horizontal && rows > height - cy);
    horizontal = horizontal || (vertical && TotalWidth(s) > width - cx);
    const DWORD wanted = (style & ~(WS_VSCROLL | WS_HSCROLL)) | (vertical ? UINT{WS_VSCROLL} : 0u) |
                         (horizontal ? UINT{WS_HSCROLL} : 0u);
    // Stopping here also ends the recursion: the frame change below can bring a WM_SIZE, whose
    // handler comes back to this function and finds the style already stored.
    if (wanted == style) return;
    SetWindowLongW(list, GWL_STYLE, static_cast<LONG>(wanted));
    SetWindowPos(list, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// The bars are shown or hidden first because that changes the client area from which both page
// sizes are read. The offsets are published as they are; clamping them is left to ScrollListTo.
void UpdateListScrollBars(HWND list, ListState& s) {
    ShowNeededBars(list, s);
    RECT c;
    GetClientRect(list, &c);
    SCROLLINFO v;
    v.fMask = SIF_ALL;
    v.nMax = static_cast<int>(s.items.size()) - 1;
    v.nPage = static_cast<UINT>(std::max(1, RowsPerPage(list, s)));
    v.nPos = s.top;
    SetScrollInfo(list, SB_VERT, &v, true);
    SCROLLINFO h;
    h.fMask = SIF_ALL;
    h.nMax = std::max(0, TotalWidth(s) - 1);
    h.nPage = static_cast<UINT>(std::max(1, static_cast<int>(c.right)));
    h.nPos = s.scrollX;
    SetScrollInfo(list, SB_HORZ, &h, true);
}

// Brings both offsets into range before storing them, so callers may pass any target. Ten rows
// with 4 to a page allow a top of at most 6; counting a page as at least one row keeps the top at
// 9 or less in a window too low for any.
void ScrollListTo(HWND list, ListState& s, int top, int scrollX) {
    RECT c;
    GetClientRect(list, &c);
    const int count = static_cast<int>(s.items.size());
    s.top = std::clamp(top, 0, std::max(0, count - std::max(1, RowsPerPage(list, s))));
    s.scrollX = std::clamp(scrollX, 0, std::max(0, TotalWidth(s) - static_cast<int>(c.right)));
    UpdateListScrollBars(list, s);
    InvalidateRect(list, nullptr, false);
}

// Scrolls no further than needed: from a top of 5 with 5 rows to a page, item 12 moves the top to
// 8 and becomes the last full row. The horizontal offset is kept.
bool EnsureVisible(HWND list, ListState& s, int index) {
    if (!ValidItem(s, index)) return false;
    const int page = std::max(1, RowsPerPage(list, s));
    if (index < s.top)
        ScrollListTo(list, s, index, s.scrollX);
    else if (index >= s.top + page)
        ScrollListTo(list, s, index - page + 1, s.scrollX);
    return true;
}

// The header must be the one at the start of its larger structure, because the parent casts the
// pointer back to that structure. The parent's answer is returned, and by then the list may be
// gone.
LRESULT NotifyList(HWND list, UINT code, NMHDR& header) {
    header.hwndFrom = list;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    header.code = code;
    return SendMessageW(GetParent(list), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

// The parent's answer is dropped, so this serves notices that cannot be refused.
void NotifyListView(HWND list, UINT code, int item, int subItem, LPARAM data) {
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.lParam = data;
    NotifyList(list, code, nm.hdr);
}

namespace {

// Before an item takes the focus (or, in a single-selection list, the
// selection), the item that holds it gives it up, each change a pair of
// notifications of its own.
bool DropFromOthers(HWND list, int index, UINT taken) {
    const bool single = GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL;
    // Only bits being gained matter: the focus always has a single holder, the selection only
    // under LVS_SINGLESEL.
    const UINT exclusive = taken & (LVIS_FOCUSED | (single ? UINT{LVIS_SELECTED} : 0u));
    for (int i = 0;; ++i) {
        // The state and the item count are read afresh each round, because the change below lets
        // the parent alter or destroy the list.
        ListState* s = ListOf(list);
        if (s == nullptr) return false;
        if (i >= static_cast<int>(s->items.size())) return true;
        const UINT drop = s->items[i].state & exclusive;
        // Taking bits away gains none, so the nested call finds nothing to drop and the recursion
        // goes no deeper. If the parent refuses, the whole change is given up, though items
        // already passed stay without their bits.
        if (i != index && drop != 0 && !ChangeItemState(list, i, 0, drop)) return false;
    }
}

}  // namespace

// Other holders give up their bits first, then the parent may refuse, and only then is the state
// stored and announced.
bool ChangeItemState(HWND list, int index, UINT state, UINT mask) {
    ListState* s = ListOf(list);
    if (s == nullptr || !ValidItem(*s, index)) return false;
    const UINT old = s->items[index].state;
    // Bits outside the mask keep their value. A focused item (1) given state 2 with mask 3 ends as
    // 2, selected but no longer focused.
    const UINT wanted = (old & ~mask) | (state & mask);
    // Setting what is already set counts as success and sends no notification.
    if (wanted == old) return true;
    if (!DropFromOthers(list, index, wanted & ~old)) return false;
    if ((s = ListOf(list)) == nullptr || !ValidItem(*s, index)) return false;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.uChanged = LVIF_STATE;
    // The old state is read again, since the parent may have changed this very item while the
    // others gave up their bits.
    nm.uOldState = s->items[index].state;
    nm.uNewState = (nm.uOldState & ~mask) | (state & mask);
    nm.lParam = s->items[index].data;
    // A nonzero answer to LVN_ITEMCHANGING vetoes the change, and the item keeps its state.
    if (NotifyList(list, LVN_ITEMCHANGING, nm.hdr) != 0) return false;
    if ((s = ListOf(list)) == nullptr || !ValidItem(*s, index)) return false;
    s->items[index].state = nm.uNewState;
    InvalidateRect(list, nullptr, false);
    // Sent after the state is stored, so a parent that asks for it sees the new value. The
    // structure lives on the stack and no list state is used afterwards, so the parent may destroy
    // the list here.
    NotifyList(list, LVN_ITEMCHANGED, nm.hdr);
    return true;
}

// Must run before a list view can be created by its class name. Without CS_DBLCLKS its windows
// would receive no double-click messages.
void RegisterListViewClass() {
    RegisterControlClass<ListState>(WC_LISTVIEWW, CS_DBLCLKS,
                                    LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
