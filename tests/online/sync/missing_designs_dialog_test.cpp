// The Sync Library dialog scripted against the stand-in service: the sign-in
// again, the sync request with the library's ids, the rows' sizes and kinds,
// Check/Uncheck All, Download handing the checked items to the main
// window's manager and showing its download window, and the invalid-user
// reply.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "online/sync/missing_designs_dialog.h"
#include "platform/registry/registry.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/progress_messages.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/online/support/online_test_service.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::PumpDialog;
using dialog_harness::RunDialog;
using online_testing::Answer;
using online_testing::OnlineTestService;
using namespace platform;
using REQUEST_DATA = CQZ_MivoOnlineAccountSession::REQUEST_DATA;

// Plays one exchange per test: the fixture signs the first account in, the test sets the sync
// reply, RunDialog shows the dialog with its first callback and acts on it with the second, and
// the assertions after it read what the service logged and what FakeMainWindow recorded. The paths
// are the keys of the service's routes, so a reply holds until a later one for the same path
// replaces it. The fixture's own sign-in is in the log too, which is why requests are looked up
// from the end of the log.
const char* const kLogin = "/account/share/share_login.php";
const char* const kSync = "/account/share/share_sync_check.php";

// The main window as the dialog sees it.
class FakeMainWindow : public CQZ_MivoSyncLibraryHost {
public:
    // Each manager keeps a pointer to the account of the same index. The accounts member is
    // declared first and so is built first; with the two swapped, the managers would be handed
    // addresses of accounts not yet constructed. The pointers lead into this very object, so it
    // has to stay where it is.
    FakeMainWindow() : managers{{&accounts[0], nullptr}, {&accounts[1], nullptr}} {}
    CQZ_MivoOnlineAccount* GetAccount(CQZ_MivoWorkspaceUI*, int kind) override {
        // The kind is used as an index unchecked: 0 for the first account, 1 for the second.
        return &accounts[kind];
    }
    void PurgeMissingFiles(CQZ_MivoWorkspaceUI*, std::int32_t kinds) override {
        // One entry per call, so comparing with a one-element vector also proves that the purge
        // ran once.
        purged.push_back(kinds);
    }
    std::vector<std::uint32_t> CollectLibraryFileIds(CQZ_MivoWorkspaceUI*, std::int32_t) override {
        // The same two ids whatever kinds are asked for; they come back in the sync request's body
        // as "v2=5;17".
        return {5, 17};
    }
    CQZ_MivoDownloadManager* GetDownloadManager(CQZ_MivoWorkspaceUI*, int kind) override {
        return &managers[kind];
    }
    void ShowDownloadWindow(CQZ_MivoWorkspaceUI*, int kind, std::uint32_t flags) override {
        // The flags are narrowed to int so that an entry compares directly with a pair such as {0,
        // 3}: account kind first, flags second.
        shown.push_back({kind, static_cast<int>(flags)});
    }

    CQZ_MivoOnlineAccount accounts[2] = {CQZ_MivoOnlineAccount(0), CQZ_MivoOnlineAccount(1)};
    CQZ_MivoDownloadManager managers[2];
    std::vector<std::int32_t> purged;
    std::vector<std::pair<int, int>> shown;
};

// Builds one file element of an order: i carries the id, s the size in bytes, ft the type and n
// the name, while k and c stay fixed. Type and name go in without XML escaping, so they must not
// hold quotes, ampersands or angle brackets.
std::string File(int id, int size, const char* type, const char* name) {
    return "<file i=\"" + std::to_string(id) + "\" k=\"1\" s=\"" + std::to_string(size) +
           "\" ft=\"" + type + "\" c=\"c\" n=\"" + name + "\"/>";
}

