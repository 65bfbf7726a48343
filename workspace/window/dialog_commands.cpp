// The Object, Effects, Layer, Text and Window menu commands that open a
// dialog of the factory: each needs a current page (Project Info a current
// project). The Object menu's transform and duplicate dialogs first let the
// mat view's tool finish its edit, so that they see the finished selection.
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

void OpenPageDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    if (page == nullptr) return;
    workspace.EndToolOperation();
    ShowWorkspaceDialog(workspace, dialog, CreateWorkspaceDialog(dialog, workspace, page));
}

// The Effects and Text menus' dialogs work on the selection as it stands.
void OpenSelectionDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    if (page == nullptr) return;
    ShowWorkspaceDialog(workspace, dialog, CreateWorkspaceDialog(dialog, workspace, page));
}

// Object On Path and Knockout tell the objects apart by their paint order,
// so the page numbers its objects first.
void OpenPaintOrderDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    if (page == nullptr) return;
    page->RenumberObjects();
    ShowWorkspaceDialog(workspace, dialog, CreateWorkspaceDialog(dialog, workspace, page));
}

}  // namespace

void CQZ_MivoWorkspaceUI::OnObjectMove() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_MOVE);
}

void CQZ_MivoWorkspaceUI::OnObjectRotate() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_ROTATE);
}

void CQZ_MivoWorkspaceUI::OnObjectScale() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_SCALE);
}

void CQZ_MivoWorkspaceUI::OnObjectDuplicate() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_DUPLICATE);
}

void CQZ_MivoWorkspaceUI::OnObjectDuplicateRotated() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_ROTATED_DUPLICATE);
}

void CQZ_MivoWorkspaceUI::ShowProjectInfo() {
    if (GetCurrentDocument() == nullptr) return;
    EndToolOperation();
    ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_PROJECT_INFO,
                        CreateWorkspaceDialog(WORKSPACE_DIALOG_PROJECT_INFO, *this, nullptr));
}

void CQZ_MivoWorkspaceUI::RunTraceImage() { ShowTraceDialog(); }

void CQZ_MivoWorkspaceUI::RunScanCut() {
    if (GetCurrentDocument() == nullptr) return;
    OpenPaintOrderDialog(*this, WORKSPACE_DIALOG_SCAN_CUT);
}

void CQZ_MivoWorkspaceUI::OpenTabletServerWindow() {
    ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_TABLET_SERVER,
                        CreateWorkspaceDialog(WORKSPACE_DIALOG_TABLET_SERVER, *this, nullptr));
}

void CQZ_MivoWorkspaceUI::ShowTraceDialog() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_TRACE);
}

void CQZ_MivoWorkspaceUI::OnLayerSendToPage() {
    // Another page is needed to send to.
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || document->pages.size() < 2) return;
    OpenPageDialog(*this, WORKSPACE_DIALOG_SEND_LAYER);
}

void CQZ_MivoWorkspaceUI::ShowPathDetails() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_PATH_DETAILS);
}

void CQZ_MivoWorkspaceUI::OnEffectShadowLayer() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_SHADOW_LAYER);
}

void CQZ_MivoWorkspaceUI::OnEffectLattice() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_LATTICE);
}

void CQZ_MivoWorkspaceUI::OnEffectRhinestones() {
    // The stones are laid out on selected objects only.
    if (CountSelectedObjects() == 0) return;
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_RHINESTONES);
}

void CQZ_MivoWorkspaceUI::OnEffectLineFill() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_LINE_FILL);
}

void CQZ_MivoWorkspaceUI::OnEffectPierce() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_PIERCE);
}

void CQZ_MivoWorkspaceUI::OnEffectObjectOnPath() {
    OpenPaintOrderDialog(*this, WORKSPACE_DIALOG_OBJECT_ON_PATH);
}

void CQZ_MivoWorkspaceUI::OnEffectKnockout() {
    OpenPaintOrderDialog(*this, WORKSPACE_DIALOG_KNOCKOUT);
}

void CQZ_MivoWorkspaceUI::OnEffectTiling() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_TILING);
}

void CQZ_MivoWorkspaceUI::OnTextFontPreview() {
    OpenSelectionDialog(*this, WORKSPACE_DIALOG_FONT_PREVIEW);
}

void CQZ_MivoWorkspaceUI::OnLayerProperties(CQZ_MivoObject* layer) {
    // Without a layer the dialog works on the selection, which must hold
    // something.
    if (layer == nullptr && CountSelectedObjects() == 0) return;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (factory == nullptr) return;
    ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_LAYER_PROPERTIES,
                        factory->CreateLayerPropertiesDialog(*this, layer));
}

// The command table's side: without a main window there is no page.
// clang-format off
void CQZ_MivoWorkspaceCommands::OnEffectRhinestones() {}
void CQZ_MivoWorkspaceCommands::OnEffectLattice() {}
void CQZ_MivoWorkspaceCommands::OnEffectShadowLayer() {}
void CQZ_MivoWorkspaceCommands::OnEffectTiling() {}
void CQZ_MivoWorkspaceCommands::OnEffectLineFill() {}
void CQZ_MivoWorkspaceCommands::OnEffectPierce() {}
void CQZ_MivoWorkspaceCommands::OnEffectKnockout() {}
void CQZ_MivoWorkspaceCommands::OnEffectObjectOnPath() {}
void CQZ_MivoWorkspaceCommands::OnTextFontPreview() {}
void CQZ_MivoWorkspaceCommands::RunScanCut() {}
// clang-format on
