// Pop-up menus: the tracker's modal loop and its input.
#include "platform/winsys/internal/menu_tracker.h"

#include <algorithm>
#include <mutex>

#include "platform/winsys/input.h"
#include "platform/winsys/internal/menu_popup_window.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform::winsys {

namespace {

thread_local MenuTracker* t_current = nullptr;

bool IsSeparator(const MenuItemData& item) {
    return (item.type & MFT_SEPARATOR) != 0;
}

bool IsGreyed(const MenuItemData& item) {
    return (item.state & MFS_GRAYED) != 0;
}

bool IsMouseButtonMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN ||
           message == WM_NCMBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
           message == WM_RBUTTONDBLCLK;
}

// Keeps a rectangle of `size` at `at` on the work area of the monitor there,
// flipping to the other side of `at` when it would leave it.
POINT FitOnScreen(POINT at, SIZE size, const RECT* parentItem) {
    MONITORINFO info;
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& work = info.rcWork;
    POINT p = at;
    if (p.x + size.cx > work.right)
        p.x = parentItem ? parentItem->left - size.cx : work.right - size.cx;
    if (p.y + size.cy > work.bottom) p.y = parentItem ? work.bottom - size.cy : at.y - size.cy;
    p.x = std::max(p.x, work.left);
    p.y = std::max(p.y, work.top);
    return p;
}

}  // namespace

MenuTracker::MenuTracker(HWND owner, UINT flags) : owner_(owner), flags_(flags) {
    previous_ = t_current;
    t_current = this;
}

MenuTracker::~MenuTracker() {
    CloseLevelsAbove(0);
    if (!levels_.empty() && levels_[0].window) DestroyWindow(levels_[0].window);
    t_current = previous_;
}

MenuTracker* MenuTracker::Current() {
    return t_current;
}

void MenuTracker::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!(flags_ & TPM_NONOTIFY) && IsWindow(owner_)) SendMessageW(owner_, message, wParam, lParam);
}

UINT MenuTracker::Run(HMENU menu, POINT at, int parentIndex, bool selectFirst) {
    Notify(WM_ENTERMENULOOP, 1, 0);
    if (!OpenLevel(menu, at, parentIndex, nullptr)) {
        Notify(WM_EXITMENULOOP, 1, 0);
        return 0;
    }
    if (selectFirst) MoveSelection(1);
    RunModalLoop(levels_[0].window, [this](MSG& message) { return Filter(message); });
    CloseLevelsAbove(0);
    DestroyWindow(levels_[0].window);
    levels_.clear();
    Notify(WM_MENUSELECT, MAKEWPARAM(0, kMenuSelectClosed), 0);
    Notify(WM_EXITMENULOOP, 1, 0);
    return chosen_;
}

void MenuTracker::Cancel() {
    Finish(0);
}

void MenuTracker::Finish(UINT id) {
    if (done_) return;
    done_ = true;
    chosen_ = id;
    if (!levels_.empty()) EndModalLoop(levels_[0].window, 1);
}

bool MenuTracker::OpenLevel(HMENU menu, POINT at, int parentIndex, const RECT* parentItem) {
    if (!IsMenu(menu) || levels_.size() > static_cast<std::size_t>(kMaxMenuDepth)) return false;
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
           MAKELPARAM(static_cast<WORD>(parentIndex), 0));
    Level level;
    level.menu = menu;
    level.items = MenuItemsCopy(menu);
    if (level.items.empty()) return false;
    Layout(level);
    const SIZE size = PopupWindowSize(level.client);
    POINT p = at;
    if (!parentItem) {
        if (flags_ & TPM_RIGHTALIGN)
            p.x -= size.cx;
        else if (flags_ & TPM_CENTERALIGN)
            p.x -= size.cx / 2;
        if (flags_ & TPM_BOTTOMALIGN)
            p.y -= size.cy;
        else if (flags_ & TPM_VCENTERALIGN)
            p.y -= size.cy / 2;
    }
    p = FitOnScreen(p, size, parentItem);
    level.window = CreatePopupWindow(owner_, RECT{p.x, p.y, p.x + size.cx, p.y + size.cy}, this);
    if (!level.window) return false;
    levels_.push_back(std::move(level));
    ShowWindow(levels_.back().window, SW_SHOWNA);
    return true;
}

