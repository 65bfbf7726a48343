/*
 * Checks message hooks, monitor settings and a message sent between threads on the headless
 * display. A hook procedure gets no argument for test state, so the hooks and their tests share
 * the globals below. Posted messages reach a Recorder's window when the test pumps, so each check
 * of a count follows a pump. The monitor layout outlives a test, so the tests that change it end
 * by setting an empty list, which brings the default back.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/winsys/headless/headless.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// Kept outside the test because SwallowHook must hand it to CallNextHookEx.
HHOOK getMessageHook = nullptr;
int cbtActivations = 0;
bool vetoCreation = false;

// Swallows WM_USER + 9, as an accelerator hook turns a translated key into
// WM_NULL.
LRESULT SwallowHook(int code, WPARAM wParam, LPARAM lParam) {
    // The hook gets a pointer to the message about to be taken, so a write here changes what the
    // message loop receives. An empty MSG has message 0, which is WM_NULL, and no window, so
    // nothing reaches the Recorder.
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code >= 0 && message->message == WM_USER + 9) *message = MSG{};
    return CallNextHookEx(getMessageHook, code, wParam, lParam);
}

LRESULT CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) ++cbtActivations;
    // A nonzero answer refuses the window, and the creating call then returns null. The return
    // comes before CallNextHookEx, so no later hook can overrule it.
    if (code == HCBT_CREATEWND && vetoCreation) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Hooks, GetMessageHooksSeeAndChangeWhatTheThreadTakes) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 10, 10);
    getMessageHook = SetWindowsHookExW(WH_GETMESSAGE, SwallowHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(getMessageHook, nullptr);
    // Both messages are queued before the pump: the hook blanks the first and must leave the
    // second alone.
    PostMessageW(window, WM_USER + 9, 0, 0);
    PostMessageW(window, WM_USER + 8, 0, 0);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(window, WM_USER + 9), 0);
    EXPECT_EQ(rec.Count(window, WM_USER + 8), 1);
    EXPECT_TRUE(UnhookWindowsHookEx(getMessageHook));
    // The handle is dead after the first call, so a second removal must fail.
    EXPECT_FALSE(UnhookWindowsHookEx(getMessageHook));
    // The same message now arrives, which shows that the hook, and not the queue, had kept it
    // back.
    PostMessageW(window, WM_USER + 9, 0, 0);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(window, WM_USER + 9), 1);
    DestroyWindow(window);
}

TEST(Hooks, CbtHooksSeeActivationAndMayRefuseCreation) {
    Recorder rec;
    HHOOK hook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, 0);
    // The count is a global, so it starts from 0 here. Creating the visible window activates it
    // once, which gives 1.
    cbtActivations = 0;
    HWND window = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    EXPECT_EQ(cbtActivations, 1);
    vetoCreation = true;
    EXPECT_EQ(rec.Create(WS_POPUP, 0, 0, 10, 10), nullptr);
    // Cleared at once, since the flag would refuse windows wherever this hook is still installed.
    vetoCreation = false;
    UnhookWindowsHookEx(hook);
    DestroyWindow(window);
}

TEST(Headless, MonitorsAndWorkAreasFollowTheSettings) {
    // The primary monitor keeps 40 pixels free at the bottom (1024 - 984), the second 30 at the
    // top. The second is 1920 wide and starts where the first ends.
    headless::SetMonitors({{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 984}},
                           {RECT{1280, 0, 3200, 1080}, RECT{1280, 30, 3200, 1080}}});
    Recorder rec;
    HWND window = rec.Create(WS_OVERLAPPEDWINDOW, 2000, 100, 400, 300);
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcWork.top, 30);
    // The primary flag is not set: the window at x = 2000 lies on the second monitor.
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    // The virtual screen spans both monitors: 1280 + 1920 = 3200.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    // Device contexts see the primary monitor as the screen.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(MonitorFromPoint(POINT{-500, -500}, MONITOR_DEFAULTTONULL), nullptr);
    ShowWindow(window, SW_MAXIMIZE);
    RECT rect;
    GetWindowRect(window, &rect);
    // Maximizing fills the work area of the monitor the window is on, here (1280, 30) to (3200,
    // 1080), not that of the primary one.
    EXPECT_TRUE(EqualRect(&rect, &info.rcWork));
    EXPECT_TRUE(IsZoomed(window));
    ShowWindow(window, SW_RESTORE);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 2000);
    EXPECT_EQ(RectWidth(rect), 400);
    DestroyWindow(window);
    headless::SetMonitors({});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
    ReleaseDC(nullptr, screen);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.bottom, 1040);
}

TEST(Headless, KeepOnWorkAreaBringsARectangleWhollyOntoItsMonitor) {
    // Two monitors: 1600 x 1000 device pixels at scale 2 beside 1280 x 1024.
    headless::SetMonitors({{RECT{0, 0, 800, 500}, RECT{0, 20, 800, 500}},
                           {RECT{800, 0, 2080, 1024}, RECT{800, 0, 2080, 984}}});
    // A rectangle that fits keeps its size and is moved; a side that is too long is cut to the
    // work area. Past the bottom, 400 to 700 is 300 high and moves to 200 to 500. On the second
    // monitor the top becomes 984 - 300 = 684. An empty rectangle stays empty and moves to the
    // nearest edge.
    struct Case {
        const char* what;
        RECT rect, kept;
    } const cases[] = {
        {"inside", RECT{10, 30, 410, 330}, RECT{10, 30, 410, 330}},
        {"past the bottom", RECT{100, 400, 500, 700}, RECT{100, 200, 500, 500}},
        {"above the panel", RECT{-50, 0, 350, 300}, RECT{0, 20, 400, 320}},
        {"larger than the work area", RECT{-300, -200, 900, 800}, RECT{0, 20, 800, 500}},
        {"wider only", RECT{-200, 50, 900, 250}, RECT{0, 50, 800, 250}},
        {"on the second monitor", RECT{900, 900, 1300, 1200}, RECT{900, 684, 1300, 984}},
        {"empty", RECT{900, 2000, 900, 2000}, RECT{900, 984, 900, 984}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT kept = KeepOnWorkArea(c.rect);
        EXPECT_TRUE(EqualRect(&kept, &c.kept))
            << kept.left << "," << kept.top << "," << kept.right << "," << kept.bottom;
    }
    headless::SetMonitors({});
}

// Each monitor tells its own scale; a bad handle has 1.
TEST(Headless, MonitorsTellTheirScale) {
    // 1366 x 768 screen pixels, at two pixels a point and at one.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // The rectangle is given in points, so scale 2 halves it to 683 x 384. The point (1, 1)
        // lies inside at both scales.
        const RECT screen{0, 0, 1366 / scale, 768 / scale};
        headless::SetMonitors({{screen, screen, scale}});
        EXPECT_EQ(MonitorScale(MonitorFromPoint(POINT{1, 1}, MONITOR_DEFAULTTOPRIMARY)), scale);
    }
    EXPECT_EQ(MonitorScale(nullptr), 1);
    headless::SetMonitors({});
}

TEST(Headless, CopyDataCrossesThreadsWhileTheSenderWaits) {
    Recorder rec;
    std::string received;
    HWND target = rec.Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, 0, u"Receiver");
    // Runs on the test's thread while the sender is blocked. The bytes belong to the sender, so
    // they are copied before the handler returns. The answer is 1 for the expected dwData and 0
    // otherwise.
    rec.On(target, WM_COPYDATA, [&received](HWND, WPARAM, LPARAM lParam) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        received.assign(static_cast<const char*>(data->lpData), data->cbData);
        return LRESULT{data->dwData == 1001};
    });
    LRESULT answer = 0;
    std::thread sender([&answer] {
        HWND found = FindWindowW(nullptr, u"Receiver");
        const char text[] = "mivo2";
        // The length 5 leaves out the closing null, so the received string is exactly the five
        // letters.
        COPYDATASTRUCT data{1001, 5, const_cast<char*>(text)};
        answer = SendMessageW(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    });
    // The pump must come before the join: the sender waits in SendMessageW until this thread
    // handles the message, so joining first would leave both waiting for each other.
    headless::PumpUntil([&] { return !received.empty(); });
    // The sender writes its answer after the handler has returned, so it may be read only once the
    // thread has ended.
    sender.join();
    EXPECT_EQ(received, "mivo2");
    EXPECT_EQ(answer, 1);
    DestroyWindow(target);
}

}  // namespace
