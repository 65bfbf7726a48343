// Socket events as window messages: one event at a time, read before close,
// nothing after the watch ends.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/winsys/socket_watch.h"
#include "support/wait_until.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

constexpr UINT kSocketMessage = 0x600;

class SocketWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = rec.Create(WS_OVERLAPPED, 0, 0, 20, 20);
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    }
    void TearDown() override {
        WatchSocket(pair[0], nullptr, 0, 0);
        if (pair[0] >= 0) close(pair[0]);
        if (pair[1] >= 0) close(pair[1]);
        DestroyWindow(window);
    }
    // The socket events posted so far (dispatching what is waiting).
    std::vector<std::uint32_t> Events() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        std::vector<std::uint32_t> events;
        for (const Recorded& r : rec.Messages())
            if (r.message == kSocketMessage && static_cast<int>(r.wParam) == pair[0])
                events.push_back(SocketEventOf(r.lParam));
        return events;
    }
    bool WaitForEvents(std::size_t count) {
        return testing_support::WaitUntil([&] { return Events().size() >= count; },
                                          std::chrono::seconds(10));
    }

    Recorder rec;
    HWND window = nullptr;
    int pair[2] = {-1, -1};
};

TEST_F(SocketWatchTest, DataThenCloseArriveOneAtATime) {
    ASSERT_TRUE(WatchSocket(pair[0], window, kSocketMessage, FD_READ | FD_CLOSE));
    ASSERT_EQ(write(pair[1], "abc", 3), 3);
    ASSERT_TRUE(WaitForEvents(1));
    // Not re-armed: the data still waiting posts nothing more.
    ASSERT_EQ(write(pair[1], "d", 1), 1);
    EXPECT_EQ(Events(), std::vector<std::uint32_t>{FD_READ});

    char buffer[8];
    EXPECT_EQ(read(pair[0], buffer, sizeof buffer), 4);
    close(pair[1]);
    pair[1] = -1;
    RearmSocketWatch(pair[0]);
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(Events(), (std::vector<std::uint32_t>{FD_READ, FD_CLOSE}));
}

TEST_F(SocketWatchTest, AnEndedWatchPostsNothing) {
    ASSERT_TRUE(WatchSocket(pair[0], window, kSocketMessage, FD_READ | FD_CLOSE));
    ASSERT_TRUE(WatchSocket(pair[0], nullptr, 0, 0));
    ASSERT_EQ(write(pair[1], "abc", 3), 3);
    // A second socket watched afterwards shows the watcher has gone round.
    int other[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
    ASSERT_TRUE(WatchSocket(other[0], window, kSocketMessage, FD_READ));
    ASSERT_EQ(write(other[1], "x", 1), 1);
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] {
            Events();
            return rec.Count(window, kSocketMessage) >= 1;
        },
        std::chrono::seconds(10)));
    EXPECT_TRUE(Events().empty());
    WatchSocket(other[0], nullptr, 0, 0);
    close(other[0]);
    close(other[1]);
    EXPECT_FALSE(WatchSocket(-1, window, kSocketMessage, FD_READ));
    EXPECT_FALSE(WatchSocket(pair[0], nullptr, kSocketMessage, FD_READ));
}

// A listening socket given the number of a socket whose watch just ended:
// what the watcher found polling that number for the old watch must not be
// laid on the new one (a not yet listening socket reads as hung up, which
// used to leave the listener deaf for good).
TEST_F(SocketWatchTest, ANumberReusedAtOnceIsWatchedAfresh) {
    // Another socket re-armed without pause keeps the watcher going round.
    int busy[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, busy), 0);
    ASSERT_TRUE(WatchSocket(busy[0], window, kSocketMessage + 2, FD_READ));
    std::atomic<bool> stop{false};
    std::thread spinner([&] {
        while (!stop) RearmSocketWatch(busy[0]);
    });
    bool accepted = true;
    int round = 0;
    for (; round < 400 && accepted; ++round) {
        int old[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, old), 0);
        ASSERT_TRUE(WatchSocket(old[0], window, kSocketMessage + 1, FD_READ | FD_CLOSE));
        const int reused = old[0];
        WatchSocket(old[0], nullptr, 0, 0);
        close(old[0]);
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(listener, reused);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(listen(listener, 4), 0);
        ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        rec.Clear();
        ASSERT_TRUE(WatchSocket(listener, window, kSocketMessage, FD_ACCEPT | FD_CLOSE));
        const int tablet = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(connect(tablet, reinterpret_cast<sockaddr*>(&address), size), 0);
        accepted = testing_support::WaitUntil(
            [&] {
                MSG message;
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
                for (const Recorded& r : rec.Messages())
                    if (r.message == kSocketMessage && static_cast<int>(r.wParam) == listener &&
                        SocketEventOf(r.lParam) == FD_ACCEPT && SocketErrorOf(r.lParam) == 0)
                        return true;
                return false;
            },
            std::chrono::seconds(3));
        WatchSocket(listener, nullptr, 0, 0);
        close(tablet);
        close(listener);
        close(old[1]);
    }
    stop = true;
    spinner.join();
    WatchSocket(busy[0], nullptr, 0, 0);
    close(busy[0]);
    close(busy[1]);
    EXPECT_TRUE(accepted) << "round " << round;
}

TEST(SocketLParam, CarriesEventAndError) {
    const LPARAM packed = MakeSocketLParam(FD_CLOSE, 104);
    EXPECT_EQ(SocketEventOf(packed), FD_CLOSE);
    EXPECT_EQ(SocketErrorOf(packed), 104u);
}

}  // namespace
