// The Effects menu's warp commands and the show table of their dialogs.
#include "editing/selection/selection_set.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/effect_dialogs.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Pairs an effect kind with the resource number of its dialog. Lookup goes by kind, so row order
// is free, but a second row for a kind would never be reached.
struct EFFECT_TEMPLATE {
    std::int32_t kind;
    std::uint32_t templateId;
};

// The dialogs not built yet keep their numbers here until their templates
// arrive with them.
const EFFECT_TEMPLATE kEffectTemplates[] = {
    {FX_DIALOG_3D_ROTATE, res::IDD_FX_3D_ROTATE},
    {FX_DIALOG_ARCH, res::IDD_FX_ARCH},
    {FX_DIALOG_BARREL_DISTORTION, res::IDD_FX_BARREL_DISTORTION},
    {FX_DIALOG_BRIDGE_WARP, res::IDD_FX_BRIDGE_WARP},
    {FX_DIALOG_BULGE, res::IDD_FX_BULGE},
    {FX_DIALOG_CAST_SHADOW, res::IDD_FX_CAST_SHADOW},
    {FX_DIALOG_DROP_SHADOW, res::IDD_FX_DROP_SHADOW},
    {FX_DIALOG_PERSPECTIVE, res::IDD_FX_PERSPECTIVE},
    {FX_DIALOG_RANDOM_EDGE, res::IDD_FX_RANDOM_EDGE},
    {FX_DIALOG_SPHERICAL_MAP, res::IDD_FX_SPHERICAL_MAP},
    {FX_DIALOG_TITLE_CRAWL, res::IDD_FX_TITLE_CRAWL},
    {FX_DIALOG_TUNA_CAN, res::IDD_FX_TUNA_CAN},
    {FX_DIALOG_WAVE, res::IDD_FX_WAVE},
    {FX_DIALOG_WRAPPER, res::IDD_FX_WRAPPER},
};

}  // namespace

// Searches the rows from the top and stops at the first match. FX_DIALOG_ARCH (2) gives
// res::IDD_FX_ARCH; 8, which no row holds, runs off the end and gives 0.
std::uint32_t EffectDialogTemplate(std::int32_t kind) {
    for (const EFFECT_TEMPLATE& row : kEffectTemplates)
        if (row.kind == kind) return row.templateId;
    // Zero is the "no template" answer that ShowEffectDialog tests, so no row may use 0 as a real
    // template number.
    return 0;
}

// Takes the dialog over by value, so it is destroyed when this function ends, whether it was shown
// or turned away by the early return. DoModal has returned by then.
void ShowEffectDialog(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind,
                      std::unique_ptr<CQZ_Dialog> dialog) {
    const std::uint32_t templateId = EffectDialogTemplate(kind);
    // FX_DIALOG_NEST has no row in the table, so a Nest dialog handed in here would be dropped
    // unshown; RunNest calls DoModal itself for that reason.
    if (dialog == nullptr || templateId == 0) return;
    dialog->DoModal(platform::MAKEINTRESOURCEW(templateId), workspace.GetHwnd(),
                    kEffectDialogLogNumber, nullptr);
}

// Shared body of the effect commands below, which differ only in the kind they pass. The kind is
// used twice: the factory picks the dialog by it and ShowEffectDialog picks the template.
void RunEffectCommand(CQZ_MivoWorkspaceUI& workspace, std::int32_t kind) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    // Both checks come before EndToolOperation, so a command that cannot run leaves a tool
    // operation in progress alone.
    if (page == nullptr || factory == nullptr) return;
    // The running tool operation is ended before the page's selection is fetched, so the dialog is
    // made for the state that operation leaves behind.
    workspace.EndToolOperation();
    ShowEffectDialog(workspace, kind,
                     factory->CreateEffectDialog(kind, workspace, GetPageSelection(page)));
}

