// No transfer waits for ever: a server on the loopback address that accepts
// and never answers, or answers a byte every two seconds, or twelve bytes a
// second (above the low-speed floor), ends in a clear error within the
// client's time limits; a reply that runs past the size limit ends there,
// nothing past it handed on; and Cancel and deleting the client
// end such a transfer at once, also for requests that report no progress
// (sign-in and sync).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/http/curl_library.h"
#include "device/http/internet_http.h"

namespace {

using Clock = std::chrono::steady_clock;

// Accepts every connection and then either says nothing, sends a reply a
// byte every two seconds, twelve bytes a second, or a reply announcing 10 GB
// as fast as the connection takes it (made as it goes, never held), until it
// is destroyed.
class StallingServer {
public:
    enum class Mode { kSilent, kTrickle, kTwelveASecond, kFlood, kUnannouncedFlood };
    static constexpr std::uint64_t kFloodLength = 10737418240ull;

    explicit StallingServer(Mode mode) : mode_(mode) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~StallingServer() {
        stop_ = true;
        thread_.join();
        for (int client : clients_) ::close(client);
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/account"; }
    std::uint64_t Sent() const { return sent_.load(); }
    bool WaitForClient(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return accepted_.wait_for(lock, limit, [this] { return !clients_.empty(); });
    }

private:
    void Serve() {
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n" + std::string(64, 'x');
        std::size_t sent = 0;
        auto nextByte = Clock::now();
        const std::string body(65536, 'x');
        const bool flood = mode_ == Mode::kFlood || mode_ == Mode::kUnannouncedFlood;
        std::string head = mode_ == Mode::kUnannouncedFlood
                               ? "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"
                               : "HTTP/1.1 200 OK\r\nContent-Length: " +
                                     std::to_string(flood ? kFloodLength : 1000000) + "\r\n\r\n";
        while (!stop_) {
            if (mode_ == Mode::kTwelveASecond || flood) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!clients_.empty() && (flood || Clock::now() >= nextByte)) {
                    const int client = clients_.back();
                    if (!head.empty()) {
                        ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
                        head.clear();
                    }
                    const std::size_t chunk = flood ? body.size() : 12;
                    const ssize_t n =
                        ::send(client, body.data(), chunk, MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n > 0) sent_ += static_cast<std::uint64_t>(n);
                    nextByte = Clock::now() + std::chrono::seconds(1);
                }
            }
            pollfd watch{listener_, POLLIN, 0};
            if (::poll(&watch, 1, flood && !clients_.empty() ? 0 : 20) == 1) {
                const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    clients_.push_back(client);
                    accepted_.notify_all();
                }
            }
            if (mode_ == Mode::kTrickle && Clock::now() >= nextByte && sent < reply.size()) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!clients_.empty()) {
                    ::send(clients_.back(), reply.data() + sent, 1, MSG_NOSIGNAL);
                    ++sent;
                    nextByte = Clock::now() + std::chrono::seconds(2);
                }
            }
        }
    }

    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sent_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable accepted_;
    std::vector<int> clients_;
};

// The finished callback's news, for a request run on the client's worker.
struct Finished {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    static void Note(std::int32_t, void*, void* context) {
        auto* f = static_cast<Finished*>(context);
        std::lock_guard<std::mutex> lock(f->mutex);
        f->finished = true;
        f->done.notify_all();
    }
    bool WaitFor(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex);
        return done.wait_for(lock, limit, [this] { return finished; });
    }
};

void StartSignInLikeRequest(CQZ_InternetHttp_Curl& client, const std::string& url, Finished& finished) {
    ASSERT_TRUE(client.Init()) << client.GetErrorText();
    ASSERT_TRUE(client.SetUrl(url.c_str(), nullptr));
    ASSERT_TRUE(client.SetPostFields("v1=abc", 0));
    client.doneCallback = &Finished::Note;
    client.doneContext = &finished;
    // As sign-in and sync send: on the worker, without progress reports.
    ASSERT_TRUE(client.PerformAsync(1, HTTP_REQUEST_WORKER, nullptr));
}

TEST(HttpTimeLimits, ASilentOrTricklingServerEndsInAClearErrorWithinTheLimit) {
    for (const auto mode : {StallingServer::Mode::kSilent, StallingServer::Mode::kTrickle}) {
        SCOPED_TRACE(mode == StallingServer::Mode::kSilent ? "silent" : "a byte every 2 s");
        StallingServer server(mode);
        CQZ_InternetHttp_Curl client;
        // Narrowed from the 60 seconds every client has, to keep the test short.
        client.lowSpeedBytesPerSecond = 10;
        client.lowSpeedSeconds = 3;
        Finished finished;
        const auto started = Clock::now();
        StartSignInLikeRequest(client, server.Url(), finished);
        // The limit plus the library's once-a-second look.
        ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(30))) << "the request never ended";
        client.JoinWorker();
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(30));
        EXPECT_EQ(client.transferError, CURLE_OPERATION_TIMEDOUT);
        EXPECT_NE(std::string(client.GetErrorText()).find("slow"), std::string::npos)
            << client.GetErrorText();
        EXPECT_FALSE(client.IsCancelled());
    }
}

