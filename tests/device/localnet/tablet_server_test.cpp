// The tablet server on the loopback address: its socket events arrive as
// window messages, a tablet connects, pairs and sends cut jobs. DNS-SD is a
// stand-in library here (or none).
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
        gate.AttachTo(&server);
        gate.findCutter = [this](const std::u16string& c) -> CQZ_MivoCutter* {
            return c == u"Acme" ? &cutter : nullptr;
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
        gate.AttachTo(nullptr);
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

    // The tablet's own address as the server names it.
    static std::u16string AddressOf(int tablet) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(tablet, reinterpret_cast<sockaddr*>(&address), &size);
        const std::string text = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        return std::u16string(text.begin(), text.end());
    }
    // Whether the server has closed the tablet's connection.
    static bool ClosedByServer(int tablet) {
        pollfd readable{tablet, POLLIN, 0};
        if (poll(&readable, 1, 0) != 1) return false;
        char byte;
        return recv(tablet, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
    void StartServer() {
        ASSERT_TRUE(server.SetServiceType(u"_mivomobile._tcp"));
        ASSERT_TRUE(server.Start(window, LOCAL_NETWORK_MODE_ACCEPT)) << server.lastError;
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
    ASSERT_TRUE(PumpUntil([&] { return refusals.size() >= 2; }));
    SendAll(second, kCutJob);
    ASSERT_TRUE(PumpUntil([&] { return refusals.size() >= 3; }));
    EXPECT_EQ(refusals[1], TABLET_REFUSED_REPLAYED);
    EXPECT_EQ(refusals[2], TABLET_REFUSED_UNPAIRED);
    EXPECT_EQ(senders.size(), 1u);
    close(second);
}

TEST_F(TabletServerTest, PairingIsPerConnectionAndSimultaneousTabletsAreEachHeard) {
    StartServer();
    // A client that never pairs, connected before the tablets.
    const int intruder = ConnectTablet();
    ASSERT_GE(intruder, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 1; }));
    const int first = ConnectTablet();
    const int second = ConnectTablet();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 3; }));

    // The first tablet pairs and sends its job in one write; the second
    // pairs, and both then send their jobs in pieces at the same time.
    const std::string pairedJob = FrameOf("auth", "1111" + PairingDigest(1111, u"1357")) + kCutJob;
    ASSERT_EQ(send(first, pairedJob.data(), pairedJob.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(pairedJob.size()));
    ASSERT_TRUE(PumpUntil([&] { return senders.size() == 1; }));
    EXPECT_EQ(senders[0], AddressOf(first));
    SendAll(second, FrameOf("auth", "2222" + PairingDigest(2222, u"1357")));
    // Connections are numbered from 1 as they come: the second tablet's is 3.
    ASSERT_TRUE(PumpUntil([&] { return gate.IsPaired(3); }));
    for (std::size_t at = 0; at < kCutJob.size(); at += 5) {
        for (int tablet : {first, second}) {
            const std::string piece = kCutJob.substr(at, 5);
            ASSERT_EQ(send(tablet, piece.data(), piece.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(piece.size()));
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    ASSERT_TRUE(PumpUntil([&] { return senders.size() == 3; }));
    EXPECT_EQ((std::vector<std::u16string>{senders[1], senders[2]} ==
               std::vector<std::u16string>{AddressOf(first), AddressOf(second)}) ||
                  (std::vector<std::u16string>{senders[1], senders[2]} ==
                   std::vector<std::u16string>{AddressOf(second), AddressOf(first)}),
              true);

    // The intruder's job, sent after the tablets paired, is refused.
    SendAll(intruder, kCutJob);
    ASSERT_TRUE(PumpUntil([&] { return !refusals.empty(); }));
    EXPECT_EQ(refusals, std::vector<TABLET_REFUSAL>{TABLET_REFUSED_UNPAIRED});
    EXPECT_EQ(senders.size(), 3u);
    for (int tablet : {intruder, first, second}) close(tablet);
}

TEST_F(TabletServerTest, AFloodOfCutJobsAsksOneQuestionAtATime) {
    gate.passCode = [] { return std::u16string(); };
    StartServer();
    const int tablet = ConnectTablet();
    ASSERT_GE(tablet, 0);
    constexpr std::size_t kFrames = 4800;
    std::string flood;
    for (std::size_t i = 0; i < kFrames; ++i) flood += kCutJob;
    // The tablet writes on while the user is asked: from a thread of its own,
    // as the server reads only while messages are dispatched.
    std::atomic<bool> sent{false};
    std::thread writer([&] {
        std::size_t at = 0;
        while (at < flood.size()) {
            const ssize_t n = send(tablet, flood.data() + at, flood.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        sent = true;
    });
    int depth = 0, deepest = 0, asked = 0;
    gate.receivedCutJob = [&](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob>,
                              const std::u16string&) {
        ++asked;
        deepest = std::max(deepest, ++depth);
        // The question's own message loop reads the sockets on, as a modal
        // box's does, until the whole flood has been read.
        PumpUntil([&] {
            int waiting = 0;
            return sent && ioctl(server.ClientSocket(), FIONREAD, &waiting) == 0 && waiting == 0;
        });
        --depth;
    };
    EXPECT_TRUE(PumpUntil([&] { return refusals.size() + static_cast<std::size_t>(asked) >= kFrames; }));
    writer.join();
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(asked, 1);
    EXPECT_EQ(refusals.size() + static_cast<std::size_t>(asked), kFrames);
    for (TABLET_REFUSAL why : refusals) ASSERT_EQ(why, TABLET_REFUSED_BUSY);
    close(tablet);
}

// Pass codes cannot be guessed one after another: a thousand wrong pairing
// frames at once are checked a few times, then the connection is closed,
// and its address is not heard again until its pause is over.
TEST_F(TabletServerTest, WrongPassCodesCloseTheConnectionAndTheAddressWaits) {
    gate.failedPairingPause = std::chrono::seconds(2);
    StartServer();
    const int guesser = ConnectTablet();
    ASSERT_GE(guesser, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 1; }));
    std::string guesses;
    for (std::uint32_t code = 1000; code < 2000; ++code)
        guesses += FrameOf("auth", std::to_string(code) + PairingDigest(code, u"0000"));
    ASSERT_EQ(send(guesser, guesses.data(), guesses.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(guesses.size()));
    ASSERT_TRUE(PumpUntil([&] { return ClosedByServer(guesser); }));
    const auto closedAt = std::chrono::steady_clock::now();
    close(guesser);
    EXPECT_EQ(refusals,
              std::vector<TABLET_REFUSAL>(kMostFailedPairings, TABLET_REFUSED_BAD_DIGEST));
    EXPECT_EQ(server.ClientCount(), 0u);
    EXPECT_EQ(gate.ConnectionCount(), 0u);

    // At once again, even with the right pass code: closed unheard.
    const int eager = ConnectTablet();
    ASSERT_GE(eager, 0);
    SendAll(eager, FrameOf("auth", "2468" + PairingDigest(2468, u"1357")));
    ASSERT_TRUE(PumpUntil([&] { return ClosedByServer(eager); }));
    close(eager);
    EXPECT_EQ(refusals.back(), TABLET_REFUSED_WAITING);
    EXPECT_FALSE(gate.IsPaired());

    // After the pause the right pass code pairs.
    ASSERT_TRUE(PumpUntil([&] {
        return std::chrono::steady_clock::now() - closedAt > std::chrono::milliseconds(2100);
    }));
    const int patient = ConnectTablet();
    ASSERT_GE(patient, 0);
    SendAll(patient, FrameOf("auth", "1357" + PairingDigest(1357, u"1357")));
    ASSERT_TRUE(PumpUntil([&] { return gate.IsPaired(); }));
    EXPECT_FALSE(ClosedByServer(patient));
    close(patient);
}

TEST_F(TabletServerTest, StopClosesEveryConnectionAndConnectionsAreBounded) {
    server.maxConnections = 3;
    server.idleLimit = std::chrono::seconds(2);
    StartServer();
    std::vector<int> tablets;
    for (int i = 0; i < 3; ++i) {
        tablets.push_back(ConnectTablet());
        ASSERT_GE(tablets.back(), 0);
        ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == tablets.size(); }));
    }
    // Beyond the bound a connection is closed as soon as it is taken.
    const int extra = ConnectTablet();
    ASSERT_GE(extra, 0);
    ASSERT_TRUE(PumpUntil([&] { return ClosedByServer(extra); }));
    EXPECT_EQ(server.ClientCount(), 3u);
    EXPECT_EQ(gate.ConnectionCount(), 3u);
    close(extra);

    // Stop closes them all, not only the last.
    server.Stop();
    EXPECT_EQ(server.ClientCount(), 0u);
    EXPECT_EQ(gate.ConnectionCount(), 0u);
    for (int tablet : tablets) {
        EXPECT_TRUE(PumpUntil([&] { return ClosedByServer(tablet); }));
        close(tablet);
    }

    // A connection that says nothing is closed after the idle time; one
    // that talks is kept.
    StartServer();
    const int silent = ConnectTablet();
    const int talking = ConnectTablet();
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 2; }));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(PumpUntil([&] {
        if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(500)) {
            SendAll(talking, " ");
        }
        return ClosedByServer(silent);
    }));
    EXPECT_FALSE(ClosedByServer(talking));
    EXPECT_EQ(server.ClientCount(), 1u);
    close(silent);
    close(talking);
}

