#pragma once
// The download queue of one account: store orders fill it, and its items
// download one after the other, each with a session of its own on the HTTP
// client's worker threads, and are filed into the library's download folders
// by their file type.
//
// The item list is guarded by a lock of its own, so the window may add and
// remove items while a download runs; a removed item that is downloading is
// cancelled and freed when its transfer ends. The handlers run on the
// download threads: a window posts what they report to its own thread.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "online/account/online_session.h"
#include "online/download/download_item.h"

struct CQZ_XmlElement;
class CQZ_MivoOnlineAccount;
class CQZ_MivoOnlineAccountSessionDownload;

// What the main window hears of a filed download when no window set the
// item-done handler.
class CQZ_MivoDownloadTarget {
public:
    virtual ~CQZ_MivoDownloadTarget() = default;
    virtual void OnFileDownloaded(const CQZ_FilePath& file) = 0;
};

using DownloadItemHandler = void (*)(CQZ_MivoDownloadManagerItem* item, void* userData);

// Order files beyond this are refused unread.
constexpr std::uint64_t ORDER_FILE_LIMIT = 16u << 20;

class CQZ_MivoDownloadManager {
public:
    CQZ_MivoDownloadManager(CQZ_MivoOnlineAccount* account, CQZ_MivoDownloadTarget* mainWindow);
    // Stops, waits for a running download to end and frees every item.
    virtual ~CQZ_MivoDownloadManager();
    CQZ_MivoDownloadManager(const CQZ_MivoDownloadManager&) = delete;
    CQZ_MivoDownloadManager& operator=(const CQZ_MivoDownloadManager&) = delete;

    CQZ_MivoOnlineAccount* GetAccount() const { return account; }
    CQZ_MivoDownloadManagerItem* FindPending(std::uint32_t id);
    // Moves the other manager's items here, dropping those whose id is
    // pending here already.
    bool AdoptItems(CQZ_MivoDownloadManager& other);
    bool AddItem(CQZ_MivoDownloadManagerItem* item);
    CQZ_MivoDownloadManagerItem* GetItem(int index);
    int IndexOf(const CQZ_MivoDownloadManagerItem* item);
    bool RemoveItem(CQZ_MivoDownloadManagerItem* item);
    void RemoveAll();
    void RemoveFinished();
    void SetAllKept(bool kept);
    void RemoveNotKept();
    // A copy of the list as it stands.
    std::vector<CQZ_MivoDownloadManagerItem*> GetItems();
    bool HasItems();
    void NotifyItemChanged(CQZ_MivoDownloadManagerItem* item);
    void SetItemChangedHandler(DownloadItemHandler handler, void* userData);
    void SetItemDoneHandler(DownloadItemHandler handler, void* userData);

    bool Start();
    void Stop();
    bool IsEnabled();
    CQZ_MivoDownloadManagerItem* FindNext(CQZ_MivoDownloadManagerItem* after);
    bool StartDownload(CQZ_MivoDownloadManagerItem* item);
    // True while a download (or the filing after it) runs.
    bool IsBusy();
    // Waits until no download runs; not for the download threads.
    void WaitUntilIdle();

    bool LoadOrderFile(const CQZ_FilePath& path, bool deleteAfterReading);
    // "<length>;<enciphered payload>" (online_protocol.h); true when items
    // were read.
    bool LoadOrder(const char* text, std::size_t length);
    void AddItemsFromXml(const CQZ_XmlElement& element);

    virtual void OnSignedInForDownload(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    virtual void OnDownloadFinished(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    virtual void OnItemDone(CQZ_MivoDownloadManagerItem* item, bool continueQueue);

private:
    // Ends a download that cannot go on: the session is retired, the item
    // failed (or cancelled) and reported.
    void AbandonDownload(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request,
                         std::int32_t itemState);
    void ReclaimSessions();
    void FileItem(CQZ_MivoDownloadManagerItem* item);
    void CallHandler(bool done, CQZ_MivoDownloadManagerItem* item);
    // Takes the item out of the list; a downloading one is kept until its
    // transfer ends.
    void Discard(CQZ_MivoDownloadManagerItem* item);

    CQZ_MivoOnlineAccount* account;
    CQZ_MivoDownloadTarget* mainWindow;

    // Guards the stop request, the current download and item, the retired
    // sessions, the handlers and the count of finishing downloads.
    std::mutex lock;
    std::condition_variable idle;
    bool stopRequest = false;
    bool closing = false;
    int finishing = 0;
    CQZ_MivoOnlineAccountSessionDownload* current = nullptr;
    CQZ_MivoDownloadManagerItem* currentItem = nullptr;
    std::vector<std::unique_ptr<CQZ_MivoOnlineAccountSessionDownload>> sessions;
    DownloadItemHandler changedHandler = nullptr;
    void* changedUserData = nullptr;
    DownloadItemHandler doneHandler = nullptr;
    void* doneUserData = nullptr;

    std::recursive_mutex itemsLock;
    std::vector<std::unique_ptr<CQZ_MivoDownloadManagerItem>> items;
    std::vector<std::unique_ptr<CQZ_MivoDownloadManagerItem>> detached;
};
