// The factory of the main window's dialogs.
#include "dialogs/install/dialog_factory.h"

#include <memory>

#include "dialogs/duplicate/duplicate_dialog.h"
#include "dialogs/duplicate/rotated_duplicate_dialog.h"
#include "dialogs/effects/effect_dialog_factory.h"
#include "dialogs/effects/image_fx_dialog_factory.h"
#include "dialogs/effects/knockout_dialog.h"
#include "dialogs/effects/pierce_dialog.h"
#include "dialogs/effects/shadow_layer_dialog.h"
#include "dialogs/effects/symmetrical_mirror_dialog.h"
#include "dialogs/fill/lattice_dialog.h"
#include "dialogs/fill/line_fill_dialog.h"
#include "dialogs/fill/object_on_path_dialog.h"
#include "dialogs/fonts/font_missing_dialog.h"
#include "dialogs/fonts/font_preview_dialog.h"
#include "dialogs/fonts/font_size_dialog.h"
#include "dialogs/generators/barcode_dialog.h"
#include "dialogs/generators/puzzle_dialog.h"
#include "dialogs/generators/qr_code_dialog.h"
#include "dialogs/gradient/gradient_dialog.h"
#include "dialogs/layers/layer_properties_dialog.h"
#include "dialogs/layers/send_layer_dialog.h"
#include "dialogs/linestyle/line_style_dialog.h"
#include "dialogs/names/manage_workspaces_dialog.h"
#include "dialogs/names/workspace_name_dialogs.h"
#include "dialogs/network/tablet_server_dialog.h"
#include "dialogs/page/guidelines_dialog.h"
#include "dialogs/page/page_dialog.h"
#include "dialogs/preferences/options_dialog.h"
#include "dialogs/paths/path_detail_dialog.h"
#include "dialogs/paths/path_offset_dialog.h"
#include "dialogs/paths/simplify_dialog.h"
#include "dialogs/pens/pen_color_dialog.h"
#include "dialogs/project/new_project_dialog.h"
#include "dialogs/project/project_info_dialog.h"
#include "dialogs/rhinestone/rhinestone_dialog.h"
#include "dialogs/scancut/scan_cut_dialog.h"
#include "dialogs/text/text_justify_dialog.h"
#include "dialogs/tiling/tiling_dialog.h"
#include "dialogs/trace/trace_dialog.h"
#include "dialogs/transform/move_dialog.h"
#include "dialogs/transform/rotate_dialog.h"
#include "dialogs/transform/scale_dialog.h"
#include "dialogs/weeding/weed_dialog.h"
#include "model/object/object.h"
#include "cutter/tiling/tiling_data.h"
#include "editing/selection/selection_set.h"
#include "model/services/model_services.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The one place where the chooser is kept, shared by SetPatternFillChooser and ChoosePatternFill.
// Being a local static, it is built on the first call, so it can be set at any point of start-up
// without depending on the order in which globals are initialised. It starts out empty.
PATTERN_FILL_CHOOSER& PatternFillChooser() {
    static PATTERN_FILL_CHOOSER chooser;
    return chooser;
}

// The Weeding dialog's log number.
constexpr std::uint32_t kWeedingDialogNumber = 2913;

