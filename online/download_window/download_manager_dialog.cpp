#include "online/download_window/download_manager_dialog.h"

#include <algorithm>
#include <string>

#include "online/account/online_account.h"
#include "online/download/download_manager.h"
#include "online/publish/publish_login_dialog.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/later_subsystems.h"

using namespace platform;

namespace {

constexpr std::uint32_t kDownloadWindowNumber = 538;
constexpr std::uint32_t kSignInLogNumber = 2174;
// Posted from the manager's and the sessions' threads.
constexpr UINT kItemChanged = WM_APP + 0x538;
constexpr UINT kItemDone = WM_APP + 0x539;
constexpr UINT kSignedInAgain = WM_APP + 0x53A;

// What a finished item tells the main window, taken on the download thread.
struct DONE_REPORT {
    CQZ_FilePath file;
    std::uint32_t kind = 0;
};

bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               const auto lower = [](char16_t c) {
                   return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The main window's kind for a finished file type; false when the main
// window needs to hear nothing of it.
bool DownloadedKind(std::u16string_view type, std::uint32_t& kind) {
    if (SameText(type, u"mesk4") || SameText(type, u"mesk5") || SameText(type, u"mesk6")) {
        kind = DOWNLOADED_PROJECT;
        return true;
    }
    if (SameText(type, u"mivopat")) {
        kind = DOWNLOADED_PATTERN;
        return true;
    }
    if (SameText(type, u"mivofont")) {
        kind = DOWNLOADED_FONT;
        return true;
    }
    return false;
}

}  // namespace

// One row of the list: an item of the manager as the list reads it.
class CQZ_MivoDownloadManagerDialog::Row : public CQZ_StoreDownload {
public:
    explicit Row(CQZ_MivoDownloadManagerItem* shown) : item(shown) {}
    CQZ_String GetName() const override { return CQZ_String(item->GetName()); }
    CQZ_String GetExtension() const override { return CQZ_String(item->GetFileType()); }
    std::uint32_t GetSize() const override {
        return item->GetSize() > 0 ? static_cast<std::uint32_t>(item->GetSize()) : 0u;
    }
    int GetProgress() const override { return item->GetShownProgress(); }
    int GetState() const override { return item->GetState(); }
    std::u16string GetFailureReason() const override { return item->GetFailureReason(); }
    CQZ_MivoDownloadManagerItem* item;
};

CQZ_MivoDownloadManagerDialog::CQZ_MivoDownloadManagerDialog(CQZ_MivoDownloadWindowHost* owner,
                                                             CQZ_MivoDownloadManager* queue)
    : host(owner), manager(queue) {
    list.owner = this;
    if (manager) {
        manager->SetItemChangedHandler(&ItemChangedHook, this);
        manager->SetItemDoneHandler(&ItemDoneHook, this);
    }
}

CQZ_MivoDownloadManagerDialog::~CQZ_MivoDownloadManagerDialog() {
    if (manager) {
        manager->SetItemChangedHandler(nullptr, nullptr);
        manager->SetItemDoneHandler(nullptr, nullptr);
    }
    if (waitingSession) {
        waitingSession->Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
        // Closing the window ends the sign-in it waits for.
        waitingSession->CancelRequest();
        waitingSession->WaitForRequest();
    }
    ClearControlLayout(layout);
}

bool CQZ_MivoDownloadManagerDialog::Create(HWND owner) {
    return CreateModeless(MAKEINTRESOURCEW(res::IDD_DOWNLOAD_MANAGER), owner, kDownloadWindowNumber);
}

CQZ_MivoOnlineAccount* CQZ_MivoDownloadManagerDialog::GetAccount() {
    if (manager && manager->GetAccount()) return manager->GetAccount();
    return host ? host->GetAccount(0) : nullptr;
}

CQZ_MivoOnlineAccount* CQZ_MivoDownloadManagerDialog_Mivo::GetAccount() {
    return host ? host->GetAccount(1) : nullptr;
}

CQZ_MivoOnlineAccount* CQZ_MivoDownloadManagerDialog::AccountOfOrder(const CQZ_FilePath& path) {
    if (!host) return GetAccount();
    // Exactly the first account's extension; any other is the second's.
    return host->GetAccount(path.GetExtension() == u"mivoorder" ? 0 : 1);
}

bool CQZ_MivoDownloadManagerDialog::CreateControls() {
    list.AttachToDlgItem(res::IDC_DOWNLOAD_LIST, window, dialogNumber);
    clearCompletedButton.AttachToDlgItem(res::IDC_DOWNLOAD_CLEAR_COMPLETED, window, dialogNumber);
    removeButton.AttachToDlgItem(res::IDC_DOWNLOAD_REMOVE, window, dialogNumber);
    removeAllButton.AttachToDlgItem(res::IDC_DOWNLOAD_REMOVE_ALL, window, dialogNumber);
    toggleButton.AttachToDlgItem(res::IDC_DOWNLOAD_TOGGLE, window, dialogNumber);
    autoClearBox.AttachToDlgItem(res::IDC_DOWNLOAD_AUTO_CLEAR, window, dialogNumber);
    return true;
}

bool CQZ_MivoDownloadManagerDialog::InitControls() {
    autoClearBox.Show(false);
    SetToggleText(res::IDS_DOWNLOAD_STOP);
    removeButton.Enable(false);
    return true;
}

void CQZ_MivoDownloadManagerDialog::UpdateControls() {
    UpdateRows(nullptr);
    if ((showFlags & 1) && manager && manager->IsEnabled()) StartDownloads();
}

bool CQZ_MivoDownloadManagerDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    GetClientRect(window, &referenceClient);
    AddControlLayoutEntry(layout, &list, false, false, true, true);
    AddControlLayoutEntry(layout, &autoClearBox, false, true, false, false);
    AddControlLayoutEntry(layout, &removeButton, false, true, false, false);
    AddControlLayoutEntry(layout, &removeAllButton, false, true, false, false);
    AddControlLayoutEntry(layout, &clearCompletedButton, false, true, false, false);
    AddControlLayoutEntry(layout, &toggleButton, true, true, false, false);
    UpdateRows(nullptr);
    return true;
}

