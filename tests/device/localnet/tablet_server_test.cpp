// The tablet server on the loopback address: its socket events arrive as
// window messages, a tablet connects, pairs and sends cut jobs. DNS-SD is a
// stand-in library here (or none).
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "cutter/models/cutter.h"
#include "device/localnet/local_network_server.h"
#include "device/localnet/tablet_pairing.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/socket_watch.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "support/run_command.h"
#include "support/wait_until.h"

using namespace platform;

namespace {

class ServerCutter : public CQZ_MivoCutter {
public:
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

CQZ_LocalNetworkServer* g_routedServer = nullptr;

// The owner's duty: socket messages to the server.
LRESULT RouteServerMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_routedServer && message >= kLocalNetworkSocketMessage &&
        message <= kLocalNetworkListenMessage) {
        LOCAL_NETWORK_MESSAGE record;
        record.message = message;
        record.socket = static_cast<int>(wParam);
        record.event = SocketEventOf(lParam);
        record.error = SocketErrorOf(lParam);
        if (message == kLocalNetworkBrowseMessage)
            g_routedServer->OnBrowseMessage(record);
        else
            g_routedServer->OnSocketMessage(record);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::string FrameOf(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

class TabletServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDnsSdLibraryName(ZV_FAKE_DNSSD);
        WNDCLASSEXW windowClass{};
        windowClass.lpfnWndProc = &RouteServerMessages;
        windowClass.lpszClassName = u"TabletServerOwner";
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(0, u"TabletServerOwner", u"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        server.listenPort = 0;
        server.context = this;
        server.onConnected = [](void* context) {
            auto* test = static_cast<TabletServerTest*>(context);
            test->gate.OnConnected(test->server.ClientAddress());
            test->gate.Parser().findCutter = [test](const std::u16string& c) -> CQZ_MivoCutter* {
                return c == u"Acme" ? &test->cutter : nullptr;
            };
            return 0;
        };
        server.onData = [](const void* data, std::size_t length, void* context) {
            static_cast<TabletServerTest*>(context)->gate.OnData(data, length);
            return 0;
        };
        gate.passCode = [] { return std::u16string(u"1357"); };
        gate.receivedCutJob = [this](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                                     const std::u16string& sender) {
            senders.push_back(sender);
            blocks = job->dataBlocks;
        };
        gate.refused = [this](TABLET_REFUSAL why, const std::u16string&) { refusals.push_back(why); };
        g_routedServer = &server;
    }
    void TearDown() override {
        server.Stop();
        g_routedServer = nullptr;
        DestroyWindow(window);
        SetDnsSdLibraryName(nullptr);
    }
    // Dispatches the window's messages until `done` holds (bounded).
    bool PumpUntil(const std::function<bool()>& done) {
        return testing_support::WaitUntil(
            [&] {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                return done();
            },
            std::chrono::seconds(20));
    }
    int ConnectTablet() {
        int tablet = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server.ListeningPort());
        if (connect(tablet, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(tablet);
            return -1;
        }
        return tablet;
    }
    static void SendAll(int tablet, const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            // A tablet sends in pieces of its own size.
            const ssize_t n = send(tablet, bytes.data() + at, std::min<std::size_t>(7, bytes.size() - at),
                                   MSG_NOSIGNAL);
            ASSERT_GT(n, 0);
            at += static_cast<std::size_t>(n);
        }
    }

    HWND window = nullptr;
    CQZ_LocalNetworkServerBonjour server;
    CQZ_TabletPairing gate;
    ServerCutter cutter;
    std::vector<std::u16string> senders;
    std::vector<std::string> blocks;
    std::vector<TABLET_REFUSAL> refusals;
};

const std::string kCutJob =
    FrameOf("cutjob",
            "<xml><mivo_cut_session><cutter company=\"Acme\"/><data c=\"UFUxMCwxMDs=\"/>"
            "</mivo_cut_session></xml>");

TEST_F(TabletServerTest, AnUnpairedOrReplayedTabletIsRefusedAndAPairedOneIsHeard) {
    ASSERT_TRUE(server.SetServiceType(u"_mivomobile._tcp"));
    ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_ACCEPT)) << server.lastError;
    ASSERT_TRUE(server.IsRunning());
    ASSERT_NE(server.ListeningPort(), 0);

    // Unpaired: the job is refused.
    int first = ConnectTablet();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.connected; }));
    SendAll(first, kCutJob);
    ASSERT_TRUE(PumpUntil([&] { return !refusals.empty(); }));
    EXPECT_EQ(refusals[0], TABLET_REFUSED_UNPAIRED);

    // Paired with the pass code: the job goes on, naming the tablet.
    const std::string pairing = FrameOf("auth", "2468" + PairingDigest(2468, u"1357"));
    SendAll(first, pairing);
    ASSERT_TRUE(PumpUntil([&] { return gate.IsPaired(); }));
    SendAll(first, kCutJob);
    ASSERT_TRUE(PumpUntil([&] { return !senders.empty(); }));
    EXPECT_EQ(senders[0].rfind(u"127.0.0.1:", 0), 0u);
    EXPECT_EQ(blocks, std::vector<std::string>{"PU10,10;"});
    close(first);

    // The recorded pairing replayed on a new connection pairs nothing.
    int second = ConnectTablet();
    ASSERT_GE(second, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientSocket() >= 0 && !gate.IsPaired(); }));
    SendAll(second, pairing);
    // A frame is recognised at the start of a received block: the next one
    // waits until this one has been read.
    ASSERT_TRUE(PumpUntil([&] { return refusals.size() >= 2; }));
    SendAll(second, kCutJob);
    ASSERT_TRUE(PumpUntil([&] { return refusals.size() >= 3; }));
    EXPECT_EQ(refusals[1], TABLET_REFUSED_REPLAYED);
    EXPECT_EQ(refusals[2], TABLET_REFUSED_UNPAIRED);
    EXPECT_EQ(senders.size(), 1u);
    close(second);
}

