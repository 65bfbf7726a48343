// Menus made from menu resources.
#include "platform/resources/resource_module.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/resource_access.h"

namespace platform {

namespace {

// Fills `menu` depth-first: a pop-up's children are complete before the pop-up is attached. On
// failure the items already added stay, and the caller destroys `menu` together with the sub-menus
// attached to it.
bool AppendItems(HMENU menu, const std::vector<MenuTemplateItem>& items, int depth) {
    for (const MenuTemplateItem& item : items) {
        MENUITEMINFOW info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = item.type;
        info.fState = item.state;
        info.wID = item.id;
        // dwTypeData needs a writable pointer, so the text is copied; the copy lives until the
        // insert below has taken it.
        std::u16string text = item.text;
        info.dwTypeData = text.data();
        if (item.kind == MenuTemplateItem::Kind::Separator) {
            // Narrowing the mask drops the text, ID and state set above.
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else if (item.kind == MenuTemplateItem::Kind::Popup) {
            if (depth >= kMaxMenuNesting) return false;
            HMENU sub = CreatePopupMenu();
            if (!AppendItems(sub, item.children, depth + 1)) {
                // Not attached to a parent yet, so destroying the parent would not reach it.
                DestroyMenu(sub);
                return false;
            }
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;
        }
        if (!InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), true, &info)) {
            if (info.hSubMenu) DestroyMenu(info.hSubMenu);
            return false;
        }
    }
    return true;
}

}  // namespace

HMENU LoadMenuFromModule(const ResourceModule& module, UINT id) {
    const MenuTemplate* found = module.FindMenu(id);
    if (!found) {
        SetLastError(1814);  // no such resource
        return nullptr;
    }
    // The caller owns the returned menu; a partly built one is destroyed here.
    HMENU menu = CreateMenu();
    if (!AppendItems(menu, found->items, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuW(HINSTANCE module, const char16_t* name) {
    const ResourceModule* resources = ResourcesOf(module);
    std::uint32_t id = 0;
    if (!resources || !ResourceIdOf(name, id)) {
        SetLastError(1814);  // no such resource
        return nullptr;
    }
    return LoadMenuFromModule(*resources, id);
}

}  // namespace platform
