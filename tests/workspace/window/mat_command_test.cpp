// "Load Mat Toggle" with a cutter whose port does not answer: the main
// window keeps answering behind the please-wait window, Cancel closes it,
// and the device goes only after its worker has let go of it.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "cutter/models/device_factory.h"
#include "device/devices/mivo_device.h"
#include "platform/winsys/headless/headless.h"
#include "support/wait_until.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;

namespace mat_command_test {

// Plays a port that blocks: Connect waits on a condition variable while the test presses Cancel in
// the please-wait window. ToggleLoadMat has the factory make the device, the modal handler waits
// until Connect is running and Cancel is enabled, clicks it, and then frees Connect from another
// thread. The counters live outside the device, so they can still tell after its deletion whether
// a Connect was running at that moment.
struct STUCK_PORT {
    std::mutex lock;
    std::condition_variable changed;
    // Guarded by lock, unlike the atomics below, which are read without it.
    bool release = false;
    std::atomic<bool> connecting{false};
    std::atomic<int> connectsRunning{0};
    std::atomic<int> deletedWhileConnecting{0};
    std::atomic<int> devicesDeleted{0};
};
STUCK_PORT* g_stuck = nullptr;

class StuckPortDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    ~StuckPortDevice() override {
        // Above zero here means that a worker is still inside Connect on the object being
        // destroyed.
        if (g_stuck->connectsRunning.load() > 0) ++g_stuck->deletedWhileConnecting;
        ++g_stuck->devicesDeleted;
    }
    bool Connect(PROJECT_DOCUMENT*, CQZ_MivoProgress*) override {
        // Raised before connecting is set, so whoever sees connecting as true finds this count
        // raised until the port is released.
        ++g_stuck->connectsRunning;
        g_stuck->connecting = true;
        std::unique_lock<std::mutex> guard(g_stuck->lock);
        // The predicate covers a release that comes before the wait begins as well as a spurious
        // wake-up.
        g_stuck->changed.wait(guard, [] { return g_stuck->release; });
        --g_stuck->connectsRunning;
        return true;
    }
};

TEST_F(WorkspaceTest, LoadMatToggleOnAStuckPortKeepsTheWindowAnsweringAndCancels) {
    STUCK_PORT stuck;
    g_stuck = &stuck;
    CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    if (users == nullptr) users = CreateCutterList(kUserCutterListId);
    ASSERT_NE(users, nullptr);
    // The list outlives this test while the cutter is a local, so the old current cutter must be
    // put back before the test returns.
    CQZ_MivoCutter* saved = users->current;
    CQZ_MivoCutter_Brantle cutter;
    users->current = &cutter;
    SetCutterDeviceFactory(+[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* {
        return new StuckPortDevice(&forCutter);
    });
    bool answered = false;
    std::thread releaser;
    headless::SetModalHandler([&](HWND shown) {
        // The please-wait window runs its own loop while the port is stuck.
        answered = headless::PumpUntil(
            [&] {
                // A click on a disabled button does nothing, so the handler waits for Cancel to be
                // enabled as well as for the connect to have begun.
                HWND cancel = GetDlgItem(shown, IDCANCEL);
                return stuck.connecting.load() && cancel != nullptr && IsWindowEnabled(cancel);
            },
            20000);
        SendMessageW(GetDlgItem(shown, IDCANCEL), BM_CLICK, 0, 0);
        // Releasing from a thread of its own lets this handler return without waiting for the
        // lock.
        releaser = std::thread([&] {
            std::lock_guard<std::mutex> guard(stuck.lock);
            stuck.release = true;
            stuck.changed.notify_all();
        });
    });
    EXPECT_TRUE(window->CQZ_MivoWorkspaceUI::ToggleLoadMat());
    // Without a modal window the thread was never started, and joining it would throw; a started
    // one must be joined before stuck goes out of scope.
    if (releaser.joinable()) releaser.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(stuck.devicesDeleted.load(), 1);
    EXPECT_EQ(stuck.deletedWhileConnecting.load(), 0);
    SetCutterDeviceFactory(nullptr);
    users->current = saved;
    g_stuck = nullptr;
}

}  // namespace mat_command_test
