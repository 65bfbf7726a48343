// The Tablet Server dialog of the main window over a stand-in DNS-SD
// library: starting, restarting and stopping the server, the pairing
// password it applies, and the dialog checks; and the Test Connection
// question's checks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cutui/general/general_control_ids.h"
#include "cutui/general/test_connection_dialog.h"
#include "device/localnet/dnssd_binding.h"
#include "device/localnet/local_network_command.h"
#include "device/localnet/local_network_server.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "platform/registry/registry.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "workspace/window/tablet_server_host.h"

using namespace platform;

namespace {

class TabletServerDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        // The settings' secrets go to a keyring only in the suite's private
        // keyring entry, never to the desktop's own.
        if (std::getenv("ZV_REQUIRE_KEYRING") == nullptr) env_.Unset("DBUS_SESSION_BUS_ADDRESS");
        DialogsTest::SetUp();
        SetDnsSdLibraryName(ZV_FAKE_DNSSD);
        savedServerPass_ = CQZ_Preferences::Global().server_pass;
        savedAutoStart_ = CQZ_Preferences::Global().autostart_server;
        savedPassword_ = CQZ_Preferences::Global().wifiPassword;
        // No server from an earlier test: each starts from none.
        SetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER, nullptr);
        window_->localNetworkService.reset();
        CQZ_Preferences::Global().server_pass = false;
        CQZ_Preferences::Global().autostart_server = false;
        CQZ_Preferences::Global().wifiPassword.Assign(u"");
    }
    void TearDown() override {
        window_->localNetworkService.reset();
        SetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER, nullptr);
        SetDnsSdLibraryName(nullptr);
        CQZ_Preferences::Global().server_pass = savedServerPass_;
        CQZ_Preferences::Global().autostart_server = savedAutoStart_;
        CQZ_Preferences::Global().wifiPassword = savedPassword_;
        DialogsTest::TearDown();
    }
    void Open() { window_->OpenTabletServerWindow(); }
    static CQZ_LocalNetworkServerBonjour* Server() {
        return dynamic_cast<CQZ_LocalNetworkServerBonjour*>(
            GetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER));
    }
    // Made but not started, listening on a free port once started.
    static CQZ_LocalNetworkServerBonjour* MakeServer() {
        EXPECT_TRUE(CreateTabletServer());
        CQZ_LocalNetworkServerBonjour* server = Server();
        if (server != nullptr) server->listenPort = 0;
        return server;
    }
    testing_support::EnvGuard env_;
    bool savedServerPass_ = false;
    bool savedAutoStart_ = false;
    CQZ_String savedPassword_;
};

int ConnectTo(std::uint16_t port) {
    const int tablet = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(tablet, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(tablet);
        return -1;
    }
    return tablet;
}

