/*
 * Wraps a Win32 menu handle: it loads or creates the menu, edits its items by position or command,
 * and shows its first submenu as a popup. Changes to an item's state read the current value first
 * and write it back altered, because the system replaces it whole. Items made owner-drawn point at
 * records held by this object, so those records must outlive the items; the removal and
 * destruction paths therefore drop the items before the records. The handle itself is released
 * only by an explicit destroy call.
 */
#include "ui/menus/menu.h"

#include <algorithm>
#include <string>

#include "foundation/files/app_folders.h"
#include "foundation/text/language_module.h"
#include "platform/resources/resource_module.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

constexpr std::size_t kItemTextCapacity = 256;
constexpr ULONG_PTR kEmptyMenuData = 3000;

// Reads the type, state and text (at most 256 characters) of an item.
bool ReadItem(HMENU menu, UINT item, bool byPosition, MENUITEMINFOW& info, char16_t* buffer) {
    info = MENUITEMINFOW{};
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = kItemTextCapacity;
    // Emptied beforehand so that an item without text, such as a separator, reads as an empty
    // string and not as leftover stack contents.
    buffer[0] = u'\0';
    return GetMenuItemInfoW(menu, item, byPosition, &info);
}

// Writes the complete state, not single bits. Callers must pass the state from ReadItem with their
// bit changed, or the item would lose its greyed or default marking.
bool SetState(HMENU menu, UINT item, bool byPosition, UINT state) {
    MENUITEMINFOW info;
    info.fMask = MIIM_STATE;
    info.fState = state;
    return SetMenuItemInfoW(menu, item, byPosition, &info);
}

}  // namespace

CQZ_Menu::MENU_ITEM_DRAW::MENU_ITEM_DRAW(const char16_t* itemText) {
    text.Assign(itemText);
}

CQZ_Menu::MENU_ITEM_DRAW::~MENU_ITEM_DRAW() {
    // The record owns its icon, so an icon handed to it must not be destroyed elsewhere.
    if (icon) DestroyIcon(icon);
}

void CQZ_Menu::MENU_ITEM_DRAW::Measure(HWND owner, MEASUREITEMSTRUCT& measure) {
    HDC dc = GetDC(owner);
    // Without a device context the structure keeps whatever size the caller put in it.
    if (!dc) return;
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    const std::u16string_view label(text.text);
    GetTextExtentPoint32W(dc, text.text, static_cast<int>(label.size()), &size);
    measure.itemWidth = static_cast<UINT>(size.cx + 32);
    measure.itemHeight = 24;
    // The stock font must leave the context before the release; the font itself is a system object
    // and is not deleted.
    SelectObject(dc, oldFont);
    ReleaseDC(owner, dc);
}

void CQZ_Menu::MENU_ITEM_DRAW::Draw(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    const bool selected = draw.itemState & ODS_SELECTED;
    // Disabled wins over selected for the text, while the background below still follows the
    // selection.
    const int textColour = (draw.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                           : selected                      ? COLOR_HIGHLIGHTTEXT
                                                           : COLOR_MENUTEXT;
    const COLORREF oldText = SetTextColor(dc, GetSysColor(textColour));
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const std::u16string whole(text.text);
    const std::size_t tab = whole.find(u'\t');
    // Without a tab, find gives npos and substr returns the whole text. "Open\tCtrl+O" draws
    // "Open" from the left and "Ctrl+O" against the right edge of the same rectangle.
    const std::u16string label = whole.substr(0, tab);
    RECT rect{draw.rcItem.left + 40, draw.rcItem.top, draw.rcItem.right - 10, draw.rcItem.bottom};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &rect, 0);
    if (tab != std::u16string::npos) {
        // The tab itself only separates the key text; it draws nothing.
        const std::u16string key = whole.substr(tab + 1);
        DrawTextW(dc, key.c_str(), static_cast<int>(key.size()), &rect, DT_RIGHT);
    }
    if (icon)
        DrawIconEx(dc, draw.rcItem.left, draw.rcItem.top + 3, icon, 16, 16, 0, nullptr,
                   DI_COMPAT | DI_NORMAL);
    // The context belongs to the sender of the draw request, so its colours are put back.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

CQZ_Menu::CQZ_Menu(HMENU handle) : menu(handle), hasMenu(handle != nullptr) {}

// Frees only the icon; the menu handle stays alive until DestroyMenu is called, as it may belong
// to a parent menu or to whoever passed it in.
CQZ_Menu::~CQZ_Menu() {
    if (icon) DestroyIcon(icon);
}

// Gives each item that has text a drawing record and stores the record's address as the item's
// data. The answer is that of the last system call made, so it speaks for the last item only, and
// is 0 for an empty menu.
int CQZ_Menu::MakeItemsOwnerDrawn() {
    text[0] = u'\0';
    int answer = 0;
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info;
        char16_t buffer[kItemTextCapacity];
        answer = ReadItem(menu, static_cast<UINT>(position), true, info, buffer);
        // Separators have no text and keep their normal drawing.
        if (!answer || buffer[0] == u'\0') continue;
        ownerDrawRecords.push_back(std::make_unique<MENU_ITEM_DRAW>(buffer));
        MENUITEMINFOW change;
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        // The old type bits are kept, so radio marks or column breaks survive the change.
        change.fType = info.fType | MFT_OWNERDRAW;
        // The address stays valid when the vector grows, since growth moves the unique_ptrs and
        // not the records they own.
        change.dwItemData = reinterpret_cast<ULONG_PTR>(ownerDrawRecords.back().get());
        answer = SetMenuItemInfoW(menu, static_cast<UINT>(position), true, &change);
    }
    return answer;
}

