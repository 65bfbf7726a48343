/*
 * Exercises the message queue behind windows: posting, filtered peeking, sending between threads,
 * timeouts and nested modal loops. Windows are created through a Recorder, and handlers registered
 * on it supply the answers the tests check. A window's messages run on the thread that created it,
 * so the cross-thread cases need a second thread that either pumps its queue or deliberately does
 * not.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/winsys/headless/headless.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// A window on a thread of its own, running a message loop until WM_QUIT.
class WorkerWindow {
public:
    // Returns only once the new thread has created its window and reported the handle and thread
    // id, so both fields are valid afterwards. The Recorder must outlive this object, because the
    // thread uses it by reference.
    explicit WorkerWindow(Recorder& rec) {
        std::promise<std::pair<HWND, DWORD>> made;
        auto ready = made.get_future();
        thread_ = std::thread([&rec, &made] {
            HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
            made.set_value({window, GetCurrentThreadId()});
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            // A window can be destroyed only by the thread that created it, so this happens here
            // and not in the destructor.
            DestroyWindow(window);
        });
        std::tie(window, threadId) = ready.get();
    }
    ~WorkerWindow() {
        // The quit goes to the thread and not to the window. It makes GetMessageW return 0, and
        // the join then waits until the window is destroyed.
        PostThreadMessageW(threadId, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window = nullptr;
    DWORD threadId = 0;

private:
    std::thread thread_;
};

TEST(MessageQueue, PostedMessagesArriveInOrderAndQuitEndsTheLoop) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    for (WPARAM i = 0; i < 5; ++i) PostMessageW(window, WM_USER, i, 0);
    // WM_QUIT is delivered only after the posted messages are drained, so the five posts still
    // come out first.
    PostQuitMessage(3);
    std::vector<WPARAM> seen;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_USER) seen.push_back(message.wParam);
        DispatchMessageW(&message);
    }
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(seen, (std::vector<WPARAM>{0, 1, 2, 3, 4}));
    // Filters: only the window's messages in the range.
    PostMessageW(window, WM_USER + 1, 0, 0);
    // A post to a null window lands in the calling thread's queue with no window attached.
    PostMessageW(nullptr, WM_USER + 2, 0, 0);
    EXPECT_FALSE(PeekMessageW(&message, window, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    // The handle -1 selects only messages without a window, so the older WM_USER + 1 is passed
    // over.
    EXPECT_TRUE(PeekMessageW(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 2u);
    EXPECT_TRUE(PeekMessageW(&message, window, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 1u);
    DestroyWindow(window);
    EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
}

TEST(MessageQueue, SendToAnotherThreadWaitsForItsAnswer) {
    Recorder rec;
    std::atomic<DWORD> ranOn{0};
    // Registered for no particular window, since the worker's window does not exist yet.
    rec.On(nullptr, WM_USER + 10, [&ranOn](HWND, WPARAM w, LPARAM) {
        ranOn = GetCurrentThreadId();
        return static_cast<LRESULT>(w + 1);
    });
    WorkerWindow worker(rec);
    EXPECT_EQ(SendMessageW(worker.window, WM_USER + 10, 41, 0), 42);
    // The message ran on the window's own thread.
    EXPECT_EQ(ranOn, worker.threadId);
    EXPECT_NE(ranOn, GetCurrentThreadId());
}

TEST(MessageQueue, TwoThreadsSendingToEachOtherDoNotLockUp) {
    Recorder rec;
    HWND mine = rec.Create(WS_POPUP, 0, 0, 10, 10);
    rec.On(mine, WM_USER + 20, [](HWND, WPARAM, LPARAM) { return LRESULT{7}; });
    std::atomic<HWND> target{mine};
    rec.On(nullptr, WM_USER + 21, [&target](HWND, WPARAM, LPARAM) {
        // While main waits for this answer, this thread sends back to main.
        return SendMessageW(target.load(), WM_USER + 20, 0, 0) * 10;
    });
    WorkerWindow worker(rec);
    // Main is blocked in this send when the worker sends back, so it must run WM_USER + 20 while
    // waiting. That yields 7, and the worker answers 7 * 10 = 70.
    EXPECT_EQ(SendMessageW(worker.window, WM_USER + 21, 0, 0), 70);
    DestroyWindow(mine);
}

TEST(MessageQueue, PostsFromWorkerThreadsAllArrive) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    std::atomic<int> received{0};
    rec.On(window, WM_APP + 55, [&received](HWND, WPARAM, LPARAM) {
        ++received;
        return LRESULT{0};
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([window] {
            for (int i = 0; i < 50; ++i) PostMessageW(window, WM_APP + 55, i, 0);
        });
    }
    // Posting does not wait for the receiver, so the workers can finish before main dispatches any
    // of the 4 * 50 messages.
    for (auto& worker : workers) worker.join();
    headless::PumpUntil([&] { return received == 200; });
    EXPECT_EQ(received, 200);
    DestroyWindow(window);
}

TEST(MessageQueue, SendTimesOutOnAThreadThatDoesNotListen) {
    Recorder rec;
    std::promise<HWND> made;
    std::promise<void> release;
    auto releaseFuture = release.get_future();
    std::thread silent([&] {
        made.set_value(rec.Create(WS_POPUP, 0, 0, 10, 10));
        releaseFuture.wait();  // never looks at its queue meanwhile
    });
    HWND window = made.get_future().get();
    // A marker value: still 99 afterwards, it shows that a timed-out send leaves the result alone.
    ULONG_PTR result = 99;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_NORMAL, 50, &result), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(result, 99u);
    release.set_value();
    silent.join();
    // The thread ended: its window went with it, and sending answers 0 at once.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
}

TEST(MessageQueue, ModalLoopsNestAndEndFromAnyThread) {
    Recorder rec;
    HWND outer = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND inner = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    INT_PTR innerResult = 0;
    rec.On(outer, WM_USER + 1, [&](HWND, WPARAM, LPARAM) {
        // Runs inside the outer loop's dispatch, so the outer loop cannot go on until the inner
        // one returns 17. Only then is the outer one ended with 5.
        innerResult = RunModalLoop(inner);
        EndModalLoop(outer, 5);
        return LRESULT{0};
    });
    std::vector<HWND> idle;
    headless::SetModalHandler([&](HWND window) {
        idle.push_back(window);
        if (window == outer) {
            PostMessageW(outer, WM_USER + 1, 0, 0);
        } else {
            // The inner loop is ended from another thread.
            std::thread([inner] { EndModalLoop(inner, 17); }).join();
        }
    });
    EXPECT_EQ(RunModalLoop(outer), 5);
    EXPECT_EQ(innerResult, 17);
    EXPECT_EQ(idle, (std::vector<HWND>{outer, inner}));
    EXPECT_EQ(CurrentModalWindow(), nullptr);
    // WM_QUIT ends a modal loop and is kept for the outer loop.
    headless::SetModalHandler([](HWND) { PostQuitMessage(9); });
    EXPECT_EQ(RunModalLoop(inner), -1);
    MSG message;
    // Taking WM_QUIT out also keeps it from ending the next modal loop below.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    // An end asked for before the loop starts ends it at once.
    headless::SetModalHandler(nullptr);
    EndModalLoop(inner, 4);
    EXPECT_EQ(RunModalLoop(inner), 4);
    DestroyWindow(inner);
    DestroyWindow(outer);
}

}  // namespace
