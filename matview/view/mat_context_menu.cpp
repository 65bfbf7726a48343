// The mat view's right-click menus: the document menu when nothing is
// selected, the object menu otherwise; the chosen command goes to the main
// window's command dispatch as a main menu command would.
#include "editing/selection/selection_set.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "model/document/project_document.h"
#include "platform/winsys/input.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// The sub-menu of the popup that holds the command (searched one level).
HMENU SubMenuHolding(HMENU popup, UINT command) {
    // The count is -1 for an invalid menu, so the loop does not run and the result is null.
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(popup, i);
        // GetMenuState answers -1 when the menu does not hold the command; any other value is a
        // set of state flags.
        if (sub != nullptr && GetMenuState(sub, command, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            return sub;
        }
    }
    return nullptr;
}

}  // namespace

// Loads both menus and looks up the sub-menus that are prepared before each display. It frees
// earlier menus first, so it can be called again, and on failure it leaves every handle null.
bool CQZ_MivoControlMatUI::LoadContextMenus() {
    FreeContextMenus();
    const MODULE_HOLDER& holder = GetAppModuleHolder();
    if (!contextMenu.LoadFromResource(holder, res::IDR_MAT_DOCUMENT_MENU) ||
        !selectionMenu.LoadFromResource(holder, res::IDR_MAT_OBJECT_MENU)) {
        // The first menu may have loaded although the second did not, so both are released here.
        FreeContextMenus();
        return false;
    }
    // A menu resource loads as a bar, and the popup to be shown is its first entry. The handles
    // fetched below belong to their parent menu and are not loaded separately.
    HMENU document = GetSubMenu(contextMenu.menu, 0);
    // These three are found by position, so the order of the first entries in the resource
    // matters. They are read before RemoveMenu shifts the later entries up.
    matSizeMenu.menu = GetSubMenu(document, 0);
    orientationMenu.menu = GetSubMenu(document, 1);
    materialSizeMenu.menu = GetSubMenu(document, 2);
    rulerUnitsMenu.menu = SubMenuHolding(document, res::ID_MATMENU_UNITS_INCHES);
    pathMenu.menu = SubMenuHolding(GetSubMenu(selectionMenu.menu, 0), res::ID_MATMENU_UNION);
    // The material sizes live on in materialSizeMenu for the main window.
    RemoveMenu(document, 2, MF_BYPOSITION);
    DeleteMenu(matSizeMenu.menu, res::ID_MATMENU_SIZE_12X6, MF_BYCOMMAND);
    DeleteMenu(matSizeMenu.menu, res::ID_MATMENU_SIZE_LETTER, MF_BYCOMMAND);
    return true;
}

// Destroys the two loaded menus and the detached material size menu. DestroyMenu takes attached
// sub-menus along, so the other four handles must not be destroyed on their own.
void CQZ_MivoControlMatUI::FreeContextMenus() {
    // The material size sub-menu is no longer part of the document menu.
    if (materialSizeMenu.menu != nullptr && contextMenu.menu != nullptr) {
        DestroyMenu(materialSizeMenu.menu);
    }
    if (contextMenu.menu != nullptr) DestroyMenu(contextMenu.menu);
    if (selectionMenu.menu != nullptr) DestroyMenu(selectionMenu.menu);
    // The borrowed handles are cleared as well, since their menus are gone by now. With all of
    // them null a second call does nothing.
    for (CQZ_Menu* menu : {&contextMenu, &selectionMenu, &matSizeMenu, &orientationMenu,
                           &materialSizeMenu, &rulerUnitsMenu, &pathMenu}) {
        menu->menu = nullptr;
    }
}

// Ignores the click arguments and asks for the cursor's position instead, because the popup is
// placed in screen coordinates.
bool CQZ_MivoControlMatUI::OnRButtonUp(std::int32_t, std::int32_t, std::uint32_t, std::int32_t) {
    // Both menus read the open document; without one a right click does nothing.
    PAGE_DATA* page = CurrentPage();
    if (CurrentDocument() == nullptr || page == nullptr) return false;
    POINT screen{0, 0};
    platform::GetCursorPos(&screen);
    if (CountSelectedObjects(page) > 0) {
        ShowSelectionMenu(screen.x, screen.y);
    } else {
        ShowContextMenu(screen.x, screen.y);
    }
    return false;
}

// Ticks and sub-menus are brought up to date at every display, as the loaded menu keeps its state
// from one time to the next.
void CQZ_MivoControlMatUI::ShowContextMenu(std::int32_t x, std::int32_t y) {
    const PROJECT_DOCUMENT* document = CurrentDocument();
    if (document == nullptr || contextMenu.menu == nullptr) return;
    contextMenu.SetItemChecked(res::ID_MATMENU_SHOW_RULERS, false,
                               CQZ_Preferences::Global().show_rulers);
    // Orientation 0 ticks the horizontal entry and 1 the vertical one; both are set each time so
    // the earlier tick goes away.
    contextMenu.SetItemChecked(res::ID_MATMENU_HORIZONTAL, false, document->orientation == 0);
    contextMenu.SetItemChecked(res::ID_MATMENU_VERTICAL, false, document->orientation == 1);
    if (commands != nullptr) {
        commands->PrepareMatSizeMenu(matSizeMenu);
        commands->PrepareMaterialSizeMenu(materialSizeMenu);
        commands->PrepareRulerUnitsMenu(rulerUnitsMenu);
    }
    const unsigned long chosen = contextMenu.TrackPopup(x, y, window, nullptr);
    if (commands != nullptr) commands->OnCommand(static_cast<std::uint32_t>(chosen));
}

// Shows the object menu with its entries fitted to the selection: grouping needs at least two
// objects, ungrouping a single group-like one.
void CQZ_MivoControlMatUI::ShowSelectionMenu(std::int32_t x, std::int32_t y) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || selectionMenu.menu == nullptr) return;
    const int count = CountSelectedObjects(page);
    SELECTION_SET* selection = SelectionOf(page);
    const bool singleGroup = selection != nullptr && selection->IsSingleGroupLike();
    // Enabled and greyed are both set explicitly, or an entry greyed for one selection would stay
    // grey for the next.
    EnableMenuItem(selectionMenu.menu, res::ID_MATMENU_GROUP,
                   MF_BYCOMMAND | (count >= 2 ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    EnableMenuItem(selectionMenu.menu, res::ID_MATMENU_UNGROUP,
                   MF_BYCOMMAND | (singleGroup ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    if (commands != nullptr) commands->PreparePathMenu(pathMenu);
    const unsigned long chosen = selectionMenu.TrackPopup(x, y, window, nullptr);
    if (commands != nullptr) commands->OnCommand(static_cast<std::uint32_t>(chosen));
}

// False means either that no command handler is attached or that the handler returned false.
bool CQZ_MivoControlMatUI::ForwardCommand(std::uint32_t id) {
    return commands != nullptr && commands->OnCommand(id);
}
