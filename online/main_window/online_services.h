#pragma once
// The main window's online side: the store account (kind 0) and the online
// account (kind 1) with their remembered sign-ins, a download manager and a
// download window for each, the sign-in window and store order files. The
// program installs it at start-up; the main window makes it when it
// initialises and drops it at its end.
#include <cstdint>
#include <memory>
#include <vector>

#include "online/account/online_account.h"
#include "online/download/download_manager.h"
#include "online/download_window/download_manager_dialog.h"
#include "workspace/window/later_subsystems.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoOnlineServices : public CQZ_OnlineServices,
                               public CQZ_MivoDownloadWindowHost,
                               public CQZ_MivoDownloadTarget {
public:
    explicit CQZ_MivoOnlineServices(CQZ_MivoWorkspaceUI& window);
    ~CQZ_MivoOnlineServices() override;

    bool ShowDownloadWindow(int which, std::uint32_t flags) override;
    void ShowSignIn(std::int32_t flag) override;
    bool IsSignedIn() override;
    std::u16string SignedInUser() override;
    bool ListLibraryFiles(std::uint32_t typeFlags) override;
    bool ListProjectLibraryFiles() override;
    bool CollectLibraryFileIds(std::vector<std::int32_t>& ids, std::uint32_t typeFlags) override;
    bool CollectProjectLibraryFileIds(std::vector<std::int32_t>& ids,
                                      std::uint32_t typeFlags) override;
    bool RefreshOwnedDesigns(const std::vector<std::int32_t>& fileIds,
                             const std::vector<std::int32_t>& projectIds) override;
    bool OpenOrderFile(const CQZ_FilePath& file) override;
    bool SyncPurchases(std::int32_t kinds) override;
    // The index rows whose files are gone, of the library's type bits (the
    // projects' bit 0x20 purges the projects index); false at a failure.
    bool PurgeMissingFiles(std::uint32_t typeFlags);

    platform::HWND GetMainWindow() override;
    CQZ_MivoOnlineAccount* GetAccount(int kind) override;
    // Both the windows' reports and the manager's (a design no window took)
    // reach the main window here, on its thread.
    void OnFileDownloaded(const CQZ_FilePath& file, std::uint32_t kind) override;
    void OnFileDownloaded(const CQZ_FilePath& file) override;

    CQZ_MivoDownloadManagerDialog* GetDownloadWindow(int which) { return windows[which].get(); }
    CQZ_MivoDownloadManager* GetDownloadManager(int which) { return managers[which].get(); }

private:
    CQZ_MivoWorkspaceUI& mainWindow;
    // onlineAccountStore (kind 0) and onlineAccount (kind 1).
    std::unique_ptr<CQZ_MivoOnlineAccount> accounts[2];
    std::unique_ptr<CQZ_MivoDownloadManager> managers[2];
    std::unique_ptr<CQZ_MivoDownloadManagerDialog> windows[2];
};

// Reads the service settings the environment gives (ZV_ONLINE_ORIGIN_1,
// ZV_ONLINE_ORIGIN_2: https origins; ZV_ONLINE_CA_FILE) and installs the
// factory of the main window's online side.
void InstallOnlineServices();
