/*
 * Finds designs that the library lacks and hands the chosen ones to the download window. A worker
 * thread signs in first; then a sync request fills the download manager, whose items become
 * checked rows, and confirming passes the items left checked to the host's manager. Workers do not
 * touch the controls: they post messages, which PreTranslateMessage handles on the window's
 * thread. A posted request record belongs to the message, and whoever takes that message must
 * delete it. DetachFromSession ends running work before the dialog and its manager go.
 */
#include "online/sync/missing_designs_dialog.h"

#include <algorithm>
#include <charconv>

#include "appcontrols/downloads/list_view_column.h"
#include "online/account/online_account.h"
#include "online/download/download_manager.h"
#include "online/publish/publish_login_dialog.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_queue.h"
#include "resources/resource_ids.h"

using namespace platform;
using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

namespace {

constexpr std::uint32_t kSyncDialogNumber = 550;
// Posted to the dialog's window by the other threads and the sign-in window.
constexpr UINT kSignInWorkDone = WM_APP + 0x550;
// The lParam of this message and the next is a request record that the receiver must delete.
constexpr UINT kSyncReplied = WM_APP + 0x551;
constexpr UINT kSignedInAgainAsync = WM_APP + 0x552;
// The wParam carries the sign-in window's result.
constexpr UINT kSignInWindowClosed = WM_APP + 0x553;

constexpr std::uint32_t kSyncCheckColumnWidth = 40;
constexpr std::uint32_t kSyncTitleColumnWidth = 130;
constexpr std::uint32_t kSyncKindColumnWidth = 60;
constexpr std::uint32_t kSyncSizeColumnWidth = 60;
// Show flags of the download window: refresh the rows, then start.
constexpr std::uint32_t kShowDownloadsRefreshAndStart = 3;

// Not owned, and may be null. A dialog reads it once, in its constructor, so a later change does
// not reach dialogs that exist already.
CQZ_MivoSyncLibraryHost* g_syncLibraryHost = nullptr;

std::u16string SyncAscii(const char* text, std::size_t length) {
    return std::u16string(text, text + length);
}

// Eight bytes of the buffer are held back for the unit, which must not be longer than that.
// std::to_chars ignores the locale, so the decimal separator is a point everywhere. A number that
// does not fit gives "NA".
std::u16string SyncFixedTwo(double value, const char* unit) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer - 8, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return u"NA";
    std::size_t length = static_cast<std::size_t>(end - buffer);
    for (const char* c = unit; *c; ++c) buffer[length++] = *c;
    return SyncAscii(buffer, length);
}

}  // namespace

void SetSyncLibraryHost(CQZ_MivoSyncLibraryHost* host) { g_syncLibraryHost = host; }
CQZ_MivoSyncLibraryHost* GetSyncLibraryHost() { return g_syncLibraryHost; }

// The match is exact and case-sensitive; a type not listed here shows as "NA".
std::u16string SyncItemKindText(const std::u16string& fileType) {
    if (fileType == u"mivo" || fileType == u"mivo2") return u"Cut";
    if (fileType == u"mesk5" || fileType == u"mesk6") return u"Project";
    if (fileType == u"mivofont") return u"Font";
    if (fileType == u"mivopat") return u"Pattern";
    return u"NA";
}

// The step to MB comes at 1000 kb, not 1024: 1536 bytes give "1.50 kb", 1023999 give "1000.00 kb"
// and 1024000 give "1.00 MB". Zero and negative sizes count as unknown.
std::u16string SyncItemSizeText(std::int64_t bytes) {
    if (bytes <= 0) return u"NA";
    if (bytes < 1024000) return SyncFixedTwo(static_cast<double>(bytes) / 1024.0, " kb");
    return SyncFixedTwo(static_cast<double>(bytes) / 1024000.0, " MB");
}

CQZ_MivoMissingDesignsDialog::CQZ_MivoMissingDesignsDialog(CQZ_MivoWorkspaceUI* window,
                                                           std::int32_t kindsArg)
    : mainWindow(window), host(GetSyncLibraryHost()), kinds(kindsArg) {
    // Without a host the manager is still made, with a null account, and SetDownloadManager can
    // replace it later.
    CQZ_MivoOnlineAccount* first = host ? host->GetAccount(mainWindow, 0) : nullptr;
    manager = std::make_unique<CQZ_MivoDownloadManager>(first, nullptr);
}

