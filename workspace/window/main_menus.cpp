// The main window's menu bar (menu 657): its sub-menus captured into the
// window's menu members, the items this window does not offer taken out,
// the recent projects and language sub-menus filled, and the check marks
// the preferences give.
#include "foundation/prefs/preferences.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The position of the item of `menu` whose sub-menu holds the command
// (searched through nested sub-menus), or -1. Sub-menu items have no id of
// their own, so a sub-menu is known by what it holds.
int FindSubMenuHolding(HMENU menu, UINT commandId) {
    if (menu == nullptr) return -1;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU sub = GetSubMenu(menu, position);
        if (sub != nullptr && GetMenuState(sub, commandId, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return position;
    }
    return -1;
}

// Takes out and destroys the sub-menu that holds the command; nothing when
// it is gone already.
void DeleteSubMenuHolding(CQZ_Menu& menu, UINT commandId) {
    const int position = FindSubMenuHolding(menu.menu, commandId);
    if (position >= 0) DeleteMenu(menu.menu, static_cast<UINT>(position), MF_BYPOSITION);
}

void DeleteItems(CQZ_Menu& menu, std::initializer_list<UINT> commandIds) {
    if (menu.menu == nullptr) return;
    for (UINT id : commandIds) DeleteMenu(menu.menu, id, MF_BYCOMMAND);
}

// Separators that the removals left side by side or at the top of a menu
// go, and with `keepLast` false one left at its end: they would draw as
// doubled or dangling lines. The Window menu keeps its last one, after which
// the open documents are listed.
void TidySeparators(CQZ_Menu& menu, bool keepLast) {
    if (menu.menu == nullptr) return;
    auto isSeparator = [&](int position) {
        const UINT state = GetMenuState(menu.menu, static_cast<UINT>(position), MF_BYPOSITION);
        return state != static_cast<UINT>(-1) && (state & MF_POPUP) == 0 &&
               (state & MF_SEPARATOR) != 0;
    };
    bool afterSeparator = true;  // the top counts as one
    for (int position = 0; position < GetMenuItemCount(menu.menu);) {
        const bool separator = isSeparator(position);
        if (separator && afterSeparator) {
            DeleteMenu(menu.menu, static_cast<UINT>(position), MF_BYPOSITION);
            continue;
        }
        afterSeparator = separator;
        ++position;
    }
    const int last = GetMenuItemCount(menu.menu) - 1;
    if (!keepLast && last >= 0 && isSeparator(last))
        DeleteMenu(menu.menu, static_cast<UINT>(last), MF_BYPOSITION);
}

// The Help > Language items: command and string of each, in menu order.
struct LANGUAGE_ITEM {
    std::int32_t commandId;
    std::uint32_t stringId;
};
constexpr LANGUAGE_ITEM kLanguageItems[] = {
    {33400, res::IDS_LANGUAGE_DEFAULT},    {33397, res::IDS_LANGUAGE_ENGLISH},
    {33529, res::IDS_LANGUAGE_CHINESE},    {33549, res::IDS_LANGUAGE_DUTCH},
    {33424, res::IDS_LANGUAGE_FRENCH},     {33425, res::IDS_LANGUAGE_GERMAN},
    {33626, res::IDS_LANGUAGE_ITALIAN},    {33654, res::IDS_LANGUAGE_JAPANESE},
    {33399, res::IDS_LANGUAGE_PORTUGUESE}, {33398, res::IDS_LANGUAGE_SPANISH},
};

}  // namespace

