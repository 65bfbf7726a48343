// Socket events as window messages: one event at a time, read before close,
// nothing after the watch ends.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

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

TEST(SocketLParam, CarriesEventAndError) {
    const LPARAM packed = MakeSocketLParam(FD_CLOSE, 104);
    EXPECT_EQ(SocketEventOf(packed), FD_CLOSE);
    EXPECT_EQ(SocketErrorOf(packed), 104u);
}

}  // namespace