CQZ_MivoMissingDesignsDialog::~CQZ_MivoMissingDesignsDialog() {
    DetachFromSession();
}

void CQZ_MivoMissingDesignsDialog::DetachFromSession() {
    // A sign-in or sync still running is ended, not waited out: the window
    // is going.
    if (requestAccount) requestAccount->GetSession().CancelRequest();
    // The sign-in worker needs nothing of this thread: it ends on its own.
    if (signInThread.joinable()) signInThread.join();
    // Read only after the join above, because the sign-in worker sets this field itself.
    CQZ_MivoOnlineAccount* account = listenedAccount;
    if (!account) return;
    CQZ_MivoOnlineAccountSession& session = account->GetSession();
    // A sync reply still on its way fills the manager that goes with this
    // dialog and fires the event: let it land before the handlers go. Its
    // worker only posts to this window, so it ends without this thread.
    session.WaitForRequest();
    session.Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
    session.Event(ONLINE_EVENT_SYNC).RemoveHandlersOf(this);
    // Cleared only while it still points to this dialog's manager, so that another consumer set
    // since then is left alone.
    if (session.syncConsumer == manager.get()) session.syncConsumer = nullptr;
    // A reply posted but never handled still holds its record.
    MSG pending{};
    while (window != nullptr &&
           PeekMessageW(&pending, window, kSyncReplied, kSyncReplied, PM_REMOVE))
        CQZ_MivoOnlineAccountSession::DeleteRequestData(
            reinterpret_cast<REQUEST_DATA*>(pending.lParam));
}

INT_PTR CQZ_MivoMissingDesignsDialog::Show(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_SYNC_LIBRARY), owner, kSyncDialogNumber, nullptr);
}

void CQZ_MivoMissingDesignsDialog::SetDownloadManager(
    std::unique_ptr<CQZ_MivoDownloadManager> replacement) {
    // A null replacement is ignored. StartSync gives the session a plain pointer to the manager,
    // so a swap must come before the sync starts.
    if (replacement) manager = std::move(replacement);
}

CQZ_MivoOnlineAccount* CQZ_MivoMissingDesignsDialog::GetAccount() {
    return host ? host->GetAccount(mainWindow, 0) : nullptr;
}

// Differs from the base in the account index alone: 1 instead of 0.
CQZ_MivoOnlineAccount* CQZ_MivoMissingDesignsDialogMivo::GetAccount() {
    return host ? host->GetAccount(mainWindow, 1) : nullptr;
}

bool CQZ_MivoMissingDesignsDialog::CreateControls() {
    list.AttachToDlgItem(res::IDC_SYNC_LIBRARY_LIST, window, dialogNumber);
    checkAll.AttachToDlgItem(res::IDC_SYNC_LIBRARY_CHECK_ALL, window, dialogNumber);
    downloadButton.AttachToDlgItem(res::IDC_SYNC_LIBRARY_DOWNLOAD, window, dialogNumber);
    cancelButton.AttachToDlgItem(IDCANCEL, window, dialogNumber);
    progressBar.AttachToDlgItem(res::IDC_SYNC_LIBRARY_PROGRESS, window, dialogNumber);
    statusText.AttachToDlgItem(res::IDC_SYNC_LIBRARY_STATUS, window, dialogNumber);
    if (list.window != nullptr) {
        SendMessageW(list.window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        LIST_VIEW_COLUMN column;
        column.mask = kListColumnWidthAndText;
        column.width = kSyncCheckColumnWidth;
        // The first column is inserted without a title and carries only the check box, so the
        // three texts start at sub-item 1.
        column.InsertInto(list, 0);
        const struct {
            std::uint32_t title;
            std::uint32_t width;
        } columns[] = {{res::IDS_TITLE, kSyncTitleColumnWidth},
                       {res::IDS_COLUMN_KIND, kSyncKindColumnWidth},
                       {res::IDS_COLUMN_SIZE, kSyncSizeColumnWidth}};
        for (std::uint32_t i = 0; i < 3; ++i) {
            column.LoadTitle(columns[i].title);
            column.width = columns[i].width;
            column.subItem = i + 1;
            column.InsertInto(list, static_cast<int>(i + 1));
        }
    }
    // The list stays hidden behind the progress bar and status text until FillList swaps them.
    list.Show(false);
    return true;
}

bool CQZ_MivoMissingDesignsDialog::InitControls() {
    // Matches the rows, which FillList inserts checked. The box and the button stay disabled until
    // there are items to act on.
    CheckDlgButton(window, res::IDC_SYNC_LIBRARY_CHECK_ALL, BST_CHECKED);
    checkAll.Enable(false);
    downloadButton.Enable(false);
    progressBar.SetMarquee(true);
    return true;
}

void CQZ_MivoMissingDesignsDialog::UpdateControls() {
    SignInWithProgress();
}

// The controls must be attached before they are set up. The client size measured here is the base
// from which OnSize works out growth.
bool CQZ_MivoMissingDesignsDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    ::GetClientRect(window, &layoutClient);
    AddControlLayoutEntry(layout, &list, false, false, true, true);
    AddControlLayoutEntry(layout, &checkAll, false, true, false, false);
    AddControlLayoutEntry(layout, &downloadButton, true, true, false, false);
    AddControlLayoutEntry(layout, &cancelButton, true, true, false, false);
    return true;
}

