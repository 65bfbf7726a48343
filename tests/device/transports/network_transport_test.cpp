// The network transports against listeners on the loopback address that the
// tests open themselves.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "cutter/models/cutter.h"
#include "device/localnet/command_parser.h"
#include "device/localnet/local_network_server.h"
#include "device/transports/local_network_transport.h"
#include "device/transports/tcp_transport.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// Accepts one connection on 127.0.0.1 and keeps what arrives; with a limit
// it closes the connection after that many bytes.
class LoopbackListener {
public:
    // Binds to port 0, so the kernel picks a free port and parallel runs do not collide. A
    // closeAfter of 0 means no limit.
    explicit LoopbackListener(std::size_t closeAfter = 0) : closeAfter_(closeAfter) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t size = sizeof address;
        // Reads back the port the kernel chose; until then address holds 0.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket listens and port_ is set, since Serve uses the socket at
        // once. A client may connect before Serve accepts, because the kernel queues the
        // connection.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackListener() {
        // The order matters: the flag lets Serve leave its loops, the join waits for that, and
        // only then may the socket it polls be closed.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::uint16_t Port() const { return port_; }
    // Waits (bounded) until the peer closed, then answers what arrived.
    std::string Received() {
        // Waits at most 400 times 10 ms, about four seconds. Serve sets finished_ after its last
        // append, so the text can then be read without a lock.
        for (int i = 0; i < 400 && !finished_; ++i) usleep(10 * 1000);
        return received_;
    }

private:
    // Runs on thread_. Both loops poll for 20 ms at a time instead of blocking, so that stop_ is
    // noticed even when no client comes or a client stays silent.
    void Serve() {
        int client = -1;
        while (!stop_ && client < 0) {
            pollfd watch{listener_, POLLIN, 0};
            if (poll(&watch, 1, 20) == 1) client = accept(listener_, nullptr, nullptr);
        }
        char block[4096];
        while (!stop_ && client >= 0) {
            pollfd watch{client, POLLIN, 0};
            if (poll(&watch, 1, 20) != 1) continue;
            std::size_t room = sizeof block;
            // Never reads past the limit: with a limit of 100 and 60 bytes received, at most 40
            // are taken. The room cannot become 0, because the loop ends once the limit is
            // reached.
            if (closeAfter_) room = std::min(room, closeAfter_ - received_.size());
            const ssize_t n = recv(client, block, room, 0);
            // Zero means the peer closed its side and a negative value an error; both end the
            // recording.
            if (n <= 0) break;
            received_.append(block, static_cast<std::size_t>(n));
            if (closeAfter_ && received_.size() >= closeAfter_) break;
        }
        // When a limit ended the loop, bytes may still lie unread in the socket. Closing then
        // makes the kernel reset the connection, which is what the sender must notice.
        if (client >= 0) close(client);
        // Has to stay the last step, as Received takes it as the sign that received_ no longer
        // changes.
        finished_ = true;
    }

    std::size_t closeAfter_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    // Written by one thread and read by the other, hence atomic, like finished_.
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::string received_;
    std::thread thread_;
};

