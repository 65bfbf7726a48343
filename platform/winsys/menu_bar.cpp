/*
 * Keeps a table from window to attached menu and draws, measures and tracks that menu as a
 * horizontal bar directly above the client area. SetMenu fills the table, DestroyMenuBar empties
 * it, and the painting and tracking functions work on copies taken with BarOf, so MenuLock is not
 * held while they draw or send messages. A click or a mnemonic key is matched against BarLayout
 * and handed to TrackFrom, which runs one pop-up tracker after another and posts the chosen
 * command to the window. Painting and hit testing share BarLayout, so what is drawn and what
 * reacts stay aligned.
 */
#include "platform/winsys/internal/menu_bar.h"

#include <map>

#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/internal/menu_store.h"
#include "platform/winsys/internal/menu_tracker.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform::winsys {

namespace {

constexpr int kBarItemPadding = 8;

struct BarState {
    HMENU menu = nullptr;
    int hot = -1;  // the item whose menu is open
};

// Guarded by MenuLock.
std::map<HWND, BarState>& Bars() {
    static std::map<HWND, BarState> bars;
    return bars;
}

// Returns a copy taken under the lock; a window without a bar yields a null menu and hot -1, which
// callers test through `menu`.
BarState BarOf(HWND window) {
    MenuGuard guard(MenuLock());
    const auto found = Bars().find(window);
    return found != Bars().end() ? found->second : BarState{};
}

void SetHot(HWND window, int hot) {
    {
        MenuGuard guard(MenuLock());
        const auto found = Bars().find(window);
        // The bar may have been detached while its menu was open, so a missing entry is ignored.
        if (found == Bars().end()) return;
        found->second.hot = hot;
    }
    // Runs after the guard's scope has ended, because painting reads the bar through BarOf and
    // MenuLock is not recursive.
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// Items of the bar with their rectangles, relative to the bar's top-left.
std::vector<std::pair<MenuItemData, RECT>> BarLayout(HMENU menu) {
    std::vector<std::pair<MenuItemData, RECT>> layout;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int x = 0;
    for (const MenuItemData& item : MenuItemsCopy(menu)) {
        RECT text{0, 0, 0, 0};
        if (!item.text.empty())
            DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                      DT_SINGLELINE | DT_CALCRECT);
        // Text 30 wide gives an item 46 wide, so items with texts of 30 and 40 occupy 0 to 46 and
        // 46 to 102. Empty text still leaves the two paddings.
        const int width =
            (item.type & MFT_SEPARATOR) ? kBarItemPadding : RectWidth(text) + 2 * kBarItemPadding;
        layout.emplace_back(item, RECT{x, 0, x + width, GetSystemMetrics(SM_CYMENU)});
        x += width;
    }
    // The stock font must leave the DC before the DC is deleted.
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return layout;
}

// Opens bar item `index` and follows Left and Right to its neighbours.
void TrackFrom(HWND window, int index, bool selectFirst) {
    const BarState bar = BarOf(window);
    if (!bar.menu || MenuTracker::Current()) return;
    // Sent before the layout is taken, so changes the window makes to its items in response are
    // seen. The range check in the loop also covers an index that no longer exists by then.
    SendMessageW(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar.menu), 0);
    const auto layout = BarLayout(bar.menu);
    const int count = static_cast<int>(layout.size());
    const RECT barRect = MenuBarScreenRect(window);
    int step = 0;  // set once Left or Right moved on from the first item
    // Opened and skipped items both count towards the limit, so a bar of three items ends after at
    // most 12 passes.
    for (int guard = 0; guard < 4 * count && index >= 0 && index < count; ++guard) {
        const MenuItemData& item = layout[index].first;
        const bool opens = item.subMenu && !(item.state & MFS_GRAYED);
        if (!opens && step != 0) {
            // Adding count keeps the dividend from going negative: from item 0 of 3, a step of -1
            // gives (0 - 1 + 3) % 3 = 2.
            index = (index + step + count) % count;  // keyboard moves pass plain items
            continue;
        }
        // Reached only for the item first asked for. A plain enabled item acts as a command
        // itself; a greyed item or a separator does nothing.
        if (!opens) {
            if (!item.subMenu && !(item.state & MFS_GRAYED) && !(item.type & MFT_SEPARATOR))
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
            break;
        }
        SetHot(window, index);
        MenuTracker tracker(window, 0);
        tracker.SetFromMenuBar();
        // The pop-up's origin is the item's left edge at the bottom of the bar, in screen
        // coordinates.
        const POINT at{barRect.left + layout[index].second.left, barRect.bottom};
        const UINT chosen = tracker.Run(item.subMenu, at, index, selectFirst);
        if (chosen != 0)
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
        step = tracker.BarStep();
        // A step of zero means the menu closed without a move to a neighbour, so tracking ends.
        if (step == 0) break;
        index = (index + step + count) % count;
        selectFirst = true;
    }
    SetHot(window, -1);
}

}  // namespace

