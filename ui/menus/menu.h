#pragma once
// CQZ_Menu: one menu handle as the program's windows use it: loaded from the
// menu resources (language module first), items added, renamed, checked and
// enabled, turned into owner-drawn items with icons, and shown as a pop-up
// whose chosen command is delivered through the command event. The handle
// itself belongs to whoever made it and is not destroyed with the object.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/prefs/menu_interface.h"
#include "foundation/system/multicast_event.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/menu.h"

struct MODULE_HOLDER;

class CQZ_Menu : public CQZ_MenuInterface {
public:
    // The record of one owner-drawn item: its text (label, tab, key text)
    // and an icon its owner may set.
    class MENU_ITEM_DRAW {
    public:
        explicit MENU_ITEM_DRAW(const char16_t* itemText);
        MENU_ITEM_DRAW(const MENU_ITEM_DRAW&) = delete;
        MENU_ITEM_DRAW& operator=(const MENU_ITEM_DRAW&) = delete;
        // Destroys the icon.
        virtual ~MENU_ITEM_DRAW();
        // Text width in the owner's default GUI font + 32, by 24.
        virtual void Measure(platform::HWND owner, platform::MEASUREITEMSTRUCT& measure);
        // Label 40 pixels in, key text right-aligned 10 pixels from the right
        // edge, the icon at (left, top + 3).
        virtual void Draw(const platform::DRAWITEMSTRUCT& draw);

        CQZ_String text;
        std::int32_t value = 0;
        std::int32_t iconWidth = 16;
        std::int32_t iconHeight = 16;
        platform::HICON icon = nullptr;
    };

    explicit CQZ_Menu(platform::HMENU menu = nullptr);
    CQZ_Menu(const CQZ_Menu&) = delete;
    CQZ_Menu& operator=(const CQZ_Menu&) = delete;
    ~CQZ_Menu() override;

    // Makes every item with a text owner-drawn, with a record as its data;
    // answers the last answer of the window system.
    virtual int MakeItemsOwnerDrawn();
    virtual int GetItemSize(int& width, int& height);
    virtual void SetItemSize(int width, int height);
    // 200 by 30.
    virtual void MeasureMenuItem(platform::MEASUREITEMSTRUCT& measure);
    // The menu's text at the item rectangle's top-left, background filled.
    virtual void DrawMenuItem(const platform::DRAWITEMSTRUCT& draw);

    // Language module (else the program's), then the holder's module.
    bool LoadFromResource(const MODULE_HOLDER& holder, std::uint32_t menuId);
    // An empty menu with menu data 3000 and the text "tt".
    bool CreateEmpty();
    bool AppendItem(std::int32_t commandId, const char16_t* text, bool ownerDraw) override;
    // The text from a holder whose first field points to it.
    bool AppendItemString(std::int32_t commandId, const CQZ_String& textHolder);
    bool InsertItemAt(int position, std::int32_t commandId, const char16_t* text);
    bool AppendSeparator();
    bool RemoveAllItems() override;
    bool UncheckAllItems();
    bool SetItemChecked(std::uint32_t item, bool byPosition, bool check);
    bool EnableAllItems(bool enable);
    bool SetItemText(const char16_t* text, std::uint32_t item, bool byPosition);
    bool SetItemTextFromResource(std::uint32_t stringId, std::uint32_t commandId);
    bool GetItemText(CQZ_String& out, int position);
    // Shows the first sub-menu at the screen point; the chosen id (0 when
    // dismissed) goes to the handler (owned by the event for this call) and
    // is answered.
    unsigned long TrackPopup(int x, int y, platform::HWND owner, EVENT_HANDLER* handler);

    // The recent-projects list's view of the menu.
    bool CreateSubMenu() override { return CreateEmpty(); }
    bool RemoveItemAt(int position) override;
    int ItemCount() const override;
    bool SetSubMenuAt(int position, CQZ_MenuInterface& subMenu, std::int32_t commandId) override;
    void DestroyMenu() override;

    platform::HMENU Handle() const { return menu; }
    std::size_t OwnerDrawRecordCount() const { return ownerDrawRecords.size(); }

    TQZ_Event<unsigned long> commandEvent;
    CQZ_String title;
    platform::HMENU menu = nullptr;
    std::int32_t itemWidth = 300;
    std::int32_t itemHeight = 20;
    char16_t text[256] = {};
    std::int32_t iconWidth = 16;
    std::int32_t iconHeight = 16;
    platform::HICON icon = nullptr;
    std::vector<std::unique_ptr<MENU_ITEM_DRAW>> ownerDrawRecords;
    bool hasMenu = false;
};
