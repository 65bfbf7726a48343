// The sign-in window scripted against the stand-in service (empty fields, a
// wrong password, Cancel, a sign-in that closes it), and the progress window
// fed from a worker thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/publish/publish_help_dialog.h"
#include "online/publish/publish_login_dialog.h"
#include "online/publish/publish_progress_dialog.h"
#include "platform/registry/registry.h"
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

const char* const kLogin = "/account/share/share_login.php";

class SignInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        platform::RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        ASSERT_TRUE(service.Ready());
    }
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    // Runs the window with the script; answers its modal result.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
        std::unique_ptr<CQZ_MivoPublishLoginDialog> dialog(CreateSignInWindow(&account));
        dialog->resultEvent.AddHandler(this, &SignInWindowTest::OnResult);
        INT_PTR result = 0;
        run = RunDialog([&] { result = dialog->Show(nullptr); }, script);
        return result;
    }
    void OnResult(long value) { results.push_back(value); }
    // Presses Login and waits until the window has heard the service.
    static bool LoginAndWait(DialogDriver& dialog) {
        dialog.Click(IDOK);
        return testing_support::WaitUntil(
            [&] {
                PumpDialog(dialog.window);
                return !IsWindow(dialog.window) || !IsWindowVisible(dialog.window) ||
                       dialog.Enabled(IDOK);
            },
            std::chrono::seconds(30));
    }

    testing_support::TempDir dir;
    OnlineTestService service;
    CQZ_MivoOnlineAccount account{0};
    dialog_harness::DIALOG_RUN run;
    std::vector<long> results;
    std::string bus_;
};

TEST_F(SignInWindowTest, EmptyFieldsAreAskedForAndNothingIsSent) {
    Run([&](DialogDriver& dialog) {
        EXPECT_FALSE(dialog.Visible(res::IDC_SIGN_IN_PROGRESS));
        EXPECT_FALSE(dialog.Visible(res::IDC_SIGN_IN_WAIT));
        dialog.Click(IDOK);
        dialog.SetText(res::IDC_SIGN_IN_USERNAME, u"anna");
        dialog.Click(IDOK);
    });
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0], u"Please enter your username");
    EXPECT_EQ(run.messages[1], u"Please enter your password");
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(SignInWindowTest, AWrongPasswordReenablesLoginAndCancelFires1001) {
    service.Reply(kLogin, Answer(200, "14"));
    const INT_PTR result = Run([&](DialogDriver& dialog) {
        dialog.SetText(res::IDC_SIGN_IN_USERNAME, u"anna");
        dialog.SetText(res::IDC_SIGN_IN_PASSWORD, u"wrong");
        ASSERT_TRUE(LoginAndWait(dialog));
        EXPECT_TRUE(dialog.Visible(IDOK));
        EXPECT_TRUE(dialog.Enabled(IDOK));
        EXPECT_FALSE(dialog.Visible(res::IDC_SIGN_IN_PROGRESS));
        EXPECT_FALSE(dialog.Visible(res::IDC_SIGN_IN_WAIT));
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], u"Invalid Username/Password");
    // The message belongs to the window it is about, which it stays above.
    ASSERT_EQ(run.messageOwners.size(), 1u);
    EXPECT_EQ(run.messageOwners[0], run.window);
    EXPECT_EQ(results, (std::vector<long>{ONLINE_RESULT_BAD_CREDENTIALS, ONLINE_RESULT_CANCELLED}));
    EXPECT_EQ(service.Requests().size(), 1u);
}