bool CQZ_MivoDownloadManagerDialog::OnSize(int width, int height) {
    const int dw = width - (referenceClient.right - referenceClient.left);
    const int dh = height - (referenceClient.bottom - referenceClient.top);
    ApplyControlLayout(layout, dw < 0 ? 0 : dw, dh < 0 ? 0 : dh);
    return false;
}

bool CQZ_MivoDownloadManagerDialog::OnClose() {
    // The window and its manager live on: a running download goes on.
    if (!runningModally && window) ShowWindow(window, SW_HIDE);
    return true;
}

bool CQZ_MivoDownloadManagerDialog::ShowWindowWithFlags(std::uint32_t flags) {
    showFlags = flags;
    if (window == nullptr) return false;
    if (!runningModally) ShowWindow(window, SW_SHOW);
    if (flags & 2) UpdateRows(nullptr);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if ((flags & 1) && manager && manager->IsEnabled() && manager->HasItems()) StartDownloads();
    return true;
}

bool CQZ_MivoDownloadManagerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case res::IDC_DOWNLOAD_CLEAR_COMPLETED: ClearCompleted(); return true;
    case res::IDC_DOWNLOAD_REMOVE: RemoveSelected(); return true;
    case res::IDC_DOWNLOAD_TOGGLE: ToggleDownloading(); return true;
    case res::IDC_DOWNLOAD_REMOVE_ALL: RemoveAllItems(); return true;
    case res::IDC_DOWNLOAD_AUTO_CLEAR: return true;
    // Escape closes the window as its close box does: the downloads go on.
    case IDCANCEL: OnClose(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoDownloadManagerDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (header == nullptr || controlId != res::IDC_DOWNLOAD_LIST) return false;
    if (header->code == NM_CLICK) {
        OnSelectionChanged();
        return false;
    }
    if (header->code == NM_CUSTOMDRAW) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT,
                          list.OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header)));
        return true;
    }
    return false;
}

CQZ_StoreDownload* CQZ_MivoDownloadManagerDialog::GetDownload(std::size_t index) {
    return index < rows.size() ? rows[index].get() : nullptr;
}

CQZ_MivoDownloadManagerItem* CQZ_MivoDownloadManagerDialog::GetItem(int index) {
    return manager ? manager->GetItem(index) : nullptr;
}

int CQZ_MivoDownloadManagerDialog::GetItemCount() {
    return manager ? static_cast<int>(manager->GetItems().size()) : 0;
}

