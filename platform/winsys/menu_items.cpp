// Menu handles and their items.
#include <algorithm>
#include <functional>

#include "platform/core/handle_table.h"
#include "platform/winsys/internal/menu_store.h"

namespace platform {

using namespace winsys;

namespace winsys {

HandleTable<MenuData>& Menus() {
    static HandleTable<MenuData> table(0x7000000);
    return table;
}

namespace {

// Depth-first search that enters an item's sub-menu before testing the item itself, so a match
// inside a sub-menu wins over the item that opens it. `found` may therefore refer to a nested menu
// instead of the one passed in. The depth limit ends the walk when menus contain each other in a
// cycle.
bool FindByIdLocked(MenuData& menu, UINT id, ItemRef& found, int depth) {
    if (depth > kMaxMenuDepth) return false;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItemData& item = menu.items[i];
        if (item.subMenu) {
            // The lookup can fail, because destroying a sub-menu on its own leaves its handle in
            // the parent item.
            MenuData* sub = Menus().Find(item.subMenu).get();
            if (sub && FindByIdLocked(*sub, id, found, depth + 1)) return true;
        }
        if (item.id == id && !(item.type & MFT_SEPARATOR)) {
            found = {&menu, i};
            return true;
        }
    }
    return false;
}

}  // namespace

// Guards the menus' contents and the window bars. It is a plain std::mutex, so code that holds it
// must use the Locked helpers and not the public functions that take it again.
std::mutex& MenuLock() {
    static std::mutex lock;
    return lock;
}

// The raw pointer is good only while the caller holds MenuLock, since destroying a menu under that
// lock removes it from the table.
MenuData* FindMenuLocked(HMENU menu) {
    MenuData* found = Menus().Find(menu).get();
    if (!found) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return found;
}

// A bad handle sets the last error, while an unknown position or ID just returns false. Positions
// count in this menu alone; IDs are also sought in its sub-menus. Inserting or erasing items makes
// the resulting reference stale.
bool FindItemLocked(HMENU handle, UINT item, bool byPosition, ItemRef& found) {
    MenuData* menu = FindMenuLocked(handle);
    if (!menu) return false;
    if (byPosition) {
        if (item >= menu->items.size()) return false;
        found = {menu, item};
        return true;
    }
    return FindByIdLocked(*menu, item, found, 0);
}

// Folds ASCII letters only; other characters come back unchanged.
char16_t LowerMnemonicChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Gives the lower-cased character after the first single ampersand, or 0 if there is none. In "A
// && &Beep" the doubled pair is skipped as a literal ampersand and the result is 'b'. An ampersand
// at the very end marks nothing.
char16_t MenuMnemonic(const std::u16string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return LowerMnemonicChar(text[i + 1]);
        ++i;
    }
    return 0;
}

// The copy lets callers measure, draw and send messages without holding the lock; a bad handle
// gives an empty list.
std::vector<MenuItemData> MenuItemsCopy(HMENU handle) {
    MenuGuard guard(MenuLock());
    MenuData* menu = FindMenuLocked(handle);
    return menu ? menu->items : std::vector<MenuItemData>();
}

}  // namespace winsys

namespace {

HMENU NewMenu(bool popup) {
    auto menu = std::make_shared<MenuData>();
    menu->popup = popup;
    return Menus().Add(std::move(menu));
}

// The item an AppendMenu-style call describes.
MenuItemData ItemFromFlags(UINT flags, UINT_PTR idOrSubMenu, const char16_t* text) {
    MenuItemData item;
    // Type and state arrive mixed in one flags word; the two masks separate them and drop the
    // rest, such as MF_BYPOSITION.
    item.type = flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW |
                         MFT_SEPARATOR | MFT_RIGHTJUSTIFY);
    item.state = flags & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
    if (flags & MF_POPUP) {
        item.subMenu = reinterpret_cast<HMENU>(idOrSubMenu);
    } else {
        item.id = static_cast<UINT>(idOrSubMenu);
    }
    // For owner-drawn items the pointer is the application's own value, so it is stored without
    // being read as a string. Bitmap items skip the text copy for the same reason.
    if (item.type & MFT_OWNERDRAW) {
        item.data = reinterpret_cast<ULONG_PTR>(text);
    } else if (text && !(item.type & MFT_SEPARATOR) && !(item.type & MFT_BITMAP)) {
        item.text = text;
    }
    return item;
}

