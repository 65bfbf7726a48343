// The recovered projects dialog.
#include "workspace/window/recovered_docs.h"

#include <algorithm>

#include "foundation/files/app_folders.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/message_box.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/startup/startup_callbacks.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// The owner is still under construction when it passes itself here, so the pointer is only stored;
// it is used when a cell is clicked.
CQZ_MivoControlRecoveredDocsThumbs::CQZ_MivoControlRecoveredDocsThumbs(
    CQZ_MivoRecoveredDocsUI* owner)
    : dialog(owner) {
    // A double click opens the project as Enter does.
    onOpen = [this](int index) {
        selected = index;
        if (dialog != nullptr) dialog->OpenSelected();
    };
}

namespace {

// Shared by HasRecoveredProjects and FindRecoveredFiles, so the check made before the dialog opens
// and the list it shows follow the same rule.
bool IsRecoveredProject(const CQZ_FilePath& entry) {
    return !entry.IsFolder() && !entry.IsShortcut() && IsProjectExtension(entry.GetExtension());
}

}  // namespace

bool HasRecoveredProjects(const CQZ_FilePath& folder) {
    CQZ_FilePathList entries;
    // An empty folder path lists nothing, and the answer is then false.
    if (!folder.IsEmpty()) folder.ListFolder(entries);
    bool any = false;
    for (const CQZ_FilePath* entry : entries) any = any || IsRecoveredProject(*entry);
    DeleteFilePathList(entries);
    return any;
}

void CQZ_MivoControlRecoveredDocsThumbs::FindRecoveredFiles(const CQZ_FilePath& folder) {
    ClearFiles();
    CQZ_FilePathList entries;
    if (!folder.IsEmpty()) folder.ListFolder(entries);
    for (CQZ_FilePath* entry : entries) {
        // The strip keeps its own copy, because the listed entries are all deleted after the loop.
        if (IsRecoveredProject(*entry)) files.push_back(new CQZ_FilePath(*entry));
    }
    DeleteFilePathList(entries);
    // Sorting has to come before LoadPreviews: previews are matched to files by index, and sorting
    // later would put pictures on the wrong cells.
    std::sort(files.begin(), files.end(), [](const CQZ_FilePath* a, const CQZ_FilePath* b) {
        return a->GetPath() < b->GetPath();
    });
    LoadPreviews();
}

// Attach calls this from CreateControls, so the files are already listed when InitControls
// measures the content.
void CQZ_MivoControlRecoveredDocsThumbs::OnAttached() {
    FindRecoveredFiles(GetAppFolders().folders[APP_FOLDER_RECOVERY]);
}

CQZ_MivoRecoveredDocsUI::CQZ_MivoRecoveredDocsUI(CQZ_MivoWorkspaceUI* owner)
    : thumbs(this), workspace(owner) {
    stateFlag = 1;
    FollowHover(thumbs);
}

CQZ_MivoRecoveredDocsUI::~CQZ_MivoRecoveredDocsUI() {
    DestroyControlLayout(layout);
}

bool CQZ_MivoRecoveredDocsUI::CreateControls() {
    scrollBar.AttachToDlgItem(res::IDC_RECOVERED_SCROLL, window, 0);
    thumbs.Attach(window, res::IDC_RECOVERED_THUMBS);
    infoText.AttachToDlgItem(res::IDC_RECOVERED_INFO, window, 0);
    removeAllButton.AttachToDlgItem(res::IDC_RECOVERED_REMOVE_ALL, window, 0);
    return true;
}

bool CQZ_MivoRecoveredDocsUI::InitControls() {
    SetInfoText(u"");
    RECT view{};
    // The rectangle stays zero when the strip has no window. The bar's maximum is the part of the
    // content height that exceeds the view, or 0 when everything fits.
    if (thumbs.window != nullptr) GetClientRect(thumbs.window, &view);
    if (scrollBar.window != nullptr)
        scrollBar.SetMaximum(std::max(0, thumbs.ContentHeight() - static_cast<int>(view.bottom)));
    thumbs.Present();
    return true;
}