bool CQZ_MivoMissingDesignsDialog::OnSize(int width, int height) {
    // Shrinking below the first size counts as no growth: from a client width of 400, a width of
    // 500 gives 100 and a width of 350 gives 0.
    const int grownWidth = std::max(0, width - (layoutClient.right - layoutClient.left));
    const int grownHeight = std::max(0, height - (layoutClient.bottom - layoutClient.top));
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    return true;
}

void CQZ_MivoMissingDesignsDialog::SignInWithProgress() {
    // The marquee and "Retreiving list..." show while the worker signs in;
    // its end comes back as a posted message, so this thread never waits.
    HWND target = window;
    // Set before the thread starts, so that DetachFromSession can cancel the request while the
    // worker is still in it.
    requestAccount = GetAccount();
    signInThread = std::thread([this, target] {
        SignInWorker();
        PostMessageW(target, kSignInWorkDone, 0, 0);
    });
}

void CQZ_MivoMissingDesignsDialog::SignInWorker() {
    SignInAgainNow();
}

// Runs on the worker thread. Its outcome goes into signInResult, which the window's thread reads
// only after joining the worker.
void CQZ_MivoMissingDesignsDialog::SignInAgainNow() {
    CQZ_MivoOnlineAccount* account = GetAccount();
    if (!account) {
        signInResult = ONLINE_RESULT_BAD_CREDENTIALS;
        return;
    }
    listenedAccount = account;
    CQZ_MivoOnlineAccountSession& session = account->GetSession();
    session.Event(ONLINE_EVENT_SIGN_IN_AGAIN)
        .AddHandler(this, &CQZ_MivoMissingDesignsDialog::OnSignedInAgain);
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(1);
    // Marks the record as waited for: OnSignedInAgain then leaves it alone, and it is deleted at
    // the end of this function.
    request->asynchronous = false;
    // Preset to a failure, so a call that returns true without storing a result does not pass as
    // signed in.
    request->result = ONLINE_RESULT_BAD_CREDENTIALS;
    if (session.SignInAgain(request)) {
        signInResult = request->result;
    } else {
        // When the event fires, OnSignedInAgain takes the handler off; when the request is refused
        // it is taken off here.
        session.Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
        signInResult = ONLINE_RESULT_BAD_CREDENTIALS;
    }
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

void CQZ_MivoMissingDesignsDialog::OnSignedInAgain(REQUEST_DATA* request) {
    if (CQZ_MivoOnlineAccount* account = GetAccount())
        account->GetSession().Event(ONLINE_EVENT_SIGN_IN_AGAIN).RemoveHandlersOf(this);
    // A waited-for record is read by SignInAgainNow.
    if (request == nullptr || !request->asynchronous) return;
    // A successful post hands the record to the window's message handler; if it fails nobody else
    // will free the record, so it is deleted here.
    if (!PostMessageW(window, kSignedInAgainAsync, 0, reinterpret_cast<LPARAM>(request)))
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

void CQZ_MivoMissingDesignsDialog::OnSignInWorkDone() {
    // Posting the message is the worker's last step, so this join is short. It also makes
    // signInResult ready to read.
    if (signInThread.joinable()) signInThread.join();
    if (signInResult != ONLINE_RESULT_OK) {
        RequestSignIn(0);
    } else {
        StartSync();
    }
}

void CQZ_MivoMissingDesignsDialog::OpenSignInWindow(int) {
    CQZ_MivoOnlineAccount* account = GetAccount();
    if (!account) return;
    std::unique_ptr<CQZ_MivoPublishLoginDialog> signIn(CreateSignInWindow(account));
    // Posts the result instead of acting on it, so that no sync is started from inside the sign-in
    // window's event. The object lives on this stack, so its handler is removed before the
    // function returns.
    struct Forward {
        HWND target;
        void OnResult(long result) {
            PostMessageW(target, kSignInWindowClosed, static_cast<WPARAM>(result), 0);
        }
    } forward{window};
    signIn->resultEvent.AddHandler(&forward, &Forward::OnResult);
    signIn->Show(window);
    signIn->resultEvent.RemoveHandlersOf(&forward);
}

void CQZ_MivoMissingDesignsDialog::OnSignInWindowClosed(long result) {
    if (CQZ_MivoOnlineAccount* account = GetAccount())
        account->GetSession().Event(ONLINE_EVENT_SIGN_IN).RemoveHandlersOf(this);
    // Any other result, such as a cancelled sign-in, starts no sync and leaves the dialog open.
    if (result == ONLINE_RESULT_OK) StartSync();
}

void CQZ_MivoMissingDesignsDialog::StartSync() {
    CQZ_MivoOnlineAccount* account = GetAccount();
    if (!account) return;
    std::vector<std::uint32_t> ids;
    if (host) {
        // Missing files are purged first, so that the ids are collected from the library as it
        // stands afterwards.
        host->PurgeMissingFiles(mainWindow, kinds);
        ids = host->CollectLibraryFileIds(mainWindow, kinds);
    }
    listenedAccount = account;
    requestAccount = account;
    CQZ_MivoOnlineAccountSession& session = account->GetSession();
    // The handler is added before the request starts, or a quick reply could arrive with nobody
    // listening.
    session.Event(ONLINE_EVENT_SYNC).AddHandler(this, &CQZ_MivoMissingDesignsDialog::OnSyncEvent);
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(1);
    // Once the request is accepted its record belongs to the reply: OnSyncEvent posts it and
    // OnSyncFinished deletes it. A refused request is undone here, handler and record both.
    if (!session.CheckSync(static_cast<std::uint32_t>(kinds), ids, manager.get(), request)) {
        session.Event(ONLINE_EVENT_SYNC).RemoveHandlersOf(this);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
}

void CQZ_MivoMissingDesignsDialog::OnSyncEvent(REQUEST_DATA* request) {
    if (!PostMessageW(window, kSyncReplied, 0, reinterpret_cast<LPARAM>(request)))
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
}

void CQZ_MivoMissingDesignsDialog::OnSyncFinished(REQUEST_DATA* request) {
    // Copied out because the record is deleted before the result is tested; a null record counts
    // as no reply.
    std::int32_t result = request ? request->result : ONLINE_RESULT_NO_REPLY;
    if (CQZ_MivoOnlineAccount* account = GetAccount()) {
        CQZ_MivoOnlineAccountSession& session = account->GetSession();
        // The worker posted and is leaving the event, which it still reads:
        // it holds nothing this thread needs, so it ends before the handler
        // list changes here.
        session.WaitForRequest();
        session.Event(ONLINE_EVENT_SYNC).RemoveHandlersOf(this);
    }
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    // Only an invalid sign-in stops here with an error. With any other result the list shows
    // whatever the manager holds.
    if (result == ONLINE_RESULT_SYNC_SIGN_IN_INVALID) {
        ReportError(ONLINE_RESULT_BAD_CREDENTIALS, 0);
        return;
    }
    FillList();
}

// Can also give null for a valid row, once RemoveUnchecked has dropped its item.
CQZ_MivoDownloadManagerItem* CQZ_MivoMissingDesignsDialog::GetItem(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rowItems.size()) return nullptr;
    return rowItems[static_cast<std::size_t>(row)];
}

void CQZ_MivoMissingDesignsDialog::FillList() {
    progressBar.Show(false);
    statusText.Show(false);
    list.Show(true);
    list.DeleteAllItems();
    rowItems.clear();
    const bool any = manager && manager->HasItems();
    downloadButton.Enable(any);
    checkAll.Enable(any);
    // The controls were disabled just above in this case, since a missing manager counts as having
    // no items.
    if (!manager) return;
    for (CQZ_MivoDownloadManagerItem* item : manager->GetItems()) {
        LIST_VIEW_ITEM row;
        row.mask = LVIF_TEXT | LVIF_APPLY_CHECK;
        row.item = static_cast<int>(rowItems.size());
        std::u16string empty;
        row.text = empty.data();
        row.checked = true;
        const int index = list.InsertItem(row);
        // An item the list refuses is skipped in rowItems too, which keeps entry r equal to row r
        // for ToggleAll and RemoveUnchecked. The entries are plain pointers to items the manager
        // holds.
        if (index < 0) continue;
        std::u16string cells[3] = {item->GetName(), SyncItemKindText(item->GetFileType()),
                                   SyncItemSizeText(item->GetSize())};
        for (int column = 0; column < 3; ++column) {
            LIST_VIEW_ITEM cell;
            cell.mask = LVIF_TEXT;
            cell.item = index;
            cell.subItem = column + 1;
            cell.text = cells[column].data();
            list.SetItem(cell);
        }
        rowItems.push_back(item);
    }
}

void CQZ_MivoMissingDesignsDialog::ToggleAll() {
    const bool checked = IsDlgButtonChecked(window, res::IDC_SYNC_LIBRARY_CHECK_ALL) == BST_CHECKED;
    for (std::size_t row = 0; row < rowItems.size(); ++row) {
        LIST_VIEW_ITEM state;
        state.mask = LVIF_APPLY_CHECK;
        state.item = static_cast<int>(row);
        state.checked = checked;
        list.SetItem(state);
    }
}

void CQZ_MivoMissingDesignsDialog::RemoveUnchecked() {
    for (std::size_t row = 0; row < rowItems.size(); ++row) {
        LIST_VIEW_ITEM state;
        state.mask = LVIF_APPLY_CHECK;
        state.item = static_cast<int>(row);
        // A row whose state cannot be read counts as checked, so its item is kept.
        const bool checked = list.GetItem(state) ? state.checked : true;
        if (checked || rowItems[row] == nullptr) continue;
        manager->RemoveItem(rowItems[row]);
        // The entry is set to null, not erased, because erasing would shift the later entries away
        // from their rows.
        rowItems[row] = nullptr;
    }
}

bool CQZ_MivoMissingDesignsDialog::ApplyControls() {
    RemoveUnchecked();
    return true;
}

// Any result but IDOK closes at once and hands nothing over. For IDOK the items move to the host's
// manager before the download window is shown, so that its refresh finds them.
void CQZ_MivoMissingDesignsDialog::CloseDialog(INT_PTR result) {
    if (result != IDOK) {
        EndModal(result);
        return;
    }
    CQZ_MivoOnlineAccount* account = GetAccount();
    const int kind = account ? account->GetKind() : 0;
    CQZ_MivoDownloadManager* target = host ? host->GetDownloadManager(mainWindow, kind) : nullptr;
    if (target && manager) target->AdoptItems(*manager);
    // The items now belong with the target manager, so the row pointers are dropped.
    rowItems.clear();
    EndModal(IDOK);
    if (host) host->ShowDownloadWindow(mainWindow, kind, kShowDownloadsRefreshAndStart);
}

bool CQZ_MivoMissingDesignsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDCANCEL:
        CloseDialog(IDCANCEL);
        return true;
    case res::IDC_SYNC_LIBRARY_CHECK_ALL:
        ToggleAll();
        return true;
    case res::IDC_SYNC_LIBRARY_DOWNLOAD:
        // Unchecked items must leave the manager first, because CloseDialog hands over everything
        // still in it.
        ApplyControls();
        CloseDialog(IDOK);
        return true;
    default:
        return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMissingDesignsDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    switch (message.message) {
    case kSignInWorkDone:
        OnSignInWorkDone();
        return true;
    case kSyncReplied:
        OnSyncFinished(reinterpret_cast<REQUEST_DATA*>(message.lParam));
        return true;
    case kSignedInAgainAsync: {
        auto* request = reinterpret_cast<REQUEST_DATA*>(message.lParam);
        // The result is read before the record that holds it is deleted.
        const std::int32_t result = request->result;
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        if (result == ONLINE_RESULT_OK) {
            StartSync();
        } else {
            RequestSignIn(0);
        }
        return true;
    }
    case kSignInWindowClosed:
        OnSignInWindowClosed(static_cast<long>(message.wParam));
        return true;
    default:
        return CQZ_Dialog::PreTranslateMessage(message);
    }
}
