// The download window against the stand-in service: its buttons on a live
// queue (Start, Remove, Remove All, Clear Completed), order files by their
// extension, an order that is not the account's, and the sign-in window it
// opens when the account has no sign-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"
#include "online/download_window/download_manager_dialog.h"
#include "platform/registry/registry.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/online/support/design_containers.h"
#include "tests/online/support/online_test_service.h"
#include "workspace/window/later_subsystems.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::PumpDialog;
using online_testing::Answer;
using online_testing::OnlineTestService;
using online_testing::ServiceReply;
using namespace platform;
namespace fs = std::filesystem;

const char* const kLogin = "/account/share/share_login.php";
const char* const kDownload = "/account/share/share_download.php";
const char* const kUserId = "anna-42";

// The user id is a parameter because these tests sign in two accounts; the user number is 42 for
// both.
std::string AccountData(const std::string& userId) {
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 42;
    data.userId = userId;
    return FormatAccountData(data);
}

// By default the order is made for the first account's user. Another id would give an order which
// that account cannot read.
std::string Order(const std::string& items, const std::string& userId = kUserId) {
    return EncipherOrder("<order><salesorder>" + items + "</salesorder></order>", userId);
}

std::string FileElement(int id, const std::string& type) {
    return "<file i=\"" + std::to_string(id) + "\" k=\"" + std::to_string(id * 10) +
           "\" s=\"100\" ft=\"" + type + "\" c=\"c\" n=\"item" + std::to_string(id) + ".x\"/>";
}

// Has to follow the numbers of FileElement: id 4 is asked for with v2=4 and v3=40.
std::string DownloadKey(int id, const std::string& type) {
    return std::string(kDownload) + "#v1=" + std::to_string(42 + DOWNLOAD_USER_NUMBER_OFFSET) +
           "&v2=" + std::to_string(id) + "&v3=" + std::to_string(id * 10) + "&v4=" + type;
}

ServiceReply FileReply(const std::string& name, const std::string& body) {
    ServiceReply reply = Answer(200, body);
    reply.headers = {{"Content-Disposition", "attachment; filename=\"" + name + "\""}};
    return reply;
}

// Takes the main window's place: it hands out the two accounts and writes down each downloaded
// file that the download window passes on.
class TestHost : public CQZ_MivoDownloadWindowHost {
public:
    HWND GetMainWindow() override { return nullptr; }
    // The kind is used as the index without a check, so it must be 0 or 1.
    CQZ_MivoOnlineAccount* GetAccount(int kind) override { return &accounts[kind]; }
    void OnFileDownloaded(const CQZ_FilePath& file, std::uint32_t kind) override {
        downloaded.emplace_back(file.GetPathUtf8(), kind);
    }
    CQZ_MivoOnlineAccount accounts[2] = {CQZ_MivoOnlineAccount(0), CQZ_MivoOnlineAccount(1)};
    std::vector<std::pair<std::string, std::uint32_t>> downloaded;
};

