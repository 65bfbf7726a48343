/*
 * Works through a queue of store files one at a time: an order fills the list, a fresh session
 * signs in again and downloads an item, and the finished file is checked, moved to the folder of
 * its type and reported before the next one starts. The list is guarded by itemsLock; the running
 * session, the stop flags and the handlers by lock. Code that needs both takes itemsLock first. A
 * removed item that a download still uses is parked in detached until that download has ended.
 */
#include "online/download/download_manager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_reader.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_check.h"
#include "online/download/download_session.h"
#include "platform/files/file_system.h"

namespace {

using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

// Folds only A to Z, so "MIVO2" equals "mivo2", while other letters have to match exactly.
bool SameTextAnyCase(const std::u16string& text, const char16_t* wanted) {
    const std::u16string_view other(wanted);
    if (text.size() != other.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t a = text[i];
        char16_t b = other[i];
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
        if (a != b) return false;
    }
    return true;
}

// The download folder of a file type; -1 for a type that stays in the
// temporary folder.
constexpr const char16_t* kSignInFailed = u"the sign-in to the store failed";

// Types are compared whole: "MESK5" belongs to the project folder, "mesk7" gives -1 and FileItem
// leaves its file where it is.
int DownloadFolderOf(const std::u16string& type) {
    for (const char16_t* design : {u"mivo", u"mivo2"})
        if (SameTextAnyCase(type, design)) return APP_FOLDER_DESIGN_DOWNLOADS;
    for (const char16_t* project : {u"mesk3", u"mesk4", u"mesk5", u"mesk6"})
        if (SameTextAnyCase(type, project)) return APP_FOLDER_PROJECT_DOWNLOADS;
    for (const char16_t* pattern : {u"mivopat", u"mivopat2"})
        if (SameTextAnyCase(type, pattern)) return APP_FOLDER_PATTERN_DOWNLOADS;
    for (const char16_t* font : {u"mivofont", u"mivofont2"})
        if (SameTextAnyCase(type, font)) return APP_FOLDER_FONT_DOWNLOADS;
    return -1;
}

// The file name in the folder, or, when it is taken, "name (2).ext" and on.
bool FreeTarget(const CQZ_FilePath& folder, const std::u16string& fileName, CQZ_FilePath& target) {
    if (!BuildFilePathInFolder(target, fileName.c_str(), folder)) return false;
    if (!target.Exists()) return true;
    const std::size_t dot = fileName.rfind(u'.');
    // A leading dot starts no extension. "rose.mivo" splits into "rose" and ".mivo" and is tried
    // as "rose (2).mivo"; ".mivo" stays whole and becomes ".mivo (2)".
    const bool hasExtension = dot != std::u16string::npos && dot > 0;
    const std::u16string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::u16string extension = hasExtension ? fileName.substr(dot) : std::u16string();
    // The search gives up after 9999, and target then holds a taken name, so callers must not use
    // it on false.
    for (int n = 2; n < 10000; ++n) {
        const std::string number = std::to_string(n);
        const std::u16string candidate =
            stem + u" (" + std::u16string(number.begin(), number.end()) + u")" + extension;
        if (!BuildFilePathInFolder(target, candidate.c_str(), folder)) return false;
        if (!target.Exists()) return true;
    }
    return false;
}

}  // namespace

CQZ_MivoDownloadManager::CQZ_MivoDownloadManager(CQZ_MivoOnlineAccount* owner,
                                                 CQZ_MivoDownloadTarget* window)
    : account(owner), mainWindow(window) {}

CQZ_MivoDownloadManager::~CQZ_MivoDownloadManager() {
    {
        std::lock_guard<std::mutex> hold(lock);
        // StartDownload clears stopRequest, so that flag alone would not keep a finishing item
        // from starting the next one; closing is never cleared.
        closing = true;
        stopRequest = true;
        if (current) current->CancelDownload();
    }
    // Waits without holding the lock, which the last callbacks need in order to finish. Once idle,
    // no download refers to an item, so RemoveAll frees them all at once instead of parking one.
    WaitUntilIdle();
    sessions.clear();  // each joins its ended worker
    RemoveAll();
}

