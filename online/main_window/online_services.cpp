#include "online/main_window/online_services.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "library/index/library_db_list.h"
#include "online/account/online_protocol.h"
#include "online/main_window/sync_library_host.h"
#include "online/publish/publish_login_dialog.h"
#include "online/sync/missing_designs_dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kSignInLogNumber = 2174;

// The library's type bits in the order they are listed, with their index.
struct TYPE_INDEX {
    std::uint32_t flag;
    LIBRARY_DB_INDEX index;
};
constexpr TYPE_INDEX kTypeIndexes[] = {{0x10, LIBRARY_DB_DESIGNS},
                                       {0x01, LIBRARY_DB_DESIGNS},
                                       {0x02, LIBRARY_DB_FONTS},
                                       {0x04, LIBRARY_DB_PATTERNS},
                                       {0x08, LIBRARY_DB_PATTERNS}};
// The project rows' type bit.
constexpr std::uint32_t kProjectType = 0x20;

std::unique_ptr<CQZ_OnlineServices> MakeServices(CQZ_MivoWorkspaceUI& window) {
    return std::make_unique<CQZ_MivoOnlineServices>(window);
}

// Sign-ins carry passwords: only an https origin is taken.
void TakeOrigin(const char* variable, std::string& origin) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return;
    std::string text(value);
    while (!text.empty() && text.back() == '/') text.pop_back();
    if (text.rfind("https://", 0) == 0 && text.size() > 8) origin = text;
}

}  // namespace

CQZ_MivoOnlineServices::CQZ_MivoOnlineServices(CQZ_MivoWorkspaceUI& window) : mainWindow(window) {
    const std::string& host = OnlineServiceSettings().hostValue;
    for (int kind = 0; kind < 2; ++kind) {
        accounts[kind] = std::make_unique<CQZ_MivoOnlineAccount>(kind);
        accounts[kind]->RestoreSignIn(host);
        managers[kind] = std::make_unique<CQZ_MivoDownloadManager>(accounts[kind].get(), this);
    }
    windows[0] = std::make_unique<CQZ_MivoDownloadManagerDialog>(this, managers[0].get());
    windows[1] = std::make_unique<CQZ_MivoDownloadManagerDialog_Mivo>(this, managers[1].get());
    for (auto& downloadWindow : windows) downloadWindow->Create(window.window);
}

CQZ_MivoOnlineServices::~CQZ_MivoOnlineServices() {
    // No download may report to a window that is going.
    for (auto& manager : managers) {
        manager->Stop();
        manager->WaitUntilIdle();
    }
    for (auto& downloadWindow : windows) downloadWindow.reset();
    for (auto& manager : managers) manager.reset();
    for (auto& account : accounts) account.reset();
}

HWND CQZ_MivoOnlineServices::GetMainWindow() { return mainWindow.window; }

CQZ_MivoOnlineAccount* CQZ_MivoOnlineServices::GetAccount(int kind) {
    return kind == 0 || kind == 1 ? accounts[kind].get() : nullptr;
}

void CQZ_MivoOnlineServices::OnFileDownloaded(const CQZ_FilePath& file, std::uint32_t kind) {
    mainWindow.OnFileDownloaded(file, kind);
}

void CQZ_MivoOnlineServices::OnFileDownloaded(const CQZ_FilePath& file) {
    // On a download thread: the first window carries it to the main
    // window's thread.
    if (windows[0]) windows[0]->PostFileDownloaded(file, DOWNLOADED_DESIGN);
}

bool CQZ_MivoOnlineServices::ShowDownloadWindow(int which, std::uint32_t flags) {
    if (which != 0 && which != 1) return false;
    return windows[which]->ShowWindowWithFlags(flags);
}

bool CQZ_MivoOnlineServices::IsSignedIn() { return accounts[1]->GetSession().IsSignedIn(); }

std::u16string CQZ_MivoOnlineServices::SignedInUser() {
    return IsSignedIn() ? accounts[1]->GetSession().GetUserName() : std::u16string();
}