void CQZ_MivoWorkspaceUI::EffectPerspective() { RunEffectCommand(*this, FX_DIALOG_PERSPECTIVE); }
void CQZ_MivoWorkspaceUI::EffectWave() { RunEffectCommand(*this, FX_DIALOG_WAVE); }
void CQZ_MivoWorkspaceUI::EffectSphericalMap() { RunEffectCommand(*this, FX_DIALOG_SPHERICAL_MAP); }
// The one command here whose name differs from its kind: it opens the FX_DIALOG_TUNA_CAN dialog.
void CQZ_MivoWorkspaceUI::EffectCanned() { RunEffectCommand(*this, FX_DIALOG_TUNA_CAN); }
void CQZ_MivoWorkspaceUI::EffectTitleCrawl() { RunEffectCommand(*this, FX_DIALOG_TITLE_CRAWL); }
void CQZ_MivoWorkspaceUI::EffectWrapper() { RunEffectCommand(*this, FX_DIALOG_WRAPPER); }
void CQZ_MivoWorkspaceUI::EffectRandomEdge() { RunEffectCommand(*this, FX_DIALOG_RANDOM_EDGE); }
void CQZ_MivoWorkspaceUI::Effect3DRotate() { RunEffectCommand(*this, FX_DIALOG_3D_ROTATE); }
void CQZ_MivoWorkspaceUI::EffectBulge() { RunEffectCommand(*this, FX_DIALOG_BULGE); }
void CQZ_MivoWorkspaceUI::EffectArch() { RunEffectCommand(*this, FX_DIALOG_ARCH); }
void CQZ_MivoWorkspaceUI::EffectBarrelDistortion() {
    RunEffectCommand(*this, FX_DIALOG_BARREL_DISTORTION);
}
void CQZ_MivoWorkspaceUI::EffectBridgeWarp() { RunEffectCommand(*this, FX_DIALOG_BRIDGE_WARP); }
void CQZ_MivoWorkspaceUI::EffectDropShadow() { RunEffectCommand(*this, FX_DIALOG_DROP_SHADOW); }
void CQZ_MivoWorkspaceUI::EffectCastShadow() { RunEffectCommand(*this, FX_DIALOG_CAST_SHADOW); }

// The command table's side: without a main window there is no page to bend.
void CQZ_MivoWorkspaceCommands::RunNest() {
    // The cast gives null when this object is not a CQZ_MivoWorkspaceUI. The page is then null
    // too, so the single page test below also guards every later use of workspace.
    auto* workspace = dynamic_cast<CQZ_MivoWorkspaceUI*>(this);
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (page == nullptr || factory == nullptr) return;
    workspace->EndToolOperation();
    // The factory is asked directly because Nest takes its template and log number from constants,
    // not from the kind table. The unique_ptr keeps the dialog alive through DoModal and deletes
    // it on return.
    std::unique_ptr<CQZ_Dialog> dialog =
        factory->CreateEffectDialog(FX_DIALOG_NEST, *workspace, GetPageSelection(page));
    // The factory may have no dialog for this kind; by now the tool operation has already been
    // ended.
    if (dialog == nullptr) return;
    dialog->DoModal(platform::MAKEINTRESOURCEW(kNestDialogTemplate), workspace->GetHwnd(),
                    kNestDialogLogNumber, nullptr);
}

// Effects > "3D Extrude": nothing without a current document and page.
void CQZ_MivoWorkspaceCommands::Run3DExtrude() {
    auto* workspace = dynamic_cast<CQZ_MivoWorkspaceUI*>(this);
    // Tested apart from the page, because this command also asks for a current document, which
    // RunNest does not.
    if (workspace == nullptr || workspace->GetCurrentDocument() == nullptr) return;
    PAGE_DATA* page = workspace->CurrentEditPage();
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (page == nullptr || factory == nullptr) return;
    workspace->EndToolOperation();
    // The factory gets 497 as the kind, the same number as the template. It lies outside the
    // FX_DIALOG_KIND values, so EffectDialogTemplate would answer 0 for it and ShowEffectDialog
    // could not show this dialog.
    std::unique_ptr<CQZ_Dialog> dialog =
        factory->CreateEffectDialog(kExtrudeDialogKind, *workspace, GetPageSelection(page));
    if (dialog == nullptr) return;
    dialog->DoModal(platform::MAKEINTRESOURCEW(kExtrudeDialogTemplate), workspace->GetHwnd(),
                    kExtrudeDialogLogNumber, nullptr);
}
// clang-format off
void CQZ_MivoWorkspaceCommands::EffectPerspective() {}
// On the command table's class the effect commands do nothing; the versions that open dialogs
// belong to CQZ_MivoWorkspaceUI.
void CQZ_MivoWorkspaceCommands::EffectWave() {}
void CQZ_MivoWorkspaceCommands::EffectSphericalMap() {}
void CQZ_MivoWorkspaceCommands::EffectCanned() {}
void CQZ_MivoWorkspaceCommands::EffectTitleCrawl() {}
void CQZ_MivoWorkspaceCommands::EffectWrapper() {}
void CQZ_MivoWorkspaceCommands::EffectRandomEdge() {}
void CQZ_MivoWorkspaceCommands::Effect3DRotate() {}
void CQZ_MivoWorkspaceCommands::EffectBulge() {}
void CQZ_MivoWorkspaceCommands::EffectArch() {}
void CQZ_MivoWorkspaceCommands::EffectBarrelDistortion() {}
void CQZ_MivoWorkspaceCommands::EffectBridgeWarp() {}
void CQZ_MivoWorkspaceCommands::EffectDropShadow() {}
void CQZ_MivoWorkspaceCommands::EffectCastShadow() {}
// clang-format on
