// The Effects menu's Symmetrical Mirror and generator commands: each opens
// its dialog of the factory over the current page with the template and log
// number of its row in the show table, and deletes it. The generators are
// made for the workspace alone; what they make goes onto the current page,
// so they too need one.
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

void OpenEffectsMenuDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    if (page == nullptr) return;
    ShowWorkspaceDialog(workspace, dialog, CreateWorkspaceDialog(dialog, workspace, page));
}

}  // namespace

void CQZ_MivoWorkspaceUI::RunSymmetricalMirror() {
    // Like Nest, it works on the finished selection.
    if (CurrentEditPage() == nullptr) return;
    EndToolOperation();
    OpenEffectsMenuDialog(*this, WORKSPACE_DIALOG_SYMMETRICAL_MIRROR);
}

void CQZ_MivoWorkspaceUI::RunPuzzleGenerator() {
    OpenEffectsMenuDialog(*this, WORKSPACE_DIALOG_PUZZLE_GENERATOR);
}

void CQZ_MivoWorkspaceUI::RunBarcode() { OpenEffectsMenuDialog(*this, WORKSPACE_DIALOG_BARCODE); }

void CQZ_MivoWorkspaceUI::RunQrCode() { OpenEffectsMenuDialog(*this, WORKSPACE_DIALOG_QR_CODE); }

// The command table's side: without a main window there is no page.
// clang-format off
void CQZ_MivoWorkspaceCommands::RunPuzzleGenerator() {}
void CQZ_MivoWorkspaceCommands::RunQrCode() {}
void CQZ_MivoWorkspaceCommands::RunBarcode() {}
void CQZ_MivoWorkspaceCommands::RunSymmetricalMirror() {}
// clang-format on