void CQZ_MivoDownloadManagerDialog::UpdateRows(CQZ_MivoDownloadManagerItem* item) {
    if (item != nullptr) {
        for (const auto& row : rows) {
            if (row->item == item) {
                list.UpdateRows(row.get());
                return;
            }
        }
    }
    // A full refresh: the rows follow the queue as it stands now.
    rows.clear();
    if (manager)
        for (CQZ_MivoDownloadManagerItem* queued : manager->GetItems())
            rows.push_back(std::make_unique<Row>(queued));
    list.UpdateRows(nullptr);
    OnSelectionChanged();
}

CQZ_MivoDownloadManagerItem* CQZ_MivoDownloadManagerDialog::SelectedItem() {
    const int index = list.window ? list.GetSelectedIndex() : -1;
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? rows[index]->item
                                                                       : nullptr;
}

void CQZ_MivoDownloadManagerDialog::OnSelectionChanged() {
    removeButton.Enable(SelectedItem() != nullptr);
}

void CQZ_MivoDownloadManagerDialog::SetToggleText(std::uint32_t stringId) {
    toggleButton.SetTextFromResource(stringId);
}

// --- Reports of the worker threads ---------------------------------------------

void CQZ_MivoDownloadManagerDialog::ItemChangedHook(CQZ_MivoDownloadManagerItem* item,
                                                    void* target) {
    auto* self = static_cast<CQZ_MivoDownloadManagerDialog*>(target);
    if (self->window) PostMessageW(self->window, kItemChanged, 0, reinterpret_cast<LPARAM>(item));
}

void CQZ_MivoDownloadManagerDialog::ItemDoneHook(CQZ_MivoDownloadManagerItem* item, void* target) {
    auto* self = static_cast<CQZ_MivoDownloadManagerDialog*>(target);
    if (!item || !self->window) return;
    std::uint32_t kind = 0;
    if (item->GetState() == DOWNLOAD_FINISHED && DownloadedKind(item->GetFileType(), kind))
        self->PostFileDownloaded(item->GetFilePath(), kind);
    PostMessageW(self->window, kItemChanged, 0, reinterpret_cast<LPARAM>(item));
}

void CQZ_MivoDownloadManagerDialog::PostFileDownloaded(const CQZ_FilePath& file,
                                                       std::uint32_t kind) {
    if (!window) return;
    auto* report = new DONE_REPORT{file, kind};
    if (!PostMessageW(window, kItemDone, 0, reinterpret_cast<LPARAM>(report))) delete report;
}

void CQZ_MivoDownloadManagerDialog::SignedInAgainEvent(
    CQZ_MivoOnlineAccountSession::REQUEST_DATA* request) {
    if (!window || !PostMessageW(window, kSignedInAgain, 0, reinterpret_cast<LPARAM>(request))) {
        // No window to hear it: the request is not needed any more.
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
}

bool CQZ_MivoDownloadManagerDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    switch (message.message) {
    case kItemChanged:
        OnItemChanged(reinterpret_cast<CQZ_MivoDownloadManagerItem*>(message.lParam));
        return true;
    case kItemDone: {
        std::unique_ptr<DONE_REPORT> report(reinterpret_cast<DONE_REPORT*>(message.lParam));
        if (report && host) host->OnFileDownloaded(report->file, report->kind);
        return true;
    }
    case kSignedInAgain:
        OnSignedInAgain(
            reinterpret_cast<CQZ_MivoOnlineAccountSession::REQUEST_DATA*>(message.lParam));
        return true;
    default: return CQZ_Dialog::PreTranslateMessage(message);
    }
}

void CQZ_MivoDownloadManagerDialog::OnItemChanged(CQZ_MivoDownloadManagerItem* item) {
    // The item may have left the queue since: only a row still shown is
    // refreshed alone.
    UpdateRows(item);
}

// --- Commands --------------------------------------------------------------------

void CQZ_MivoDownloadManagerDialog::StartQueue() {
    if (manager) manager->Start();
}

void CQZ_MivoDownloadManagerDialog::StopDownloads() {
    if (manager) manager->Stop();
    UpdateRows(nullptr);
}

void CQZ_MivoDownloadManagerDialog::ClearCompleted() {
    if (manager) manager->RemoveFinished();
    UpdateRows(nullptr);
}

void CQZ_MivoDownloadManagerDialog::ToggleDownloading() {
    if (!manager) return;
    if (manager->IsEnabled()) {
        SetToggleText(res::IDS_DOWNLOAD_START);
        manager->Stop();
        return;
    }
    SetToggleText(res::IDS_DOWNLOAD_STOP);
    CQZ_MivoDownloadManagerItem* item = SelectedItem();
    manager->StartDownload(item ? item : manager->FindNext(nullptr));
}

