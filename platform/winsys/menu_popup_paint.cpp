// Pop-up menus: laying out and painting the items of a level. Owner-drawn
// items are measured and drawn by the owner window (WM_MEASUREITEM,
// WM_DRAWITEM); the rest show their label at the left and the key text after
// a tab right-aligned, with a check mark and a sub-menu arrow.
#include <algorithm>

#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/internal/menu_popup_window.h"
#include "platform/winsys/internal/menu_tracker.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform::winsys {

namespace {

struct SplitText {
    std::u16string label;
    std::u16string key;
};

// Only the first tab splits: "Open\tCtrl+O" gives "Open" and "Ctrl+O". Without a tab the key is
// empty.
SplitText Split(const std::u16string& text) {
    const std::size_t tab = text.find(u'\t');
    if (tab == std::u16string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// Text width as DrawText shows it (mnemonic markers take no room).
int TextWidth(HDC dc, const std::u16string& text) {
    if (text.empty()) return 0;
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_CALCRECT);
    return RectWidth(rect);
}

void FillColour(HDC dc, const RECT& rect, int colour) {
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Draws the two strokes twice, one row apart, for a mark two pixels thick. For an item at left 0
// with its middle at 10, the first pass runs from (7, 9) to (10, 12) and on to (17, 5).
void DrawCheckMark(HDC dc, const RECT& item, COLORREF colour) {
    const int x = item.left + 7, y = (item.top + item.bottom) / 2;
    for (int dy = 0; dy < 2; ++dy) {
        DrawLine(dc, x, y - 1 + dy, x + 3, y + 2 + dy, colour);
        DrawLine(dc, x + 3, y + 2 + dy, x + 10, y - 5 + dy, colour);
    }
}

void DrawSubMenuArrow(HDC dc, const RECT& item, COLORREF colour) {
    // The triangle starts 6 pixels into the arrow column and points right, 4 wide and 8 high about
    // the item's middle.
    const int x = item.right - kMenuArrowColumn + 6, y = (item.top + item.bottom) / 2;
    const POINT points[] = {{x, y - 4}, {x + 4, y}, {x, y + 4}};
    FillSolidPolygon(dc, points, 3, colour);
}

// The menu font in bold, for the default item; the caller deletes it.
HFONT CreateBoldMenuFont() {
    LOGFONTW font;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

// Selects the bold menu font for a default item while it lives.
class DefaultItemFont {
public:
    DefaultItemFont(HDC dc, const MenuItemData& item) : dc_(dc) {
        if (!(item.state & MFS_DEFAULT)) return;
        bold_ = CreateBoldMenuFont();
        // If the bold font can't be made, the item keeps the font already selected and the
        // destructor does nothing.
        if (bold_) old_ = SelectObject(dc_, bold_);
    }
    ~DefaultItemFont() {
        if (!bold_) return;
        // The old font goes back first, because a font must not be deleted while selected in a DC.
        SelectObject(dc_, old_);
        DeleteObject(bold_);
    }
    // A copy would delete the same font twice.
    DefaultItemFont(const DefaultItemFont&) = delete;
    DefaultItemFont& operator=(const DefaultItemFont&) = delete;

private:
    HDC dc_;
    HFONT bold_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

UINT OwnerDrawState(const MenuItemData& item, bool selected) {
    UINT state = selected ? UINT{ODS_SELECTED} : 0u;
    if (item.state & MFS_GRAYED) state |= ODS_GRAYED | ODS_DISABLED;
    if (item.state & MFS_CHECKED) state |= ODS_CHECKED;
    if (item.state & MFS_DEFAULT) state |= ODS_DEFAULT;
    return state;
}

}  // namespace

// Computes the item rectangles and the client size of one level. It has to run before PaintItem,
// which indexes `rects` in step with `items`. Fonts match those used in painting, so default items
// are measured in bold.
void MenuTracker::Layout(Level& level) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    std::vector<int> heights(level.items.size());
    int labelWidth = 0, keyWidth = 0, ownerWidth = 0;
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        const MenuItemData& item = level.items[i];
        if (item.type & MFT_SEPARATOR) {
            heights[i] = kMenuSeparatorHeight;
        } else if (item.type & MFT_OWNERDRAW) {
            MEASUREITEMSTRUCT measure;
            measure.CtlType = ODT_MENU;
            measure.itemID = item.id;
            // Preset so that an owner that does not set a height gets the standard one.
            measure.itemHeight = kMenuItemHeight;
            measure.itemData = item.data;
            if (IsWindow(owner_))
                SendMessageW(owner_, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            // Clamped while still unsigned: a reply of 0xFFFFFFFF becomes 1000 instead of a
            // negative height.
            heights[i] = static_cast<int>(std::min<UINT>(measure.itemHeight, 1000));
            ownerWidth =
                std::max(ownerWidth, static_cast<int>(std::min<UINT>(measure.itemWidth, 4000)));
        } else {
            const DefaultItemFont font(dc, item);
            const SplitText text = Split(item.text);
            labelWidth = std::max(labelWidth, TextWidth(dc, text.label));
            keyWidth = std::max(keyWidth, TextWidth(dc, text.key));
            heights[i] = kMenuItemHeight;
        }
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    int width = 0;
    // The check and arrow columns and the minimum width apply only when some item has text; a
    // purely owner-drawn menu is as wide as its widest item.
    if (labelWidth > 0 || keyWidth > 0) {
        width = kMenuCheckColumn + labelWidth + (keyWidth > 0 ? kMenuKeyGap + keyWidth : 0) +
                kMenuArrowColumn;
        width = std::max(width, kMenuMinimumWidth);
    }
    width = std::max(width, ownerWidth);
    int y = kMenuPadding;
    level.rects.clear();
    // All rectangles share one width and stack downwards. Heights of 20 and 24 start at
    // kMenuPadding and kMenuPadding + 20, and the client height becomes 44 + 2 * kMenuPadding.
    for (int height : heights) {
        level.rects.push_back(RECT{kMenuPadding, y, kMenuPadding + width, y + height});
        y += height;
    }
    level.client = SIZE{width + 2 * kMenuPadding, y + kMenuPadding};
}

void MenuTracker::PaintItem(HDC dc, const Level& level, int index) const {
    const MenuItemData& item = level.items[index];
    const RECT& rect = level.rects[index];
    const bool selected = index == level.selected;
    if (item.type & MFT_SEPARATOR) {
        // A dark line with a light one below it gives an etched look; between 40 and 48 they fall
        // on rows 43 and 44.
        const int y = (rect.top + rect.bottom) / 2 - 1;
        DrawLine(dc, rect.left + 1, y, rect.right - 1, y, GetSysColor(COLOR_BTNSHADOW));
        DrawLine(dc, rect.left + 1, y + 1, rect.right - 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (item.type & MFT_OWNERDRAW) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = item.id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = OwnerDrawState(item, selected);
        // For menus this field carries the menu handle, not a window.
        draw.hwndItem = reinterpret_cast<HWND>(level.menu);
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = item.data;
        if (IsWindow(owner_)) SendMessageW(owner_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // A greyed item still gets the selection bar, but its text, check mark and arrow stay grey.
    const bool greyed = item.state & MFS_GRAYED;
    if (selected) FillColour(dc, rect, COLOR_HIGHLIGHT);
    const COLORREF colour = GetSysColor(greyed     ? COLOR_GRAYTEXT
                                        : selected ? COLOR_HIGHLIGHTTEXT
                                                   : COLOR_MENUTEXT);
    SetTextColor(dc, colour);
    const DefaultItemFont font(dc, item);
    const SplitText text = Split(item.text);
    // Label and key share this rectangle, one aligned left and the other right; the gap reserved
    // in Layout keeps them apart.
    RECT textRect{rect.left + kMenuCheckColumn, rect.top, rect.right - kMenuArrowColumn,
                  rect.bottom};
    DrawTextW(dc, text.label.c_str(), static_cast<int>(text.label.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!text.key.empty()) {
        // DT_NOPREFIX shows an ampersand in the key text literally.
        DrawTextW(dc, text.key.c_str(), static_cast<int>(text.key.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (item.state & MFS_CHECKED) DrawCheckMark(dc, rect, colour);
    if (item.subMenu) DrawSubMenuArrow(dc, rect, colour);
}

// Finds the level by its window. If none matches, only the background is filled, and EndPaint
// still runs to complete the BeginPaint.
void MenuTracker::Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    auto level = std::find_if(levels_.begin(), levels_.end(),
                              [window](const Level& l) { return l.window == window; });
    RECT client;
    GetClientRect(window, &client);
    FillColour(dc, client, COLOR_MENU);
    if (level != levels_.end()) {
        // The same stock font as in Layout; PaintItem relies on it and on the transparent
        // background mode, which lets the selection bar show behind the text.
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (int i = 0; i < static_cast<int>(level->items.size()); ++i) PaintItem(dc, *level, i);
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &paint);
}

}  // namespace platform::winsys
