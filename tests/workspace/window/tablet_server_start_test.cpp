// The main window hosts the tablet server: once started, a tablet on the
// loopback address pairs, sends a cut job, the user is asked and the job is
// cut on the cutter it names. DNS-SD is a stand-in library here.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/models/device_factory.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "device/localnet/local_network_command.h"
#include "device/localnet/local_network_server.h"
#include "device/localnet/received_cut_job.h"
#include "device/localnet/tablet_pairing.h"
#include "foundation/prefs/preferences.h"
#include "platform/winsys/headless/headless.h"
#include "tests/workspace/window/recording_workspace.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/tablet_server_host.h"

using namespace workspace_test;
using namespace platform;

namespace tablet_server_start_test {

struct CUT_RECORD {
    std::atomic<int> cuts{0};
    std::vector<std::string> blocks;
};
CUT_RECORD* g_record = nullptr;

class RecordingJobDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    bool CutReceivedJob(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress*) override {
        auto* command =
            settings != nullptr ? static_cast<CUT_RECEIVED_COMMAND*>(settings->cutExtra) : nullptr;
        if (command != nullptr) g_record->blocks = command->dataBlocks;
        ++g_record->cuts;
        return true;
    }
};

std::string FrameOf(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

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

bool SendAll(int tablet, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = send(tablet, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// The tablet server of the window's service, made if need be and set to
// listen on a free port instead of the tablet port.
CQZ_LocalNetworkServerBonjour* TestTabletServer() {
    if (!CreateTabletServer()) return nullptr;
    auto* server = dynamic_cast<CQZ_LocalNetworkServerBonjour*>(
        GetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER));
    if (server != nullptr) server->listenPort = 0;
    return server;
}

TEST_F(WorkspaceTest, TheWindowsTabletServerTakesAPairedJobAndCutsItAfterAsking) {
    SetDnsSdLibraryName(ZV_FAKE_DNSSD);
    CUT_RECORD record;
    g_record = &record;
    SetCutterDeviceFactory(+[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* {
        return new RecordingJobDevice(&forCutter);
    });
    std::vector<std::u16string> questions;
    headless::SetModalHandler([&questions](HWND shown) {
        // The program's own message boxes (the cut's end) take their first
        // button; the question before cutting is answered Yes; the cut's
        // progress window is left to its job.
        if (CurrentMessageBoxRequest() != nullptr) {
            for (int button : {IDOK, IDYES, IDCANCEL})
                if (HWND item = GetDlgItem(shown, button)) {
                    SendMessageW(item, BM_CLICK, 0, 0);
                    return;
                }
        }
        if (HWND yes = GetDlgItem(shown, IDYES)) {
            char16_t text[512] = {};
            for (HWND child = GetWindow(shown, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                text[0] = 0;
                GetWindowTextW(child, text, 511);
                if (std::u16string(text).find(u"A tablet at ") == 0) questions.push_back(text);
            }
            SendMessageW(yes, BM_CLICK, 0, 0);
        }
    });
    NewDocument(1, {}, {});
    CQZ_MivoCutter_Brantle cutter;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const CQZ_String oldPassword = prefs.wifiPassword;
    prefs.wifiPassword.Assign(u"2468");
    prefs.server_pass = true;

    // The window made its service at start-up (not started: the preference
    // to start it is off).
    auto* host = dynamic_cast<CQZ_MivoTabletServerHost*>(window->localNetworkService.get());
    ASSERT_NE(host, nullptr);
    auto* server = TestTabletServer();
    ASSERT_NE(server, nullptr);
    EXPECT_FALSE(server->IsRunning());
    host->Pairing().findCutter = [&](const std::u16string& company) -> CQZ_MivoCutter* {
        return company == u"Brantle" ? &cutter : nullptr;
    };
    ASSERT_TRUE(window->StartLocalNetworkService(true));
    ASSERT_TRUE(server->IsRunning());

    const int tablet = ConnectTo(server->ListeningPort());
    ASSERT_GE(tablet, 0);
    ASSERT_TRUE(headless::PumpUntil([&] { return !server->ClientAddress().empty(); }, 20000));
    // The cut job follows the pairing once the pairing has been read.
    ASSERT_TRUE(SendAll(tablet, FrameOf("auth", "4711" + PairingDigest(4711, u"2468"))));
    ASSERT_TRUE(headless::PumpUntil([&] { return host->Pairing().IsPaired(); }, 20000));
    ASSERT_TRUE(SendAll(tablet, FrameOf("cutjob",
                                        "<x><mivo_cut_session><cutter company=\"Brantle\" "
                                        "model=\"\"/><data c=\"UFUwLDA7\"/>"
                                        "</mivo_cut_session></x>")));
    EXPECT_TRUE(headless::PumpUntil([&] { return record.cuts.load() == 1; }, 20000));
    EXPECT_EQ(record.blocks, std::vector<std::string>{"PU0,0;"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(u"127.0.0.1"), std::u16string::npos);

    close(tablet);
    server->Stop();
    prefs.wifiPassword = oldPassword;
    prefs.server_pass = false;
    SetCutterDeviceFactory(nullptr);
    SetDnsSdLibraryName(nullptr);
    g_record = nullptr;
}

// Some thousands of cut jobs from one loopback client: the program stays up
// and shows one question at a time (each question's message loop reads the
// network on; every frame used to open one more box inside the last).
TEST_F(WorkspaceTest, AFloodOfCutJobsShowsOneQuestionAtATime) {
    SetDnsSdLibraryName(ZV_FAKE_DNSSD);
    CQZ_MivoCutter_Brantle cutter;
    CQZ_Preferences::Global().server_pass = false;
    auto* host = dynamic_cast<CQZ_MivoTabletServerHost*>(window->localNetworkService.get());
    ASSERT_NE(host, nullptr);
    auto* server = TestTabletServer();
    ASSERT_NE(server, nullptr);
    host->Pairing().findCutter = [&](const std::u16string&) -> CQZ_MivoCutter* { return &cutter; };
    std::size_t refused = 0;
    host->Pairing().refused = [&](TABLET_REFUSAL why, const std::u16string&) {
        EXPECT_EQ(why, TABLET_REFUSED_BUSY);
        ++refused;
    };
    ASSERT_TRUE(window->StartLocalNetworkService(true));
    const int tablet = ConnectTo(server->ListeningPort());
    ASSERT_GE(tablet, 0);
    ASSERT_TRUE(headless::PumpUntil([&] { return server->ClientCount() == 1; }, 20000));

    constexpr std::size_t kFrames = 4800;
    std::string flood;
    for (std::size_t i = 0; i < kFrames; ++i)
        flood += FrameOf("cutjob",
                         "<x><mivo_cut_session><cutter company=\"Brantle\"/><data c=\"UFUwLDA7\"/>"
                         "</mivo_cut_session></x>");
    std::atomic<bool> sent{false};
    // Written from a thread of its own: the program reads only while its
    // messages are dispatched.
    std::thread writer([&] {
        SendAll(tablet, flood);
        sent = true;
    });
    int open = 0, most = 0;
    std::size_t asked = 0;
    headless::SetModalHandler([&](HWND shown) {
        HWND no = GetDlgItem(shown, IDNO);
        if (no == nullptr) return;
        ++asked;
        most = std::max(most, ++open);
        // The user takes their time: the box's loop reads the whole flood.
        headless::PumpUntil(
            [&] {
                int waiting = 0;
                return sent && ioctl(server->ClientSocket(), FIONREAD, &waiting) == 0 &&
                       waiting == 0;
            },
            60000);
        --open;
        SendMessageW(no, BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(headless::PumpUntil([&] { return refused + asked >= kFrames; }, 120000));
    writer.join();
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(most, 1);
    EXPECT_GE(asked, 1u);
    EXPECT_EQ(refused + asked, kFrames);
    close(tablet);
    server->Stop();
    SetDnsSdLibraryName(nullptr);
}

TEST_F(WorkspaceTest, TheWindowsTabletServerIsMadeOnceAndStartsOnlyWhenAsked) {
    CQZ_TabletServerHost* made = window->localNetworkService.get();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(window->StartLocalNetworkService(false));
    EXPECT_EQ(window->localNetworkService.get(), made);
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER);
    EXPECT_TRUE(server == nullptr || !server->IsRunning());
}

}  // namespace tablet_server_start_test