// Two kinds of method live here. The Create methods return a dialog that has not been run, owned
// by the caller, who shows it; null means there is no dialog to show. The others run their window
// before they return and hand back its outcome. The class has no fields: the only state kept
// between calls is the pattern fill chooser outside it.
class CQZ_DialogsFactory : public CQZ_WorkspaceDialogFactory {
public:
    std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG dialog, CQZ_MivoWorkspaceUI& workspace,
                                       PAGE_DATA* page) override {
        // There is no default label, so a compiler that checks enum switches can point out a new
        // WORKSPACE_DIALOG value that has no case yet. A value outside the enum falls through to
        // the null return at the end.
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
            // The document is the one current when the dialog is made, not when it is shown.
            return std::make_unique<CQZ_MivoProjectInfoDialog>(&workspace,
                                                               workspace.GetCurrentDocument());
        case WORKSPACE_DIALOG_TRACE:
            return std::make_unique<CQZ_MivoAutotrace4Dialog>(&workspace, TraceSettingsRecords());
        case WORKSPACE_DIALOG_RHINESTONES:
            // The selection pointer is passed on as it is, even if null, so this dialog's
            // constructor has to cope with a page without a selection. The same holds for the
            // other cases that pass GetPageSelection straight through.
            return std::make_unique<CQZ_MivoRhinestoneDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_PIERCE:
            return std::make_unique<CQZ_MivoPierceDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_KNOCKOUT:
            return std::make_unique<CQZ_MivoKnockoutDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_FONT_PREVIEW:
            return std::make_unique<CQZ_MivoFontPreviewDialog>(&workspace,
                                                               GetPageSelection(page));
        case WORKSPACE_DIALOG_FONT_SIZE: return std::make_unique<CQZ_MivoFontSizeDialog>(&workspace);
        case WORKSPACE_DIALOG_PUZZLE_GENERATOR:
            return std::make_unique<CQZ_MivoPuzzleGeneratorDialog>(&workspace);
        case WORKSPACE_DIALOG_BARCODE:
            return std::make_unique<CQZ_MivoBarCodeGeneratorDialog>(&workspace);
        case WORKSPACE_DIALOG_QR_CODE:
            return std::make_unique<CQZ_MivoQRCodeGeneratorDialog>(&workspace);
        case WORKSPACE_DIALOG_TABLET_SERVER:
            return std::make_unique<CQZ_MivoWifiManagerDialog>(&workspace);
        case WORKSPACE_DIALOG_LATTICE:
            return std::make_unique<CQZ_MivoLatticeDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_LINE_FILL:
            return std::make_unique<CQZ_MivoLineFillDialog>(&workspace, GetPageSelection(page));
        case WORKSPACE_DIALOG_OBJECT_ON_PATH:
            return std::make_unique<CQZ_MivoObjectOnPathDialog>(&workspace,
                                                                GetPageSelection(page));
        case WORKSPACE_DIALOG_SHADOW_LAYER:
            return std::make_unique<CQZ_MivoShadowLayerDialog>(&workspace, page);
        case WORKSPACE_DIALOG_PATH_DETAILS: {
            SELECTION_SET* selection = GetPageSelection(page);
            // This dialog takes the address of the selection's own object list, which cannot be
            // formed from a null selection, so no dialog is made. A selection that exists but is
            // empty still gets one.
            if (selection == nullptr) return nullptr;
            return std::make_unique<CQZ_MivoPathDetailDialog>(&selection->objects);
        }
        case WORKSPACE_DIALOG_SIMPLIFY: {
            SELECTION_SET* selection = GetPageSelection(page);
            // Guarded for the same reason as the path details: the object list is reached through
            // the selection pointer.
            if (selection == nullptr) return nullptr;
            return std::make_unique<CQZ_MivoSimplifyDialog>(&workspace, &selection->objects);
        }
        case WORKSPACE_DIALOG_SCAN_CUT:
            return std::make_unique<CQZ_MivoScanCutDialog>(&workspace, page);
        case WORKSPACE_DIALOG_PATH_OFFSET:
            return std::make_unique<CQZ_MivoPathOffsetDialog>(&workspace, page);
        case WORKSPACE_DIALOG_TEXT_JUSTIFICATION:
            return std::make_unique<CQZ_MivoTextJustificationDialog>(&workspace,
                                                                     GetPageSelection(page));
        case WORKSPACE_DIALOG_TILING:
            // Here the tiling data come from the page; RunTilingDialog below edits data that its
            // caller supplies.
            return std::make_unique<CQZ_MivoTilingDialog>(&workspace, GetPageTilingData(page));
        case WORKSPACE_DIALOG_SYMMETRICAL_MIRROR:
            return std::make_unique<CQZ_MivoSymmetricalMirrorDialog>(&workspace,
                                                                     GetPageSelection(page));
        case WORKSPACE_DIALOG_LAYER_PROPERTIES:
            // A null layer makes the dialog work on the current page's selection.
            // CreateLayerPropertiesDialog is the way to edit one given layer.
            return std::make_unique<CQZ_MivoLayerPropertiesDialog>(&workspace, nullptr);
        // Made by CreatePenColorDialog.
        case WORKSPACE_DIALOG_PEN_COLOR: return nullptr;
        }
        // Reached only by a value that matches none of the cases; callers see the same null as for
        // a dialog that cannot be made.
        return nullptr;
    }
    // The kind is interpreted by MakeEffectDialog; nothing is checked here, so its result, null
    // included, goes back to the caller unchanged.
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
    std::unique_ptr<CQZ_Dialog> CreateLayerPropertiesDialog(CQZ_MivoWorkspaceUI& workspace,
                                                            CQZ_MivoObject* layer) override {
        return std::make_unique<CQZ_MivoLayerPropertiesDialog>(&workspace, layer);
    }
    // True only if the user chose a font with OK. On any other end code replacement keeps the
    // value the caller gave it, so a caller may preset it.
    bool AskFontReplacement(CQZ_MivoWorkspaceUI& workspace, const CQZ_String& missing,
                            CQZ_String& replacement) override {
        CQZ_MivoFontMissingDialog dialog(&workspace, missing);
        if (dialog.DoModal(platform::MAKEINTRESOURCEW(res::IDD_FONT_MISSING), workspace.GetHwnd(),
                           kFontMissingDialogNumber, nullptr) != platform::IDOK)
            return false;
        // Copied out now because the dialog, and the name it holds, are gone once this method
        // returns.
        replacement = dialog.replacementName;
        return true;
    }
    // Returns the finished shape, owned by the caller, or null if the user did not press OK. The
    // shape is not added to any page here.
    std::unique_ptr<CQZ_MivoObject> RunWeedingDialog(CQZ_MivoWorkspaceUI& workspace,
                                                     SELECTION_SET* selection) override {
        // The condition avoids taking a member's address through a null selection; the dialog then
        // gets a null list.
        CQZ_MivoWeedDialog dialog(&workspace, selection != nullptr ? &selection->objects : nullptr);
        if (dialog.DoModal(platform::MAKEINTRESOURCEW(res::IDD_WEEDING), workspace.GetHwnd(),
                           kWeedingDialogNumber, nullptr) != platform::IDOK)
            return nullptr;
        // Built from the dialog after it has closed but while the object still exists, so the
        // shape must be asked for before this method returns.
        return dialog.MakeWeedShape();
    }
    // The end code is not looked at: true means that the window ran, even if the user cancelled.
    // The dialog gets the address of the caller's tiling data, not a copy made here.
    bool RunTilingDialog(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoTilingData& tiling) override {
        CQZ_MivoTilingDialog dialog(&workspace, &tiling);
        const WORKSPACE_DIALOG_SHOW* show = FindWorkspaceDialogShow(WORKSPACE_DIALOG_TILING);
        dialog.DoModal(platform::MAKEINTRESOURCEW(res::IDD_TILING), workspace.GetHwnd(),
                       show != nullptr ? show->logNumber : 0, nullptr);
        return true;
    }
    // The dialog gets the layout's address and is run later by the caller, so the layout has to
    // stay alive as long as the dialog does.
    std::unique_ptr<CQZ_Dialog> CreateSaveWorkspaceDialog(CQZ_MivoWorkspaceUI& /*workspace*/,
                                                          WORKSPACE_LAYOUT& layout) override {
        return std::make_unique<CQZ_MivoSaveWorkspaceDialog>(&layout);
    }
    std::unique_ptr<CQZ_Dialog> CreatePenColorDialog(
        CQZ_MivoWorkspaceUI& workspace, CQZ_MivoControlStrokeButton4* strokeButton) override {
        CQZ_PenLibrary* library = ModelServices().defaultPenLibrary;
        // Without a default pen library there are no pens to choose from, so the caller gets null
        // and must not try to show it.
        if (library == nullptr) return nullptr;
        // Stays null if the current edit page has no selection, and the dialog then opens with no
        // common pen. The page is taken from the workspace, as this method has no page argument.
        CQZ_PenRecord* common = nullptr;
        if (SELECTION_SET* selection = GetPageSelection(workspace.CurrentEditPage()))
            selection->GetCommonPen(common);
        return std::make_unique<CQZ_MivoPenColorDialog>(library, common, &workspace, strokeButton);
    }
    bool EditGradient(CQZ_MivoWorkspaceUI& workspace,
                      CQZ_MivoControlFillButton4* fillButton) override {
        RunGradientDialog(workspace, fillButton);
        // Says only that the gradient window is provided here, not that the user changed anything.
        return true;
    }
    bool ChoosePatternFill(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoControlFillButton4* fillButton,
                           std::unique_ptr<CQZ_UndoAction_Mivo>& pendingAction) override {
        // Calling an empty std::function throws std::bad_function_call, so it is tested first.
        // With no chooser installed the answer is false and pendingAction is left as it was.
        return PatternFillChooser() ? PatternFillChooser()(workspace, fillButton, pendingAction)
                                    : false;
    }
    // The style is a reference to the caller's pointer. OK replaces that pointer with the dialog's
    // edited pattern; any other end code returns false and leaves it pointing where it did.
    bool EditLineStyle(CQZ_MivoWorkspaceUI& workspace, DASH_PATTERN*& style) override {
        CQZ_MivoEditLineStyleDialog dialog(&workspace, style);
        if (dialog.DoModal(platform::MAKEINTRESOURCEW(res::IDD_LINE_STYLE), workspace.GetHwnd(),
                           kLineStyleDialogNumber, nullptr) != platform::IDOK)
            return false;
        style = dialog.edited;
        return true;
    }
    // The preferences record is passed by address to a dialog that outlives this call, so it must
    // not be a temporary of the caller.
    std::unique_ptr<CQZ_Dialog> CreatePreferencesDialog(CQZ_MivoWorkspaceUI& workspace,
                                                        CQZ_Preferences& record, int firstPage,
                                                        std::int32_t documentUnit) override {
        return std::make_unique<CQZ_MivoOptionsDialog>(&workspace, &record, firstPage,
                                                       documentUnit);
    }
    std::unique_ptr<CQZ_Dialog> CreateManageWorkspacesDialog(
        CQZ_MivoWorkspaceUI& workspace) override {
        return std::make_unique<CQZ_MivoManageWorkspaceDialog>(&workspace);
    }
};

}  // namespace

// Replaces any earlier chooser. It can be called before or after InstallWorkspaceDialogs, since
// the chooser is kept outside the factory and looked up at each use.
void SetPatternFillChooser(PATTERN_FILL_CHOOSER chooser) {
    PatternFillChooser() = std::move(chooser);
}

// Hands ownership of the factory to the main window's side; until this has run, none of the
// dialogs above can be reached through it.
void InstallWorkspaceDialogs() {
    InstallWorkspaceDialogFactory(std::make_unique<CQZ_DialogsFactory>());
}
