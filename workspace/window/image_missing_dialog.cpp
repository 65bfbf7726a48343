/*
 * Asks the user, one picture at a time, where the missing files of a project are now.
 * AskForMissingImages runs a fresh modal dialog for each map entry, and the dialog's Relocate
 * opens a file chooser on top of it. The picked path travels back in chosenPath, which the loop
 * reads once DoModal has answered IDOK. The reload waits until the loop has finished.
 */
#include "workspace/window/image_missing_dialog.h"

#include "platform/winsys/dialog.h"
#include "platform/winsys/file_chooser.h"
#include "resources/resource_ids.h"
#include "ui/file_dialog/file_dialog.h"

using namespace platform;

namespace {

// The picture types a project's image can take, then every file.
std::unique_ptr<FILE_DIALOG_REQUEST> PictureRequest() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_TITLE;
    request->filters.AddGroup(u"All Images", {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"});
    for (const char16_t* pattern : {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"})
        request->filters.AddPattern(pattern);
    request->filters.AddAllFiles();
    // A title that cannot be loaded becomes empty text, and the chooser still opens.
    if (!request->title.LoadResource(res::IDS_CHOOSE_IMAGE)) request->title.Assign(u"");
    return request;
}

// The open dialog with the request's title.
class CQZ_PictureChooser : public CQZ_FileOpenDialog {
public:
    CQZ_PictureChooser() : CQZ_FileOpenDialog(FILE_DIALOG_OPEN) {}
    void PrepareChooser(FILE_CHOOSER_REQUEST& chooser) override {
        if (request) chooser.title = request->title.view();
    }
};

}  // namespace

CQZ_MivoImageMissingDialog::CQZ_MivoImageMissingDialog(const CQZ_String& missing)
    : missingName(missing) {}

bool CQZ_MivoImageMissingDialog::OnInitDialog() {
    UpdateControls();
    return true;
}

void CQZ_MivoImageMissingDialog::UpdateControls() {
    SetDlgItemTextW(window, res::IDC_IMAGE_MISSING_NAME, missingName.c_str());
}

bool CQZ_MivoImageMissingDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_IMAGE_MISSING_RELOCATE: Relocate(); return true;
    default: return false;
    }
}

// Closing the window counts as a cancel, so AskForMissingImages leaves the entry as it was and
// goes on to the next.
bool CQZ_MivoImageMissingDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}

void CQZ_MivoImageMissingDialog::Relocate() {
    auto* chooser = new CQZ_PictureChooser;
    const bool chosen = chooser->Show(PictureRequest(), window, nullptr) && chooser->result &&
                        chooser->result->chosen;
    // The path is copied out before Release, because the result is reached through the chooser and
    // must not be used after it.
    if (chosen) chosenPath = chooser->result->path;
    chooser->Release();
    // Ends the dialog last, when chosenPath is already set for the caller to read.
    if (chosen) EndModal(IDOK);
}

int AskForMissingImages(HWND owner, MISSING_IMAGE_MAP& missing) {
    int relocated = 0;
    for (auto& [name, entry] : missing) {
        CQZ_MivoImageMissingDialog dialog{CQZ_String(name)};
        const INT_PTR answer = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMAGE_MISSING), owner,
                                              kImageMissingDialogNumber, nullptr);
        // The entry is changed only for OK together with a path; any other answer skips it and
        // does not count.
        if (answer != IDOK || dialog.chosenPath.IsEmpty()) continue;
        entry.locatedPath = dialog.chosenPath;
        ++relocated;
    }
    if (relocated > 0) ReloadMissingImages(missing);
    return relocated;
}
