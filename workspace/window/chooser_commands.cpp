// The choosers the main window hands out, and the Place Image and Load Font
// commands that use them.
#include "workspace/window/file_choosers.h"
#include "workspace/window/workspace_ui.h"

std::unique_ptr<CQZ_MivoChooseFileUI> CQZ_MivoWorkspaceUI::CreateChooseFileUI() {
    return std::make_unique<CQZ_MivoChooseFileUI>(this);
}

std::unique_ptr<CQZ_MivoChooseFolderUI> CQZ_MivoWorkspaceUI::CreateChooseFolderUI() {
    return std::make_unique<CQZ_MivoChooseFolderUI>(this);
}

std::unique_ptr<CQZ_MivoSaveFileUI> CQZ_MivoWorkspaceUI::CreateSaveFileUI() {
    return std::make_unique<CQZ_MivoSaveFileUI>(this);
}

namespace {

// The file chosen in an open dialog for the chooser's request; empty when
// none was.
CQZ_FilePath ChooseOneFile(CQZ_MivoChooseFileUI& chooser, platform::HWND owner) {
    auto* dialog = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(chooser.request), owner, nullptr) && dialog->result &&
        dialog->result->chosen)
        chosen = dialog->result->path;
    dialog->Release();
    return chosen;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::RunPlaceImageDialog() {
    EndToolOperation();
    std::unique_ptr<CQZ_MivoChooseFileUI> chooser = CreateChooseFileUI();
    chooser->SetImageFilters();
    const CQZ_FilePath chosen = ChooseOneFile(*chooser, window);
    if (chosen.IsEmpty()) return false;
    ImportFileWithProgress(chosen);
    return true;
}

bool CQZ_MivoWorkspaceUI::RunLoadFontDialog() {
    std::unique_ptr<CQZ_MivoChooseFileUI> chooser = CreateChooseFileUI();
    chooser->SetFontFilters();
    const CQZ_FilePath chosen = ChooseOneFile(*chooser, window);
    if (chosen.IsEmpty()) return false;
    return InstallFontFile(chosen);
}
