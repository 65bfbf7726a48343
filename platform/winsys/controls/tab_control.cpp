// The tab control: a row of tabs sized to their captions over a raised page
// area; the selected tab stands out and joins the page.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// In pixels: the full amount on each side of a caption and once in the tab's height, half of it
// between image and caption.
constexpr int kPadding = 6;
constexpr int kMargin = 2;  // between the control's edge and the first tab

struct Tab {
    std::u16string text;
    int image = -1;
    LPARAM data = 0;
};

// The selection is either -1 or a valid index into the tabs, and each change to the list must keep
// it so. The font and the image list are borrowed handles that nothing here frees.
struct TabState {
    TabState(HWND window, const CREATESTRUCTW&) : window(window) {}
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    std::vector<Tab> tabs;
    int selected = -1;
    HFONT font = nullptr;
    HIMAGELIST images = nullptr;
};

TabState* StateOf(HWND tab) {
    return ControlStateOf<TabState>(tab);
}

HFONT FontOf(const TabState& s) {
    return s.font != nullptr ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The taller of text and image plus the padding: a 16 pixel font with no images gives 22.
int TabHeight(HWND tab, const TabState& s) {
    HDC dc = GetDC(tab);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(tab, dc);
    // Starts at 0, so that if no size is written the text alone decides the height.
    int image = 0;
    ImageList_GetIconSize(s.images, nullptr, &image);
    return std::max(static_cast<int>(tm.tmHeight), image) + kPadding;
}

// The unselected rectangles of every tab, left to right.
std::vector<RECT> TabRects(HWND tab, const TabState& s) {
    HDC dc = GetDC(tab);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    const int height = TabHeight(tab, s);
    int imageWidth = 0;
    ImageList_GetIconSize(s.images, &imageWidth, nullptr);
    std::vector<RECT> rects;
    int left = kMargin;
    for (const Tab& t : s.tabs) {
        SIZE size{};
        GetTextExtentPoint32W(dc, t.text.c_str(), static_cast<int>(t.text.size()), &size);
        // A caption 40 pixels wide makes a tab of 52. With an image 16 wide it grows by 16 + 3 to
        // 71. PaintTab moves the caption by the same amounts, so the two must change together.
        int width = size.cx + 2 * kPadding;
        if (t.image >= 0 && imageWidth > 0) width += imageWidth + kPadding / 2;
        rects.push_back(RECT{left, kMargin, left + width, kMargin + height});
        left += width;
    }
    // The font is taken out again before the device context is released.
    SelectObject(dc, old);
    ReleaseDC(tab, dc);
    return rects;
}

// Neighbouring rectangles share an edge, but PtInRect leaves out the right and bottom sides, so a
// point on the border belongs to the right-hand tab alone.
int HitTab(HWND tab, const TabState& s, POINT p) {
    const auto rects = TabRects(tab, s);
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], p)) return static_cast<int>(i);
    return -1;
}

// Sent synchronously, so the header may live on the stack, and the parent's answer comes back to
// the caller.
LRESULT Notify(HWND tab, UINT code) {
    NMHDR header;
    header.hwndFrom = tab;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tab));
    header.code = code;
    return SendMessageW(GetParent(tab), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

// The user picks a tab: the parent may refuse, and hears of the change.
void Choose(HWND tab, int index) {
    TabState* s = StateOf(tab);
    // The arrow keys rely on this check: going left from tab 0 asks for -1 and going right from
    // the last tab asks for the count, and both end here without a notification.
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->tabs.size()) ||
        index == s->selected)
        return;
    if (Notify(tab, TCN_SELCHANGING) != 0) return;
    // The parent may have destroyed the control while answering, so the state is looked up again
    // before it is written.
    if ((s = StateOf(tab)) == nullptr) return;
    s->selected = index;
    InvalidateRect(tab, nullptr, true);
    // Sent after the selection is stored, so a parent that asks for TCM_GETCURSEL gets the new
    // tab. The state is not touched afterwards.
    Notify(tab, TCN_SELCHANGE);
}