int MenuBarHeight(HWND window) {
    return BarOf(window).menu ? GetSystemMetrics(SM_CYMENU) : 0;
}

// The client origin in screen coordinates is the bar's bottom-left. With the origin at (108, 150),
// a client width of 400 and a bar height of 20, the result is {108, 130, 508, 150}. Without a bar
// the rectangle is empty.
RECT MenuBarScreenRect(HWND window) {
    const int height = MenuBarHeight(window);
    if (height == 0) return RECT{};
    RECT windowRect, client;
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return RECT{origin.x, origin.y - height, origin.x + client.right, origin.y};
}

void PaintMenuBar(HWND window, HDC dc, const RECT& barRect) {
    const BarState bar = BarOf(window);
    if (!bar.menu) return;
    FillRect(dc, &barRect, GetSysColorBrush(COLOR_MENUBAR));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const auto layout = BarLayout(bar.menu);
    for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
        const auto& [item, relative] = layout[i];
        RECT rect = relative;
        OffsetRect(&rect, barRect.left, barRect.top);
        // Items run left to right, so once one starts past the bar's edge the rest do too.
        if (rect.left >= barRect.right) break;
        if (item.type & MFT_SEPARATOR) continue;
        const bool hot = i == bar.hot;
        if (hot) FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Grey wins over the highlight colour, so a disabled item stays recognisable even when
        // hot.
        SetTextColor(dc, GetSysColor((item.state & MFS_GRAYED) ? COLOR_GRAYTEXT
                                     : hot                     ? COLOR_HIGHLIGHTTEXT
                                                               : COLOR_MENUTEXT));
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &rect,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, oldFont);
}

void TrackMenuBarAt(HWND window, POINT screen) {
    const BarState bar = BarOf(window);
    if (!bar.menu) return;
    const RECT barRect = MenuBarScreenRect(window);
    const auto layout = BarLayout(bar.menu);
    for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
        RECT rect = layout[i].second;
        OffsetRect(&rect, barRect.left, barRect.top);
        // PtInRect leaves out the right and bottom edges, so a point on the border of two items
        // hits only the right-hand one.
        if (PtInRect(&rect, screen)) {
            TrackFrom(window, i, false);
            return;
        }
    }
}

// A mnemonic of 0 picks the first item that isn't a separator. True means an item matched, even if
// it was greyed and nothing opened.
bool TrackMenuBarByKey(HWND window, char16_t mnemonic) {
    const BarState bar = BarOf(window);
    if (!bar.menu) return false;
    const auto layout = BarLayout(bar.menu);
    const char16_t wanted = LowerMnemonicChar(mnemonic);
    for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
        if (mnemonic == 0 ? !(layout[i].first.type & MFT_SEPARATOR)
                          : MenuMnemonic(layout[i].first.text) == wanted) {
            TrackFrom(window, i, true);
            return true;
        }
    }
    return false;
}

void DestroyMenuBar(HWND window) {
    HMENU menu = nullptr;
    {
        MenuGuard guard(MenuLock());
        const auto found = Bars().find(window);
        if (found == Bars().end()) return;
        menu = found->second.menu;
        Bars().erase(found);
    }
    // DestroyMenu takes MenuLock itself, so it has to run after the guard is gone or it would
    // deadlock.
    DestroyMenu(menu);
}

}  // namespace platform::winsys

namespace platform {

using namespace winsys;

HMENU GetMenu(HWND window) {
    return BarOf(window).menu;
}

// Replacing or clearing the menu does not destroy the previous one, which stays with the caller;
// only the menu still attached is destroyed by DestroyMenuBar.
BOOL SetMenu(HWND window, HMENU menu) {
    if (!IsWindow(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return false;
    if (menu && !IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    {
        MenuGuard guard(MenuLock());
        if (menu) {
            Bars()[window] = BarState{menu, -1};
        } else {
            Bars().erase(window);
        }
    }
    // Attaching or detaching changes the bar's height, so the frame has to be recalculated
    // although size and position stay the same.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

BOOL DrawMenuBar(HWND window) {
    if (!IsWindow(window) || !GetMenu(window)) return false;
    return RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

}  // namespace platform