// A finished item does not count, so the same id can be queued again. The mutex is recursive
// because AdoptItems calls this with the list already locked.
CQZ_MivoDownloadManagerItem* CQZ_MivoDownloadManager::FindPending(std::uint32_t id) {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    for (const auto& item : items)
        if (item->GetId() == id && item->GetState() != DOWNLOAD_FINISHED) return item.get();
    return nullptr;
}

bool CQZ_MivoDownloadManager::AdoptItems(CQZ_MivoDownloadManager& other) {
    if (&other == this) return true;
    // The items leave the other manager under its lock alone, and that lock is released before
    // this list is locked. Two managers adopting from each other therefore cannot block one
    // another.
    std::vector<std::unique_ptr<CQZ_MivoDownloadManagerItem>> taken;
    {
        std::lock_guard<std::recursive_mutex> hold(other.itemsLock);
        taken.swap(other.items);
    }
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    for (auto& item : taken) {
        if (FindPending(item->GetId()) != nullptr) continue;  // freed with `taken`
        // Progress reports go through the item's manager pointer, so it has to follow the item to
        // its new list.
        item->SetManager(this);
        items.push_back(std::move(item));
    }
    return true;
}

// Takes ownership of the pointer, which must not be in a list already. Ids are not compared here;
// only AdoptItems leaves out duplicates.
bool CQZ_MivoDownloadManager::AddItem(CQZ_MivoDownloadManagerItem* item) {
    if (!item) return false;
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    items.emplace_back(item);
    return true;
}

// The list keeps ownership: the pointer is good only until the item is removed.
CQZ_MivoDownloadManagerItem* CQZ_MivoDownloadManager::GetItem(int index) {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

// Compares addresses without reading through the pointer, which lets RemoveItem test a pointer
// before anything touches the item.
int CQZ_MivoDownloadManager::IndexOf(const CQZ_MivoDownloadManagerItem* item) {
    if (!item) return -1;
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

void CQZ_MivoDownloadManager::Discard(CQZ_MivoDownloadManagerItem* item) {
    // Called with the list locked.
    auto at = std::find_if(items.begin(), items.end(),
                           [item](const auto& held) { return held.get() == item; });
    if (at == items.end()) return;
    // Declared before the lock guard below, so an item that is not parked is freed after the lock
    // has been released.
    std::unique_ptr<CQZ_MivoDownloadManagerItem> owned = std::move(*at);
    items.erase(at);
    std::lock_guard<std::mutex> hold(lock);
    // The running session and its callbacks still hold this raw pointer. The item is parked
    // instead of freed, and the callback that ends the download erases it; while finishing is
    // above 0 there may be no session left to cancel.
    if (owned.get() == currentItem && (current != nullptr || finishing > 0)) {
        if (current) current->CancelDownload();
        detached.push_back(std::move(owned));
    }
}

bool CQZ_MivoDownloadManager::RemoveItem(CQZ_MivoDownloadManagerItem* item) {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    if (IndexOf(item) < 0) return false;
    Discard(item);
    return true;
}

void CQZ_MivoDownloadManager::RemoveAll() {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    while (!items.empty()) Discard(items.back().get());
}

void CQZ_MivoDownloadManager::RemoveFinished() {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    // Walks a copy of the list, because Discard erases from the list itself.
    for (const auto& item : GetItems())
        if (item->GetState() == DOWNLOAD_FINISHED) Discard(item);
}

// Items start out kept, so RemoveNotKept removes nothing until this has cleared the marks and the
// wanted items are marked again.
void CQZ_MivoDownloadManager::SetAllKept(bool kept) {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    for (const auto& item : items) item->SetKept(kept);
}

void CQZ_MivoDownloadManager::RemoveNotKept() {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    for (const auto& item : GetItems())
        if (!item->IsKept()) Discard(item);
}

// A snapshot of pointers that the list still owns; a caller that uses them while other threads may
// remove items has to hold itemsLock, as RemoveFinished does.
std::vector<CQZ_MivoDownloadManagerItem*> CQZ_MivoDownloadManager::GetItems() {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    std::vector<CQZ_MivoDownloadManagerItem*> list;
    for (const auto& item : items) list.push_back(item.get());
    return list;
}

bool CQZ_MivoDownloadManager::HasItems() {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    return !items.empty();
}

void CQZ_MivoDownloadManager::NotifyItemChanged(CQZ_MivoDownloadManagerItem* item) {
    CallHandler(false, item);
}

// Copies the handler and its data together under the lock and calls it after the release, so a
// handler may call back into the manager. A handler replaced at that moment can still receive one
// last call.
void CQZ_MivoDownloadManager::CallHandler(bool done, CQZ_MivoDownloadManagerItem* item) {
    DownloadItemHandler handler = nullptr;
    void* userData = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        handler = done ? doneHandler : changedHandler;
        userData = done ? doneUserData : changedUserData;
    }
    if (handler) handler(item, userData);
}

void CQZ_MivoDownloadManager::SetItemChangedHandler(DownloadItemHandler handler, void* userData) {
    std::lock_guard<std::mutex> hold(lock);
    changedHandler = handler;
    changedUserData = userData;
}

// While a done handler is set, it also takes the place of the main window's OnFileDownloaded.
void CQZ_MivoDownloadManager::SetItemDoneHandler(DownloadItemHandler handler, void* userData) {
    std::lock_guard<std::mutex> hold(lock);
    doneHandler = handler;
    doneUserData = userData;
}

bool CQZ_MivoDownloadManager::Start() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopRequest = false;
        if (current != nullptr) return false;
    }
    // Runs after the lock is released, because FindNext takes itemsLock and that one comes first.
    // True means that no download was running, not that one began: with an empty queue FindNext
    // gives null and nothing starts.
    StartDownload(FindNext(nullptr));
    return true;
}

