// The welcome page and the overlay under it.
#include "workspace/window/welcome_page.h"

#include "foundation/prefs/preferences.h"
#include "foundation/prefs/recent_projects.h"
#include "model/kinds/picture.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/about_splash.h"
#include "workspace/window/cloud_drive_services.h"
#include "workspace/window/recovered_docs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The cloud service's pending action that opens the remembered entry.
constexpr int kOpenRecentWhenConnected = 3;

}  // namespace

CQZ_MivoControlWelcomeRecentThumbs::CQZ_MivoControlWelcomeRecentThumbs(CQZ_MivoWelcomeUI* owner)
    : page(owner) {
    // The handler captures this, so the object must stay at its address for as long as the handler
    // can be called. The index is checked against the current files, and one outside the list does
    // nothing.
    onOpen = [this](int index) {
        if (index >= 0 && index < static_cast<int>(files.size()))
            OpenEntry(*files[static_cast<std::size_t>(index)]);
    };
}

// Takes one of three ways: a local entry goes straight to the page, a cloud entry is downloaded
// when its service can fetch now, and otherwise it is kept in waitingEntry while the service
// connects.
void CQZ_MivoControlWelcomeRecentThumbs::OpenEntry(const CQZ_FilePath& entry) {
    // One set drive pointer is enough to make the entry a cloud one.
    const bool onCloudDrive =
        entry.dropBox != nullptr || entry.googleDrive != nullptr || entry.skyDrive != nullptr;
    if (!onCloudDrive) {
        if (page != nullptr) page->OpenProject(entry, 0);
        return;
    }
    CQZ_CloudDriveServices* services = CloudDriveServices();
    CQZ_CloudDriveService* service = services != nullptr ? services->ServiceFor(entry) : nullptr;
    // With no services, or none for this entry's drive, the click ends here without a message.
    if (service == nullptr) return;
    HWND owner = page != nullptr ? page->GetHwnd() : nullptr;
    if (service->CanFetchNow()) {
        CQZ_MivoWelcomeUI* welcome = page;
        service->StartDownload(entry, owner, [welcome, owner](bool fetched,
                                                              const CQZ_FilePath& local) {
            if (!fetched) {
                ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONERROR,
                                                  nullptr, nullptr),
                                   res::IDS_ERROR, res::IDS_CLOUD_DOWNLOAD_FAILED);
                return;
            }
            // What gets opened is the local path handed over by the service, not the cloud entry
            // itself.
            if (welcome != nullptr) welcome->OpenProject(local, 0);
        });
        return;
    }
    // Opened once the service has connected.
    waitingEntry = std::make_unique<CQZ_FilePath>(entry);
    // The copied entry and the pending action are both in place before the connection starts, so
    // they are there however soon it completes. There is one slot only: a second cloud entry
    // chosen meanwhile replaces the first.
    service->SetPendingAction(kOpenRecentWhenConnected);
    service->StartConnect(owner);
}

// The preferences' list keeps the newest project last: the first cell shows
// it, the others go back from there. Projects whose files are gone leave
// the list.
void CQZ_MivoControlWelcomeRecentThumbs::Rebuild() {
    CQZ_RecentProjectList& recent = CQZ_Preferences::Global().recentProjects;
    // Missing files go first, because the loop below takes its start from the count that is left.
    recent.RemoveMissing();
    CQZ_FilePathList shown;
    // With three entries the cells get entries 2, 1 and 0. An empty list starts the loop at -1, so
    // SetFiles receives an empty list and no old cells are kept in it.
    for (int i = recent.Count() - 1; i >= 0; --i)
        shown.push_back(recent.entries[static_cast<std::size_t>(i)].get());
    SetFiles(shown);
}

// The thumbnails receive this while the page is still being built, since recentThumbs is declared
// ahead of workspace. Their constructor may therefore store the pointer but not use the page
// through it.
CQZ_MivoWelcomeUI::CQZ_MivoWelcomeUI(CQZ_MivoWorkspaceUI* owner)
    : recentThumbs(this), workspace(owner) {
    stateFlag = 1;
    FollowHover(recentThumbs);
}

// Attaching looks the controls up in the dialog's window, so the window must exist already;
// OnInitDialog is the place that calls this.
bool CQZ_MivoWelcomeUI::CreateControls() {
    recentThumbs.Attach(window, res::IDC_WELCOME_RECENT_THUMBS);
    picture.AttachToDlgItem(res::IDC_WELCOME_PICTURE, window, 0);
    infoText.AttachToDlgItem(res::IDC_WELCOME_INFO, window, 0);
    newProjectButton.AttachToDlgItem(res::IDC_WELCOME_NEW_PROJECT, window, 0);
    openProjectButton.AttachToDlgItem(res::IDC_WELCOME_OPEN_PROJECT, window, 0);
    recoveredButton.AttachToDlgItem(res::IDC_WELCOME_RECOVERED, window, 0);
    return true;
}