bool CQZ_MivoRecoveredDocsUI::OnInitDialog() {
    CreateControls();
    InitControls();
    // The size at the start is the base from which OnSize measures growth.
    GetClientRect(window, &initialClient);
    if (thumbs.window != nullptr)
        CreateControlPlaceholder(layout, thumbs.window, false, true, true);
    AddControlLayoutEntry(layout, &removeAllButton, false, true, false, false);
    AddControlLayoutEntry(layout, &scrollBar, true, false, false, true);
    return true;
}

bool CQZ_MivoRecoveredDocsUI::OnSize(int width, int height) {
    // A zero width means OnInitDialog has not recorded the starting size yet, so size messages
    // sent during creation are ignored.
    if (window == nullptr || initialClient.right == 0) return false;
    // The layout receives the growth over the starting size, never a negative one: from 600 x 400
    // to 700 x 380 it gets 100 and 0.
    ApplyControlLayout(layout, std::max(0, width - static_cast<int>(initialClient.right)),
                       std::max(0, height - static_cast<int>(initialClient.bottom)));
    thumbs.Present();
    return false;
}

bool CQZ_MivoRecoveredDocsUI::OnVScroll(WPARAM wParam, HWND control) {
    if (scrollBar.window == nullptr || control != scrollBar.window) return false;
    scrollBar.HandleScroll(LOWORD(wParam), control);
    // The position is read back from the bar after it has handled the event, so the cells follow
    // what the bar shows.
    thumbs.ScrollTo(0, scrollBar.GetPosition());
    return true;
}

bool CQZ_MivoRecoveredDocsUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK: OpenSelected(); return true;
    case IDCANCEL:
        EndModal(IDCANCEL);
        // A cancelled dialog reports 2 here. After a choice, RunRecoveredProjectsDialog reports 1
        // instead, once the dialog is gone.
        if (workspace != nullptr) workspace->OnRecoveryEnded(2);
        return true;
    case res::IDC_RECOVERED_REMOVE_ALL: RemoveAll(); return true;
    default: return false;
    }
}

void CQZ_MivoRecoveredDocsUI::OpenSelected() {
    const int index = thumbs.selected;
    // With no cell clicked the index is -1, so Enter does nothing and the dialog stays open.
    if (index < 0 || index >= static_cast<int>(thumbs.files.size()) ||
        thumbs.files[static_cast<std::size_t>(index)] == nullptr)
        return;
    chosenFile = *thumbs.files[static_cast<std::size_t>(index)];
    EndModal(IDOK);
}

void CQZ_MivoRecoveredDocsUI::RemoveAll() {
    for (const CQZ_FilePath* file : thumbs.files) {
        if (file == nullptr) continue;
        if (file->IsFolder()) {
            file->RemoveFolder();
        } else {
            file->DeleteFile();
        }
    }
    // Comes after the loop, which still needs the path objects that this call deletes.
    thumbs.ClearFiles();
    thumbs.ScrollTo(0, 0);
    // chosenFile is left empty here, so RunRecoveredProjectsDialog opens nothing afterwards.
    EndModal(IDCANCEL);
    if (workspace != nullptr) workspace->OnRecoveryEnded(2);
}

void RunRecoveredProjectsDialog(CQZ_MivoWorkspaceUI* workspace) {
    const HWND owner = workspace != nullptr ? workspace->GetHwnd() : nullptr;
    // "Has recovered the following projects" over an empty list would say
    // what is not so.
    if (!HasRecoveredProjects(GetAppFolders().folders[APP_FOLDER_RECOVERY])) {
        ShowMessageText(InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONINFORMATION, nullptr,
                                       nullptr),
                        u"Recovered Projects", u"There are no recovered projects to open.");
        return;
    }
    auto dialog = std::make_unique<CQZ_MivoRecoveredDocsUI>(workspace);
    dialog->DoModal(MAKEINTRESOURCEW(res::IDD_RECOVERED_PROJECTS),
                    owner, 2237, nullptr);
    // The path is copied because the dialog that holds it is destroyed next. An empty path, not
    // the result of DoModal, is what marks a dialog ended without a choice.
    const CQZ_FilePath chosen = dialog->chosenFile;
    dialog.reset();
    if (workspace == nullptr || chosen.IsEmpty()) return;
    // Once the dialog has closed; opened as a recovered copy (no path of its
    // own, marked changed).
    workspace->OnRecoveryEnded(1);
    workspace->OpenProjectFile(chosen, OPEN_TEMPORARY_COPY);
}
