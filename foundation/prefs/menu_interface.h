#pragma once
// What the recent-projects menu needs of a menu. The toolkit's menu class
// implements it; tests use a recording fake.
#include <cstdint>

class CQZ_MenuInterface {
public:
    virtual ~CQZ_MenuInterface() = default;
    // Makes this an empty sub-menu (title "tt", menu data 3000).
    virtual bool CreateSubMenu() = 0;
    // Appends an item at the end: command id, text, owner-draw or plain.
    virtual bool AppendItem(std::int32_t commandId, const char16_t* text, bool ownerDraw) = 0;
    // Deletes every item (and the owner-draw records).
    virtual bool RemoveAllItems() = 0;
    // Deletes the item at a position.
    virtual bool RemoveItemAt(int position) = 0;
    virtual int ItemCount() const = 0;
    // Makes this menu's item at `position` open `subMenu` with `commandId`.
    virtual bool SetSubMenuAt(int position, CQZ_MenuInterface& subMenu, std::int32_t commandId) = 0;
    // Destroys the menu itself.
    virtual void DestroyMenu() = 0;
};