void CQZ_MivoDownloadManager::Stop() {
    std::lock_guard<std::mutex> hold(lock);
    // The lock keeps the session from being given up during the call. Stop does not wait for the
    // end; WaitUntilIdle does.
    if (current) current->CancelDownload();
    stopRequest = true;
}

bool CQZ_MivoDownloadManager::IsEnabled() {
    std::lock_guard<std::mutex> hold(lock);
    return !stopRequest;
}

bool CQZ_MivoDownloadManager::IsBusy() {
    std::lock_guard<std::mutex> hold(lock);
    // The finishing count covers the time after current is cleared, while the file is still
    // checked, moved and reported.
    return current != nullptr || finishing > 0;
}

// Must not be called from a handler that OnItemDone runs: finishing stays above 0 until that
// handler returns, so the wait would never end.
void CQZ_MivoDownloadManager::WaitUntilIdle() {
    std::unique_lock<std::mutex> hold(lock);
    idle.wait(hold, [this] { return current == nullptr && finishing == 0; });
}

// Waiting items behind the given one come first, then waiting items from the top, then failed or
// cancelled ones for another try. With failed, finished, waiting and the second item given, the
// third is chosen; once that is finished too, the first is retried. A retry that fails does not
// continue the queue, so it cannot repeat endlessly.
CQZ_MivoDownloadManagerItem* CQZ_MivoDownloadManager::FindNext(CQZ_MivoDownloadManagerItem* after) {
    std::lock_guard<std::recursive_mutex> hold(itemsLock);
    const int from = after ? IndexOf(after) : -1;
    if (from >= 0) {
        for (std::size_t i = static_cast<std::size_t>(from) + 1; i < items.size(); ++i)
            if (items[i]->GetState() == DOWNLOAD_WAITING) return items[i].get();
    }
    for (const auto& item : items)
        if (item->GetState() == DOWNLOAD_WAITING) return item.get();
    for (const auto& item : items)
        if (item->GetState() == DOWNLOAD_FAILED || item->GetState() == DOWNLOAD_CANCELLED)
            return item.get();
    return nullptr;
}

