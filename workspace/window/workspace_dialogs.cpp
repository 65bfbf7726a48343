// The show table of the main window's dialogs and the installed factory.
#include "workspace/window/workspace_dialogs.h"

#include <utility>

#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Later dialogs add their rows here.
const WORKSPACE_DIALOG_SHOW kWorkspaceDialogShows[] = {
    {WORKSPACE_DIALOG_MOVE, res::IDD_OBJECT_MOVE, 2117, true},
    {WORKSPACE_DIALOG_SCALE, res::IDD_OBJECT_SCALE, 2119, true},
    {WORKSPACE_DIALOG_ROTATE, res::IDD_OBJECT_ROTATE, 2118, true},
    {WORKSPACE_DIALOG_DUPLICATE, res::IDD_DUPLICATE, 2130, true},
    {WORKSPACE_DIALOG_ROTATED_DUPLICATE, res::IDD_ROTATED_DUPLICATE, 2962, true},
    {WORKSPACE_DIALOG_SEND_LAYER, res::IDD_SEND_LAYER, 2114, true},
    {WORKSPACE_DIALOG_PAGE, res::IDD_PAGE_PROPERTIES, 2106, true},
    {WORKSPACE_DIALOG_GUIDELINES, res::IDD_GUIDELINES, 2232, true},
    {WORKSPACE_DIALOG_NEW_PROJECT, res::IDD_NEW_PROJECT, 2234, true},
    {WORKSPACE_DIALOG_PROJECT_INFO, res::IDD_PROJECT_INFO, 2200, true},
    {WORKSPACE_DIALOG_TRACE, res::IDD_TRACE_IMAGE, 748, true},
    // Numbers alone for the dialogs whose templates come with them.
    {WORKSPACE_DIALOG_SHADOW_LAYER, 818, 2154, true},
    {WORKSPACE_DIALOG_LATTICE, 392, 2139, true},
    {WORKSPACE_DIALOG_RHINESTONES, 388, 2137, true},
    {WORKSPACE_DIALOG_LINE_FILL, 862, 2992, true},
    {WORKSPACE_DIALOG_PIERCE, 863, 2993, true},
    {WORKSPACE_DIALOG_OBJECT_ON_PATH, 868, 2997, true},
    {WORKSPACE_DIALOG_KNOCKOUT, 867, 2996, true},
    {WORKSPACE_DIALOG_TILING, 648, 2960, true},
    {WORKSPACE_DIALOG_FONT_PREVIEW, res::IDD_FONT_PREVIEW, 2995, true},
    // Symmetrical Mirror shares its log number with Nest.
    {WORKSPACE_DIALOG_SYMMETRICAL_MIRROR, 944, 2230, true},
    {WORKSPACE_DIALOG_PUZZLE_GENERATOR, 812, 2983, true},
    {WORKSPACE_DIALOG_BARCODE, 987, 2243, true},
    {WORKSPACE_DIALOG_QR_CODE, 945, 2231, true},
    {WORKSPACE_DIALOG_LAYER_PROPERTIES, 298, 2110, true},
    {WORKSPACE_DIALOG_FONT_SIZE, res::IDD_FONT_SIZE, 2122, true},
    {WORKSPACE_DIALOG_PATH_DETAILS, 557, 2935, true},
    {WORKSPACE_DIALOG_SIMPLIFY, 375, 2131, true},
    {WORKSPACE_DIALOG_PATH_OFFSET, 870, 2999, true},
    {WORKSPACE_DIALOG_TABLET_SERVER, res::IDD_TABLET_SERVER, 2955, true},
    {WORKSPACE_DIALOG_SCAN_CUT, res::IDD_SCAN_CUT, 2998, true},
    {WORKSPACE_DIALOG_PEN_COLOR, res::IDD_PEN_COLOR, 2159, true},
    {WORKSPACE_DIALOG_TEXT_JUSTIFICATION, res::IDD_TEXT_JUSTIFICATION, 2221, true},
};

// The holder is a function-local static, so it is built on the first call; code that installs a
// factory while other files' globals are still being constructed finds it ready. It holds null
// until something is installed.
std::unique_ptr<CQZ_WorkspaceDialogFactory>& InstalledWorkspaceDialogFactory() {
    static std::unique_ptr<CQZ_WorkspaceDialogFactory> factory;
    return factory;
}

}  // namespace

// Scans the table from the top and returns the first match, so a second row for the same dialog
// would never be reached. WORKSPACE_DIALOG_SCALE, for example, passes the MOVE row and stops at
// the second, with log number 2119. The pointer leads into the constant table: callers don't free
// it, and null means the dialog has no row.
const WORKSPACE_DIALOG_SHOW* FindWorkspaceDialogShow(WORKSPACE_DIALOG dialog) {
    for (const WORKSPACE_DIALOG_SHOW& show : kWorkspaceDialogShows)
        if (show.dialog == dialog) return &show;
    return nullptr;
}

// Takes ownership and destroys the factory installed before, so a pointer fetched earlier from
// WorkspaceDialogFactory dangles after this call. Passing null uninstalls.
void InstallWorkspaceDialogFactory(std::unique_ptr<CQZ_WorkspaceDialogFactory> factory) {
    InstalledWorkspaceDialogFactory() = std::move(factory);
}

// The pointer is borrowed: the holder keeps ownership.
CQZ_WorkspaceDialogFactory* WorkspaceDialogFactory() {
    return InstalledWorkspaceDialogFactory().get();
}

std::unique_ptr<CQZ_Dialog> CreateWorkspaceDialog(WORKSPACE_DIALOG dialog,
                                                  CQZ_MivoWorkspaceUI& workspace, PAGE_DATA* page) {
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    // With no factory the result is null, which ShowWorkspaceDialog accepts, so the two calls can
    // be chained without a check between them.
    return factory != nullptr ? factory->Create(dialog, workspace, page) : nullptr;
}

// Owns the dialog object for the length of the call: it is destroyed once DoModal has returned, so
// results must be taken from elsewhere than a kept pointer to it.
void ShowWorkspaceDialog(CQZ_MivoWorkspaceUI& workspace, WORKSPACE_DIALOG dialog,
                         std::unique_ptr<CQZ_Dialog> object) {
    const WORKSPACE_DIALOG_SHOW* show = FindWorkspaceDialogShow(dialog);
    // A dialog without a table row is dropped here unshown, even when its object was created; a
    // new dialog needs both a row and a factory that makes it.
    if (object == nullptr || show == nullptr) return;
    // The row supplies the template, owner and log number: MOVE runs with IDD_OBJECT_MOVE, the
    // main window's handle and 2117. A row with false in its last column would run without an
    // owner window.
    object->DoModal(platform::MAKEINTRESOURCEW(show->templateId),
                    show->ownedByMainWindow ? workspace.GetHwnd() : nullptr, show->logNumber,
                    nullptr);
}