class SessionCutter : public CQZ_MivoCutter {
public:
    // The ampersand is deliberate: it has to be escaped in the session XML and come back unescaped
    // when the session is parsed.
    SessionCutter() { company.Assign(u"Acme & Co"); }
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

// Only the print server case passes a number; for the other kinds it stays 0 and the port is part
// of the path.
DEVICE_PORT PortOf(std::int32_t kind, const std::u16string& path, std::int32_t number = 0) {
    DEVICE_PORT port;
    port.kind = kind;
    port.path.Assign(path);
    port.number = number;
    return port;
}

TEST(TcpTransport, TheTargetComesFromThePortRecord) {
    struct Case {
        const char* what;
        DEVICE_PORT port;
        std::uint32_t settingsPort;
        bool ok;
        std::u16string host;
        std::uint16_t tcpPort;
    };
    // A TCP/IP record may borrow the port from the settings, a print server record may not:
    // without a number it fails even though the settings offer 4000. With the number 9101 it uses
    // that and ignores the 4000.
    const std::vector<Case> cases = {
        {"TCP/IP with a port after the address", PortOf(DEVICE_PORT_TCP, u"10.1.2.3:9100"), 0, true,
         u"10.1.2.3", 9100},
        {"TCP/IP without one takes the settings' port", PortOf(DEVICE_PORT_TCP, u"10.1.2.3"), 4000,
         true, u"10.1.2.3", 4000},
        {"TCP/IP with neither fails", PortOf(DEVICE_PORT_TCP, u"10.1.2.3"), 0, false, u"", 0},
        {"a port above 65535 fails", PortOf(DEVICE_PORT_TCP, u"10.1.2.3:70000"), 0, false, u"", 0},
        {"a port that is not digits fails", PortOf(DEVICE_PORT_TCP, u"10.1.2.3:9a"), 0, false, u"",
         0},
        {"the print server's number", PortOf(DEVICE_PORT_PRINT_SERVER, u"10.1.2.3", 9101), 4000,
         true, u"10.1.2.3", 9101},
        {"a print server without a number fails", PortOf(DEVICE_PORT_PRINT_SERVER, u"10.1.2.3"),
         4000, false, u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PORT_SETTINGS settings;
        settings.tcpPort = c.settingsPort;
        std::u16string host;
        std::uint16_t tcpPort = 0;
        ASSERT_EQ(ResolveTcpTarget(c.port, settings, host, tcpPort), c.ok);
        // Host and port are compared only after success; what a failed call leaves in them is not
        // part of the contract tested here.
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(tcpPort, c.tcpPort);
    }
}

TEST(TcpTransport, ACutArrivesByteForByteAndSetAddressDoesNotDecide) {
    LoopbackListener listener;
    CQZ_MivoDevice_GenericTcp transport(nullptr);
    // The address given beforehand is replaced by the port's at Open.
    ASSERT_TRUE(transport.SetAddress(u"127.0.0.2", 1));
    // The digits are plain ASCII, so copying them char by char gives valid UTF-16.
    const std::string portText = std::to_string(listener.Port());
    const DEVICE_PORT port =
        PortOf(DEVICE_PORT_TCP, u"127.0.0.1:" + std::u16string(portText.begin(), portText.end()));
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(PORT_SETTINGS{}));
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        std::string block = "PU" + std::to_string(i) + "," + std::to_string(i * 7) + ";";
        // The cast keeps the low byte: i from 0 to 255 covers every byte value, zero included, and
        // 256 to 299 start again at 0. A transport that treated the data as text would stop or
        // change it.
        block.push_back(static_cast<char>(i));  // binary bytes pass too
        std::uint32_t at = 0;
        // A write may take only part of the block, so the loop goes on from the first byte not yet
        // taken.
        while (at < block.size()) {
            std::uint32_t written = 0;
            ASSERT_TRUE(transport.Write(block.data() + at, block.size() - at, written));
            at += written;
        }
        expected += block;
    }
    // Closing comes before Received, because the listener has no limit here and finishes only when
    // the peer closes.
    EXPECT_TRUE(transport.Close());
    EXPECT_EQ(listener.Received(), expected);
}

// The listener takes 100 bytes of the first 4096 and closes. Sending on a connection that was
// reset can raise SIGPIPE, which by default ends the process, so reaching the final check is part
// of the test.
TEST(TcpTransport, APeerThatClosesMidJobFailsTheCutAndTheProgramLives) {
    LoopbackListener listener(100);
    CQZ_MivoDevice_GenericTcp transport(nullptr);
    const std::string portText = std::to_string(listener.Port());
    const DEVICE_PORT port =
        PortOf(DEVICE_PORT_TCP, u"127.0.0.1:" + std::u16string(portText.begin(), portText.end()));
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(PORT_SETTINGS{}));
    const std::string block(4096, 'x');
    bool failed = false;
    // Bounded: the kernel buffers some megabytes at most before the reset
    // reaches the sender.
    for (int i = 0; i < 10000 && !failed; ++i) {
        std::uint32_t written = 0;
        // Early writes may still succeed, since a send reports only that the kernel took the
        // bytes. That is why the loop waits for some later write to fail.
        if (!transport.Write(block.data(), block.size(), written)) failed = true;
        if (i == 0) listener.Received();  // let the peer close before going on
    }
    EXPECT_TRUE(failed);
    transport.Close();
}