bool CQZ_MivoDownloadManager::StartDownload(CQZ_MivoDownloadManagerItem* item) {
    // Has to come before the lock is taken: it locks the same mutex, which is not recursive.
    ReclaimSessions();
    std::unique_lock<std::mutex> hold(lock);
    stopRequest = false;
    if (current != nullptr || item == nullptr || closing) return false;
    currentItem = item;
    auto session = std::make_unique<CQZ_MivoOnlineAccountSessionDownload>(account);
    current = session.get();
    // The sessions list owns the session and current only points into it, so clearing current
    // later does not destroy a session whose worker is still in a callback.
    sessions.push_back(std::move(session));
    // Attached before the sign-in starts, since the result may arrive on the worker at any time
    // after that.
    current->Event(ONLINE_EVENT_SIGN_IN_AGAIN)
        .AddHandler(this, &CQZ_MivoDownloadManager::OnSignedInForDownload);
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(4);
    // The lock is held while the sign-in starts: its result waits for it.
    if (!current->SignInAgain(request)) {
        current->Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveAllHandlers();
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        // No sign-in to repeat: the item fails and the manager is free again.
        item->SetFailureReason(kSignInFailed);
        item->SetState(DOWNLOAD_FAILED);
        current = nullptr;
        // Raised under the same lock that clears current, so IsBusy and WaitUntilIdle see no idle
        // gap before the failure has been reported.
        ++finishing;
        // OnItemDone and the handlers it calls take this lock themselves.
        hold.unlock();
        OnItemDone(item, false);
        hold.lock();
        --finishing;
        idle.notify_all();
    }
    return false;
}

void CQZ_MivoDownloadManager::OnSignedInForDownload(REQUEST_DATA* request) {
    CQZ_MivoOnlineAccountSessionDownload* session = nullptr;
    CQZ_MivoDownloadManagerItem* item = nullptr;
    bool stopped = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        session = current;
        item = currentItem;
        // Copied once, so the decision to download and the final state agree even when Stop is
        // called in between.
        stopped = stopRequest;
    }
    if (!session) return;
    session->Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveAllHandlers();
    if (request && request->result == ONLINE_RESULT_OK && !stopped) {
        session->Event(ONLINE_EVENT_DOWNLOAD)
            .AddHandler(this, &CQZ_MivoDownloadManager::OnDownloadFinished);
        // A started download keeps the request, and OnDownloadFinished deletes it. When it does
        // not start, the request is still owned here and AbandonDownload deletes it.
        if (session->Download(item, request)) return;
        session->Event(ONLINE_EVENT_DOWNLOAD).RemoveAllHandlers();
    }
    AbandonDownload(request, stopped ? DOWNLOAD_CANCELLED : DOWNLOAD_FAILED);
}

void CQZ_MivoDownloadManager::AbandonDownload(REQUEST_DATA* request, std::int32_t itemState) {
    CQZ_MivoDownloadManagerItem* item = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        item = currentItem;
        current = nullptr;
        ++finishing;
    }
    // Read before the request is deleted. A download that failed after a good sign-in must not be
    // given the sign-in reason.
    const bool signedIn = request != nullptr && request->result == ONLINE_RESULT_OK;
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    if (item && itemState == DOWNLOAD_FAILED && !signedIn) item->SetFailureReason(kSignInFailed);
    if (item) item->SetState(itemState);
    bool gone = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        gone = std::any_of(detached.begin(), detached.end(),
                           [item](const auto& held) { return held.get() == item; });
    }
    // An item removed meanwhile is not reported, but it stays alive in detached until the erase
    // below.
    if (item && !gone) OnItemDone(item, false);
    std::lock_guard<std::mutex> hold(lock);
    std::erase_if(detached, [item](const auto& held) { return held.get() == item; });
    --finishing;
    // Notified with the lock held, so a destructor waiting in WaitUntilIdle cannot go on and
    // destroy the condition variable during the call.
    idle.notify_all();
}

