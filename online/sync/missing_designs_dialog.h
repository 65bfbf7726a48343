#pragma once
// "Sync Library": signs the account in again, asks the service which of the
// account's files the library lacks, lists them checked and hands the
// checked ones to the main window's download manager and its window.
//
// Nothing here waits on the window thread for another thread: the sign-in
// again runs on a worker of its own that posts its end (OnSignInWorkDone),
// and the sync reply, which arrives on the HTTP client's worker, is posted
// too before the list is filled.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/account/online_error_handler.h"
#include "online/account/online_session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoOnlineAccount;
class CQZ_MivoDownloadManager;
class CQZ_MivoDownloadManagerItem;

// What the dialog needs of the main window: its accounts (0 the first, 1
// the second), the library indexes, its download managers and windows. The
// program installs one at start-up (SetSyncLibraryHost).
class CQZ_MivoSyncLibraryHost {
public:
    virtual ~CQZ_MivoSyncLibraryHost() = default;
    virtual CQZ_MivoOnlineAccount* GetAccount(CQZ_MivoWorkspaceUI* window, int kind) = 0;
    // Drops the index rows of vanished files of the kinds (SYNC_KIND_ bits).
    virtual void PurgeMissingFiles(CQZ_MivoWorkspaceUI* /*window*/, std::int32_t /*kinds*/) {}
    // The library ids of the kinds, sent with the sync request.
    virtual std::vector<std::uint32_t> CollectLibraryFileIds(CQZ_MivoWorkspaceUI* /*window*/,
                                                             std::int32_t /*kinds*/) {
        return {};
    }
    virtual CQZ_MivoDownloadManager* GetDownloadManager(CQZ_MivoWorkspaceUI* window, int kind) = 0;
    // Shows the download window of the account's kind (flags 3: refresh the
    // rows and start when the manager is enabled).
    virtual void ShowDownloadWindow(CQZ_MivoWorkspaceUI* window, int kind, std::uint32_t flags) = 0;
};
// Null removes it.
void SetSyncLibraryHost(CQZ_MivoSyncLibraryHost* host);
CQZ_MivoSyncLibraryHost* GetSyncLibraryHost();

// The "Kind" column's text of a file type.
std::u16string SyncItemKindText(const std::u16string& fileType);
// The "Size" column's text: "NA", "%.2f kb" below 1,024,000 bytes, else
// "%.2f MB" (in the C locale's form).
std::u16string SyncItemSizeText(std::int64_t bytes);

class CQZ_MivoMissingDesignsDialog : public CQZ_Dialog, public CQZ_MivoOnlineAccountErrorHandler {
public:
    // `kinds`: the SYNC_KIND_ bits of the library lists to compare.
    CQZ_MivoMissingDesignsDialog(CQZ_MivoWorkspaceUI* window, std::int32_t kinds);
    ~CQZ_MivoMissingDesignsDialog() override;

    // Modal from template 550 over `owner`: IDOK after Download, else IDCANCEL.
    platform::INT_PTR Show(platform::HWND owner);
    // Replaces the dialog's own manager (the sync fills it).
    void SetDownloadManager(std::unique_ptr<CQZ_MivoDownloadManager> manager);
    CQZ_MivoDownloadManager* GetDownloadManager() const { return manager.get(); }

    virtual CQZ_MivoOnlineAccount* GetAccount();
    virtual void CloseDialog(platform::INT_PTR result);
    virtual void OnSignedInAgain(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    virtual void OnSyncFinished(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    virtual void OnSignInWindowClosed(long result);
    virtual CQZ_MivoDownloadManagerItem* GetItem(int row);
    virtual void SignInAgainNow();
    virtual void OnSignInWorkDone();
    virtual void StartSync();
    virtual void FillList();
    virtual void ToggleAll();
    virtual void SignInWithProgress();
    virtual void RemoveUnchecked();

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    platform::HWND GetOwnerWindow() override { return nullptr; }
    platform::HWND GetWindow() override { return window; }
    void OpenSignInWindow(int flag) override;
    void RefreshWindow() override { FillList(); }

    CQZ_MivoWorkspaceUI* mainWindow;
    CQZ_MivoSyncLibraryHost* host;
    CQZ_ControlListView list;
    CQZ_ControlCheckBox checkAll;
    CQZ_ControlButton cancelButton;
    CQZ_ControlButton downloadButton;
    CQZ_ControlProgressBar progressBar;
    CQZ_ControlStaticText statusText;
    CONTROL_LAYOUT layout;
    platform::RECT layoutClient{};
    std::unique_ptr<CQZ_MivoDownloadManager> manager;
    std::int32_t signInResult = 0;
    std::int32_t kinds;
    // The item of each row, in row order.
    std::vector<CQZ_MivoDownloadManagerItem*> rowItems;

private:
    // On the HTTP worker: hands the sync reply to the window's thread.
    void OnSyncEvent(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    // On the sign-in worker: the sign-in again, then the posted end.
    void SignInWorker();
    void DetachFromSession();

    std::thread signInThread;
    // The account whose session events this dialog listens to (read in the
    // destructor, where GetAccount no longer answers for a subclass).
    CQZ_MivoOnlineAccount* listenedAccount = nullptr;
    // The account whose request runs, as this window's thread knows it (the
    // sign-in worker sets listenedAccount).
    CQZ_MivoOnlineAccount* requestAccount = nullptr;
};

// The same dialog for the second account.
class CQZ_MivoMissingDesignsDialogMivo : public CQZ_MivoMissingDesignsDialog {
public:
    using CQZ_MivoMissingDesignsDialog::CQZ_MivoMissingDesignsDialog;
    CQZ_MivoOnlineAccount* GetAccount() override;
};