// Inserts at a position or before the item with a given ID. By ID, the new item goes into
// whichever menu holds that item, possibly a sub-menu of `handle`. The caller holds MenuLock.
bool InsertLocked(HMENU handle, UINT position, bool byPosition, MenuItemData item) {
    if (item.subMenu && !Menus().Find(item.subMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    // Stops a menu from containing itself directly; longer cycles are left to the depth limits of
    // the recursive walks.
    if (item.subMenu == handle) return false;
    if (byPosition) {
        MenuData* menu = FindMenuLocked(handle);
        if (!menu) return false;
        // Positions past the end append: with 3 items, position 10 becomes 3.
        const std::size_t at = std::min<std::size_t>(position, menu->items.size());
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return true;
    }
    ItemRef ref;
    if (!FindItemLocked(handle, position, false, ref)) return false;
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index),
                           std::move(item));
    return true;
}

// Takes the menu out of the table before visiting its children, so a menu met again through a
// cycle or a second parent is simply not found. The shared pointer keeps the items alive during
// the loop.
void DestroyMenuTree(HMENU handle, int depth) {
    std::shared_ptr<MenuData> menu = Menus().Remove(handle, [](const MenuData&) { return false; });
    if (!menu || depth > kMaxMenuDepth) return;
    for (const MenuItemData& item : menu->items) {
        if (item.subMenu) DestroyMenuTree(item.subMenu, depth + 1);
    }
}

}  // namespace

HMENU CreateMenu() {
    return NewMenu(false);
}

HMENU CreatePopupMenu() {
    return NewMenu(true);
}

// Also destroys the sub-menus. Parent menus are not searched, so an item elsewhere may keep the
// dead handle.
BOOL DestroyMenu(HMENU menu) {
    MenuGuard guard(MenuLock());
    if (!FindMenuLocked(menu)) return false;
    DestroyMenuTree(menu, 0);
    return true;
}

BOOL IsMenu(HMENU menu) {
    return Menus().Contains(menu);
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text) {
    MenuGuard guard(MenuLock());
    // The largest position is clamped to the item count, which makes this an append.
    return InsertLocked(menu, ~0u, true, ItemFromFlags(flags, idOrSubMenu, text));
}

BOOL InsertMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text) {
    MenuGuard guard(MenuLock());
    return InsertLocked(menu, item, flags & MF_BYPOSITION, ItemFromFlags(flags, idOrSubMenu, text));
}

// Replaces the whole item: ID, text or data that the call does not supply are not carried over. A
// sub-menu that is displaced is not destroyed, and a rejected call leaves the item as it was.
BOOL ModifyMenuW(HMENU menu, UINT item, UINT flags, UINT_PTR idOrSubMenu, const char16_t* text) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return false;
    MenuItemData changed = ItemFromFlags(flags, idOrSubMenu, text);
    if (changed.subMenu && (changed.subMenu == menu || !Menus().Find(changed.subMenu)))
        return false;
    *ref.operator->() = std::move(changed);
    return true;
}

namespace {

// Shared by RemoveMenu, which leaves the detached sub-menu alive for the caller, and DeleteMenu,
// which destroys it with everything below it.
bool TakeItem(HMENU menu, UINT item, UINT flags, bool destroySubMenu) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return false;
    // Read before the erase, after which the reference would point at the next item or past the
    // end.
    const HMENU sub = ref->subMenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    // DestroyMenuTree and not DestroyMenu, because the lock is already held.
    if (destroySubMenu && sub) DestroyMenuTree(sub, 0);
    return true;
}

}  // namespace

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    return TakeItem(menu, item, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    return TakeItem(menu, item, flags, true);
}

