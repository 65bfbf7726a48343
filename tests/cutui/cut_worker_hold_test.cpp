// A worker that goes on long after Cancel (a write that takes its time):
// the main window keeps repainting, and the device is neither deleted nor
// given the next job until the worker has ended.
#include <condition_variable>

#include "device/devices/mivo_device.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/timers.h"
#include "support/wait_until.h"
#include "tests/cutui/cut_ui_fixture.h"

namespace cut_worker_hold_test {

using namespace cut_ui_test;
using namespace platform;

// What the held devices and the main window saw.
struct HOLD_STATE {
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::atomic<int> cutsStarted{0};
    std::atomic<int> cutsRunning{0};
    std::atomic<int> deletedWhileCutting{0};
    std::atomic<int> devicesDeleted{0};
    std::atomic<bool> cancelClicked{false};
    std::atomic<int> paintsWhileHeld{0};
};
HOLD_STATE* g_hold = nullptr;

// A device whose cut ends only when the test lets it, cancel or not.
class HeldDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    ~HeldDevice() override {
        if (g_hold->cutsRunning.load() > 0) ++g_hold->deletedWhileCutting;
        ++g_hold->devicesDeleted;
    }
    bool Cut(CQZ_MivoCutterSettings*, CQZ_MivoProgress* progress) override {
        if (progress) progress->SetCancelEnabled(true);
        ++g_hold->cutsStarted;
        ++g_hold->cutsRunning;
        std::unique_lock<std::mutex> guard(g_hold->lock);
        g_hold->changed.wait(guard, [] { return g_hold->release; });
        --g_hold->cutsRunning;
        return true;
    }
};

LRESULT HoldMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        InvalidateRect(window, nullptr, 0);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (g_hold->cancelClicked.load() && g_hold->cutsRunning.load() > 0)
            ++g_hold->paintsWhileHeld;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(CutUITest, AWorkerHeldPastFiveSecondsKeepsItsDeviceAndTheWindowPaints) {
    HOLD_STATE hold;
    g_hold = &hold;
    SetCutterDeviceFactory(
        +[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* { return new HeldDevice(&forCutter); });
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = HoldMainWindowProc;
    windowClass.lpszClassName = u"CutHoldMainWindow";
    RegisterClassExW(&windowClass);
    HWND main = CreateWindowExW(0, u"CutHoldMainWindow", u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    ShowWindow(main, SW_SHOW);
    SetTimer(main, 1, 20, nullptr);
    host.mainWindow = main;
    host.cutSettings = JobsThenCode({"Red", "Green", "Blue"}, CUT_COMMAND_CUT);

    // Lets the device go on once the old five-second limit is well past and
    // the window has painted meanwhile.
    std::thread releaser([&] {
        testing_support::WaitUntil([&] { return hold.cancelClicked.load(); },
                                   std::chrono::seconds(30));
        const auto heldSince = std::chrono::steady_clock::now();
        testing_support::WaitUntil(
            [&] {
                return std::chrono::steady_clock::now() - heldSince >
                           std::chrono::milliseconds(5500) &&
                       hold.paintsWhileHeld.load() >= 3;
            },
            std::chrono::seconds(30));
        std::lock_guard<std::mutex> guard(hold.lock);
        hold.release = true;
        hold.changed.notify_all();
    });
    onProgress = [&](HWND shown) {
        PressCutCancel(shown);
        hold.cancelClicked = true;
    };
    {
        CQZ_MivoCutUI ui(host);
        EXPECT_TRUE(ui.HandleCutterEvent(&cutter, 0));
        EXPECT_EQ(ui.GetDevice(), nullptr);
        EXPECT_EQ(ui.GetJobsStarted(), 1);
    }
    releaser.join();
    EXPECT_EQ(hold.deletedWhileCutting.load(), 0);
    EXPECT_EQ(hold.devicesDeleted.load(), 1);
    EXPECT_EQ(hold.cutsStarted.load(), 1) << "no job after the cancelled one";
    EXPECT_GE(hold.paintsWhileHeld.load(), 3);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"Cutting session was cancelled"});
    KillTimer(main, 1);
    DestroyWindow(main);
    g_hold = nullptr;
}

}  // namespace cut_worker_hold_test
