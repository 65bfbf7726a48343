#pragma once
// Internal to the window system's core. The menu table: every menu and its
// items, guarded by one lock that is never held while a window procedure runs.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winsys/menu.h"

namespace platform::winsys {

struct MenuItemData {
    UINT type = MFT_STRING;
    UINT state = MFS_ENABLED;
    UINT id = 0;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    std::u16string text;
};

struct MenuData {
    HMENU handle = nullptr;
    bool popup = false;
    std::vector<MenuItemData> items;
    ULONG_PTR menuData = 0;
    DWORD style = 0;
    DWORD helpId = 0;
    UINT maxHeight = 0;
    HBRUSH background = nullptr;
};

// Sub-menus nest only so deep, so that a menu made its own descendant
// cannot send a walk round for ever.
constexpr int kMaxMenuDepth = 32;

std::mutex& MenuLock();
using MenuGuard = std::lock_guard<std::mutex>;

// Lock held for the functions below.
MenuData* FindMenuLocked(HMENU menu);  // null (ERROR_INVALID_MENU_HANDLE) when unknown
struct ItemRef {
    MenuData* menu = nullptr;
    std::size_t index = 0;
    MenuItemData* operator->() const { return &menu->items[index]; }
};
// By position, or by command id searched depth first through sub-menus.
bool FindItemLocked(HMENU menu, UINT item, bool byPosition, ItemRef& found);

// The character after a single '&' of an item text, lower-cased (0 when
// none); "&&" is a plain '&'.
char16_t MenuMnemonic(const std::u16string& text);
// The same folding for a typed character.
char16_t LowerMnemonicChar(char16_t c);

// A copy of a menu's items, for drawing and tracking without the lock.
std::vector<MenuItemData> MenuItemsCopy(HMENU menu);

}  // namespace platform::winsys