namespace {

// Without a buffer, reports the full length, excluding the terminator. With one, truncates and
// always terminates: "Open" into cch 3 stores "Op" plus the null and sets cch to 2.
void CopyTextOut(const std::u16string& text, MENUITEMINFOW& info) {
    if (!info.dwTypeData || info.cch == 0) {
        info.cch = static_cast<UINT>(text.size());
        return;
    }
    // cch is at least 1 here, so the subtraction cannot wrap.
    const std::size_t count = std::min<std::size_t>(text.size(), info.cch - 1);
    std::copy_n(text.begin(), count, info.dwTypeData);
    info.dwTypeData[count] = u'\0';
    info.cch = static_cast<UINT>(count);
}

// Changes just the fields named in fMask. MIIM_TYPE sets type and text together, MIIM_FTYPE the
// type alone. Strings are read up to their terminator, and a null pointer clears the text.
void ApplyInfo(MenuItemData& item, const MENUITEMINFOW& info) {
    if (info.fMask & (MIIM_FTYPE | MIIM_TYPE)) {
        item.type = info.fType;
        if ((info.fMask & MIIM_TYPE) && !(info.fType & (MFT_SEPARATOR | MFT_BITMAP)))
            item.text = info.dwTypeData ? info.dwTypeData : u"";
    }
    if (info.fMask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : u"";
    if (info.fMask & MIIM_STATE) item.state = info.fState;
    if (info.fMask & MIIM_ID) item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
    if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
}

// Has to run before ApplyInfo, which dereferences `info` unchecked. A null hSubMenu passes, as
// that is how a sub-menu is detached; `menu` itself is checked later by the item lookup.
bool ValidInfo(HMENU menu, const MENUITEMINFOW* info) {
    if (!info || info->cbSize < sizeof(UINT) * 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu &&
        (info->hSubMenu == menu || !Menus().Find(info->hSubMenu))) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    return true;
}

}  // namespace

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    MenuGuard guard(MenuLock());
    if (!ValidInfo(menu, info)) return false;
    MenuItemData data;
    ApplyInfo(data, *info);
    return InsertLocked(menu, item, byPosition, std::move(data));
}

// fMask is the request: only the named fields are written. When text is asked for, dwTypeData and
// cch must be set on entry, and cch is overwritten with the resulting length.
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!info || !FindItemLocked(menu, item, byPosition, ref)) return false;
    const MenuItemData& data = *ref.operator->();
    if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = data.type;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) CopyTextOut(data.text, *info);
    if (info->fMask & MIIM_STATE) info->fState = data.state;
    if (info->fMask & MIIM_ID) info->wID = data.id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = data.subMenu;
    if (info->fMask & MIIM_DATA) info->dwItemData = data.data;
    return true;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!ValidInfo(menu, info) || !FindItemLocked(menu, item, byPosition, ref)) return false;
    ApplyInfo(*ref.operator->(), *info);
    return true;
}

// Returns the previous check bit, or -1 if the item is missing. Flags without MF_CHECKED clear the
// mark, and the other state bits are kept.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return static_cast<DWORD>(-1);
    const DWORD previous = ref->state & MFS_CHECKED;
    ref->state = (ref->state & ~MFS_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

// Flags with neither MF_GRAYED nor MF_DISABLED enable the item. The return value is the old grey
// state, or -1 for a missing item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return -1;
    const BOOL previous = static_cast<BOOL>(ref->state & MFS_GRAYED);
    ref->state = (ref->state & ~MFS_GRAYED) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int GetMenuItemCount(HMENU menu) {
    MenuGuard guard(MenuLock());
    MenuData* data = FindMenuLocked(menu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

// Items that open a sub-menu report -1, just like a bad position.
UINT GetMenuItemID(HMENU menu, int position) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (position < 0 || !FindItemLocked(menu, static_cast<UINT>(position), true, ref) ||
        ref->subMenu)
        return static_cast<UINT>(-1);
    return ref->id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return static_cast<UINT>(-1);
    UINT state = ref->type | ref->state;
    if (ref->subMenu) {
        const MenuData* sub = FindMenuLocked(ref->subMenu);
        const UINT count =
            sub ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 255)) : 0;
        // For a sub-menu the item count goes into the second byte, so 3 items contribute 0x300.
        // The cap of 255 keeps the count within that byte, and the state is cut to its low byte to
        // make room.
        state = (state & 0xFF) | MF_POPUP | (count << 8);
    }
    return state;
}