void CQZ_MivoOnlineServices::ShowSignIn(std::int32_t) {
    std::unique_ptr<CQZ_MivoPublishLoginDialog> signIn(CreateSignInWindow(accounts[1].get()));
    signIn->DoModal(MAKEINTRESOURCEW(res::IDD_SIGN_IN_ONLINE), mainWindow.window, kSignInLogNumber,
                    nullptr);
    if (mainWindow.window)
        SetWindowPos(mainWindow.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool CQZ_MivoOnlineServices::ListLibraryFiles(std::uint32_t typeFlags) {
    LIBRARY_DB_LIST* indexes = FindLibraryDbList();
    if (indexes == nullptr) return false;
    for (const TYPE_INDEX& type : kTypeIndexes) {
        if (!(typeFlags & type.flag)) continue;
        std::vector<std::int32_t> rows;
        if (!indexes->Index(type.index).ListIdsByType(rows, type.flag)) return false;
    }
    return true;
}

bool CQZ_MivoOnlineServices::ListProjectLibraryFiles() {
    LIBRARY_DB_LIST* indexes = FindLibraryDbList();
    std::vector<std::int32_t> rows;
    return indexes != nullptr &&
           indexes->Index(LIBRARY_DB_PROJECTS).ListIdsByType(rows, kProjectType);
}

bool CQZ_MivoOnlineServices::CollectLibraryFileIds(std::vector<std::int32_t>& ids,
                                                   std::uint32_t typeFlags) {
    ids.clear();
    LIBRARY_DB_LIST* indexes = FindLibraryDbList();
    return indexes != nullptr && indexes->ListIdsByType(ids, typeFlags);
}

bool CQZ_MivoOnlineServices::CollectProjectLibraryFileIds(std::vector<std::int32_t>& ids,
                                                          std::uint32_t typeFlags) {
    ids.clear();
    LIBRARY_DB_LIST* indexes = FindLibraryDbList();
    return indexes != nullptr &&
           indexes->Index(LIBRARY_DB_PROJECTS).ListIdsByType(ids, typeFlags);
}

bool CQZ_MivoOnlineServices::SyncPurchases(std::int32_t kinds) {
    auto dialog = std::make_unique<CQZ_MivoMissingDesignsDialogMivo>(&mainWindow, kinds);
    dialog->SetDownloadManager(std::make_unique<CQZ_MivoDownloadManager>(accounts[1].get(), nullptr));
    return mainWindow.RunMissingDesignsDialog(std::move(dialog));
}

bool CQZ_MivoOnlineServices::PurgeMissingFiles(std::uint32_t typeFlags) {
    LIBRARY_DB_LIST* indexes = FindLibraryDbList();
    if (indexes == nullptr) return false;
    const bool library = indexes->PurgeMissingFiles(typeFlags);
    const bool projects = !(typeFlags & kProjectType) ||
                          indexes->Index(LIBRARY_DB_PROJECTS).PurgeMissingFiles(kProjectType);
    return library && projects;
}

bool CQZ_MivoOnlineServices::RefreshOwnedDesigns(const std::vector<std::int32_t>&,
                                                 const std::vector<std::int32_t>&) {
    // The store account's session takes no owned-designs request: nothing is
    // sent and no handler waits on its events.
    return false;
}

bool CQZ_MivoOnlineServices::OpenOrderFile(const CQZ_FilePath& file) {
    if (file.IsEmpty() || !IsStoreOrderFile(file)) return false;
    // Exactly "mivoorder" is the store account's; the other the online
    // account's.
    const int which = file.GetExtension() == u"mivoorder" ? 0 : 1;
    windows[which]->ShowWindowWithFlags(2);
    return windows[which]->OpenOrderFile(file);
}

void InstallOnlineServices() {
    ONLINE_SERVICE_SETTINGS& settings = OnlineServiceSettings();
    TakeOrigin("ZV_ONLINE_ORIGIN_1", settings.origins[0]);
    TakeOrigin("ZV_ONLINE_ORIGIN_2", settings.origins[1]);
    if (const char* authorities = std::getenv("ZV_ONLINE_CA_FILE"); authorities && *authorities)
        settings.caFile = authorities;
    SetOnlineServicesFactory(&MakeServices);
    InstallSyncLibraryHost();
}