// Reads one cell through the control's own message, as the row goes in WPARAM and the column in
// iSubItem. The buffer starts zeroed, so a cell that yields nothing reads as an empty string, and
// a text is cut at 255 characters plus the terminator.
std::u16string Cell(HWND list, int row, int column) {
    char16_t buffer[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// gtest builds a new fixture for every test, so the registry file, the server, its request log and
// both accounts start afresh each time.
class SyncLibraryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // The value is copied before unsetenv, after which the pointer from getenv may no longer
        // be valid. An unset variable is kept as an empty string.
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Has to come before the sign-in, so that registry values written from here on land in the
        // test's folder and not in the user's store.
        platform::RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        // A failed assertion here ends SetUp and skips the test body, but gtest still runs
        // TearDown, which therefore has to cope with a setup that got only this far.
        ASSERT_TRUE(service.Ready());
        SetSyncLibraryHost(&host);
        ONLINE_ACCOUNT_DATA data;
        data.userNumber = 42;
        // ReplyOrder enciphers the order under this same id. If the two differ, the dialog cannot
        // read the list it is sent.
        data.userId = "anna-42";
        service.Reply(kLogin, Answer(200, FormatAccountData(data)));
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
        // The reply is in by the time SignIn returns, so the result can be read on the next lines
        // without waiting for an event.
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        ASSERT_TRUE(host.accounts[0].GetSession().SignIn(
            u"anna", u"secret", OnlineServiceSettings().hostValue, request));
        ASSERT_EQ(request->result, 0);
        // The record belongs to the test here; the result has to be read before it is freed.
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so the program must let go of the
        // pointer first.
        SetSyncLibraryHost(nullptr);
        // The test's folder is about to be removed; later tests in the process must not keep a
        // store file inside it.
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        // An empty string stands for a variable that was not set, and it is then left unset.
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    // Serves the first account only: the second account's requests arrive under "/second" and need
    // a route of their own.
    void ReplyOrder(const std::string& files) {
        service.Reply(kSync, Answer(200, EncipherOrder("<order><salesorder>" + files +
                                                           "</salesorder></order>",
                                                       "anna-42")));
    }
    // Waits until the list or a message box has replaced the status text.
    static bool WaitForList(DialogDriver& dialog) {
        // True means only that the waiting is over: the list is visible, or the status text is
        // hidden, or the window is gone. Tests that need the list go on to check its rows.
        return testing_support::WaitUntil(
            [&] {
                // Pumped on every poll so that the dialog can handle its messages; a predicate
                // that only looked would give the window no chance to change.
                PumpDialog(dialog.window);
                return dialog.Visible(res::IDC_SYNC_LIBRARY_LIST) ||
                       !dialog.Visible(res::IDC_SYNC_LIBRARY_STATUS) || !IsWindow(dialog.window);
            },
            std::chrono::seconds(30));
    }

    // Members are destroyed in reverse order: the host with its accounts goes first, then the
    // service stops its server and restores the settings, and this folder goes last.
    testing_support::TempDir dir;
    OnlineTestService service;
    FakeMainWindow host;
    dialog_harness::DIALOG_RUN run;
    std::string bus_;
};

TEST(SyncLibraryTexts, SizesAndKinds) {
    // The unit changes at 1024000 bytes. Below it the size is divided by 1024: 1023999 / 1024 is
    // 999.999, rounded to "1000.00 kb", and a single byte rounds down to "0.00 kb". From 1024000
    // on, a megabyte counts as 1024000 bytes, so 3072000 gives "3.00 MB". Zero is shown as "NA",
    // not as a size.
    const std::pair<std::int64_t, const char16_t*> sizes[] = {
        {1023999, u"1000.00 kb"}, {1024000, u"1.00 MB"}, {512000, u"500.00 kb"},
        {0, u"NA"},               {1, u"0.00 kb"},       {3072000, u"3.00 MB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(SyncItemSizeText(bytes), text) << bytes;
    // The type has to match whole and in lower case: "mivofont2" is no font although it begins
    // like one, and "MIVO" is unknown.
    const std::pair<const char16_t*, const char16_t*> kinds[] = {
        {u"mivo", u"Cut"},      {u"mivo2", u"Cut"},        {u"mesk5", u"Project"},
        {u"mesk6", u"Project"}, {u"mivofont", u"Font"},    {u"mivopat", u"Pattern"},
        {u"mivofont2", u"NA"},  {u"mesk4", u"NA"},         {u"MIVO", u"NA"}};
    for (const auto& [type, text] : kinds) EXPECT_EQ(SyncItemKindText(type), text);
}

TEST_F(SyncLibraryDialogTest, ListsTheMissingFilesAndDownloadsTheCheckedOnes) {
    // The sizes sit on both sides of the kb/MB border. The fourth file has an unknown type and no
    // size, so both its cells read "NA", yet it can still be downloaded.
    ReplyOrder(File(1, 1023999, "mivo", "Rose.mivo") + File(2, 1024000, "mesk5", "Garden.mesk5") +
               File(3, 512000, "mivofont", "Script.mivofont") + File(4, 0, "mesk4", "Old.mesk4"));
    CQZ_MivoMissingDesignsDialog dialog(nullptr, SYNC_KIND_DESIGNS | SYNC_KIND_FONTS);
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Caption(), u"Sync Library");
        // An ASSERT inside this callback leaves the callback alone; the expectations after
        // RunDialog still run.
        ASSERT_TRUE(WaitForList(driver));
        const HWND list = driver.Item(res::IDC_SYNC_LIBRARY_LIST);
        ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
        // Cells are read from column 1 to 3, so column n is compared with entry n - 1.
        const std::vector<std::vector<std::u16string>> expected = {
            {u"Rose.mivo", u"Cut", u"1000.00 kb"},
            {u"Garden.mesk5", u"Project", u"1.00 MB"},
            {u"Script.mivofont", u"Font", u"500.00 kb"},
            {u"Old.mesk4", u"NA", u"NA"}};
        for (int row = 0; row < 4; ++row)
            for (int column = 1; column <= 3; ++column)
                EXPECT_EQ(Cell(list, row, column), expected[row][column - 1]) << row << ":" << column;
        EXPECT_FALSE(driver.Visible(res::IDC_SYNC_LIBRARY_STATUS));
        EXPECT_FALSE(driver.Visible(res::IDC_SYNC_LIBRARY_PROGRESS));
        EXPECT_TRUE(driver.Enabled(res::IDC_SYNC_LIBRARY_DOWNLOAD));
        EXPECT_TRUE(driver.Enabled(res::IDC_SYNC_LIBRARY_CHECK_ALL));
        // The second row cleared by hand stays behind.
        LIST_VIEW_ITEM state;
        state.mask = LVIF_APPLY_CHECK;
        // Items count from 0: this is the row of file 2, the one id missing from the main manager
        // below.
        state.item = 1;
        state.checked = false;
        dialog.list.SetItem(state);
        driver.Click(res::IDC_SYNC_LIBRARY_DOWNLOAD);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(run.messages.empty());
    // The sign-in again and the sync with the library's ids.
    const auto requests = service.Requests();
    // The fixture's sign-in, the dialog's sign-in and the sync make at least three. The assertion
    // also keeps the index size - 2 below within the list.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[requests.size() - 2].path, kLogin);
    EXPECT_EQ(requests.back().path, kSync);
    EXPECT_EQ(requests.back().body, "v1=2&v2=5;17");
    // The dialog's kinds reach the host as one combined value, in a single call.
    EXPECT_EQ(host.purged, std::vector<std::int32_t>{SYNC_KIND_DESIGNS | SYNC_KIND_FONTS});

    CQZ_MivoDownloadManager& main = host.managers[0];
    EXPECT_NE(main.FindPending(1), nullptr);
    EXPECT_EQ(main.FindPending(2), nullptr);
    EXPECT_NE(main.FindPending(3), nullptr);
    EXPECT_NE(main.FindPending(4), nullptr);
    // Nothing stays behind in the dialog's own manager, not even the unchecked file.
    EXPECT_FALSE(dialog.GetDownloadManager()->HasItems());
    EXPECT_EQ(host.shown, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(SyncLibraryDialogTest, TheWindowIsUsableWhileTheSignInAgainIsUnderway) {
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 42;
    data.userId = "anna-42";
    online_testing::ServiceReply held = Answer(200, FormatAccountData(data));
    // The service keeps this reply back until Release writes its file, which freezes the dialog in
    // the middle of the sign-in.
    held.hold = true;
    service.Reply(kLogin, held);
    ReplyOrder(File(1, 10, "mivo", "Rose.mivo"));
    // Taken after the fixture's sign-in, so the next request to arrive is the dialog's own.
    const std::size_t before = service.Requests().size();
    CQZ_MivoMissingDesignsDialog dialog(nullptr, SYNC_KIND_DESIGNS);
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        // The dialog is up and answering while the service still holds the
        // sign-in's reply.
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] { return service.Requests().size() > before; }, std::chrono::seconds(30)));
        PumpDialog(driver.window);
        EXPECT_TRUE(driver.Visible(res::IDC_SYNC_LIBRARY_STATUS));
        EXPECT_TRUE(driver.Enabled(IDCANCEL));
        EXPECT_EQ(service.Requests().back().path, kLogin);
        // Comes after the checks on the waiting state; once released, the dialog may move on to
        // the list at any moment.
        service.Release();
        ASSERT_TRUE(WaitForList(driver));
        EXPECT_EQ(SendMessageW(driver.Item(res::IDC_SYNC_LIBRARY_LIST), LVM_GETITEMCOUNT, 0, 0), 1);
    });
    // No button was clicked: a dialog still open when the callback returns ends as cancelled.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SyncLibraryDialogTest, AllUncheckedAdoptsNothingAndStillShowsTheDownloadWindow) {
    ReplyOrder(File(1, 10, "mivo", "Rose.mivo") + File(2, 20, "mivopat", "Dots.mivopat"));
    CQZ_MivoMissingDesignsDialog dialog(nullptr, SYNC_KIND_DESIGNS);
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        ASSERT_TRUE(WaitForList(driver));
        // Check All starts out checked, so the single click below clears the rows instead of
        // checking them.
        EXPECT_EQ(SendMessageW(driver.Item(res::IDC_SYNC_LIBRARY_CHECK_ALL), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        driver.Click(res::IDC_SYNC_LIBRARY_CHECK_ALL);
        for (int row = 0; row < 2; ++row) {
            LIST_VIEW_ITEM state;
            state.mask = LVIF_APPLY_CHECK;
            state.item = row;
            // The mask asks for the check state, which GetItem writes into the same record.
            ASSERT_TRUE(dialog.list.GetItem(state));
            EXPECT_FALSE(state.checked) << row;
        }
        driver.Click(res::IDC_SYNC_LIBRARY_DOWNLOAD);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(host.managers[0].HasItems());
    EXPECT_EQ(host.shown, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(SyncLibraryDialogTest, TheSecondAccountsDialogFillsTheSecondManager) {
    // The second account signs in on its own origin.
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 7;
    // The same id as the first account's, because the order below is enciphered under "anna-42".
    data.userId = "anna-42";
    // The service settings give the second account an origin ending in "/second", so its paths
    // carry that prefix. Without it the reply would land on the first account's route.
    service.Reply(std::string("/second") + kLogin, Answer(200, FormatAccountData(data)));
    REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
    request->asynchronous = false;
    request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
    ASSERT_TRUE(host.accounts[1].GetSession().SignIn(u"anna", u"secret",
                                                     OnlineServiceSettings().hostValue, request));
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    service.Reply(std::string("/second") + kSync,
                  Answer(200, EncipherOrder("<order><salesorder>" + File(9, 10, "mivo2", "Leaf.mivo2") +
                                                "</salesorder></order>",
                                            "anna-42")));
    CQZ_MivoMissingDesignsDialogMivo dialog(nullptr, 240);
    // Has to happen before Show. The dialog takes ownership of the manager, which is bound to the
    // second account.
    dialog.SetDownloadManager(std::make_unique<CQZ_MivoDownloadManager>(&host.accounts[1], nullptr));
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        ASSERT_TRUE(WaitForList(driver));
        EXPECT_EQ(Cell(driver.Item(res::IDC_SYNC_LIBRARY_LIST), 0, 2), u"Cut");
        driver.Click(res::IDC_SYNC_LIBRARY_DOWNLOAD);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(host.managers[1].FindPending(9), nullptr);
    EXPECT_FALSE(host.managers[0].HasItems());
    // The kind is 1 here, where the first account's dialog reports 0; the flags are the same.
    EXPECT_EQ(host.shown, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(host.purged, std::vector<std::int32_t>{240});
}

TEST_F(SyncLibraryDialogTest, TheInvalidUserReplyKeepsTheListHidden) {
    // A bare number in place of an enciphered order.
    service.Reply(kSync, Answer(200, "148"));
    CQZ_MivoMissingDesignsDialog dialog(nullptr, SYNC_KIND_DESIGNS);
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        // The reply is in once the dialog has let go of the sync event.
        CQZ_MivoOnlineAccountSession& session = host.accounts[0].GetSession();
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] {
                PumpDialog(driver.window);
                // Both conditions are needed: the log shows the request before its reply has been
                // handled, and the handler count could also be zero before the dialog has
                // subscribed.
                const auto requests = service.Requests();
                return !requests.empty() && requests.back().path == kSync &&
                       session.Event(ONLINE_EVENT_SYNC).HandlerCount() == 0;
            },
            std::chrono::seconds(30)));
        PumpDialog(driver.window);
        EXPECT_FALSE(driver.Visible(res::IDC_SYNC_LIBRARY_LIST));
        EXPECT_TRUE(driver.Visible(res::IDC_SYNC_LIBRARY_STATUS));
        EXPECT_FALSE(driver.Enabled(res::IDC_SYNC_LIBRARY_DOWNLOAD));
        driver.Click(IDCANCEL);
    }, [&](HWND modal) { return modal == dialog.window; });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], u"Invalid Username/Password");
    EXPECT_TRUE(host.shown.empty());
}