// A bufferCount of zero or less asks for the length. A result of 0 can mean either empty text or a
// missing item.
int GetMenuStringW(HMENU menu, UINT item, char16_t* buffer, int bufferCount, UINT flags) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (!FindItemLocked(menu, item, flags & MF_BYPOSITION, ref)) return 0;
    MENUITEMINFOW info;
    info.dwTypeData = bufferCount > 0 ? buffer : nullptr;
    info.cch = bufferCount > 0 ? static_cast<UINT>(bufferCount) : 0;
    CopyTextOut(ref->text, info);
    return static_cast<int>(info.cch);
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuGuard guard(MenuLock());
    ItemRef ref;
    if (position < 0 || !FindItemLocked(menu, static_cast<UINT>(position), true, ref))
        return nullptr;
    return ref->subMenu;
}

namespace {

// With MIM_APPLYTOSUBMENUS the same masked fields are written to each sub-menu below, down to the
// depth limit. Handles of destroyed sub-menus are skipped.
void ApplyMenuInfo(MenuData& menu, const MENUINFO& info, int depth) {
    if (info.fMask & MIM_MAXHEIGHT) menu.maxHeight = info.cyMax;
    if (info.fMask & MIM_BACKGROUND) menu.background = info.hbrBack;
    if (info.fMask & MIM_HELPID) menu.helpId = info.dwContextHelpID;
    if (info.fMask & MIM_MENUDATA) menu.menuData = info.dwMenuData;
    if (info.fMask & MIM_STYLE) menu.style = info.dwStyle;
    if (!(info.fMask & MIM_APPLYTOSUBMENUS) || depth > kMaxMenuDepth) return;
    for (const MenuItemData& item : menu.items) {
        if (MenuData* sub = item.subMenu ? FindMenuLocked(item.subMenu) : nullptr)
            ApplyMenuInfo(*sub, info, depth + 1);
    }
}

}  // namespace

BOOL GetMenuInfo(HMENU menu, MENUINFO* info) {
    MenuGuard guard(MenuLock());
    MenuData* data = FindMenuLocked(menu);
    if (!data || !info) return false;
    if (info->fMask & MIM_MAXHEIGHT) info->cyMax = data->maxHeight;
    if (info->fMask & MIM_BACKGROUND) info->hbrBack = data->background;
    if (info->fMask & MIM_HELPID) info->dwContextHelpID = data->helpId;
    if (info->fMask & MIM_MENUDATA) info->dwMenuData = data->menuData;
    if (info->fMask & MIM_STYLE) info->dwStyle = data->style;
    return true;
}

BOOL SetMenuInfo(HMENU menu, const MENUINFO* info) {
    MenuGuard guard(MenuLock());
    MenuData* data = FindMenuLocked(menu);
    if (!data || !info) return false;
    ApplyMenuInfo(*data, *info, 0);
    return true;
}

// An item of -1 clears the default. Otherwise the item must lie in this very menu; an ID found in
// a sub-menu is refused.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    MenuGuard guard(MenuLock());
    MenuData* data = FindMenuLocked(menu);
    if (!data) return false;
    ItemRef ref;
    const bool clear = item == static_cast<UINT>(-1);
    if (!clear && (!FindItemLocked(menu, item, byPosition, ref) || ref.menu != data)) return false;
    // Cleared only after the lookup succeeded, so a failed call keeps the old default, and a menu
    // ends up with at most one.
    for (MenuItemData& entry : data->items) entry.state &= ~MFS_DEFAULT;
    if (!clear) ref->state |= MFS_DEFAULT;
    return true;
}

// Looks at this menu's own items only and returns the position or the ID of the first default, or
// -1 if there is none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT /*flags*/) {
    MenuGuard guard(MenuLock());
    MenuData* data = FindMenuLocked(menu);
    if (!data) return static_cast<UINT>(-1);
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        if (data->items[i].state & MFS_DEFAULT)
            return byPosition ? static_cast<UINT>(i) : data->items[i].id;
    }
    return static_cast<UINT>(-1);
}

}  // namespace platform