// Runs the real window without a screen. No account is signed in by SetUp, because some tests need
// exactly that state; the others call SignIn first. Everything redirected here belongs to the
// process and is put back in TearDown.
class DownloadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        APP_FOLDERS& folders = GetAppFolders();
        for (int index : {APP_FOLDER_DESIGN_DOWNLOADS, APP_FOLDER_PROJECT_DOWNLOADS,
                          APP_FOLDER_PATTERN_DOWNLOADS, APP_FOLDER_FONT_DOWNLOADS}) {
            saved_[index] = folders.folders[index].GetPath();
            const fs::path folder = dir.path() / ("downloads" + std::to_string(index));
            fs::create_directories(folder);
            folders.folders[index].SetPathUtf8(folder.string());
        }
        ASSERT_TRUE(service.Ready());
        // Installed before the window exists, so that no message box or sign-in window can open
        // without somebody to answer it.
        headless::SetModalHandler([this](HWND modal) { OnModal(modal); });
        window.Create(nullptr);
        ASSERT_NE(window.window, nullptr);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken away before the fixture is
        // destroyed.
        headless::SetModalHandler(nullptr);
        for (auto& [index, path] : saved_) GetAppFolders().folders[index].SetPath(path);
        RegistrySetStoreFile(RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }

    // Signs one account in and waits for the result. A failed assertion in here ends this helper
    // but not the test that called it.
    void SignIn(int kind, const std::string& userId) {
        // The second account signs in under a path of its own, /second in front of the same
        // script.
        const std::string path = (kind == 0 ? "" : "/second") + std::string(kLogin);
        service.Reply(path, Answer(200, AccountData(userId)));
        auto* request = CQZ_MivoOnlineAccountSession::NewRequestData(5);
        request->asynchronous = false;
        request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
        ASSERT_TRUE(host.accounts[kind].GetSession().SignIn(u"anna", u"secret", "h", request));
        ASSERT_EQ(request->result, 0);
        CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    }
    fs::path WriteOrder(const std::string& name, const std::string& text) {
        const fs::path file = dir.path() / name;
        // The temporary stream closes with this statement, so the order is complete on disk when
        // the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static CQZ_FilePath PathOf(const fs::path& file) {
        CQZ_FilePath path;
        path.SetPathUtf8(file.string());
        return path;
    }
    // Message boxes are recorded and answered with `answer` (Yes for the
    // questions); the sign-in window goes to `signIn`.
    void OnModal(HWND modal) {
        // The user name field tells the sign-in window from a message box, which has no such
        // control.
        HWND user = GetDlgItem(modal, static_cast<int>(res::IDC_SIGN_IN_USERNAME));
        if (user != nullptr) {
            ++signInWindows;
            DialogDriver driver(modal);
            if (signIn) signIn(driver);
            // The script may have closed the window already, hence the checks. If it is still
            // open, or there was no script, Cancel ends it; otherwise the call that opened it
            // would not return.
            if (IsWindow(modal) && IsWindowVisible(modal)) driver.Click(IDCANCEL);
            return;
        }
        // 0xFFFF is the id a message box gives its text. The buffer holds 511 characters and a
        // terminator, and a longer text would be cut.
        char16_t text[512] = {};
        GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 512);
        messages.push_back(text);
        HWND yes = GetDlgItem(modal, IDYES);
        // A question is answered Yes; a box without that button gets OK. The click is sent, not
        // posted, so it is handled before this returns.
        SendMessageW(yes != nullptr ? yes : GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
    }
    // Pumps the window's messages between the polls, so that the window can follow the downloads
    // while the test waits for them.
    bool WaitIdle() {
        return testing_support::WaitUntil(
            [&] {
                PumpDialog(window.window);
                return !window.GetManager()->IsBusy();
            },
            std::chrono::seconds(60));
    }
    // Counts the rows of the list control and not the manager's items, so that a test can compare
    // the two.
    int Rows() const {
        return static_cast<int>(SendMessageW(window.list.window, LVM_GETITEMCOUNT, 0, 0));
    }
    void SelectRow(int row) {
        LVITEMW item{};
        // The mask limits the change to the selected bit. Rows selected earlier are not cleared by
        // this.
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SendMessageW(window.list.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        // Called by hand so that the Remove button is brought up to date with the new selection.
        window.OnSelectionChanged();
    }
    std::u16string ToggleText() const {
        return DialogDriver(window.window).Text(res::IDC_DOWNLOAD_TOGGLE);
    }
    std::vector<int> States() {
        std::vector<int> states;
        for (auto* item : window.GetManager()->GetItems()) states.push_back(item->GetState());
        return states;
    }

    testing_support::TempDir dir;
    OnlineTestService service;
    TestHost host;
    // The order of these members matters: the manager takes the address of an account in host, and
    // the window takes the addresses of host and manager. They are built in this order and
    // destroyed the other way round, the window first.
    CQZ_MivoDownloadManager manager{&host.accounts[0], nullptr};
    CQZ_MivoDownloadManagerDialog window{&host, &manager};
    // Script for the sign-in window, run by OnModal. When it is empty the window is cancelled.
    std::function<void(DialogDriver&)> signIn;
    std::vector<std::u16string> messages;
    int signInWindows = 0;
    std::map<int, std::u16string> saved_;
    std::string bus_;
};

