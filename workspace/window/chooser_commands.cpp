// The choosers the main window hands out, each with a fresh request.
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