void PaintTab(HDC dc, const TabState& s, const Tab& t, RECT r, bool selected) {
    // The selected tab grows over its neighbours. The first tab starts at kMargin, so its left
    // edge moves from 2 to 0 and stays inside the control.
    if (selected) InflateRect(&r, kMargin, kMargin);
    if (selected) r.bottom -= kMargin + 1;  // joins the page
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    RECT text = r;
    text.left += kPadding;
    int imageWidth = 0, imageHeight = 0;
    // A tab may name an image while no list is set; then the size query fails and the caption
    // keeps its place at the left.
    if (t.image >= 0 && ImageList_GetIconSize(s.images, &imageWidth, &imageHeight)) {
        ImageList_Draw(s.images, t.image, dc, text.left, (r.top + r.bottom - imageHeight) / 2,
                       ILD_TRANSPARENT);
        text.left += imageWidth + kPadding / 2;
    }
    DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The order makes the overlap: background, page, unselected tabs, then the selected one over its
// neighbours, and last the focus rectangle, which would otherwise be painted over.
void TabState::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    const auto rects = TabRects(window, *this);
    RECT page = client;
    // Without tabs there is no row to measure, so the page takes nearly the whole control.
    page.top = rects.empty() ? kMargin : rects.front().bottom;
    DrawEdge(dc, &page, EDGE_RAISED, BF_RECT | BF_SOFT);
    HGDIOBJ old = SelectObject(dc, FontOf(*this));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (static_cast<int>(i) != selected) PaintTab(dc, *this, tabs[i], rects[i], false);
    if (selected >= 0 && selected < static_cast<int>(rects.size()))
        PaintTab(dc, *this, tabs[selected], rects[selected], true);
    if (GetFocus() == window && selected >= 0 && selected < static_cast<int>(rects.size())) {
        RECT focus = rects[selected];
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, old);
}

// The cast to int turns a WPARAM made from -1 back into a negative number, and the unsigned
// comparison refuses anything at or past the count.
bool ValidIndex(const TabState& s, WPARAM index) {
    return static_cast<int>(index) >= 0 && static_cast<std::size_t>(index) < s.tabs.size();
}

// Fields the mask leaves out keep their values, so one part of a tab can be changed alone. The
// caption is copied, and the caller may free its buffer.
void Write(Tab& t, const TCITEMW& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText != nullptr) t.text = item.pszText;
    if (item.mask & TCIF_IMAGE) t.image = item.iImage;
    if (item.mask & TCIF_PARAM) t.data = item.lParam;
}