TEST_F(DownloadWindowTest, ButtonsStopRestartRemoveAndClearTheQueue) {
    SignIn(0, kUserId);
    DialogDriver driver(window.window);
    EXPECT_FALSE(driver.Visible(res::IDC_DOWNLOAD_AUTO_CLEAR));
    EXPECT_FALSE(driver.Enabled(res::IDC_DOWNLOAD_REMOVE));
    // The button shows whether the queue is switched on, not whether something is running: nothing
    // has been queued yet.
    EXPECT_EQ(ToggleText(), u"Stop Downloading");

    service.Reply(DownloadKey(1, "mivo"),
                  FileReply("one.mivo", online_testing::DesignContainer("one")));
    service.Reply(DownloadKey(2, "mivofont"), Answer(500, "broken"));
    service.Reply(DownloadKey(3, "mivopat"), FileReply("three.mivopat", "pattern"));
    const fs::path order = WriteOrder(
        "o.mivoorder", Order(FileElement(1, "mivo") + FileElement(2, "mivofont") +
                             FileElement(3, "mivopat")));
    ASSERT_TRUE(window.OpenOrderFile(PathOf(order)));
    EXPECT_TRUE(fs::exists(order));  // an order opened here is not deleted
    ASSERT_TRUE(WaitIdle());
    // The failed font halts the queue before the pattern.
    EXPECT_EQ(States(), (std::vector<int>{DOWNLOAD_FINISHED, DOWNLOAD_FAILED, DOWNLOAD_WAITING}));
    PumpDialog(window.window);
    EXPECT_EQ(Rows(), 3);
    // A finished design needs nothing of the main window.
    EXPECT_TRUE(host.downloaded.empty());

    // Clear Completed removes only the finished item.
    driver.Click(res::IDC_DOWNLOAD_CLEAR_COMPLETED);
    EXPECT_EQ(States(), (std::vector<int>{DOWNLOAD_FAILED, DOWNLOAD_WAITING}));
    EXPECT_EQ(Rows(), 2);

    // Stop, then Start with nothing selected: the waiting pattern comes first.
    driver.Click(res::IDC_DOWNLOAD_TOGGLE);
    EXPECT_EQ(ToggleText(), u"Start Downloading");
    EXPECT_FALSE(manager.IsEnabled());
    driver.Click(res::IDC_DOWNLOAD_TOGGLE);
    EXPECT_EQ(ToggleText(), u"Stop Downloading");
    ASSERT_TRUE(WaitIdle());
    // The window may tell the host after the manager has gone idle, so the messages are pumped
    // until the file is reported.
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] {
            PumpDialog(window.window);
            return host.downloaded.size() == 1;
        },
        std::chrono::seconds(30)));
    // Unlike the design, the pattern is passed on to the host, with its kind and the path where it
    // was filed.
    EXPECT_EQ(host.downloaded[0].second, DOWNLOADED_PATTERN);
    EXPECT_EQ(host.downloaded[0].first,
              (dir.path() / ("downloads" + std::to_string(APP_FOLDER_PATTERN_DOWNLOADS)) /
               "three.mivopat")
                  .string());

    // Remove on an item that is not downloading goes without a question.
    SelectRow(0);
    EXPECT_TRUE(driver.Enabled(res::IDC_DOWNLOAD_REMOVE));
    ASSERT_EQ(manager.GetItem(0)->GetState(), DOWNLOAD_FAILED);
    driver.Click(res::IDC_DOWNLOAD_REMOVE);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(States(), (std::vector<int>{DOWNLOAD_FINISHED}));
    EXPECT_EQ(Rows(), 1);
    // The selection went with the removed row, and the button follows.
    EXPECT_FALSE(driver.Enabled(res::IDC_DOWNLOAD_REMOVE));

    // Remove All while a download runs asks first; Yes stops and empties.
    ServiceReply held = FileReply("four.mivo", online_testing::DesignContainer("four"));
    // Held back so that the transfer is certain to be running when Remove All is clicked.
    held.hold = true;
    service.Reply(DownloadKey(4, "mivo"), held);
    ASSERT_TRUE(window.OpenOrderFile(PathOf(WriteOrder("p.mivoorder", Order(FileElement(4, "mivo"))))));
    // Index 0 is the finished pattern, so the new order's item is appended as the second.
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return manager.GetItems().size() == 2 && manager.GetItem(1)->GetState() == DOWNLOAD_DOWNLOADING; },
        std::chrono::seconds(30)));
    // OnModal answers the question while this click is being handled, so the message and its
    // effects can be checked on the next lines.
    driver.Click(res::IDC_DOWNLOAD_REMOVE_ALL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Are you sure you want to stop downloading?");
    // The list is empty at once, while the reply is still held.
    EXPECT_TRUE(manager.GetItems().empty());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(ToggleText(), u"Start Downloading");
    // Lets the abandoned transfer end, so that the manager has no work left when the fixture is
    // destroyed.
    service.Release();
    ASSERT_TRUE(WaitIdle());
}