TEST_F(SignInWindowTest, ASignInClosesTheWindowAndItsNameIsShownNextTime) {
    ONLINE_ACCOUNT_DATA data;
    data.userNumber = 1;
    data.userId = "anna-1";
    service.Reply(kLogin, Answer(200, FormatAccountData(data)));
    const INT_PTR result = Run([&](DialogDriver& dialog) {
        dialog.SetText(res::IDC_SIGN_IN_USERNAME, u"anna");
        dialog.SetText(res::IDC_SIGN_IN_PASSWORD, u"secret");
        ASSERT_TRUE(LoginAndWait(dialog));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(results, (std::vector<long>{0}));
    EXPECT_TRUE(account.GetSession().IsSignedIn());
    Run([&](DialogDriver& dialog) { EXPECT_EQ(dialog.Text(res::IDC_SIGN_IN_USERNAME), u"anna"); });
}

TEST_F(SignInWindowTest, PassesTheDialogChecks) {
    // The windows open over an owner, as over the main window.
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"OnlineDialogOwner";
    RegisterClassExW(&windowClass);
    HWND owner = CreateWindowExW(0, u"OnlineDialogOwner", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    const auto state = [&] {
        return "requests " + std::to_string(service.Requests().size()) + " signed in " +
               std::to_string(account.GetSession().IsSignedIn());
    };
    dialog_harness::DIALOG_CHECKS checks{"sign_in_online",
                                         [&] {
                                             CQZ_MivoPublishLoginDialog dialog(&account);
                                             dialog.Show(owner);
                                         },
                                         state, res::IDC_SIGN_IN_USERNAME, u"anna"};
    // Login without a password only asks for it.
    checks.enterKeepsOpen = true;
    dialog_harness::DialogChecks(checks);

    DestroyWindow(owner);
}

TEST(PublishProgressWindow, AWorkerStepsAndFinishesItAndCancelClosesIt) {
    CQZ_MivoPublishProgressDialogBase progress;
    progress.SetCancelEnabled(true);
    INT_PTR result = 0;
    std::thread worker;
    int shownPosition = -1;
    RunDialog([&] { result = progress.Show(nullptr); },
              [&](DialogDriver& dialog) {
                  worker = std::thread([&] {
                      progress.SetRange(0, 3);
                      for (int i = 0; i < 3; ++i) progress.Advance(1);
                  });
                  worker.join();
                  PumpDialog(dialog.window);
                  shownPosition = static_cast<int>(
                      SendMessageW(dialog.Item(res::IDC_PUBLISH_PROGRESS_BAR), PBM_GETPOS, 0, 0));
                  EXPECT_TRUE(dialog.Enabled(res::IDC_PUBLISH_PROGRESS_CANCEL));
                  worker = std::thread([&] { progress.SetDone(true); });
                  worker.join();
              });
    EXPECT_EQ(shownPosition, 3);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(progress.cancelled);

    CQZ_MivoPublishProgressDialogBase cancelled;
    cancelled.SetCancelEnabled(true);
    RunDialog([&] { result = cancelled.Show(nullptr); },
              [&](DialogDriver& dialog) { dialog.Click(res::IDC_PUBLISH_PROGRESS_CANCEL); });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.cancelEnabled);
}

TEST(PublishHintsWindow, ShowsThePageGoesBackAndHomeAndHidesOnClose) {
    testing_support::TempDir dir;
    CQZ_FilePath first;
    first.SetPathUtf8(dir.write("first/index.html", "<p>First steps</p>").string());
    CQZ_FilePath second;
    second.SetPathUtf8(dir.write("second/index.html", "<p>Second design</p>").string());
    CQZ_MivoPublishHelpDialog hints;
    ASSERT_TRUE(hints.Create(nullptr));
    EXPECT_FALSE(IsWindowVisible(hints.window));
    hints.ShowPage(first);
    hints.ShowPage(second);
    EXPECT_TRUE(IsWindowVisible(hints.window));
    ASSERT_NE(hints.browser, nullptr);
    EXPECT_EQ(hints.browser->GetShownText(), u"Second design");
    SendMessageW(hints.window, WM_COMMAND, res::IDC_HINTS_BACK, 0);
    EXPECT_EQ(hints.browser->GetShownText(), u"First steps");
    SendMessageW(hints.window, WM_COMMAND, res::IDC_HINTS_HOME, 0);
    EXPECT_EQ(hints.browser->GetShownText(), u"Second design");
    SendMessageW(hints.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hints.window));
    EXPECT_FALSE(IsWindowVisible(hints.window));
}

}  // namespace
