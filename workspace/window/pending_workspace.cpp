// Operations of the main window that other parts of it provide (the menu
// state, the properties panel and the dialogs); until they are merged these
// forms do nothing.
#include "model/document/project_document.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_dialog.h"

void CQZ_MivoWorkspaceDialog::EnablePasteItems(bool) {}

bool CQZ_MivoWorkspaceDialog::RunSaveWorkspaceDialog(WORKSPACE_LAYOUT&) { return false; }

void CQZ_MivoWorkspaceDialog::RunManageWorkspaceDialog() {}

void CQZ_MivoWorkspaceDialog::RunPreferencesDialog(int) {}
