// The recovery of auto-saved documents at start-up: the snapshots of
// instances that ended without closing are offered; Yes turns each into a
// project file in the recovery folder, any other answer discards them.
#include "editing/autosave/auto_save.h"
#include "foundation/files/app_folders.h"
#include "foundation/text/log_file.h"
#include "platform/winsys/message_box.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/about_splash.h"
#include "workspace/window/recovered_docs.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The asset folders of ended instances, once their snapshots have been
// recovered or declined. A snapshot still waiting (one whose recovery
// failed, say) keeps them all for a later start: it names its pictures there.
void RemoveEndedInstanceAssets() {
    AUTO_SAVE record;
    CQZ_FilePathList left;
    const bool waiting = record.FindSnapshots(left);
    DeleteFilePathList(left);
    if (!waiting) GetAppFolders().RemoveStaleAssetFolders();
}

}  // namespace

bool CQZ_MivoWorkspaceUI::CheckRecovery() {
    recoveredCount = 0;
    AUTO_SAVE record;
    CQZ_FilePathList found;
    record.FindSnapshots(found);
    const bool some = !found.empty();
    if (CQZ_LogFile* log = ActiveInitLog()) log->Printf("Check Has Rec %d\n", some ? 1 : 0);
    if (some) {
        // The splash stays on top of the windows of the start-up: it would
        // cover the question and its buttons. Its steps are over by now.
        CloseSplashScreen();
        int answer = IDNO;
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, nullptr,
                                          &answer),
                           res::IDS_RECOVER_PROJECT_TITLE, res::IDS_RECOVER_PROJECT_PROMPT);
        OnRecoveryAnswer(answer, found);
    } else {
        endedInstanceAssetsDue = true;
    }
    DeleteFilePathList(found);
    return some;
}

void CQZ_MivoWorkspaceUI::RemoveEndedInstanceAssetsWhenDue() {
    if (!endedInstanceAssetsDue) return;
    endedInstanceAssetsDue = false;
    RemoveEndedInstanceAssets();
}

void CQZ_MivoWorkspaceUI::OnRecoveryAnswer(int answer, CQZ_FilePathList& found) {
    if (answer == IDYES) {
        AUTO_SAVE record;
        record.recoveryFolder = GetAppFolders().folders[APP_FOLDER_RECOVERY];
        std::int32_t recovered = 0;
        for (const CQZ_FilePath* index : found)
            if (index != nullptr && record.RecoverSnapshot(*index)) ++recovered;
        if (CQZ_LogFile* log = ActiveInitLog()) log->Printf("Build Rec\n");
        // Only what became a project file waits for the user.
        recoveredCount = recovered;
    } else {
        // Only the snapshot's own folders go; other documents' stay.
        for (const CQZ_FilePath* index : found)
            if (index != nullptr) AUTO_SAVE::DiscardSnapshot(*index);
    }
    DeleteFilePathList(found);
    RemoveEndedInstanceAssets();
    OnDocumentActivated(2);
}

void CQZ_MivoWorkspaceUI::ShowRecoveredProjects() { RunRecoveredProjectsDialog(this); }

void CQZ_MivoWorkspaceUI::OnRecoveryEnded(std::int32_t) {
    // Nothing follows the end of the dialog; the project opens by itself.
}