bool CQZ_MivoWelcomeUI::InitControls() {
    SetInfoText(u"");
    recentThumbs.Rebuild();
    recentThumbs.Present();
    // The result is dropped on purpose of the return value below: a picture that fails to load
    // does not fail the page.
    LoadPicture();
    return true;
}

bool CQZ_MivoWelcomeUI::OnInitDialog() {
    // The controls are attached before InitControls fills them.
    CreateControls();
    return InitControls();
}

bool CQZ_MivoWelcomeUI::LoadPicture() {
    CQZ_Image image;
    // Without the picture the page is shown anyway.
    if (!LoadProgramPicture(res::IDB_WELCOME_PICTURE, image)) return false;
    CQZ_Color white{};
    white.SetRgb(1, 1, 1);
    white.alpha = 1.0;
    picture.backgroundColor = white;
    return picture.SetImage(image, 0);
}

// Answers true for the page's own buttons even when there is no workspace to act on, and false for
// every other id.
bool CQZ_MivoWelcomeUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case res::IDC_WELCOME_NEW_PROJECT:
    case res::IDC_WELCOME_OPEN_PROJECT:
        // Exactly as the File menu's commands.
        if (workspace != nullptr && workspace->GetHwnd() != nullptr)
            SendMessageW(workspace->GetHwnd(), WM_COMMAND,
                         commandId == res::IDC_WELCOME_NEW_PROJECT ? res::ID_FILE_NEW_PROJECT
                                                                   : res::ID_FILE_OPEN_PROJECT,
                         0);
        return true;
    case res::IDC_WELCOME_RECOVERED: ShowRecoveredProjects(); return true;
    case res::IDC_WELCOME_CLEAR_RECENT:
        // The stored list is emptied first, as Rebuild reads the cells from it again; Present then
        // follows with the new cells.
        if (workspace != nullptr) workspace->ClearRecentProjects();
        recentThumbs.Rebuild();
        recentThumbs.Present();
        SetInfoText(u"");
        return true;
    default: return false;
    }
}

// The options argument is ignored and 0 is passed on. Without a workspace the answer is false.
bool CQZ_MivoWelcomeUI::OpenProject(const CQZ_FilePath& path, std::int32_t) {
    return workspace != nullptr && workspace->OpenProjectFile(path, 0);
}

void CQZ_MivoWelcomeUI::ShowRecoveredProjects() {
    if (workspace != nullptr) RunRecoveredProjectsDialog(workspace);
}

CQZ_MivoTransparentBgUI::CQZ_MivoTransparentBgUI(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {}

CQZ_MivoTransparentBgUI::~CQZ_MivoTransparentBgUI() {
    // The image's child window goes before the overlay's own, because destroying a parent window
    // destroys its children with it.
    image.DestroyWindow();
    if (window != nullptr) DestroyWindow(window);
}

bool CQZ_MivoTransparentBgUI::OnInitDialog() {
    image.AttachToDlgItem(res::IDC_WELCOME_BACKGROUND_IMAGE, window, 0);
    if (image.window != nullptr) {
        // The welcome page lies on the overlay beside the picture.
        SetWindowLongPtrW(image.window, GWL_STYLE,
                          GetWindowLongPtrW(image.window, GWL_STYLE) | WS_CLIPSIBLINGS);
        RECT client{};
        // A client rectangle starts at 0,0, so its right and bottom serve directly as the width
        // and height that make the image cover the overlay.
        GetClientRect(window, &client);
        MoveWindow(image.window, 0, 0, client.right, client.bottom, 1);
    }
    CQZ_Color black{};
    black.SetRgb(0, 0, 0);
    black.alpha = 1.0;
    image.backgroundColor = black;
    return true;
}

bool CQZ_MivoTransparentBgUI::OnSize(int width, int height) {
    // A size message can arrive before OnInitDialog has attached the image, hence the check.
    if (image.window != nullptr) {
        MoveWindow(image.window, 0, 0, width, height, 1);
        // The picture is fitted after the move, so that it is fitted to the new size.
        image.FitImage();
        InvalidateRect(image.window, nullptr, 0);
    }
    return false;
}