TEST_F(DownloadWindowTest, TheExtensionChoosesTheAccountAndAForeignOrderShows1002) {
    SignIn(0, kUserId);
    // Both accounts are signed in, so the refusals below come from the order and not from a
    // missing sign-in.
    SignIn(1, "bert-7");
    // Written in capitals the extension is not the first account's: the
    // second account cannot read an order made for the first.
    const fs::path upper = WriteOrder("a.MIVOORDER", Order(FileElement(1, "mivo")));
    EXPECT_EQ(window.AccountOfOrder(PathOf(upper)), &host.accounts[1]);
    // No file of this name was written: the choice rests on the path alone.
    EXPECT_EQ(window.AccountOfOrder(PathOf(dir.path() / "b.mivoorder")), &host.accounts[0]);
    EXPECT_FALSE(window.OpenOrderFile(PathOf(upper)));
    // A missing file and a cut one are refused the same way.
    EXPECT_FALSE(window.LoadOrderFromFile(PathOf(dir.path() / "missing.mivoorder")));
    const std::string whole = Order(FileElement(1, "mivo"));
    // Half of the text is gone, while the length in front of the ";" still promises the whole.
    EXPECT_FALSE(window.LoadOrderFromFile(
        PathOf(WriteOrder("cut.mivoorder", whole.substr(0, whole.size() / 2)))));
    // One box for each of the three refusals, all with the same words.
    ASSERT_EQ(messages.size(), 3u);
    for (const std::u16string& message : messages)
        EXPECT_EQ(message, u"This order is for a different user.");
    EXPECT_TRUE(manager.GetItems().empty());
    EXPECT_EQ(signInWindows, 0);
}

