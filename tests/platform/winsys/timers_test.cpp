/*
 * Exercises timers by pumping messages until the wanted number of ticks has come or a limit runs
 * out. Windows made through a Recorder log their WM_TIMER messages, while the timer without a
 * window is observed through procCalls, which its procedure raises.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/winsys/headless/headless.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

int procCalls = 0;
void CountingTimerProc(HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) ++procCalls;
}

TEST(Timers, FireRepeatedlyUntilKilled) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetTimer(window, 5, 10, nullptr), 5u);
    ASSERT_TRUE(headless::PumpUntil([&] { return rec.Count(window, WM_TIMER) >= 3; }, 2000));
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_TIMER) {
            EXPECT_EQ(r.wParam, 5u);
        }
    }
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(window, 5));
    headless::PumpMessages();
    const int count = rec.Count(window, WM_TIMER);
    // The pump before this clears ticks already pending, so the count is a fair baseline. Forty
    // milliseconds are four periods of the timer, enough for one that outlived KillTimer to raise
    // it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    while (std::chrono::steady_clock::now() < until) headless::PumpMessages();
    EXPECT_EQ(rec.Count(window, WM_TIMER), count);
    DestroyWindow(window);
}

TEST(Timers, TimerProceduresAndThreadTimers) {
    procCalls = 0;
    const UINT_PTR id = SetTimer(nullptr, 0, 10, &CountingTimerProc);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(headless::PumpUntil([] { return procCalls >= 2; }, 2000));
    EXPECT_TRUE(KillTimer(nullptr, id));
    // A timer set again replaces the first one rather than adding another.
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    // The first period, 10000, outlasts the pump's limit of 2000, so the tick waited for can come
    // only from the second call.
    SetTimer(window, 1, 10000, nullptr);
    SetTimer(window, 1, 10, nullptr);
    ASSERT_TRUE(headless::PumpUntil([&] { return rec.Count(window, WM_TIMER) >= 1; }, 2000));
    // A timer dies with its window.
    DestroyWindow(window);
    EXPECT_FALSE(KillTimer(window, 1));
}

TEST(Timers, PaintAndPostedMessagesComeBeforeTimers) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    headless::PumpMessages();
    SetTimer(window, 2, 10, nullptr);
    // Sleeping past the 10 ms period makes the timer due before the paint and the post are
    // requested, so its coming last shows priority, not lateness.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    InvalidateRect(window, nullptr, false);
    PostMessageW(window, WM_USER, 0, 0);
    rec.Clear();
    MSG message;
    std::vector<UINT> order;
    for (int i = 0; i < 3 && GetMessageW(&message, nullptr, 0, 0); ++i) {
        order.push_back(message.message);
        // Dispatching matters for the paint: until the window is validated, WM_PAINT would be
        // handed out again ahead of the timer.
        DispatchMessageW(&message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
    DestroyWindow(window);
}

}  // namespace
