// What the mat view asks of the main window: its context menus' commands go
// through the window's dispatch, its other requests to the window's
// operations of the same purpose.
#include "model/document/project_document.h"
#include "platform/winsys/window_position.h"
#include "model/document/page_data.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "platform/winsys/message_box.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_dialog.h"

void CQZ_MivoWorkspaceDialog::SelectTool(std::int32_t toolId) {
    SetCurrentTool(toolId, false);
}

void CQZ_MivoWorkspaceDialog::DeleteSelection() {
    CQZ_MivoWorkspaceUI::DeleteSelection();
}

void CQZ_MivoWorkspaceDialog::SelectionChanged() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    auto* selection =
        page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
    AdjustObjectMenus(true, selection);
    AdjustPathMenu(true, selection);
    OnSelectionChanged();
}

void CQZ_MivoWorkspaceDialog::PrepareMatSizeMenu(CQZ_Menu& menu) {
    UpdateMatSizeChecks(&menu);
}

void CQZ_MivoWorkspaceDialog::PrepareMaterialSizeMenu(CQZ_Menu& menu) {
    UpdateMaterialSizeChecks(&menu);
}

void CQZ_MivoWorkspaceDialog::PrepareRulerUnitsMenu(CQZ_Menu& menu) {
    UpdateUnitChecks(&menu);
}

void CQZ_MivoWorkspaceDialog::PreparePathMenu(CQZ_Menu& menu) {
    AdjustPathMenuItems(menu);
}

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoWorkspaceDialog::CreateUndoAction(
    const CQZ_String& name) {
    return CQZ_MivoWorkspaceUI::CreateUndoAction(name, 0);
}

void CQZ_MivoWorkspaceDialog::AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    CQZ_MivoWorkspaceUI::AddUndoAction(std::move(action));
}

// The properties side bar shows the selection's place and size; until it is
// installed there is nothing to refresh.
void CQZ_MivoWorkspaceDialog::RefreshSelectionGeometry() {}

void CQZ_MivoWorkspaceDialog::UpdatePropertiesBar(bool force) {
    CQZ_MivoWorkspaceUI::UpdatePropertiesBar(force);
}

void CQZ_MivoWorkspaceDialog::SetSelectionReadout(const char16_t* text) { SetStatusText(text); }

void CQZ_MivoWorkspaceDialog::SetRotationText(const char16_t* text) { SetStatusText(text); }

// The printer settings holder is not part of the window yet: no print
// margins are shown.
bool CQZ_MivoWorkspaceDialog::GetPrintLayout(MAT_PRINT_LAYOUT&) { return false; }

void CQZ_MivoWorkspaceDialog::RedrawMat(MAT_REDRAW_FLAGS flags) {
    // Nobody sees a hidden window's mat: it is drawn whole when it shows.
    if (window != nullptr && matView.GetHwnd() != nullptr && !platform::IsWindowVisible(window)) {
        matRedrawOnShow = true;
        return;
    }
    matView.RedrawView(flags);
}

void CQZ_MivoWorkspaceDialog::ShowPreviewObjects(const std::vector<CQZ_MivoObject*>& objects) {
    matView.ClearTemporaryObjects(false);
    for (CQZ_MivoObject* object : objects) matView.AddTemporaryObject(object, MAT_LIST_FRONT);
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceDialog::ShowPreviewObjectsOn(const std::vector<CQZ_MivoObject*>& objects,
                                                   std::int32_t list) {
    matView.ClearTemporaryObjects(false);
    for (CQZ_MivoObject* object : objects)
        matView.AddTemporaryObject(object, static_cast<MAT_OBJECT_LIST>(list));
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceDialog::CheckForUpdatesWithUserInterface() {
    if (updateChecker) {
        updateChecker->CheckWithUserInterface();
        return;
    }
    // Without an update service the command would otherwise do nothing.
    ShowMessageText(InitMessageBox(new MESSAGE_BOX, window,
                                   platform::MB_OK | platform::MB_ICONINFORMATION, nullptr, nullptr),
                    u"Check for Updates",
                    u"No update service is available to this installation, so the program "
                    u"cannot check for a newer version.");
}