int CQZ_Menu::GetItemSize(int& width, int& height) {
    width = itemWidth;
    height = itemHeight;
    return height;
}

void CQZ_Menu::SetItemSize(int width, int height) {
    itemWidth = width;
    itemHeight = height;
}

void CQZ_Menu::MeasureMenuItem(MEASUREITEMSTRUCT& measure) {
    measure.itemWidth = 200;
    measure.itemHeight = 30;
}

void CQZ_Menu::DrawMenuItem(const DRAWITEMSTRUCT& draw) {
    const std::u16string_view shown(text);
    // ETO_OPAQUE fills the whole item rectangle with the background colour, so an empty text still
    // paints the item.
    ExtTextOutW(draw.hDC, draw.rcItem.left, draw.rcItem.top, ETO_OPAQUE, &draw.rcItem, text,
                static_cast<UINT>(shown.size()), nullptr);
}

bool CQZ_Menu::LoadFromResource(const MODULE_HOLDER& holder, std::uint32_t menuId) {
    const ResourceModule* language = GetLanguageModule();
    // The language module comes first, or the program's own resources when no language is loaded;
    // the holder's module is tried only if that finds nothing. After a complete failure the menu
    // handle is null.
    menu = LoadMenuFromModule(language ? *language : ProgramModule(), menuId);
    if (!menu && holder.module) menu = LoadMenuFromModule(*holder.module, menuId);
    if (!menu) return false;
    hasMenu = true;
    return true;
}

bool CQZ_Menu::CreateEmpty() {
    // Three characters, so that the terminator is copied too.
    std::copy_n(u"tt", 3, text);
    menu = CreateMenu();
    if (!menu) return false;
    MENUINFO info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = kEmptyMenuData;
    SetMenuInfo(menu, &info);
    return true;
}

bool CQZ_Menu::AppendItem(std::int32_t commandId, const char16_t* itemText, bool ownerDraw) {
    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA;
    info.fType = ownerDraw ? MFT_OWNERDRAW : MFT_STRING;
    info.wID = static_cast<UINT>(commandId);
    // The structure wants a writable pointer, so the text is copied; the copy has to live until
    // the insert call returns. Null text becomes an empty string.
    std::u16string copy = itemText ? itemText : u"";
    info.dwTypeData = copy.data();
    // The item count is the position just past the last item. GetMenuItemCount gives -1 on
    // failure, which would turn into a huge unsigned position without the clamp.
    return InsertMenuItemW(menu, static_cast<UINT>(std::max(GetMenuItemCount(menu), 0)), true,
                           &info);
}

bool CQZ_Menu::AppendItemString(std::int32_t commandId, const CQZ_String& textHolder) {
    return AppendItem(commandId, textHolder.text, false);
}

bool CQZ_Menu::InsertItemAt(int position, std::int32_t commandId, const char16_t* itemText) {
    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.wID = static_cast<UINT>(commandId);
    std::u16string copy = itemText ? itemText : u"";
    info.dwTypeData = copy.data();
    // The sign is tested before the cast, and a negative position never reaches the system.
    return position >= 0 && InsertMenuItemW(menu, static_cast<UINT>(position), true, &info);
}

bool CQZ_Menu::AppendSeparator() {
    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE;
    info.fType = MFT_SEPARATOR;
    return InsertMenuItemW(menu, static_cast<UINT>(std::max(GetMenuItemCount(menu), 0)), true,
                           &info);
}

bool CQZ_Menu::RemoveAllItems() {
    // Always deletes position 0, because the remaining items move up after each deletion.
    // DeleteMenu also destroys a submenu the item opens, so no other object may go on using that
    // handle.
    for (int count = GetMenuItemCount(menu); count > 0; --count) DeleteMenu(menu, 0, MF_BYPOSITION);
    ownerDrawRecords.clear();
    return true;
}

