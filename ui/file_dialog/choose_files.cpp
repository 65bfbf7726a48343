/*
 * Runs an open dialog without a result handler and copies the picked paths out of its result.
 */
#include "ui/file_dialog/choose_files.h"

#include "ui/file_dialog/file_dialog.h"

std::vector<CQZ_FilePath> ChooseFilesToOpen(std::unique_ptr<FILE_DIALOG_REQUEST> request,
                                            platform::HWND owner) {
    // Made with new because Release deletes the dialog, and its result too, hence the copies taken
    // before that call.
    auto* chooser = new CQZ_FileOpenDialog(FILE_DIALOG_OPEN);
    std::vector<CQZ_FilePath> chosen;
    if (chooser->Show(std::move(request), owner, nullptr) && chooser->result &&
        chooser->result->chosen) {
        chosen.push_back(chooser->result->path);
        for (const CQZ_FilePath& more : chooser->result->morePaths) chosen.push_back(more);
    }
    chooser->Release();
    return chosen;
}
