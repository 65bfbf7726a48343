/*
 * Runs an import on a dialog's worker thread and takes charge of the group it yields. The group
 * passed in is either handed to the workspace or deleted, so a caller must not use its pointer
 * after a failure.
 */
#include "dialogs/importexport/import_worker.h"

#include <memory>

#include "model/object/object.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/progress/progress_hud.h"
#include "workspace/window/workspace_ui.h"

void StartImportWorker(CQZ_Dialog& dialog, CQZ_DialogWorkerThreadParams& params) {
    // The dialog keeps one set of params and runs it again when OK is pressed after a failed
    // placement, so each run begins with a reset.
    params.Reset();
    params.dialog = &dialog;
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->ownerWindow = dialog.GetHwnd();
    settings->callingWindow = dialog.GetHwnd();
    params.hud = new CQZ_ProgressHUD(std::move(settings));
    dialog.RunWorkerThread(&params);
}

bool PlaceImportedGroup(CQZ_Dialog& dialog, CQZ_MivoWorkspaceUI* workspace,
                        CQZ_MivoObject* group) {
    // A file that gives an empty group has nothing to put on the page.
    if (group != nullptr && group->HasChildObjects() && group->children.empty()) {
        delete group;
        group = nullptr;
    }
    if (group != nullptr) {
        if (workspace != nullptr &&
            workspace->AddObjectToPage(group, kImportedGroupPlacement, 0.0, 0.0))
            return true;
        delete group;
    }
    ShowErrorBoxById(dialog.GetHwnd(), res::IDS_ERROR, res::IDS_IMAGE_LOAD_FAILED);
    return false;
}
