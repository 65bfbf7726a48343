// The factory of the main window's dialogs.
#include "dialogs/install/dialog_factory.h"

#include <memory>

#include "dialogs/duplicate/duplicate_dialog.h"
#include "dialogs/effects/effect_dialog_factory.h"
#include "dialogs/fonts/font_missing_dialog.h"
#include "dialogs/fonts/font_preview_dialog.h"
#include "dialogs/fonts/font_size_dialog.h"
#include "dialogs/effects/image_fx_dialog_factory.h"
#include "dialogs/effects/knockout_dialog.h"
#include "dialogs/effects/pierce_dialog.h"
#include "dialogs/rhinestone/rhinestone_dialog.h"
#include "dialogs/duplicate/rotated_duplicate_dialog.h"
#include "dialogs/layers/send_layer_dialog.h"
#include "dialogs/network/tablet_server_dialog.h"
#include "dialogs/page/guidelines_dialog.h"
#include "dialogs/page/page_dialog.h"
#include "dialogs/project/new_project_dialog.h"
#include "dialogs/project/project_info_dialog.h"
#include "dialogs/transform/move_dialog.h"
#include "dialogs/trace/trace_dialog.h"
#include "dialogs/transform/rotate_dialog.h"
#include "dialogs/transform/scale_dialog.h"
#include "editing/selection/selection_set.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

class CQZ_DialogsFactory : public CQZ_WorkspaceDialogFactory {
public:
    std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG dialog, CQZ_MivoWorkspaceUI& workspace,
                                       PAGE_DATA* page) override {
        switch (dialog) {
        case WORKSPACE_DIALOG_MOVE: return std::make_unique<CQZ_MivoObjectMoveDialog>(&workspace);
        case WORKSPACE_DIALOG_ROTATE:
            return std::make_unique<CQZ_MivoObjectRotateDialog>(&workspace);
        case WORKSPACE_DIALOG_SCALE: return std::make_unique<CQZ_MivoObjectScaleDialog>(&workspace);
        case WORKSPACE_DIALOG_DUPLICATE:
            return std::make_unique<CQZ_MivoDuplicateDialog>(&workspace, page);
        case WORKSPACE_DIALOG_ROTATED_DUPLICATE:
            return std::make_unique<CQZ_MivoRotatedDuplicateDialog>(&workspace, page);
        case WORKSPACE_DIALOG_SEND_LAYER:
            return std::make_unique<CQZ_MivoSendLayerDialog>(&workspace);
        case WORKSPACE_DIALOG_PAGE: return std::make_unique<CQZ_MivoPageDialog>(&workspace, page);
        case WORKSPACE_DIALOG_GUIDELINES:
            return std::make_unique<CQZ_MivoGuidelinesDialog>(&workspace, page);
        case WORKSPACE_DIALOG_NEW_PROJECT:
            return std::make_unique<CQZ_MivoNewProjectDialog>(&workspace);
        case WORKSPACE_DIALOG_PROJECT_INFO:
            return std::make_unique<CQZ_MivoProjectInfoDialog>(&workspace,
                                                               workspace.GetCurrentDocument());
        case WORKSPACE_DIALOG_TRACE:
            return std::make_unique<CQZ_MivoAutotrace4Dialog>(&workspace, TraceSettingsRecords());
        case WORKSPACE_DIALOG_RHINESTONES:
            return std::make_unique<CQZ_MivoRhinestoneDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_PIERCE:
            return std::make_unique<CQZ_MivoPierceDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_KNOCKOUT:
            return std::make_unique<CQZ_MivoKnockoutDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_FONT_PREVIEW:
            return std::make_unique<CQZ_MivoFontPreviewDialog>(&workspace,
                                                               GetPageSelection(page));
        case WORKSPACE_DIALOG_FONT_SIZE: return std::make_unique<CQZ_MivoFontSizeDialog>(&workspace);
        case WORKSPACE_DIALOG_TABLET_SERVER:
            return std::make_unique<CQZ_MivoWifiManagerDialog>(&workspace);
        // Not built yet: their commands open nothing until they are.
        case WORKSPACE_DIALOG_SHADOW_LAYER:
        case WORKSPACE_DIALOG_LATTICE:
        case WORKSPACE_DIALOG_LINE_FILL:
        case WORKSPACE_DIALOG_OBJECT_ON_PATH:
        case WORKSPACE_DIALOG_TILING:
        case WORKSPACE_DIALOG_SYMMETRICAL_MIRROR:
        case WORKSPACE_DIALOG_PUZZLE_GENERATOR:
        case WORKSPACE_DIALOG_BARCODE:
        case WORKSPACE_DIALOG_QR_CODE:
        case WORKSPACE_DIALOG_LAYER_PROPERTIES: return nullptr;
        }
        return nullptr;
    }
    std::unique_ptr<CQZ_Dialog> CreateEffectDialog(std::int32_t kind,
                                                   CQZ_MivoWorkspaceUI& workspace,
                                                   SELECTION_SET* selection) override {
        return MakeEffectDialog(kind, workspace, selection);
    }
    std::unique_ptr<CQZ_Dialog> CreateImageEffectDialog(std::int32_t kind,
                                                        CQZ_MivoWorkspaceUI& workspace,
                                                        SELECTION_SET* selection) override {
        return MakeImageEffectDialog(kind, workspace, selection);
    }
    bool AskFontReplacement(CQZ_MivoWorkspaceUI& workspace, const CQZ_String& missing,
                            CQZ_String& replacement) override {
        CQZ_MivoFontMissingDialog dialog(&workspace, missing);
        if (dialog.DoModal(platform::MAKEINTRESOURCEW(res::IDD_FONT_MISSING), workspace.GetHwnd(),
                           kFontMissingDialogNumber, nullptr) != platform::IDOK)
            return false;
        replacement = dialog.replacementName;
        return true;
    }
};

}  // namespace

void InstallWorkspaceDialogs() {
    InstallWorkspaceDialogFactory(std::make_unique<CQZ_DialogsFactory>());
}