bool CQZ_MivoDownloadManagerDialog::AskStopDownload() {
    int answer = 0;
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNO | MB_ICONQUESTION,
                                      nullptr, &answer),
                       res::IDS_DOWNLOAD_STOP_CAPTION, res::IDS_DOWNLOAD_STOP_QUESTION);
    return answer == IDYES;
}

void CQZ_MivoDownloadManagerDialog::RemoveSelected() {
    CQZ_MivoDownloadManagerItem* item = SelectedItem();
    if (!item || !manager) return;
    if (item->GetState() != DOWNLOAD_DOWNLOADING) {
        manager->RemoveItem(item);
        UpdateRows(nullptr);
        return;
    }
    OnConfirmRemove(item, AskStopDownload());
}

void CQZ_MivoDownloadManagerDialog::OnConfirmRemove(CQZ_MivoDownloadManagerItem* item, bool yes) {
    if (!yes || !manager) return;
    manager->Stop();
    SetToggleText(res::IDS_DOWNLOAD_START);
    manager->RemoveItem(item);
    UpdateRows(nullptr);
}

void CQZ_MivoDownloadManagerDialog::RemoveAllItems() {
    if (!manager) return;
    const std::vector<CQZ_MivoDownloadManagerItem*> items = manager->GetItems();
    const bool downloading =
        std::any_of(items.begin(), items.end(), [](CQZ_MivoDownloadManagerItem* item) {
            return item->GetState() == DOWNLOAD_DOWNLOADING;
        });
    if (downloading) {
        OnConfirmRemoveAll(AskStopDownload());
        return;
    }
    manager->RemoveAll();
    UpdateRows(nullptr);
}

void CQZ_MivoDownloadManagerDialog::OnConfirmRemoveAll(bool yes) {
    if (!yes || !manager) return;
    manager->Stop();
    SetToggleText(res::IDS_DOWNLOAD_START);
    manager->RemoveAll();
    UpdateRows(nullptr);
}

void CQZ_MivoDownloadManagerDialog::ShowDownloadError(std::int32_t code) {
    switch (code) {
    case 0: return;
    case 6: ShowErrorBoxById(nullptr, res::IDS_ERROR, res::IDS_ONLINE_CONNECTION_FAILED); return;
    case ONLINE_RESULT_CANCELLED:
        ShowErrorBoxById(nullptr, res::IDS_DOWNLOAD_CANCELLED_CAPTION, res::IDS_DOWNLOAD_CANCELLED);
        return;
    case ONLINE_RESULT_OTHER_USER:
        ShowErrorBoxById(nullptr, res::IDS_ERROR, res::IDS_DOWNLOAD_OTHER_USER);
        return;
    default:
        ShowErrorBoxById(nullptr, res::IDS_ERROR, res::IDS_DOWNLOAD_FAILED, static_cast<int>(code));
        return;
    }
}

void CQZ_MivoDownloadManagerDialog::CloseWindow(INT_PTR result) {
    if (runningModally) {
        EndModal(result);
        return;
    }
    // Modeless, the window stays for the next showing and keeps following
    // its manager.
    if (window) ShowWindow(window, SW_HIDE);
}

// --- Sign-in and order files ---------------------------------------------------

bool CQZ_MivoDownloadManagerDialog::SignInAgainFor(CQZ_MivoOnlineAccount* account,
                                                   const CQZ_FilePath* order) {
    if (!account || waitingSession) return false;
    CQZ_MivoOnlineAccountSession& session = account->GetSession();
    session.Event(ONLINE_EVENT_SIGN_IN_AGAIN)
        .AddHandler(this, &CQZ_MivoDownloadManagerDialog::SignedInAgainEvent);
    auto* request = CQZ_MivoOnlineAccountSession::NewRequestData(1);
    if (order) request->file = std::make_unique<CQZ_FilePath>(*order);
    waitingSession = &session;
    if (session.SignInAgain(request)) return true;
    session.Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
    waitingSession = nullptr;
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    return false;
}

bool CQZ_MivoDownloadManagerDialog::StartDownloads() {
    CQZ_MivoOnlineAccount* account = GetAccount();
    if (!account) return false;
    // A sign-in again already under way starts the queue when it ends.
    if (waitingSession) return false;
    if (account->GetSession().IsSignedIn()) {
        StartQueue();
        return true;
    }
    if (!SignInAgainFor(account, nullptr)) OpenSignInWindow(0);
    return false;
}