BOOL Read(const Tab& t, TCITEMW& item) {
    // The caller's size counts the terminator: room for 5 takes 4 characters and a zero. A longer
    // caption is cut, and with no room at all nothing is written.
    if ((item.mask & TCIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
        const std::size_t n =
            std::min(t.text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(t.text.begin(), n, item.pszText);
        item.pszText[n] = u'\0';
    }
    if (item.mask & TCIF_IMAGE) item.iImage = t.image;
    if (item.mask & TCIF_PARAM) item.lParam = t.data;
    return true;
}

LRESULT Insert(HWND tab, TabState& s, WPARAM index, const TCITEMW* item) {
    if (item == nullptr) return -1;
    // An index past the end appends, and a negative one inserts at the front.
    const int at = std::clamp(static_cast<int>(index), 0, static_cast<int>(s.tabs.size()));
    Tab t;
    Write(t, *item);
    // Inserting at or before the selected tab shifts it: with tab 2 selected, an insert at 1 makes
    // the selection 3, still the same tab.
    s.tabs.insert(s.tabs.begin() + at, std::move(t));
    // The first tab becomes the selected one.
    if (s.selected == -1)
        s.selected = 0;
    else if (s.selected >= at)
        ++s.selected;
    InvalidateRect(tab, nullptr, true);
    return at;
}

// Tabs after the deleted one move down, so with 3 selected, deleting 1 leaves 2. Deleting the
// selected tab leaves none selected; no neighbour is chosen and the parent is not told.
LRESULT Delete(HWND tab, TabState& s, WPARAM index) {
    if (!ValidIndex(s, index)) return false;
    const int i = static_cast<int>(index);
    s.tabs.erase(s.tabs.begin() + i);
    if (s.selected == i)
        s.selected = -1;
    else if (s.selected > i)
        --s.selected;
    InvalidateRect(tab, nullptr, true);
    return true;
}

// The page area of a control rectangle, or (larger) the control for a page.
void AdjustRect(HWND tab, const TabState& s, bool larger, RECT* r) {
    if (r == nullptr) return;
    // The same top that Paint gives the page. With a tab height of 22 it is 24, so a control of 0,
    // 0, 200, 100 has the page area 2, 24, 198, 98, and the larger direction turns that back into
    // the first rectangle.
    const int top = TabHeight(tab, s) + kMargin;
    if (larger) {
        r->left -= kMargin;
        r->right += kMargin;
        r->bottom += kMargin;
        r->top -= top;
    } else {
        r->left += kMargin;
        r->right -= kMargin;
        r->bottom -= kMargin;
        r->top += top;
    }
}

LRESULT Message(HWND tab, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(s.tabs.size());
    case TCM_INSERTITEMW: return Insert(tab, s, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_SETITEMW:
        if (!ValidIndex(s, wParam) || lParam == 0) return false;
        Write(s.tabs[wParam], *reinterpret_cast<const TCITEMW*>(lParam));
        InvalidateRect(tab, nullptr, true);
        return true;
    case TCM_GETITEMW:
        if (!ValidIndex(s, wParam) || lParam == 0) return false;
        return Read(s.tabs[wParam], *reinterpret_cast<TCITEMW*>(lParam));
    case TCM_DELETEITEM: return Delete(tab, s, wParam);
    case TCM_DELETEALLITEMS:
        s.tabs.clear();
        s.selected = -1;
        InvalidateRect(tab, nullptr, true);
        return true;
    case TCM_GETITEMRECT: {
        if (!ValidIndex(s, wParam) || lParam == 0) return false;
        *reinterpret_cast<RECT*>(lParam) = TabRects(tab, s)[wParam];
        return true;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return s.selected;
    // A selection set by the program sends no notification; only Choose does. The answer is the
    // previous index, which is -1 if none was selected, the same as for an invalid index.
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        if (!ValidIndex(s, wParam)) return -1;
        const int old = s.selected;
        s.selected = static_cast<int>(wParam);
        InvalidateRect(tab, nullptr, true);
        return old;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (info == nullptr) return -1;
        const int hit = HitTab(tab, s, info->pt);
        // A hit on a tab's image or padding is reported as the label too.
        info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        return hit;
    }
    case TCM_ADJUSTRECT: AdjustRect(tab, s, wParam != 0, reinterpret_cast<RECT*>(lParam)); return 0;
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = s.images;
        // The previous list goes back to the caller and is not destroyed.
        s.images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(tab, nullptr, true);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(s.images);
    default: return DefWindowProcW(tab, message, wParam, lParam);
    }
}

LRESULT TabState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND tab = window;  // on the stack: a notification may free this state
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(tab, nullptr, true);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    // Without this a dialog would use the arrow keys to move between controls, and the key case
    // below would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        const int hit = HitTab(tab, *this, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (hit >= 0) {
            // Focus changes and notifications run other code, so from here on only the local
            // handle is used, no members.
            SetFocus(tab);
            Choose(tab, hit);
        }
        return 0;
    }
    case WM_KEYDOWN:
        // At most one of the two calls runs, as both test the same key, so the selection is never
        // read after a notification.
        if (wParam == VK_LEFT) Choose(tab, selected - 1);
        if (wParam == VK_RIGHT) Choose(tab, selected + 1);
        return 0;
    case WM_SETFOCUS:
    // Just the focus rectangle changes. No erasing is needed because Paint fills the whole client
    // area itself.
    case WM_KILLFOCUS: InvalidateRect(tab, nullptr, false); return 0;
    default: return Message(tab, *this, message, wParam, lParam);
    }
}

}  // namespace

void RegisterTabControlClass() {
    RegisterControlClass<TabState>(WC_TABCONTROLW, CS_DBLCLKS,
                                   LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