TEST(TcpTransport, APeerThatStopsReadingFailsTheWriteAfterTheSendTimeOut) {
    // A listener that never takes its connection: the kernel completes it,
    // buffers what fits, and then nobody reads.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening is enough for the kernel to complete the handshake, so Open succeeds although
    // accept is never called.
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string portText = std::to_string(ntohs(address.sin_port));

    CQZ_MivoDevice_GenericTcp transport(nullptr);
    const DEVICE_PORT port =
        PortOf(DEVICE_PORT_TCP, u"127.0.0.1:" + std::u16string(portText.begin(), portText.end()));
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.SetAddress(u"127.0.0.1", 1));
    // Pins the default before the next line replaces it.
    EXPECT_EQ(transport.GetSocket()->sendTimeoutMilliseconds, kTcpSendTimeoutMilliseconds);
    // Shortened before Open, so that the test need not sit out the default time-out.
    transport.GetSocket()->sendTimeoutMilliseconds = 300;
    ASSERT_TRUE(transport.Open(PORT_SETTINGS{}));
    // On a thread of its own: a send that waited for ever shows as a time-out
    // here instead of a hung test.
    auto writing = std::async(std::launch::async, [&] {
        // 2000 blocks of 65536 bytes are about 131 MB, far more than the socket buffers take, so a
        // working time-out must show before the loop ends.
        const std::string block(65536, 'x');
        // Bounded: the buffers on both sides hold some megabytes at most.
        for (int i = 0; i < 2000; ++i) {
            std::uint32_t written = 0;
            if (!transport.Write(block.data(), block.size(), written)) return true;
        }
        // Reached only if the writes were all accepted, which the test counts as a failure.
        return false;
    });
    ASSERT_EQ(writing.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "a send waited for a peer that does not read";
    EXPECT_TRUE(writing.get());
    transport.Close();
    // The listener stays open until the writes are over, so their failure comes from the time-out
    // and not from a peer that went away.
    close(listener);
}

TEST(TcpTransport, OpenFailsOnARefusedConnectionOrABadAddress) {
    // Borrows a free port from the kernel and gives it back, which yields a number on which a
    // connection is refused.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string closedPort = std::to_string(ntohs(address.sin_port));
    close(probe);  // nobody listens there now
    // Three ways to fail: a refused connection, a host name instead of a numeric address, and an
    // empty path.
    for (const std::u16string& path :
         {u"127.0.0.1:" + std::u16string(closedPort.begin(), closedPort.end()),
          std::u16string(u"printer.local:9100"), std::u16string(u"")}) {
        CQZ_MivoDevice_GenericTcp transport(nullptr);
        const DEVICE_PORT port = PortOf(DEVICE_PORT_TCP, path);
        transport.SetDevicePort(&port);
        EXPECT_FALSE(transport.Open(PORT_SETTINGS{}));
        std::uint32_t written = 0;
        // After a failed Open there is no connection, and Write has to say so instead of reporting
        // success.
        EXPECT_FALSE(transport.Write("x", 1, written));
    }
}

// Records the pieces the job is sent in; from `failAt` on each send fails.
class RecordingSocket : public CQZ_TCPSocket {
public:
    // Keeps a reference to the caller's vector, so the vector must outlive the socket. The test
    // declares it before the transport for that reason.
    RecordingSocket(std::vector<std::size_t>& pieces, std::size_t failAt, long failure)
        : pieces_(pieces), failAt_(failAt), failure_(failure) {}
    long SendOnce(const void*, std::size_t length) override {
        pieces_.push_back(length);
        // The piece is recorded before this check, so the failing one is in the list too. With
        // failAt 1 the first send succeeds, the second makes the size 2 and fails, and the list
        // reads 64, 64.
        if (pieces_.size() > failAt_) return failure_;
        return static_cast<long>(length);
    }

private:
    std::vector<std::size_t>& pieces_;
    std::size_t failAt_;
    long failure_;
};

