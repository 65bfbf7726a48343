// Operations of the main window that other parts of it provide (the view
// commands, the menu state, the properties panel and the dialogs). Until
// they are merged these forms keep the bars and layouts working: the zoom
// goes to the document and the mat view, the rest does nothing.
#include "model/document/project_document.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_dialog.h"

void CQZ_MivoWorkspaceDialog::ShowZoom(double zoom, double x, double y) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr && zoom > 0.01 && zoom < 100.0) document->viewZoom = zoom;
    const double applied = document != nullptr ? document->viewZoom : zoom;
    if (matView.GetHwnd() != nullptr) matView.ZoomAt(applied, x, y);
    if (statusBar) statusBar->SetZoomText(applied);
}

void CQZ_MivoWorkspaceDialog::FitToWindow(std::int32_t flags) {
    const double zoom = matView.GetFitZoom((flags & 2) != 0 ? 1.33 : 1.0);
    ShowZoom(zoom, 0.0, 0.0);
}

void CQZ_MivoWorkspaceDialog::SyncScrollBars() {}

void CQZ_MivoWorkspaceDialog::EnablePasteItems(bool) {}

void CQZ_MivoWorkspaceDialog::ApplyDocumentOrientation() {}

bool CQZ_MivoWorkspaceDialog::RunSaveWorkspaceDialog(WORKSPACE_LAYOUT&) { return false; }

void CQZ_MivoWorkspaceDialog::RunManageWorkspaceDialog() {}

void CQZ_MivoWorkspaceDialog::RunPreferencesDialog(int) {}