TEST_F(TabletServerTest, StartStopAndBrowseOnlyMode) {
    ASSERT_TRUE(server.SetServiceType(u"_riousbprint._tcp"));
    ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_BROWSE));
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(server.ListeningSocket(), -1);
    // A second start restarts.
    ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_ACCEPT));
    EXPECT_GE(server.ListeningSocket(), 0);
    EXPECT_TRUE(server.Stop());
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.ListeningSocket(), -1);
}

TEST_F(TabletServerTest, OnlyAWaitingDnsSdResultIsProcessed) {
    ASSERT_TRUE(server.SetServiceType(u"_mivomobile._tcp"));
    ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_ACCEPT)) << server.lastError;
    void* fake = dlopen(ZV_FAKE_DNSSD, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(fake, nullptr);
    auto post = reinterpret_cast<void (*)()>(dlsym(fake, "FakeDnsSdPostRegistrationResult"));
    auto processed = reinterpret_cast<int (*)()>(dlsym(fake, "FakeDnsSdProcessedResults"));
    ASSERT_TRUE(post && processed);
    const int before = processed();
    // A notice with nothing waiting (another reference's, or one already
    // handled) is passed over: processing would block the window's thread.
    LOCAL_NETWORK_MESSAGE stale;
    stale.message = kLocalNetworkSocketMessage;
    stale.event = FD_READ;
    server.OnSocketMessage(stale);
    EXPECT_EQ(processed(), before);
    // A result the daemon sent arrives through the socket watch, is
    // processed once, and the next one still arrives.
    for (int round = 1; round <= 2; ++round) {
        post();
        EXPECT_TRUE(PumpUntil([&] { return processed() == before + round; })) << round;
    }
    dlclose(fake);
}

TEST_F(TabletServerTest, WithoutTheLibraryOrItsBrowseStartFails) {
    struct Case {
        const char* what;
        const char* library;
    };
    for (const Case& c : {Case{"no library", "libzv-no-such-dnssd.so.1"},
                          Case{"no browse function", ZV_FAKE_DNSSD_NO_BROWSE}}) {
        SCOPED_TRACE(c.what);
        SetDnsSdLibraryName(c.library);
        CQZ_LocalNetworkServerBonjour idle;
        idle.listenPort = 0;
        idle.SetServiceType(u"_mivomobile._tcp");
        EXPECT_FALSE(idle.Start(window, LOCAL_NETWORK_MODE_ACCEPT));
        EXPECT_EQ(idle.lastError, kDNSServiceErr_Unknown);
        EXPECT_FALSE(idle.IsRunning());
        EXPECT_EQ(idle.ListeningSocket(), -1);
    }
}

TEST(LocalNetworkServer, ServicesTypesAndTexts) {
    CQZ_LocalNetworkServerBonjour server;
    EXPECT_EQ(server.SendText(nullptr), 0);
    EXPECT_EQ(server.Send("abc", 3), 0);

    const std::string exact(127, 't');
    server.SetServiceType(std::u16string(exact.begin(), exact.end()).c_str());
    EXPECT_EQ(server.ServiceType(), exact);
    // Longer types are cut on a whole character: "é" is two bytes.
    std::u16string longer(126, u't');
    longer += u"\u00e9x";
    server.SetServiceType(longer.c_str());
    EXPECT_EQ(server.ServiceType(), std::string(126, 't'));

    server.AddService(u"Cutter A", u"_riousbprint._tcp", 0);
    server.AddService(u"Cutter B", u"_riousbprint._tcp", 0);
    EXPECT_FALSE(server.RemoveService(u"Cutter A", u"_other._tcp"));
    EXPECT_EQ(FindNetworkService(server.services, u"Cutter B"), server.services[1].get());
    EXPECT_EQ(FindNetworkService(server.services, u"cutter b"), nullptr);
    EXPECT_TRUE(server.RemoveService(u"Cutter A", u"_riousbprint._tcp"));
    EXPECT_EQ(server.services.size(), 1u);
}

}  // namespace

namespace {

// With the system's DNS-SD library and a daemon of the test's own (run by
// tests/support/with_private_avahi.sh), a browser lists the tablet service
// on its port.
TEST(TabletServerAnnounce, ABrowserListsTheServiceOnItsPort) {
    if (std::getenv("ZV_IN_PRIVATE_AVAHI") == nullptr)
        GTEST_SKIP() << "runs under tests/support/with_private_avahi.sh";
    SetDnsSdLibraryName(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &RouteServerMessages;
    windowClass.lpszClassName = u"AnnouncedServerOwner";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, u"AnnouncedServerOwner", u"", 0, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CQZ_LocalNetworkServerBonjour server;
    g_routedServer = &server;
    ASSERT_TRUE(server.SetServiceType(u"_mivomobile._tcp"));
    ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_ACCEPT)) << server.lastError;
    EXPECT_EQ(server.ListeningPort(), kTabletServerPort);

    std::string listing;
    const bool listed = testing_support::WaitUntil(
        [&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            listing = testing_support::runCommand("avahi-browse -rpt _mivomobile._tcp 2>/dev/null").output;
            return listing.find(";_mivomobile._tcp;") != std::string::npos &&
                   listing.find(";55123;") != std::string::npos;
        },
        std::chrono::seconds(30), std::chrono::milliseconds(200));
    EXPECT_TRUE(listed) << listing;
    server.Stop();
    g_routedServer = nullptr;
    DestroyWindow(window);
}

}  // namespace