void MenuTracker::CloseLevelsAbove(std::size_t keep) {
    while (levels_.size() > keep + 1) {
        DestroyWindow(levels_.back().window);
        levels_.pop_back();
    }
}

void MenuTracker::Select(std::size_t levelIndex, int index) {
    Level& level = levels_[levelIndex];
    if (level.selected == index) {
        CloseLevelsAbove(levelIndex + (index >= 0 && level.items[index].subMenu ? 1 : 0));
        return;
    }
    CloseLevelsAbove(levelIndex);
    level.selected = index;
    InvalidateRect(level.window, nullptr, false);
    if (index < 0) return;
    const MenuItemData& item = level.items[index];
    const UINT flagsWord =
        (item.type | item.state | MF_HILITE | (item.subMenu ? UINT{MF_POPUP} : 0u)) & 0xFFFF;
    Notify(WM_MENUSELECT,
           MAKEWPARAM(static_cast<WORD>(item.subMenu ? static_cast<UINT>(index) : item.id),
                      static_cast<WORD>(flagsWord)),
           reinterpret_cast<LPARAM>(level.menu));
}

void MenuTracker::OpenSelectedSubMenu(bool selectFirst) {
    const std::size_t top = levels_.size() - 1;
    const Level& level = levels_[top];
    if (level.selected < 0) return;
    const MenuItemData& item = level.items[level.selected];
    if (!item.subMenu || IsGreyed(item)) return;
    RECT itemRect = level.rects[level.selected];
    POINT corner{itemRect.right, itemRect.top};
    ClientToScreen(level.window, &corner);
    POINT left{itemRect.left, itemRect.top};
    ClientToScreen(level.window, &left);
    const RECT parentItem{left.x, left.y, corner.x, corner.y + RectHeight(itemRect)};
    if (OpenLevel(item.subMenu, corner, level.selected, &parentItem) && selectFirst)
        MoveSelection(1);
}

void MenuTracker::Choose(std::size_t levelIndex, int index) {
    const MenuItemData& item = levels_[levelIndex].items[index];
    if (IsSeparator(item) || IsGreyed(item)) return;
    if (item.subMenu) {
        Select(levelIndex, index);
        if (levels_.size() == levelIndex + 1) OpenSelectedSubMenu(true);
        return;
    }
    Finish(item.id);
}

void MenuTracker::MoveSelection(int step) {
    Level& level = levels_.back();
    const int count = static_cast<int>(level.items.size());
    int index = level.selected;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!IsSeparator(level.items[index])) {
            Select(levels_.size() - 1, index);
            return;
        }
    }
}

bool MenuTracker::OnKey(UINT key) {
    switch (key) {
    case VK_ESCAPE:
        if (levels_.size() > 1) {
            CloseLevelsAbove(levels_.size() - 2);
        } else {
            Finish(0);
        }
        break;
    case VK_MENU:
    case VK_F10: Finish(0); break;
    case VK_UP: MoveSelection(-1); break;
    case VK_DOWN: MoveSelection(1); break;
    case VK_RIGHT: {
        const Level& top = levels_.back();
        const bool opens = top.selected >= 0 && top.items[top.selected].subMenu;
        if (opens) {
            OpenSelectedSubMenu(true);
        } else if (fromMenuBar_) {
            barStep_ = 1;
            Finish(0);
        }
        break;
    }
    case VK_LEFT:
        if (levels_.size() > 1) {
            CloseLevelsAbove(levels_.size() - 2);
        } else if (fromMenuBar_) {
            barStep_ = -1;
            Finish(0);
        }
        break;
    case VK_RETURN:
        if (levels_.back().selected >= 0) Choose(levels_.size() - 1, levels_.back().selected);
        break;
    default: break;
    }
    return true;
}

