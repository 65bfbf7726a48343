// Operations of the main window that other parts of it provide (the menu
// state, the properties panel and the dialogs); until they are merged these
// forms do nothing, except the paste items.
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_dialogs.h"

// Edit > Paste, Paste in Place and Paste (Auto Fill) and the quick bar's
// Paste button, enabled only while the document has a current page.
void CQZ_MivoWorkspaceDialog::EnablePasteItems(bool enable) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    const bool e = enable && document != nullptr && document->currentPage != nullptr;
    CQZ_MivoWorkspaceUI::EnablePasteItems(e);
    if (editMenu.menu != nullptr) {
        const platform::UINT state = e ? platform::MF_ENABLED : platform::MF_GRAYED;
        for (platform::UINT item : {32946u, 32983u})
            platform::EnableMenuItem(editMenu.menu, item, platform::MF_BYCOMMAND | state);
    }
    if (quickBar) quickBar->GetPasteButton()->Enable(e);
}

// Window > Workspace > Save Workspace...: the prompt names the new record;
// false when it was cancelled or no prompt is installed.
bool CQZ_MivoWorkspaceDialog::RunSaveWorkspaceDialog(WORKSPACE_LAYOUT& layout) {
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (factory == nullptr) return false;
    std::unique_ptr<CQZ_Dialog> dialog = factory->CreateSaveWorkspaceDialog(*this, layout);
    if (dialog == nullptr) return false;
    return dialog->DoModal(platform::MAKEINTRESOURCEW(res::IDD_SAVE_WORKSPACE), window, 2111,
                           nullptr) == platform::IDOK;
}

void CQZ_MivoWorkspaceDialog::RunManageWorkspaceDialog() {
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (factory == nullptr) return;
    std::unique_ptr<CQZ_Dialog> dialog = factory->CreateManageWorkspacesDialog(*this);
    if (dialog != nullptr)
        dialog->DoModal(platform::MAKEINTRESOURCEW(res::IDD_MANAGE_WORKSPACES), window, 2112,
                        nullptr);
}

// The Preferences dialog on the global record; its OK takes the values into
// the running program.
void CQZ_MivoWorkspaceDialog::RunPreferencesDialog(int firstTab) {
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (factory == nullptr) return;
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    const std::int32_t unit = document != nullptr ? document->displayUnits : 0;
    std::unique_ptr<CQZ_Dialog> dialog =
        factory->CreatePreferencesDialog(*this, CQZ_Preferences::Global(), firstTab, unit);
    if (dialog != nullptr)
        dialog->DoModal(platform::MAKEINTRESOURCEW(res::IDD_PREFERENCES), window, 0, nullptr);
}