bool CQZ_MivoDownloadManagerDialog::OpenOrderFile(const CQZ_FilePath& path) {
    CQZ_MivoOnlineAccount* account = AccountOfOrder(path);
    if (!account) return false;
    // A sign-in under way (the session counts as signed in meanwhile) takes
    // this order along when it ends; a newer one replaces it.
    if (waitingSession == &account->GetSession()) {
        pendingOrder = std::make_unique<CQZ_FilePath>(path);
        return false;
    }
    if (account->GetSession().IsSignedIn()) return LoadOrderFromFile(path);
    if (!SignInAgainFor(account, &path)) {
        pendingOrder = std::make_unique<CQZ_FilePath>(path);
        OpenSignInWindow(0);
    }
    return false;
}

bool CQZ_MivoDownloadManagerDialog::LoadOrderFromFile(const CQZ_FilePath& path) {
    CQZ_MivoOnlineAccount* account = AccountOfOrder(path);
    CQZ_MivoDownloadManager order(account, nullptr);
    if (!account || !manager || !order.LoadOrderFile(path, false)) {
        ShowDownloadError(ONLINE_RESULT_OTHER_USER);
        return false;
    }
    manager->AdoptItems(order);
    UpdateRows(nullptr);
    StartDownloads();
    return true;
}

void CQZ_MivoDownloadManagerDialog::OnSignedInAgain(
    CQZ_MivoOnlineAccountSession::REQUEST_DATA* request) {
    // The subscription goes from the session it was made on.
    if (waitingSession) {
        waitingSession->Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
        waitingSession->WaitForRequest();
        waitingSession = nullptr;
    }
    const std::int32_t result = request ? request->result : ONLINE_RESULT_NO_REPLY;
    std::unique_ptr<CQZ_FilePath> order;
    if (request && request->file) order = std::make_unique<CQZ_FilePath>(*request->file);
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    if (result != ONLINE_RESULT_OK) {
        // One order waits for the sign-in window: the newest.
        if (order && !pendingOrder) pendingOrder = std::move(order);
        RequestSignIn(0);
        return;
    }
    const std::unique_ptr<CQZ_FilePath> later = std::move(pendingOrder);
    if (order) LoadOrderFromFile(*order);
    if (later) LoadOrderFromFile(*later);
    if (!order && !later) StartQueue();
}

void CQZ_MivoDownloadManagerDialog::OpenSignInWindow(int) {
    // The account the pending order is for, else the window's own.
    CQZ_MivoOnlineAccount* account = pendingOrder ? AccountOfOrder(*pendingOrder) : GetAccount();
    if (!account) return;
    std::unique_ptr<CQZ_MivoPublishLoginDialog> signIn(CreateSignInWindow(account));
    signIn->resultEvent.AddHandler(this, &CQZ_MivoDownloadManagerDialog::OnSignInWindowClosed);
    const HWND owner = host ? host->GetMainWindow() : nullptr;
    const INT_PTR answer =
        signIn->DoModal(MAKEINTRESOURCEW(res::IDD_SIGN_IN_ONLINE), owner, kSignInLogNumber, nullptr);
    signIn->resultEvent.RemoveHandlersOf(this);
    if (owner) SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The sign-in was this window's: it takes the keys back (Escape closes
    // it) while it still shows.
    if (window && IsWindowVisible(window) && IsWindowEnabled(window)) SetActiveWindow(window);
    // However the window ended, an order still waiting goes with it.
    if (answer != IDOK) pendingOrder.reset();
}

void CQZ_MivoDownloadManagerDialog::OnSignInWindowClosed(long result) {
    if (CQZ_MivoOnlineAccount* account = GetAccount())
        account->GetSession().Event(ONLINE_EVENT_SIGN_IN).RemoveHandlersOf(this);
    if (result == ONLINE_RESULT_OK) {
        if (pendingOrder) {
            const std::unique_ptr<CQZ_FilePath> order = std::move(pendingOrder);
            LoadOrderFromFile(*order);
        } else {
            StartQueue();
        }
        return;
    }
    if (result == ONLINE_RESULT_CANCELLED) {
        pendingOrder.reset();
        CloseWindow(IDCANCEL);
    }
    // A failed try leaves the sign-in window open for another: the order
    // waits for its end.
}
