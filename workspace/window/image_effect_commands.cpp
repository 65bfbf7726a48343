// The Image menu's effect commands and the show table of their dialogs.
#include "editing/selection/selection_set.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/image_effect_dialogs.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The kinds: 1 black and white, 2 brightness/contrast, 3 grayscale,
// 4 halftone.
const std::uint32_t kImageEffectTemplates[] = {
    res::IDD_IMAGE_FX_BLACK_WHITE,
    res::IDD_IMAGE_FX_BRIGHTNESS,
    res::IDD_IMAGE_FX_GRAYSCALE,
    res::IDD_IMAGE_FX_HALFTONE,
};

}  // namespace

// Kinds count from 1 and the table from 0, so kind 4 reads entry 3. The range check has to come
// before the subtraction, as kind 0 or 5 would read outside the table.
std::uint32_t ImageEffectDialogTemplate(std::int32_t kind) {
    if (kind < 1 || kind > 4) return 0;
    return kImageEffectTemplates[kind - 1];
}

void ShowImageEffectDialog(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind,
                           std::unique_ptr<CQZ_Dialog> dialog) {
    const std::uint32_t templateId = ImageEffectDialogTemplate(kind);
    // Returning early still deletes a dialog that was passed in, because this function owns the
    // pointer it was given.
    if (dialog == nullptr || templateId == 0) return;
    // The call is modal, so the dialog is deleted only after it has ended. Its answer is dropped,
    // and the caller does not learn whether the user cancelled.
    dialog->DoModal(platform::MAKEINTRESOURCEW(templateId), workspace.GetHwnd(),
                    kImageEffectDialogLogNumber, nullptr);
}

void RunImageEffectCommand(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    // Checked before EndToolOperation, so a command that cannot run leaves the current tool
    // operation alone.
    if (page == nullptr || factory == nullptr) return;
    workspace.EndToolOperation();
    ShowImageEffectDialog(workspace, kind,
                          factory->CreateImageEffectDialog(kind, workspace, GetPageSelection(page)));
}

// These numbers index kImageEffectTemplates and must keep its order: 2 reads entry 1, the
// brightness template.
void CQZ_MivoWorkspaceUI::ImageBlackAndWhite() { RunImageEffectCommand(*this, 1); }
void CQZ_MivoWorkspaceUI::ImageBrightnessContrast() { RunImageEffectCommand(*this, 2); }
void CQZ_MivoWorkspaceUI::ImageGrayscale() { RunImageEffectCommand(*this, 3); }
void CQZ_MivoWorkspaceUI::ImageHalftone() { RunImageEffectCommand(*this, 4); }

// The command table's side: without a main window there is no picture to change.
// clang-format off
void CQZ_MivoWorkspaceCommands::ImageBlackAndWhite() {}
void CQZ_MivoWorkspaceCommands::ImageBrightnessContrast() {}
void CQZ_MivoWorkspaceCommands::ImageGrayscale() {}
void CQZ_MivoWorkspaceCommands::ImageHalftone() {}
// clang-format on