TEST_F(TabletServerTest, OutOfDescriptorsAWaitingConnectionIsClosedNotRetriedForEver) {
    // One tablet comes and goes first, so that everything that serves the
    // sockets is running before descriptors run out.
    StartServer();
    const int first = ConnectTablet();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 1; }));
    close(first);
    ASSERT_TRUE(PumpUntil([&] { return server.ClientCount() == 0; }));
    server.Stop();
    // The numbers below the highest open descriptor are filled first, so that
    // the server's own descriptors lie below the limit set further down, as
    // they do when a program reaches its limit.
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
    std::vector<int> fillers;
    for (int fd = open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
         fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) {
        fillers.push_back(fd);
        if (fd >= highest) break;
    }
    StartServer();
    // The tablets' sockets are made next; then the process may open no
    // more files, so the server's accept fails for want of a descriptor.
    std::vector<int> tablets;
    for (int i = 0; i < 3; ++i) {
        // Not waiting in connect: the server takes connections only while
        // this thread dispatches messages.
        tablets.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        ASSERT_GE(tablets.back(), 0);
    }
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit narrow = old;
    narrow.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &narrow), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.ListeningPort());
    for (int tablet : tablets) {
        const int connected = connect(tablet, reinterpret_cast<sockaddr*>(&address), sizeof address);
        EXPECT_TRUE(connected == 0 || errno == EINPROGRESS) << errno;
    }
    // Each is taken off the queue and closed, rather than left waiting while
    // the server tries again and again.
    const bool closed = PumpUntil([&] {
        for (int tablet : tablets)
            if (!ClosedByServer(tablet)) return false;
        return true;
    });
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(closed);
    EXPECT_EQ(server.ClientCount(), 0u);
    // With descriptors again, a tablet is taken as before.
    const int later = ConnectTablet();
    ASSERT_GE(later, 0);
    EXPECT_TRUE(PumpUntil([&] { return server.ClientCount() == 1; }));
    close(later);
    for (int tablet : tablets) close(tablet);
    for (int filler : fillers) close(filler);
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
