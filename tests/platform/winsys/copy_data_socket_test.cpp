// Messages from other processes of the user through the hand-over socket:
// delivered to the window as WM_COPYDATA, one per connection; a second
// listener, an oversized or cut-short message and a foreign file at the path
// are refused.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/winsys/copy_data_socket.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// The message under which the listener's socket activity reaches the window. The fixture hands it
// on to OnSocketMessage, and nothing is received without that.
constexpr UINT kListenMessage = 0x603;

// A message travels from SendCopyData through the socket to the listener, which is woken by
// kListenMessage and passes the data on to the window as WM_COPYDATA. The last two steps happen
// only while the test pumps messages.
class CopyDataSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = rec.Create(WS_OVERLAPPED, 0, 0, 20, 20);
        rec.On(window, kListenMessage, [this](HWND, WPARAM wParam, LPARAM lParam) {
            listener.OnSocketMessage(wParam, lParam);
            return LRESULT{0};
        });
        rec.On(window, WM_COPYDATA, [this](HWND, WPARAM, LPARAM lParam) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            const char* bytes = static_cast<const char*>(data->lpData);
            // Copied because the data is valid only while the message is handled. An empty message
            // may come with a null pointer, which must not reach the string constructor together
            // with a length.
            received.emplace_back(static_cast<std::uint32_t>(data->dwData),
                                  bytes != nullptr ? std::string(bytes, data->cbData) : "");
            return LRESULT{0};
        });
        path = (dir / "hand-over").string();
    }
    void TearDown() override {
        // Stopped before the window goes, so the listener never refers to a destroyed window.
        listener.Stop();
        DestroyWindow(window);
    }
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    // Pumps between checks, as messages arrive only through the loop. It is satisfied by more than
    // count messages too, so tests compare the received list afterwards.
    bool WaitForMessages(std::size_t count) {
        return testing_support::WaitUntil(
            [&] {
                Pump();
                return received.size() >= count;
            },
            std::chrono::seconds(10));
    }
    // Sends from a child process, as another program would; true when the
    // child managed to deliver.
    bool SendFromChild(std::uint32_t identifier, const std::string& data) {
        const pid_t child = fork();
        // _exit leaves the child without running the exit handlers or flushing the buffers it
        // inherited from the test process.
        if (child == 0) _exit(SendCopyData(path, identifier, data.data(), data.size()) ? 0 : 1);
        int status = 0;
        // The parent blocks here and pumps nothing, so a send has to succeed without waiting for
        // the window to handle the message.
        waitpid(child, &status, 0);
        // A child ended by a signal counts as a failed delivery.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    testing_support::TempDir dir;
    Recorder rec;
    HWND window = nullptr;
    CopyDataListener listener;
    std::string path;
    std::vector<std::pair<std::uint32_t, std::string>> received;
};

TEST_F(CopyDataSocketTest, EachMessageOfAnotherProcessReachesTheWindow) {
    ASSERT_TRUE(listener.Start(path, window, kListenMessage));
    // The explicit length keeps the zero bytes; without it the string would end after the first
    // letter.
    const std::string name("a\0b\0", 4);  // "ab" as UTF-16 without terminator
    ASSERT_TRUE(SendFromChild(1000, name));
    ASSERT_TRUE(SendFromChild(1012, "/home/u/a.svg"));
    ASSERT_TRUE(SendFromChild(1011, ""));
    ASSERT_TRUE(WaitForMessages(3));
    const std::vector<std::pair<std::uint32_t, std::string>> expected = {
        {1000, name}, {1012, "/home/u/a.svg"}, {1011, ""}};
    // Identifier, bytes and order all have to match, including the empty last message.
    EXPECT_EQ(received, expected);
}

TEST_F(CopyDataSocketTest, ASecondListenerIsRefusedAndAStaleSocketReplaced) {
    ASSERT_TRUE(listener.Start(path, window, kListenMessage));
    CopyDataListener second;
    EXPECT_FALSE(second.Start(path, window, kListenMessage));
    listener.Stop();
    // After Stop nobody answers at the path, so the sender is told of the failure.
    EXPECT_FALSE(SendCopyData(path, 1000, "x", 1));

    // A socket file nobody answers on (its owner ended) is taken over.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    // Bound but never listening, and closed without unlinking: the file stays behind while
    // connections to it are refused.
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);
    ASSERT_TRUE(listener.Start(path, window, kListenMessage));
    ASSERT_TRUE(SendFromChild(1002, "p"));
    ASSERT_TRUE(WaitForMessages(1));
}

TEST_F(CopyDataSocketTest, AFileThatIsNoSocketIsLeftAlone) {
    dir.write("hand-over", "keep");
    EXPECT_FALSE(listener.Start(path, window, kListenMessage));
    // The failed start must neither delete nor overwrite an ordinary file.
    EXPECT_EQ(dir.read("hand-over"), "keep");
}

TEST_F(CopyDataSocketTest, OversizedAndCutShortMessagesAreDropped) {
    ASSERT_TRUE(listener.Start(path, window, kListenMessage));
    // One byte over the limit, the smallest size that has to be refused.
    const std::string tooLong(kCopyDataMaxBytes + 1, 'x');
    EXPECT_FALSE(SendCopyData(path, 1000, tooLong.data(), tooLong.size()));

    // A sender that announces more than it sends, and one that lies about
    // the size: nothing reaches the window, and the listener goes on.
    for (const std::uint32_t announced : {100u, kCopyDataMaxBytes + 1}) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The announced size is written low byte first, but only two bytes of data follow. With
        // 100 announced, 98 are missing when the connection closes.
        const std::uint8_t header[10] = {0xE8, 0x03, 0, 0,
                                         static_cast<std::uint8_t>(announced),
                                         static_cast<std::uint8_t>(announced >> 8),
                                         static_cast<std::uint8_t>(announced >> 16),
                                         static_cast<std::uint8_t>(announced >> 24),
                                         'a', 0};
        ASSERT_EQ(send(fd, header, sizeof header, 0), static_cast<ssize_t>(sizeof header));
        close(fd);
    }
    ASSERT_TRUE(SendFromChild(1012, "after"));
    ASSERT_TRUE(WaitForMessages(1));
    // Gives a late delivery one more chance to show up, so that the count of 1 really means
    // neither bad message came through.
    Pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, "after");
}

}  // namespace