void CQZ_MivoDownloadManager::OnDownloadFinished(REQUEST_DATA* request) {
    CQZ_MivoDownloadManagerItem* item = nullptr;
    bool gone = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        item = currentItem;
        current = nullptr;  // the session stays until its worker has ended
        // Stays raised while OnItemDone starts the next item. That sets current again before the
        // count drops, so the manager counts as busy all the way from one item to the next.
        ++finishing;
        gone = std::any_of(detached.begin(), detached.end(),
                           [item](const auto& held) { return held.get() == item; });
    }
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    if (item && !gone) {
        const CQZ_FilePath file = item->GetFilePath();
        // A transfer that reports success but left no file on disk counts as failed, and the queue
        // stops there.
        if (item->GetState() == DOWNLOAD_FINISHED && (file.IsEmpty() || !file.Exists()))
            item->SetState(DOWNLOAD_FAILED);
        OnItemDone(item, item->GetState() == DOWNLOAD_FINISHED);
    } else if (item) {
        // Removed while it downloaded: its file goes with it.
        const CQZ_FilePath file = item->GetFilePath();
        if (!file.IsEmpty()) file.DeleteFile();
    }
    std::lock_guard<std::mutex> hold(lock);
    std::erase_if(detached, [item](const auto& held) { return held.get() == item; });
    --finishing;
    idle.notify_all();
}

void CQZ_MivoDownloadManager::FileItem(CQZ_MivoDownloadManagerItem* item) {
    const int folderIndex = DownloadFolderOf(item->GetFileType());
    if (folderIndex < 0) return;
    CQZ_FilePath folder = GetAppFolders().folders[folderIndex];
    if (folder.IsEmpty()) return;
    // Only designs with a collection name get a sub-folder: cn "Roses" and a "Ann" give "Roses
    // (Ann)". Other types go straight into their folder.
    if (folderIndex == APP_FOLDER_DESIGN_DOWNLOADS && !item->GetCn().empty()) {
        const std::u16string sub = item->FormatFolderName();
        CQZ_FilePath subFolder;
        // The order names the sub-folder: one plain name inside the folder.
        if (!IsSafeEntryName(sub) || !BuildFilePathInFolder(subFolder, sub.c_str(), folder) ||
            !subFolder.CreateFolder()) {
            // Refused: the file leaves the temporary folder with it.
            const CQZ_FilePath refusedFile = item->GetFilePath();
            if (!refusedFile.IsEmpty()) refusedFile.DeleteFile();
            item->SetFilePath(CQZ_FilePath());
            item->SetState(DOWNLOAD_FAILED);
            return;
        }
        folder = subFolder;
    }
    const CQZ_FilePath file = item->GetFilePath();
    CQZ_FilePath target;
    // Without a free name the file stays where it is and the item remains finished.
    if (!FreeTarget(folder, file.GetFileName(), target)) return;
    // The path changes only after a successful move, so the item keeps pointing at the file's real
    // place.
    if (CQZ_FilePath(file).MoveTo(target, false)) item->SetFilePath(target);
}

// Each caller has raised finishing first, so a handler may remove the item: Discard parks it and
// the pointer stays good until this returns.
void CQZ_MivoDownloadManager::OnItemDone(CQZ_MivoDownloadManagerItem* item, bool continueQueue) {
    if (!item) return;
    std::u16string reason;
    // Checked while the file is still at its download place, before FileItem can move it into a
    // library folder. Other file types skip the check.
    if (item->GetState() == DOWNLOAD_FINISHED && IsDesignDownload(item->GetFileType()) &&
        !CheckDownloadedDesign(item->GetFilePath(), reason)) {
        // A damaged design never reaches the library.
        const CQZ_FilePath damaged = item->GetFilePath();
        if (!damaged.IsEmpty()) damaged.DeleteFile();
        item->SetFilePath(CQZ_FilePath());
        item->SetFailureReason(reason);
        item->SetState(DOWNLOAD_FAILED);
        continueQueue = false;
    }
    if (item->GetState() == DOWNLOAD_FINISHED) {
        // May itself turn the item to failed, so the state is read again below, before the main
        // window is told and before the queue goes on.
        FileItem(item);
        bool handled = false;
        {
            std::lock_guard<std::mutex> hold(lock);
            handled = doneHandler != nullptr;
        }
        if (handled) {
            CallHandler(true, item);
        } else if (mainWindow && item->GetState() == DOWNLOAD_FINISHED) {
            mainWindow->OnFileDownloaded(item->GetFilePath());
        }
    } else {
        CallHandler(true, item);
    }
    if (!continueQueue || item->GetState() != DOWNLOAD_FINISHED) return;
    CQZ_MivoDownloadManagerItem* next = FindNext(item);
    if (next == item) return;
    CallHandler(false, item);
    // Asked only after the handlers have run, so a Stop called from one of them, or during filing,
    // keeps the next item from starting.
    if (next && IsEnabled()) StartDownload(next);
}