void CQZ_MivoWorkspaceUI::BuildMenus() {
    HMENU bar = LoadMenuW(ProgramInstance(), MAKEINTRESOURCEW(res::IDR_WORKSPACE_MENU));
    if (bar == nullptr || window == nullptr) return;
    SetMenu(window, bar);
    // Positions count separators; a sub-menu that is not there stays empty.
    auto wrap = [](CQZ_Menu& member, HMENU parent, int position) {
        member.menu = parent != nullptr ? GetSubMenu(parent, position) : nullptr;
    };
    CQZ_Menu* top[] = {&fileMenu,    &editMenu, &objectMenu, &pathMenu,   &layerMenu,  &pageMenu,
                       &effectsMenu, &textMenu, &viewMenu,   &cutterMenu, &windowMenu, &helpMenu};
    for (int i = 0; i < 12; ++i) wrap(*top[i], bar, i);
    wrap(transformMenu, objectMenu.menu, 0);
    wrap(arrangeMenu, objectMenu.menu, 1);
    wrap(alignmentMenu, objectMenu.menu, 2);
    wrap(distributeMenu, objectMenu.menu, 3);
    wrap(clipPathMenu, objectMenu.menu, 11);
    wrap(clipMaskMenu, objectMenu.menu, 12);
    wrap(languageMenu, helpMenu.menu, 9);
    wrap(workspaceLayoutMenu, windowMenu.menu, 4);
    wrap(snapMenu, viewMenu.menu, 8);
    wrap(viewSeparatorMenu, viewMenu.menu, 9);
    wrap(rulerUnitsMenu, viewMenu.menu, 12);
    wrap(fontMenu, textMenu.menu, 0);
    wrap(textSizeMenu, textMenu.menu, 1);
    // The page menu leaves the bar; the window keeps it as a pop-up.
    if (pageMenu.menu != nullptr && RemoveMenu(bar, 5, MF_BYPOSITION))
        detachedMenus.push_back(pageMenu.menu);
    pageMenuBaseCount = pageMenu.menu != nullptr ? pageMenu.ItemCount() : 0;
    DrawMenuBar(window);
    if (fileMenu.menu != nullptr) recentMenu.AttachToMenu(fileMenu, 26);
    CQZ_String about;
    about.LoadResource(res::IDS_ABOUT);
    helpMenu.SetItemText(about.c_str(), 0, true);
    wrap(cutterPageSizeMenu, cutterMenu.menu, 0);
    wrap(cutterOrientationMenu, cutterMenu.menu, 1);
    wrap(myCutterMenu, cutterMenu.menu, 4);
    myCutterBaseCount = myCutterMenu.menu != nullptr ? myCutterMenu.ItemCount() : 0;
}

void CQZ_MivoWorkspaceUI::UpdateMenus() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    RebuildCutterMenu();
    RefreshCurrentCutter();
    RebuildCutterMenu();
    RefreshCurrentCutter();
    viewMenu.SetItemChecked(33124, false, prefs.show_grid);
    ApplyPreferences(true);
    RebuildWorkspaceMenu();
    UpdateSnapChecks();
    UpdateUnitChecks(nullptr);
    // The store and "Send to" sub-menus are known by what they hold, so that
    // a further run leaves the items that then stand at their positions.
    DeleteSubMenuHolding(fileMenu, 33309);
    DeleteSubMenuHolding(fileMenu, 33403);
    DeleteItems(fileMenu, {33517, 33485, 33147, 33148});
    viewMenu.SetItemChecked(32872, false, prefs.show_rulers);
    viewMenu.SetItemChecked(32981, false, prefs.outlines_only);
    // The chosen alignment and distribution targets carry the mark from the
    // start, not only once one is chosen.
    UpdateTargetChecks();
    DeleteItems(viewMenu, {33150});
    DeleteItems(helpMenu, {33009, 33151, 33326});
    DeleteItems(windowMenu, {33144});
    DeleteItems(fileMenu, {33318});
    for (UINT id : {57603u, 32784u, 33126u})
        if (fileMenu.menu != nullptr) EnableMenuItem(fileMenu.menu, id, MF_BYCOMMAND | MF_ENABLED);
    // "My Cutter" leaves the Cutter menu; the window keeps it as a pop-up.
    if (cutterMenu.menu != nullptr && myCutterMenu.menu != nullptr &&
        GetSubMenu(cutterMenu.menu, 4) == myCutterMenu.menu &&
        RemoveMenu(cutterMenu.menu, 4, MF_BYPOSITION))
        detachedMenus.push_back(myCutterMenu.menu);
    if (languageMenu.menu != nullptr) {
        languageMenu.RemoveAllItems();
        for (const LANGUAGE_ITEM& item : kLanguageItems) {
            CQZ_String text;
            text.LoadResource(item.stringId);
            languageMenu.AppendItem(item.commandId, text.c_str(), false);
        }
    }
    DeleteItems(effectsMenu, {33328, 33419, 33429, 33152, 33131, 33579, 33483, 33482, 33439, 33577,
                              33581, 33423, 33448, 33430, 33441, 33436});
    // The image filters sub-menu, known by its first item: taken once, so a
    // further run keeps "Wave" and the items before it.
    DeleteSubMenuHolding(effectsMenu, 33535);
    for (CQZ_Menu* menu : {&fileMenu, &helpMenu, &viewMenu, &effectsMenu})
        TidySeparators(*menu, false);
    TidySeparators(windowMenu, true);
}