// The sign-in window itself is the sign-in tests' business: here it is
// only counted, and its result handed back as the window would.
class CountingSignInDialog : public CQZ_MivoMissingDesignsDialog {
public:
    using CQZ_MivoMissingDesignsDialog::CQZ_MivoMissingDesignsDialog;
    // Replaces the base method without calling it, so no window opens and no result follows by
    // itself. The test has to call OnSignInWindowClosed in its place.
    void OpenSignInWindow(int) override { ++signInWindows; }
    int signInWindows = 0;
};

TEST_F(SyncLibraryDialogTest, AFailedSignInAgainAsksForASignInAndSyncsOnlyAfterOne) {
    // Set after the fixture has signed in, so only the dialog's own sign-in meets this refusal.
    service.Reply(kLogin, Answer(200, "14"));
    ReplyOrder(File(1, 10, "mivo", "Rose.mivo"));
    CountingSignInDialog dialog(nullptr, SYNC_KIND_DESIGNS);
    INT_PTR result = 0;
    run = RunDialog([&] { result = dialog.Show(nullptr); }, [&](DialogDriver& driver) {
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] {
                PumpDialog(driver.window);
                return dialog.signInWindows > 0;
            },
            std::chrono::seconds(30)));
        EXPECT_EQ(dialog.signInWindows, 1);
        EXPECT_TRUE(driver.Visible(res::IDC_SYNC_LIBRARY_STATUS));
        EXPECT_FALSE(driver.Visible(res::IDC_SYNC_LIBRARY_LIST));
        // A cancelled sign-in window leaves the dialog waiting.
        dialog.OnSignInWindowClosed(ONLINE_RESULT_CANCELLED);
        PumpDialog(driver.window);
        // The last request is still the sign-in, so cancelling sent no sync.
        EXPECT_EQ(service.Requests().back().path, kLogin);
        EXPECT_TRUE(driver.Visible(res::IDC_SYNC_LIBRARY_STATUS));

        // A sign-in through the window starts the sync.
        ONLINE_ACCOUNT_DATA data;
        data.userNumber = 42;
        data.userId = "anna-42";
        service.Reply(kLogin, Answer(200, FormatAccountData(data)));
        REQUEST_DATA* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        // Does what the window would have done: the host's account is signed in before the dialog
        // is told that the window closed with success.
        ASSERT_TRUE(host.accounts[0].GetSession().SignIn(
            u"anna", u"secret", OnlineServiceSettings().hostValue, request));
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
        dialog.OnSignInWindowClosed(ONLINE_RESULT_OK);
        ASSERT_TRUE(WaitForList(driver));
        EXPECT_EQ(SendMessageW(driver.Item(res::IDC_SYNC_LIBRARY_LIST), LVM_GETITEMCOUNT, 0, 0), 1);
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(run.messages.empty());
    // The sync went out only after the successful sign-in, as the log ends with it.
    EXPECT_EQ(service.Requests().back().path, kSync);
    // Cancel hands nothing over.
    EXPECT_FALSE(host.managers[0].HasItems());
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(SyncLibraryDialogTest, PassesTheDialogChecks) {
    // No account: the dialog stays at its status text, the marquee stopped
    // for a steady picture.
    SetSyncLibraryHost(nullptr);
    // The dialog opens over an owner, as over the main window.
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"SyncLibraryOwner";
    RegisterClassExW(&windowClass);
    HWND owner = CreateWindowExW(0, u"SyncLibraryOwner", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    // The number of logged requests as text, so that a request caused by the dialog shows up as a
    // changed state.
    const auto state = [&] { return "requests " + std::to_string(service.Requests().size()); };
    dialog_harness::DIALOG_CHECKS checks{"sync_library",
                                         [&] {
                                             // Built inside the callback, so each run of it starts
                                             // with a new dialog.
                                             CQZ_MivoMissingDesignsDialog dialog(nullptr, 1);
                                             dialog.Show(owner);
                                         },
                                         state, 0, u""};
    // Download is disabled until the list is there: Enter reaches Cancel,
    // the one button that can be pressed.
    checks.prepare = [](DialogDriver& driver) {
        PumpDialog(driver.window);
        // A zero WPARAM stops the marquee. The messages are pumped first, so that the stop comes
        // after what the dialog had queued at its opening.
        SendMessageW(driver.Item(res::IDC_SYNC_LIBRARY_PROGRESS), PBM_SETMARQUEE, 0, 0);
    };
    dialog_harness::DialogChecks(checks);
    // The owner must outlive the checks, since each dialog is shown over it.
    DestroyWindow(owner);
}

}  // namespace