void CQZ_MivoDownloadManager::ReclaimSessions() {
    std::vector<std::unique_ptr<CQZ_MivoOnlineAccountSessionDownload>> ended;
    {
        std::lock_guard<std::mutex> hold(lock);
        for (auto it = sessions.begin(); it != sessions.end();) {
            // Skips the running session and one whose worker is the current thread, because a
            // thread cannot join itself. That happens when a finished download starts the next
            // one; the old session is then freed by a later call.
            if (it->get() != current && !(*it)->RunsOnThisThread()) {
                ended.push_back(std::move(*it));
                it = sessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Freed outside the lock: each waits for its worker, which may still be
    // leaving a callback that takes the lock.
}

bool CQZ_MivoDownloadManager::LoadOrderFile(const CQZ_FilePath& path, bool deleteAfterReading) {
    if (path.IsEmpty()) return false;
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, ORDER_FILE_LIMIT) != 0) return false;
    // Deleted before it is parsed, so an order that LoadOrder refuses is gone as well; a file that
    // could not be read stays.
    if (deleteAfterReading && path.Exists()) path.DeleteFile();
    return LoadOrder(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool CQZ_MivoDownloadManager::LoadOrder(const char* text, std::size_t length) {
    if (!text || !account) return false;
    const std::string_view message(text, length);
    // The message is a decimal length, a semicolon and the payload, as in "5;abcde". The semicolon
    // has to be among the first 15 characters, which leaves at most 14 digits for the length.
    const std::size_t semicolon = message.substr(0, 15).find(';');
    if (semicolon == std::string_view::npos) return false;
    std::size_t payloadLength = 0;
    const auto [end, error] = std::from_chars(text, text + semicolon, payloadLength);
    // The number has to reach right up to the semicolon: "5x;" and ";" are refused. Text after the
    // counted payload is ignored.
    if (error != std::errc() || end != text + semicolon) return false;
    const std::string_view rest = message.substr(semicolon + 1);
    if (payloadLength > rest.size()) return false;  // cut short
    const std::optional<std::string> xml =
        DecipherOrderPayload(rest.substr(0, payloadLength), account->GetDataStore().GetUserId());
    if (!xml) return false;
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenMemory(xml->data(), xml->size()) || !reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        CQZ_String name;
        child.GetName(name);
        // Other elements are passed over and only the first order is read. True means that one was
        // found, even if none of its entries became an item.
        if (name.view() != u"salesorder") continue;
        AddItemsFromXml(child);
        return true;
    }
    return false;
}

void CQZ_MivoDownloadManager::AddItemsFromXml(const CQZ_XmlElement& element) {
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        if (child.node == nullptr) continue;
        CQZ_String name;
        child.GetName(name);
        if (name.view() != u"file" && name.view() != u"project") continue;
        auto item = std::make_unique<CQZ_MivoDownloadManagerItem>(this);
        // An entry that does not read is freed by its unique_ptr and the rest still load. AddItem
        // takes over the released pointer; nothing is started here.
        if (item->ReadXml(child)) AddItem(item.release());
    }
}
