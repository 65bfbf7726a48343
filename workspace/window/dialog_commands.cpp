// The Object, Layer and Window menu commands that open a dialog of the
// factory: each needs a current page (Project Info a current project) and
// first lets the mat view's tool finish its edit.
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

void CQZ_MivoWorkspaceUI::ShowTraceDialog() {
    OpenPageDialog(*this, WORKSPACE_DIALOG_TRACE);
}

void CQZ_MivoWorkspaceUI::OnLayerSendToPage() {
    // Another page is needed to send to.
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || document->pages.size() < 2) return;
    OpenPageDialog(*this, WORKSPACE_DIALOG_SEND_LAYER);
}