// Twelve bytes a second stays above the low-speed floor: only the limit on
// the whole request ends it.
TEST(HttpTimeLimits, ARequestEndsAtItsTotalTimeLimit) {
    StallingServer server(StallingServer::Mode::kTwelveASecond);
    CQZ_InternetHttp_Curl client;
    client.timeoutSeconds = 2;
    Finished finished;
    const auto started = Clock::now();
    StartSignInLikeRequest(client, server.Url(), finished);
    ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(30))) << "the request never ended";
    client.JoinWorker();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
    EXPECT_GE(Clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(client.transferError, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(std::string(client.GetErrorText()), "The request took longer than 2 seconds");
}

// A 10 GB reply: refused before its body when it announces its length, cut
// off at the limit when it does not.
TEST(HttpTimeLimits, AReplyPastTheSizeLimitEndsThereAndNothingPastItIsKept) {
    for (const auto mode :
         {StallingServer::Mode::kFlood, StallingServer::Mode::kUnannouncedFlood}) {
        SCOPED_TRACE(mode == StallingServer::Mode::kFlood ? "announced" : "not announced");
        constexpr std::uint64_t kLimit = 1 << 20;
        StallingServer server(mode);
        CQZ_InternetHttp_Curl client;
        client.maxReplyBytes = kLimit;
        std::uint64_t kept = 0;
        client.writeCallback = [](const void*, std::size_t count, void* context) {
            *static_cast<std::uint64_t*>(context) += count;
        };
        client.writeContext = &kept;
        Finished finished;
        StartSignInLikeRequest(client, server.Url(), finished);
        ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(30))) << "the request never ended";
        client.JoinWorker();
        EXPECT_EQ(client.transferError, CURLE_FILESIZE_EXCEEDED);
        EXPECT_EQ(std::string(client.GetErrorText()), "The reply is larger than 1048576 bytes");
        EXPECT_LE(kept, kLimit);
        // The server stopped soon after: what the connection's buffers hold, not
        // gigabytes.
        EXPECT_LT(server.Sent(), 64ull << 20);
    }
}

TEST(HttpTimeLimits, ConnectingHasALimitToo) {
    // A listener whose queue is full takes no more connections: the
    // connection is never made. The queue holds backlog + 1 on Linux.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    CQZ_InternetHttp_Curl client;
    client.connectTimeoutSeconds = 2;
    Finished finished;
    StartSignInLikeRequest(client, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
                           finished);
    ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(30)));
    client.JoinWorker();
    EXPECT_EQ(client.transferError, CURLE_OPERATION_TIMEDOUT) << client.GetErrorText();
    for (int filler : fillers) ::close(filler);
    ::close(listener);
}

TEST(HttpTimeLimits, CancelAndDeletingTheClientEndAStalledRequestAtOnce) {
    // The client's own limits (a minute) would end these only much later
    // than the waits below.
    for (const auto mode : {StallingServer::Mode::kSilent, StallingServer::Mode::kTrickle}) {
        SCOPED_TRACE(mode == StallingServer::Mode::kSilent ? "silent" : "a byte every 2 s");
        StallingServer server(mode);
        {
            SCOPED_TRACE("Cancel");
            CQZ_InternetHttp_Curl client;
            Finished finished;
            StartSignInLikeRequest(client, server.Url(), finished);
            ASSERT_TRUE(server.WaitForClient(std::chrono::seconds(10)));
            EXPECT_TRUE(client.Cancel());
            ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(10))) << "Cancel did not end it";
            client.JoinWorker();
            EXPECT_TRUE(client.IsCancelled());
            EXPECT_EQ(client.transferError, CURLE_ABORTED_BY_CALLBACK);
            EXPECT_NE(std::string(client.GetErrorText()), "");
        }
        {
            SCOPED_TRACE("deleting the client");
            auto* client = new CQZ_InternetHttp_Curl;
            Finished finished;
            StartSignInLikeRequest(*client, server.Url(), finished);
            ASSERT_TRUE(server.WaitForClient(std::chrono::seconds(10)));
            // Deleted on a thread of its own, so that a wait for the server
            // shows as a time-out here instead of a hung test.
            auto deleted = std::async(std::launch::async, [client] { delete client; });
            EXPECT_EQ(deleted.wait_for(std::chrono::seconds(10)), std::future_status::ready)
                << "deleting the client waited for the server";
            deleted.wait();
            EXPECT_TRUE(finished.finished);
        }
    }
}

TEST(HttpTimeLimits, ACancelBeforeTheWorkerStartsIsNotLost) {
    StallingServer server(StallingServer::Mode::kSilent);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CQZ_InternetHttp_Curl client;
        Finished finished;
        StartSignInLikeRequest(client, server.Url(), finished);
        client.Cancel();
        ASSERT_TRUE(finished.WaitFor(std::chrono::seconds(10)));
        client.JoinWorker();
        EXPECT_EQ(client.transferError, CURLE_ABORTED_BY_CALLBACK);
    }
}

}  // namespace