// A job of 130 bytes goes out as 64, 64 and 2. An error and a send that takes nothing both end the
// job, and the second is there because repeating it could go on without end.
TEST(AirPrintTransport, AJobLeavesInPiecesOf64AndAFailedSendStopsIt) {
    struct Case {
        const char* what;
        std::size_t failAt;
        long failure;
        bool sent;
        std::vector<std::size_t> pieces;
    };
    const std::vector<Case> cases = {
        {"every send takes its piece", 99, 0, true, {64, 64, 2}},
        {"a failing send stops the job", 1, -1, false, {64, 64}},
        {"a send that takes nothing stops it too", 2, 0, false, {64, 64, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::size_t> pieces;
        CQZ_MivoDevice_GenericAirPrint transport(nullptr);
        // The transport takes ownership of the socket; the pieces stay readable through the test's
        // own vector.
        transport.AdoptSocket(std::make_unique<RecordingSocket>(pieces, c.failAt, c.failure));
        const std::string job(130, 'j');
        std::uint32_t written = 0;
        // The job is written as 100 and 30 bytes, yet leaves in pieces of 64. The pieces thus
        // follow the gathered job and not the single writes.
        ASSERT_TRUE(transport.Write(job.data(), 100, written));
        ASSERT_TRUE(transport.Write(job.data() + 100, 30, written));
        EXPECT_EQ(transport.SendJob(), c.sent);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(AirPrintTransport, AJobReachesALoopbackListener) {
    LoopbackListener listener;
    CQZ_MivoDevice_GenericAirPrint transport(nullptr);
    ASSERT_TRUE(transport.ConnectToAddress(u"127.0.0.1", {listener.Port()}));
    std::string job;
    // Values above 255 wrap, for example 86 times 3 is 258 and becomes 2, so the job holds a zero
    // byte and bytes beyond ASCII.
    for (int i = 0; i < 130; ++i) job.push_back(static_cast<char>(i * 3));
    std::uint32_t written = 0;
    ASSERT_TRUE(transport.Write(job.data(), job.size(), written));
    EXPECT_TRUE(transport.SendJob());
    // Must precede Received, as the listener waits for the peer to close.
    transport.Close();
    EXPECT_EQ(listener.Received(), job);
}

// A browser that lists one service and keeps what is sent to it.
class RecordingBrowser : public CQZ_LocalNetworkServer {
public:
    // The name "Tablet" is what the port records in the tests below refer to.
    RecordingBrowser() { AddService(u"Tablet", u"_mivomobile._tcp", 0); }
    bool Start(platform::HWND, int) override { return true; }
    bool Stop() override { return true; }
    // Always refuses, so a session can open here only by way of OpenService.
    bool ConnectService(CQZ_LocalNetworkService*, std::u16string*) override { return false; }
    bool OpenService(CQZ_LocalNetworkService* service) override {
        opened = service;
        return true;
    }
    bool CloseConnection(std::uint64_t) override { return true; }
    long Send(const void* data, std::size_t length) override {
        // Keeps one entry per call, which lets the test tell the command line from the session
        // that follows it. The length is used, so zero bytes survive.
        sent.emplace_back(static_cast<const char*>(data), length);
        return static_cast<long>(length);
    }
    // Not owned; it points at the service handed to OpenService.
    CQZ_LocalNetworkService* opened = nullptr;
    std::vector<std::string> sent;
};

class LocalNetworkTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingBrowser>();
        // Taken before the move, since the server slot owns the browser afterwards. The pointer is
        // good only until that slot is set again.
        browser = owned.get();
        SetLocalNetworkServer(LOCAL_NETWORK_BROWSER, std::move(owned));
    }
    // The slot is global, so it is emptied to keep this browser out of later tests.
    void TearDown() override { SetLocalNetworkServer(LOCAL_NETWORK_BROWSER, nullptr); }

    RecordingBrowser* browser = nullptr;
    SessionCutter cutter;
};

TEST_F(LocalNetworkTransportTest, TheSessionIsSentWholeAndReadsBackAsTheCut) {
    struct Case {
        const char* what;
        std::vector<std::string> writes;
        std::string dataRows;
    };
    // Each write becomes one base64 row: "ABC" gives QUJD, and the bytes 78 00 79 give eAB5. The
    // second text is built with its length because of the zero in the middle. Without writes there
    // are no rows, but the session is still sent.
    const std::vector<Case> cases = {
        {"two writes", {"ABC", std::string("x\0y", 3)}, "<data c=\"QUJD\" />\n<data c=\"eAB5\" />\n"},
        {"no output", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The browser serves both cases, so the sends of the first must go before the second is
        // counted.
        browser->sent.clear();
        CQZ_MivoDevice_GenericLocalNetwork transport(&cutter);
        const DEVICE_PORT port = PortOf(DEVICE_PORT_LOCAL_NETWORK, u"Tablet");
        transport.SetDevicePort(&port);
        PORT_SETTINGS settings;
        settings.localNetworkPassword.Assign(u"pw");
        ASSERT_TRUE(transport.Open(settings));
        // The password from the settings reaches the browser in the connection field of the
        // service.
        EXPECT_EQ(browser->opened->connection, u"pw");
        for (const std::string& bytes : c.writes) {
            std::uint32_t written = 0;
            ASSERT_TRUE(transport.Write(bytes.data(), bytes.size(), written));
            EXPECT_EQ(written, bytes.size());
        }
        ASSERT_TRUE(transport.SendSession());
        ASSERT_EQ(browser->sent.size(), 2u);
        const std::string& session = browser->sent[1];
        // The command line gives the session's length in bytes, by which the reader knows where
        // the frame ends.
        EXPECT_EQ(browser->sent[0], "cmd:cutjob;" + std::to_string(session.size()) + ";");
        EXPECT_EQ(session,
                  "<xml version=\"1.0\" encoding=\"UTF-8\">\n<mivo_cut_session>\n"
                  "<cutter company=\"Acme &amp; Co\" model=\"\" >\n</cutter>\n" +
                      c.dataRows + "</mivo_cut_session>\n</xml>\n");

        testing_support::TempDir dir;
        const auto file = dir.write("cutsession.xml", session);
        // With --noout xmllint only parses, so exit code 0 means the session is well-formed XML.
        // The program has to be installed for this test.
        EXPECT_EQ(testing_support::runCommand("xmllint --noout " +
                                              testing_support::shellQuote(file.string()) + " 2>&1")
                      .exitCode,
                  0);

        // The tablet side reads the same frame back into the same cut.
        LOCAL_NETWORK_COMMAND_PARSER parser;
        ResetCommandParser(parser);
        std::vector<std::string> blocks;
        // Answers only to the unescaped name, so a session whose &amp; was not turned back finds
        // no cutter and fails the check in the handler.
        parser.findCutter = [this](const std::u16string& company) -> CQZ_MivoCutter* {
            return company == u"Acme & Co" ? &cutter : nullptr;
        };
        parser.handlerContext = &blocks;
        // Captures nothing and reaches the vector through the context pointer set just before.
        parser.handler = [](std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context) {
            auto& job = static_cast<CQZ_MivoLocalNetworkCommand_CutJob&>(*command);
            EXPECT_NE(job.cutter, nullptr);
            *static_cast<std::vector<std::string>*>(context) = job.dataBlocks;
        };
        const std::string frame = browser->sent[0] + session;
        FeedCommandParser(parser, frame.data(), frame.size());
        // Compares the blocks one by one, so the borders between writes must survive as well as
        // the bytes.
        EXPECT_EQ(blocks, c.writes);
        // The session file goes with the transport.
        const std::string path = transport.SessionPath().GetPathUtf8();
        transport.Close();
        EXPECT_NE(access(path.c_str(), F_OK), 0);
    }
}

TEST_F(LocalNetworkTransportTest, AnUnknownServiceOrNoBrowserDoesNotOpen) {
    CQZ_MivoDevice_GenericLocalNetwork transport(&cutter);
    const DEVICE_PORT unknown = PortOf(DEVICE_PORT_LOCAL_NETWORK, u"Other");
    transport.SetDevicePort(&unknown);
    EXPECT_FALSE(transport.Open(PORT_SETTINGS{}));
    // A transport that did not open has no session to send.
    EXPECT_FALSE(transport.SendSession());
    // Now the name would be listed, but there is no browser to ask. The fixture's browser pointer
    // must not be used from here on.
    SetLocalNetworkServer(LOCAL_NETWORK_BROWSER, nullptr);
    const DEVICE_PORT listed = PortOf(DEVICE_PORT_LOCAL_NETWORK, u"Tablet");
    transport.SetDevicePort(&listed);
    EXPECT_FALSE(transport.Open(PORT_SETTINGS{}));
}

}  // namespace