TEST_F(DownloadWindowTest, ACancelledSignInClosesTheWindowAndDropsTheOrder) {
    // Nothing remembered: signing in again cannot start, the sign-in window asks.
    window.ShowWindowWithFlags(0);
    ASSERT_TRUE(IsWindowVisible(window.window));
    const fs::path order = WriteOrder("o.mivoorder", Order(FileElement(1, "mivo")));
    // No script is set, so OnModal cancels the sign-in window before this call returns.
    EXPECT_FALSE(window.OpenOrderFile(PathOf(order)));
    EXPECT_EQ(signInWindows, 1);
    EXPECT_FALSE(IsWindowVisible(window.window));
    // The order that waited for the sign-in has to be dropped, or a later sign-in would still
    // queue it.
    EXPECT_EQ(window.pendingOrder, nullptr);
    EXPECT_TRUE(manager.GetItems().empty());
    // With no credentials remembered not even an attempt at a sign-in may reach the service.
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(DownloadWindowTest, ASignInAfterAWrongPasswordQueuesTheOrder) {
    service.Reply(DownloadKey(1, "mivo"),
                  FileReply("one.mivo", online_testing::DesignContainer("one")));
    // The general login reply refuses with "14". The next one is bound to the payload of the right
    // password and is the one that answers it, so the wrong password gets the refusal and the
    // right one the account data.
    service.Reply(kLogin, Answer(200, "14"));
    service.Reply(std::string(kLogin) + "#v1=" +
                      BuildSignInPayloadBase64(u"anna", u"secret",
                                               OnlineServiceSettings().hostValue, u""),
                  Answer(200, AccountData(kUserId)));
    signIn = [&](DialogDriver& dialog) {
        // Both passwords go into the same window, which is why a single sign-in window is counted
        // below.
        for (const char16_t* password : {u"wrong", u"secret"}) {
            dialog.SetText(res::IDC_SIGN_IN_USERNAME, u"anna");
            dialog.SetText(res::IDC_SIGN_IN_PASSWORD, password);
            dialog.Click(IDOK);
            // Each attempt has to end before the next password is typed. It has ended when the
            // window is gone or hidden, or when OK can be pressed again. The button is asked last,
            // since it can be read only while the window exists.
            ASSERT_TRUE(testing_support::WaitUntil(
                [&] {
                    PumpDialog(dialog.window);
                    return !IsWindow(dialog.window) || !IsWindowVisible(dialog.window) ||
                           dialog.Enabled(IDOK);
                },
                std::chrono::seconds(30)));
        }
    };
    const fs::path order = WriteOrder("o.mivoorder", Order(FileElement(1, "mivo")));
    // The return value is left unchecked; the queue further down shows whether the order was
    // taken.
    window.OpenOrderFile(PathOf(order));
    EXPECT_EQ(signInWindows, 1);
    // One box, for the wrong password; the second attempt raises none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"Invalid Username/Password");
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] {
            PumpDialog(window.window);
            return manager.GetItems().size() == 1 &&
                   manager.GetItem(0)->GetState() == DOWNLOAD_FINISHED;
        },
        std::chrono::seconds(60)));
    // The item reads finished before the manager has filed it away.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(fs::exists(dir.path() / ("downloads" + std::to_string(APP_FOLDER_DESIGN_DOWNLOADS)) /
                           "one.mivo"));
}

}  // namespace

