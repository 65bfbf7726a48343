#pragma once
// "Download Manager": the queue of one account's download manager with each
// item's state and progress. The user stops, restarts, removes and clears
// downloads here, and store order files opened here are queued once the
// account is signed in (again in the background, or through the sign-in
// window when that fails).
//
// The manager and the sessions report on their worker threads; the window
// posts what they say to its own thread and acts there. It lives as long as
// the main window and is only shown and hidden.
// CQZ_MivoDownloadManagerDialog_Mivo is the same window for the second
// account.
#include <cstdint>
#include <memory>
#include <vector>

#include "appcontrols/downloads/download_list_view.h"
#include "foundation/files/file_path.h"
#include "online/account/online_error_handler.h"
#include "online/account/online_session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoDownloadManager;
class CQZ_MivoDownloadManagerItem;
class CQZ_MivoOnlineAccount;

// What the download window needs of the main window.
class CQZ_MivoDownloadWindowHost {
public:
    virtual ~CQZ_MivoDownloadWindowHost() = default;
    virtual platform::HWND GetMainWindow() = 0;
    // The online account of a kind (0 the store's, 1 the second).
    virtual CQZ_MivoOnlineAccount* GetAccount(int kind) = 0;
    // A finished project, pattern or font (DOWNLOADED_FILE_KIND).
    virtual void OnFileDownloaded(const CQZ_FilePath& file, std::uint32_t kind) = 0;
};

class CQZ_MivoDownloadManagerDialog : public CQZ_Dialog,
                                      public CQZ_MivoOnlineAccountErrorHandler,
                                      private CQZ_DownloadListOwner {
public:
    CQZ_MivoDownloadManagerDialog(CQZ_MivoDownloadWindowHost* host, CQZ_MivoDownloadManager* manager);
    ~CQZ_MivoDownloadManagerDialog() override;

    // Modeless over the owner, hidden until shown.
    bool Create(platform::HWND owner);
    // Remembers the flags, shows the window and brings it up: flag 2
    // refreshes every row first, flag 1 starts the queue when the manager is
    // enabled.
    bool ShowWindowWithFlags(std::uint32_t flags);

    virtual CQZ_MivoOnlineAccount* GetAccount();
    // The account an order file is for: exactly "mivoorder" the first,
    // any other extension the second.
    CQZ_MivoOnlineAccount* AccountOfOrder(const CQZ_FilePath& path);
    // Queues the order now when its account is signed in; otherwise signs in
    // again first (or asks for a sign-in) and keeps the file meanwhile.
    bool OpenOrderFile(const CQZ_FilePath& path);
    // Reads the order and queues its items here; an unreadable or refused
    // order shows "This order is for a different user.".
    bool LoadOrderFromFile(const CQZ_FilePath& path);
    void CloseWindow(platform::INT_PTR result);
    void ShowDownloadError(std::int32_t code);
    void UpdateRows(CQZ_MivoDownloadManagerItem* item);
    CQZ_MivoDownloadManager* GetManager() { return manager; }
    CQZ_MivoDownloadManagerItem* GetItem(int index);
    int GetItemCount();
    bool StartDownloads();
    void StopDownloads();
    void StartQueue();
    void ClearCompleted();
    void RemoveSelected();
    void RemoveAllItems();
    void ToggleDownloading();
    void OnSelectionChanged();
    // From any thread: the main window hears of the file on this window's
    // thread.
    void PostFileDownloaded(const CQZ_FilePath& file, std::uint32_t kind);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    platform::HWND GetOwnerWindow() override { return nullptr; }
    platform::HWND GetWindow() override { return window; }
    void OpenSignInWindow(int flag) override;

    CQZ_MivoControlDownloadManagerListView list;
    CQZ_ControlButton clearCompletedButton;
    CQZ_ControlButton removeButton;
    CQZ_ControlButton removeAllButton;
    CQZ_ControlButton toggleButton;
    CQZ_ControlCheckBox autoClearBox;
    CONTROL_LAYOUT layout;
    platform::RECT referenceClient{};
    std::unique_ptr<CQZ_FilePath> pendingOrder;
    std::uint32_t showFlags = 0;

protected:
    CQZ_MivoDownloadWindowHost* host;
    CQZ_MivoDownloadManager* manager;

private:
    class Row;
    // The list's view of the queue, rebuilt with every full refresh.
    std::size_t GetDownloadCount() override { return rows.size(); }
    CQZ_StoreDownload* GetDownload(std::size_t index) override;

    // On the manager's and the session's threads: posted to the window.
    static void ItemChangedHook(CQZ_MivoDownloadManagerItem* item, void* window);
    static void ItemDoneHook(CQZ_MivoDownloadManagerItem* item, void* window);
    void SignedInAgainEvent(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);

    // On the window's thread.
    void OnItemChanged(CQZ_MivoDownloadManagerItem* item);
    void OnSignedInAgain(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    void OnSignInWindowClosed(long result);
    void OnConfirmRemove(CQZ_MivoDownloadManagerItem* item, bool yes);
    void OnConfirmRemoveAll(bool yes);
    bool AskStopDownload();
    bool SignInAgainFor(CQZ_MivoOnlineAccount* account, const CQZ_FilePath* order);
    void SetToggleText(std::uint32_t stringId);
    CQZ_MivoDownloadManagerItem* SelectedItem();

    std::vector<std::unique_ptr<Row>> rows;
    // The session whose sign-in again this window waits for.
    CQZ_MivoOnlineAccountSession* waitingSession = nullptr;
};

class CQZ_MivoDownloadManagerDialog_Mivo : public CQZ_MivoDownloadManagerDialog {
public:
    using CQZ_MivoDownloadManagerDialog::CQZ_MivoDownloadManagerDialog;
    CQZ_MivoOnlineAccount* GetAccount() override;
};