bool CQZ_Menu::UncheckAllItems() {
    // A missing menu has nothing checked and counts as success, unlike in SetItemChecked, which
    // answers false.
    if (!menu) return true;
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info;
        char16_t buffer[kItemTextCapacity];
        if (ReadItem(menu, static_cast<UINT>(position), true, info, buffer))
            SetState(menu, static_cast<UINT>(position), true, info.fState & ~MFS_CHECKED);
    }
    return true;
}

bool CQZ_Menu::SetItemChecked(std::uint32_t item, bool byPosition, bool check) {
    MENUITEMINFOW info;
    char16_t buffer[kItemTextCapacity];
    if (!menu || !ReadItem(menu, item, byPosition, info, buffer)) return false;
    const UINT state = check ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    return SetState(menu, item, byPosition, state);
}

bool CQZ_Menu::EnableAllItems(bool enable) {
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int position = 0; position < count; ++position)
        EnableMenuItem(menu, static_cast<UINT>(position),
                       MF_BYPOSITION | (enable ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    return true;
}

bool CQZ_Menu::SetItemText(const char16_t* itemText, std::uint32_t item, bool byPosition) {
    if (!menu) return false;
    MENUITEMINFOW info;
    info.fMask = MIIM_STRING;
    std::u16string copy = itemText ? itemText : u"";
    info.dwTypeData = copy.data();
    // The result is not passed on: true means only that there is a menu, not that the item was
    // found.
    SetMenuItemInfoW(menu, item, byPosition, &info);
    return true;
}

bool CQZ_Menu::SetItemTextFromResource(std::uint32_t stringId, std::uint32_t commandId) {
    CQZ_String resourceText;
    resourceText.LoadResource(stringId);
    return SetItemText(resourceText.text, commandId, false);
}

bool CQZ_Menu::GetItemText(CQZ_String& out, int position) {
    MENUITEMINFOW info;
    char16_t buffer[kItemTextCapacity];
    if (position < 0 || !ReadItem(menu, static_cast<UINT>(position), true, info, buffer))
        return false;
    // A separator answers true with an empty text, so false is left for a bad position or a failed
    // read.
    out.Assign((info.fType & MFT_SEPARATOR) ? u"" : buffer);
    return true;
}

// Shows the popup and waits until it closes. The handler serves this one call: earlier handlers
// are dropped first, and it is removed again at the end.
unsigned long CQZ_Menu::TrackPopup(int x, int y, HWND owner, EVENT_HANDLER* handler) {
    commandEvent.RemoveAllHandlers();
    if (handler) commandEvent.AddHandler(handler);
    const auto id = static_cast<unsigned long>(
        TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD, x, y, owner, nullptr));
    commandEvent.Dispatch(id);
    commandEvent.RemoveAllHandlers();
    return id;
}

bool CQZ_Menu::RemoveItemAt(int position) {
    // A record made for an owner-drawn item stays in ownerDrawRecords after this; RemoveAllItems
    // and DestroyMenu empty that list.
    return position >= 0 && DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
}

int CQZ_Menu::ItemCount() const {
    return std::max(GetMenuItemCount(menu), 0);
}

bool CQZ_Menu::SetSubMenuAt(int position, CQZ_MenuInterface& subMenu, std::int32_t commandId) {
    // Only a CQZ_Menu has a handle to attach, so any other implementation of the interface is
    // refused.
    auto* sub = dynamic_cast<CQZ_Menu*>(&subMenu);
    if (!sub || !sub->menu || position < 0) return false;
    MENUITEMINFOW info;
    info.fMask = MIIM_SUBMENU | MIIM_ID;
    info.hSubMenu = sub->menu;
    info.wID = static_cast<UINT>(commandId);
    // With three items, position 3 or more adds an item titled by the submenu, while position 1
    // changes the second item and leaves its text alone, since MIIM_STRING is then not in the
    // mask.
    if (position >= ItemCount()) {
        info.fMask |= MIIM_STRING;
        std::u16string copy(sub->title.text);
        info.dwTypeData = copy.data();
        return InsertMenuItemW(menu, static_cast<UINT>(position), true, &info);
    }
    return SetMenuItemInfoW(menu, static_cast<UINT>(position), true, &info);
}

void CQZ_Menu::DestroyMenu() {
    // The qualifier is needed because this method hides the system function of the same name. The
    // system destroys attached submenus along with the menu, so their handles must not be
    // destroyed a second time. Clearing the handle afterwards makes a repeated call do nothing.
    if (menu) platform::DestroyMenu(menu);
    menu = nullptr;
    hasMenu = false;
    ownerDrawRecords.clear();
}
