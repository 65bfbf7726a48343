// The View menu's display switches, the ruler units and the snap check
// marks, the grid options and Print Setup of the main window.
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// The units of the document and the Ruler Units item of each, in menu order.
struct UNIT_ITEM {
    std::uint32_t commandId;
    std::int32_t units;
};
constexpr UNIT_ITEM kUnitItems[] = {
    {33244, UNITS_INCHES},
    {33245, UNITS_CENTIMETRES},
    {33246, UNITS_MILLIMETRES},
};

// Inverts the preference and sets the item's check mark to its new value;
// answers the new value.
bool Toggle(bool& preference, CQZ_Menu& menu, std::uint32_t item) {
    // The preference is passed by reference, so this changes the caller's own setting and not a
    // copy.
    preference = !preference;
    menu.SetItemChecked(item, false, preference);
    return preference;
}

}  // namespace

void CQZ_MivoWorkspaceUI::ToggleOutlinesOnly() {
    Toggle(CQZ_Preferences::Global().outlines_only, viewMenu, 32981);
    RedrawMat(MAT_REDRAW_NONE);
}

// The base version must run first: it flips the preference, and the member then takes the new
// value. Copied before the call, outlinesOnly would hold the old one.
void CQZ_MivoWorkspaceDialog::ToggleOutlinesOnly() {
    CQZ_MivoWorkspaceUI::ToggleOutlinesOnly();
    outlinesOnly = CQZ_Preferences::Global().outlines_only;
}

void CQZ_MivoWorkspaceUI::ToggleRulers() {
    const bool show = Toggle(CQZ_Preferences::Global().show_rulers, viewMenu, 32872);
    // The view is handed the value Toggle has just stored, so rulers, preference and check mark
    // agree. Without a view the preference and the check mark still change.
    if (CQZ_MivoControlMatUI* view = GetMatView()) view->SetShowRulers(show, true);
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceUI::ToggleMatCakeCircles() {
    Toggle(CQZ_Preferences::Global().show_mat_cake_circles, viewMenu, 33150);
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceUI::ToggleGrid() {
    Toggle(CQZ_Preferences::Global().show_grid, viewMenu, 33124);
    RefreshPropertiesPanel();
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

// This item sits on the File menu, unlike the other switches here, and the mat is not redrawn for
// it.
void CQZ_MivoWorkspaceUI::TogglePrintOutlinesOnly() {
    Toggle(CQZ_Preferences::Global().print_outlines_only, fileMenu, 33141);
}

void CQZ_MivoWorkspaceUI::SetUnitsCommand(std::uint32_t commandId) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    for (const UNIT_ITEM& item : kUnitItems) {
        if (item.commandId != commandId) continue;
        // The units are stored before ApplyUnits runs, because the check marks it sets are read
        // back from the document. Command 33245, for example, stores UNITS_CENTIMETRES; an id
        // outside the table leaves document and menus as they were.
        document->displayUnits = item.units;
        ApplyUnits();
        return;
    }
}

void CQZ_MivoWorkspaceUI::ApplyUnits() {
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    if (CQZ_MivoControlMatUI* view = GetMatView()) {
        // Any orientation other than MAT_VERTICAL counts as landscape here.
        const MAT_SIZE_FLAGS code =
            document->orientation == MAT_VERTICAL ? MAT_SIZE_PORTRAIT : MAT_SIZE_LANDSCAPE;
        view->RefreshRulers(code | MAT_SIZE_REDRAW);
    }
    UpdateUnitChecks(nullptr);
    UpdateSnapChecks();
    RefreshPropertiesPanel();
}

// A null menu means the window's own Ruler Units menu. Each item is set or cleared in turn, so the
// check mark of the former unit goes away, and a unit outside the table leaves all three
// unchecked.
void CQZ_MivoWorkspaceUI::UpdateUnitChecks(CQZ_Menu* menu) {
    CQZ_Menu& target = menu != nullptr ? *menu : rulerUnitsMenu;
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    for (const UNIT_ITEM& item : kUnitItems)
        target.SetItemChecked(item.commandId, false, item.units == document->displayUnits);
}

void CQZ_MivoWorkspaceUI::UpdateSnapChecks() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    snapMenu.SetItemChecked(33456, false, prefs.snap_grid);
    snapMenu.SetItemChecked(33453, false, prefs.snap_obj);
    snapMenu.SetItemChecked(33454, false, prefs.snap_objc);
    snapMenu.SetItemChecked(33455, false, prefs.snap_objl);
    // EnableMenuItem below works on the raw menu handle, so the greying is skipped until there is
    // one.
    if (snapMenu.menu == nullptr) return;
    // The centre and sub-layer snaps refine the object snap: greyed without
    // it, their check marks kept.
    const UINT state = MF_BYCOMMAND | (prefs.snap_obj ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(snapMenu.menu, 33454, state);
    EnableMenuItem(snapMenu.menu, 33455, state);
}

void CQZ_MivoWorkspaceUI::PrintSetupCommand() {
    RunPrintSetup();
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceDialog::ShowGridOptions() {
    RunPreferencesDialog(5);
    // The preference is read after the dialog call, so a grid switched on or off in there is
    // judged by its new state.
    if (CQZ_Preferences::Global().show_grid) RedrawMat(MAT_REDRAW_BACKGROUND);
}