std::string Frame(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

const std::string kCutJob = Frame("cutjob",
                                  "<x><mivo_cut_session><cutter company=\"Nobody\" model=\"\"/>"
                                  "<data c=\"UFUwLDA7\"/></mivo_cut_session></x>");

TEST_F(TabletServerDialogTest, TheStartButtonReadsWhatItWillDo) {
    // No server: Start; Stop with none only says so.
    auto run = dialog_harness::RunDialog([&] { Open(); }, [](dialog_harness::DialogDriver& d) {
        EXPECT_EQ(d.Caption(), u"Tablet Server");
        EXPECT_EQ(d.Text(res::IDC_TABLET_SERVER_START), u"Start Server");
        EXPECT_TRUE(d.Visible(res::IDC_TABLET_SERVER_PASSWORD));
        EXPECT_FALSE(d.Enabled(res::IDC_TABLET_SERVER_PASSWORD));
        d.Click(res::IDC_TABLET_SERVER_STOP);
        EXPECT_EQ(d.Text(res::IDC_TABLET_SERVER_START), u"Start Server");
    });
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_EQ(Server(), nullptr);

    // A running server: Restart restarts it and closes the dialog.
    CQZ_LocalNetworkServerBonjour* server = MakeServer();
    ASSERT_NE(server, nullptr);
    ASSERT_TRUE(window_->StartLocalNetworkService(true));
    ASSERT_TRUE(server->IsRunning());
    bool closedByItself = false;
    dialog_harness::RunDialog([&] { Open(); }, [&](dialog_harness::DialogDriver& d) {
        EXPECT_EQ(d.Text(res::IDC_TABLET_SERVER_START), u"Restart Server");
        d.Click(res::IDC_TABLET_SERVER_START);
        closedByItself = !IsWindowVisible(d.window);
    });
    EXPECT_TRUE(closedByItself);
    EXPECT_TRUE(server->IsRunning());
    EXPECT_NE(server->ListeningPort(), 0);

    // Stop stops it; the button then offers Start.
    dialog_harness::RunDialog([&] { Open(); }, [&](dialog_harness::DialogDriver& d) {
        d.Click(res::IDC_TABLET_SERVER_STOP);
        EXPECT_EQ(d.Text(res::IDC_TABLET_SERVER_START), u"Start Server");
    });
    EXPECT_FALSE(server->IsRunning());
}

TEST_F(TabletServerDialogTest, WithoutDnsSdTheServerDoesNotRunAndTheDialogSaysWhyAndStaysOpen) {
    SetDnsSdLibraryName("/nonexistent/libdns_sd.so.1");
    bool stayedOpen = false;
    const auto run =
        dialog_harness::RunDialog([&] { Open(); }, [&](dialog_harness::DialogDriver& d) {
            d.Click(res::IDC_TABLET_SERVER_START);
            stayedOpen = IsWindowVisible(d.window) != 0;
            EXPECT_EQ(d.Text(res::IDC_TABLET_SERVER_START), u"Start Server");
        });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(Server() == nullptr || !Server()->IsRunning());
    ASSERT_EQ(run.messages.size(), 1u) << "Start Server said nothing";
    EXPECT_NE(run.messages[0].find(u"no DNS-SD service answers"), std::u16string::npos);
    EXPECT_NE(run.messages[0].find(u"-65537"), std::u16string::npos);
}

// Ticking "Require password" without a password starts nothing; with one
// typed the server starts, and a tablet without it is refused while one
// that pairs with it is taken.
TEST_F(TabletServerDialogTest, ARequiredPasswordMustBeGivenAndGuardsTheServer) {
    CQZ_LocalNetworkServerBonjour* server = MakeServer();
    ASSERT_NE(server, nullptr);
    auto run = dialog_harness::RunDialog([&] { Open(); }, [](dialog_harness::DialogDriver& d) {
        d.Check(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, true);
        EXPECT_TRUE(d.Enabled(res::IDC_TABLET_SERVER_PASSWORD));
        d.Click(res::IDC_TABLET_SERVER_START);
        EXPECT_TRUE(IsWindowVisible(d.window));
        // Closing with the box still ticked and empty is refused too.
        SendMessageW(d.window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(d.window) && IsWindowVisible(d.window));
        d.Check(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, false);
    });
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_NE(run.messages[0].find(u"password"), std::u16string::npos);
    EXPECT_FALSE(server->IsRunning());
    EXPECT_FALSE(CQZ_Preferences::Global().server_pass);

    bool closed = false;
    run = dialog_harness::RunDialog([&] { Open(); }, [&](dialog_harness::DialogDriver& d) {
        d.Check(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, true);
        d.Type(res::IDC_TABLET_SERVER_PASSWORD, u"k\u00e4se-42");
        d.Click(res::IDC_TABLET_SERVER_START);
        closed = !IsWindowVisible(d.window);
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(CQZ_Preferences::Global().server_pass);
    EXPECT_EQ(CQZ_Preferences::Global().wifiPassword.view(), u"k\u00e4se-42");
    ASSERT_TRUE(server->IsRunning());

    auto* host = dynamic_cast<CQZ_MivoTabletServerHost*>(window_->localNetworkService.get());
    ASSERT_NE(host, nullptr);
    std::vector<TABLET_REFUSAL> refusals;
    host->Pairing().refused = [&](TABLET_REFUSAL why, const std::u16string&) {
        refusals.push_back(why);
    };
    int tablet = ConnectTo(server->ListeningPort());
    ASSERT_GE(tablet, 0);
    ASSERT_EQ(send(tablet, kCutJob.data(), kCutJob.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(kCutJob.size()));
    ASSERT_TRUE(headless::PumpUntil([&] { return !refusals.empty(); }, 20000));
    EXPECT_EQ(refusals.front(), TABLET_REFUSED_UNPAIRED);
    close(tablet);

    tablet = ConnectTo(server->ListeningPort());
    ASSERT_GE(tablet, 0);
    const std::string pairing = Frame("auth", "5150" + PairingDigest(5150, u"k\u00e4se-42"));
    ASSERT_EQ(send(tablet, pairing.data(), pairing.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(pairing.size()));
    EXPECT_TRUE(headless::PumpUntil([&] { return host->Pairing().IsPaired(); }, 20000));
    close(tablet);
}

// Closing applies the check boxes; an empty box keeps the kept password;
// the password is saved with the settings and read back.
TEST_F(TabletServerDialogTest, ClosingAppliesAndSavesTheSettings) {
    CQZ_Preferences::Global().wifiPassword.Assign(u"kept");
    dialog_harness::RunDialog([&] { Open(); }, [](dialog_harness::DialogDriver& d) {
        d.Check(res::IDC_TABLET_SERVER_AUTOSTART, true);
        d.Check(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, true);
        SendMessageW(d.window, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(CQZ_Preferences::Global().autostart_server);
    EXPECT_TRUE(CQZ_Preferences::Global().server_pass);
    EXPECT_EQ(CQZ_Preferences::Global().wifiPassword.view(), u"kept");
    EXPECT_EQ(Server(), nullptr) << "closing starts nothing";

    CQZ_Preferences loaded;
    ASSERT_TRUE(LoadPreferences(loaded));
    EXPECT_TRUE(loaded.autostart_server);
    EXPECT_TRUE(loaded.server_pass);
}

TEST_F(TabletServerDialogTest, TheTabletServerAndTestConnectionDialogsPassTheDialogChecks) {
    CQZ_Preferences::Global().server_pass = true;
    CQZ_Preferences::Global().wifiPassword.Assign(u"kept");
    ASSERT_NE(MakeServer(), nullptr);
    dialog_harness::DialogChecks({"tablet_server", [&] { Open(); },
                                  [&] {
                                      Server()->Stop();
                                      return State();
                                  },
                                  res::IDC_TABLET_SERVER_PASSWORD, u"p\u00e4ss"});
    dialog_harness::DialogChecks({"test_connection",
                                  [&] {
                                      CQZ_MivoTestConnectionDialog dialog;
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_TEST_CONNECTION),
                                                     window_->GetHwnd(),
                                                     kTestConnectionDialogNumber, nullptr);
                                  },
                                  [&] { return State(); }, 0, u""});
}

// In the suite's private keyring: the password lives in the keyring, not in
// the settings file, comes back on the next start and is never written out.
class TabletServerKeyringTest : public TabletServerDialogTest {
protected:
    void SetUp() override {
        if (std::getenv("ZV_REQUIRE_KEYRING") == nullptr)
            GTEST_SKIP() << "the keyring entry of the suite runs these";
        TabletServerDialogTest::SetUp();
        setUp_ = true;
    }
    void TearDown() override {
        if (setUp_) TabletServerDialogTest::TearDown();
    }
    bool setUp_ = false;
};

TEST_F(TabletServerKeyringTest, ThePasswordSurvivesARestartThroughTheKeyringAlone) {
    const std::u16string password = u"s\u00fc\u00dfer-Tablet-7";
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    dialog_harness::RunDialog([&] { Open(); }, [&](dialog_harness::DialogDriver& d) {
        d.Check(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, true);
        d.Type(res::IDC_TABLET_SERVER_PASSWORD, password);
        SendMessageW(d.window, WM_CLOSE, 0, 0);
    });
    const std::string printed = testing::internal::GetCapturedStdout() +
                                testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("Tablet-7"), std::string::npos) << "the password was printed";

    std::ifstream file(RegistryStoreFile(), std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Tablet-7"), std::string::npos);
    const std::string wide("T\0a\0b\0l\0e\0t\0", 12);
    EXPECT_EQ(stored.find(wide), std::string::npos);

    CQZ_Preferences restarted;
    ASSERT_TRUE(LoadPreferences(restarted));
    EXPECT_TRUE(restarted.server_pass);
    EXPECT_EQ(restarted.wifiPassword.view(), password);
}

}  // namespace