bool MenuTracker::OnChar(char16_t character) {
    const std::size_t top = levels_.size() - 1;
    Level& level = levels_[top];
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
        if (!IsSeparator(level.items[i]) &&
            MenuMnemonic(level.items[i].text) == LowerMnemonicChar(character))
            matches.push_back(i);
    }
    if (matches.size() == 1) {
        Choose(top, matches[0]);
    } else if (!matches.empty()) {
        // Several items share the letter: step through them.
        auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
        Select(top, next != matches.end() ? *next : matches[0]);
    } else if (!(flags_ & TPM_NONOTIFY) && IsWindow(owner_)) {
        const LRESULT answer = SendMessageW(owner_, WM_MENUCHAR, MAKEWPARAM(character, MF_POPUP),
                                            reinterpret_cast<LPARAM>(level.menu));
        const int index = LOWORD(static_cast<WPARAM>(answer));
        const int action = HIWORD(static_cast<WPARAM>(answer));
        if (action == 1) Finish(0);  // close
        if ((action == 2 || action == 3) && index < static_cast<int>(level.items.size())) {
            if (action == 2)
                Choose(top, index);  // execute
            else
                Select(top, index);
        }
    }
    return true;
}

bool MenuTracker::HitTest(POINT screen, std::size_t& levelIndex, int& index) const {
    for (std::size_t i = levels_.size(); i-- > 0;) {
        RECT rect;
        GetWindowRect(levels_[i].window, &rect);
        if (!PtInRect(&rect, screen)) continue;
        POINT p = screen;
        ScreenToClient(levels_[i].window, &p);
        levelIndex = i;
        index = -1;
        for (int k = 0; k < static_cast<int>(levels_[i].rects.size()); ++k) {
            if (PtInRect(&levels_[i].rects[k], p)) index = k;
        }
        return true;
    }
    return false;
}

bool MenuTracker::OnMouse(const MSG& message) {
    std::size_t levelIndex = 0;
    int index = -1;
    const bool inside = HitTest(message.pt, levelIndex, index);
    switch (message.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (inside && index >= 0 && !IsSeparator(levels_[levelIndex].items[index])) {
            Select(levelIndex, index);
            if (levels_[levelIndex].items[index].subMenu && levels_.size() == levelIndex + 1)
                OpenSelectedSubMenu(false);
        }
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (message.message == WM_RBUTTONUP && !(flags_ & TPM_RIGHTBUTTON)) return true;
        if (inside && index >= 0) Choose(levelIndex, index);
        return true;
    default:
        if (IsMouseButtonMessage(message.message) && !inside) Finish(0);
        return true;
    }
}

bool MenuTracker::Filter(MSG& message) {
    if (done_) return false;
    const UINT m = message.message;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) return OnKey(static_cast<UINT>(message.wParam));
    if (m == WM_CHAR || m == WM_SYSCHAR) return OnChar(static_cast<char16_t>(message.wParam));
    if (m == WM_KEYUP || m == WM_SYSKEYUP) return true;
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
        (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK))
        return OnMouse(message);
    return false;
}

}  // namespace platform::winsys

namespace platform {

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner,
                      const TPMPARAMS* /*params*/) {
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (winsys::MenuTracker::Current()) return false;  // one menu at a time
    winsys::MenuTracker tracker(owner, flags);
    const UINT chosen = tracker.Run(menu, POINT{x, y}, 0, false);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen != 0) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen != 0;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    const RECT* /*ignored*/) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
    winsys::MenuTracker* tracker = winsys::MenuTracker::Current();
    if (!tracker) return false;
    tracker->Cancel();
    return true;
}

}  // namespace platform