namespace {

TEST_F(DownloadWindowTest, ShowsItsRowsAndItsButtonsFollowTheCorner) {
    SignIn(0, kUserId);
    service.Reply(DownloadKey(1, "mivo"),
                  FileReply("one.mivo", online_testing::DesignContainer("one")));
    // Refused on purpose, so that the picture shows a finished row and a failed one.
    service.Reply(DownloadKey(2, "mivofont"), Answer(500, "broken"));
    ASSERT_TRUE(window.LoadOrderFromFile(PathOf(
        WriteOrder("o.mivoorder", Order(FileElement(1, "mivo") + FileElement(2, "mivofont"))))));
    ASSERT_TRUE(WaitIdle());
    PumpDialog(window.window);
    window.ShowWindowWithFlags(2);
    // Paints what is still outstanding, so that the capture does not catch a half-drawn window.
    UpdateWindow(window.window);
    cairo_surface_t* picture = headless::CaptureWindow(window.window);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "dialogs/download_manager.png"));
    // The caller owns the captured surface. It is compared before the window is resized, while the
    // layout is the one in the expected image.
    cairo_surface_destroy(picture);

    // Grown by 100 by 60: the list grows, the toggle keeps to the corner and
    // Remove keeps to the left edge.
    const auto place = [&](std::uint32_t id) {
        RECT r{};
        GetWindowRect(GetDlgItem(window.window, static_cast<int>(id)), &r);
        return r;
    };
    const RECT list = place(res::IDC_DOWNLOAD_LIST), toggle = place(res::IDC_DOWNLOAD_TOGGLE),
               remove = place(res::IDC_DOWNLOAD_REMOVE);
    RECT frame{};
    GetWindowRect(window.window, &frame);
    // The new size is that of the whole frame, so the growth is added to the outer rectangle; the
    // client area then grows by the same 100 by 60.
    SetWindowPos(window.window, nullptr, 0, 0, frame.right - frame.left + 100,
                 frame.bottom - frame.top + 60, SWP_NOMOVE | SWP_NOZORDER);
    PumpDialog(window.window);
    const RECT grownList = place(res::IDC_DOWNLOAD_LIST), movedToggle = place(res::IDC_DOWNLOAD_TOGGLE),
               movedRemove = place(res::IDC_DOWNLOAD_REMOVE);
    // (The layout keeps the list's inner size: its border may cost a pixel a side.)
    EXPECT_NEAR(grownList.right - list.right, 100, 2);
    EXPECT_NEAR(grownList.bottom - list.bottom, 60, 2);
    EXPECT_EQ(grownList.left, list.left);
    // The toggle moves by the full growth both ways, while Remove below moves down by 60 and not
    // sideways.
    EXPECT_EQ(movedToggle.left - toggle.left, 100);
    EXPECT_EQ(movedToggle.top - toggle.top, 60);
    EXPECT_EQ(movedRemove.left, remove.left);
    EXPECT_EQ(movedRemove.top - remove.top, 60);
}

}  // namespace

namespace {

TEST_F(DownloadWindowTest, OrdersOpenedDuringASignInAgainAreQueuedWhenItEnds) {
    // A sign-in remembered from an earlier run: account data and
    // credentials, no session yet.
    SignIn(0, kUserId);
    // Drops the session that SignIn has just made. The credentials are set again further down,
    // after the reset, so that a new sign-in can start without asking.
    host.accounts[0].GetSession().Reset();
    ServiceReply held = Answer(200, AccountData(kUserId));
    // Holding the login reply keeps the sign-in under way while the other two orders are opened.
    held.hold = true;
    service.Reply(kLogin, held);
    ServiceReply waiting = FileReply("one.mivo", online_testing::DesignContainer("one"));
    waiting.hold = true;
    service.Reply(DownloadKey(1, "mivo"), waiting);
    host.accounts[0].GetSession().SetCredentials(u"anna", u"secret",
                                                 OnlineServiceSettings().hostValue);
    const fs::path first = WriteOrder("a.mivoorder", Order(FileElement(1, "mivo")));
    const fs::path second = WriteOrder("b.mivoorder", Order(FileElement(2, "mivo")));
    const fs::path third = WriteOrder("c.mivoorder", Order(FileElement(3, "mivo")));
    // False here means not queued yet, and no refusal: this order starts the sign-in and is queued
    // when it ends.
    EXPECT_FALSE(window.OpenOrderFile(PathOf(first)));
    // Both wait for the same sign-in; the newer of the two replaces the other.
    EXPECT_FALSE(window.OpenOrderFile(PathOf(second)));
    EXPECT_FALSE(window.OpenOrderFile(PathOf(third)));
    EXPECT_TRUE(manager.GetItems().empty());
    service.Release();
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] {
            PumpDialog(window.window);
            // Three orders were opened and two items arrive: id 1 from the order that started the
            // sign-in and id 3 from the newest one that waited. Id 2 was replaced.
            return manager.GetItems().size() == 2;
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(manager.GetItem(0)->GetId(), 1u);
    EXPECT_EQ(manager.GetItem(1)->GetId(), 3u);
    // The stored credentials were enough, so nobody was asked.
    EXPECT_EQ(signInWindows, 0);
    EXPECT_TRUE(messages.empty());
    // No reply was registered for id 3. The test waits for the work to end and makes no claim
    // about how the downloads turned out.
    ASSERT_TRUE(WaitIdle());
}

}  // namespace
