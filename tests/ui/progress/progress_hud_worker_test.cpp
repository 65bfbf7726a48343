// A job of the worker-thread parameters run behind a real progress HUD: the
// please-wait window shows before the work starts, reflects what the worker
// reports, and is closed by the worker (or by Cancel) before the done event.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "foundation/system/worker_thread_params.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/progress/progress_hud.h"
#include "wait_for.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using progress_test::WaitFor;

constexpr const char16_t* kCaption = u"Please Wait...";

// A HUD that tells when it is deleted.
class CountedHud : public CQZ_ProgressHUD {
public:
    CountedHud(std::unique_ptr<PROGRESS_HUD_SETTINGS> settings, std::atomic<int>& deleted)
        : CQZ_ProgressHUD(std::move(settings)), deleted_(deleted) {}
    ~CountedHud() override { ++deleted_; }

private:
    std::atomic<int>& deleted_;
};

// The work and done handlers, and what they saw.
struct Job {
    std::function<void(CQZ_ProgressDisplay*)> work;
    std::atomic<int> works{0};
    std::atomic<int> dones{0};
    std::thread::id workThread, doneThread;
    bool doneAfterWork = false;
    bool windowGoneAtDone = false;
    bool displayGoneAtDone = false;

    void Work(CQZ_WorkerThreadParams* params) {
        workThread = std::this_thread::get_id();
        work(params->progressWindow);
        ++works;
    }
    void Done(CQZ_WorkerThreadParams* params) {
        doneThread = std::this_thread::get_id();
        doneAfterWork = works == 1;
        windowGoneAtDone = FindWindowW(nullptr, kCaption) == nullptr;
        displayGoneAtDone = params->progressWindow == nullptr;
        ++dones;
    }
};

class HudWorkerTest : public ::testing::Test {
protected:
    void TearDown() override { headless::SetModalHandler(nullptr); }

    // Runs the job behind a HUD with a bar from 0 to 250.
    void Run(Job& job) {
        auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
        settings->marquee = false;
        settings->maximum = 250;
        CQZ_WorkerThreadParams params;
        params.workEvent.AddHandler(&job, &Job::Work);
        params.doneEvent.AddHandler(&job, &Job::Done);
        params.progressWindow = new CountedHud(std::move(settings), hudsDeleted);
        // The run, not this limit, must end every wait.
        params.windowWaitLimit = 60s;
        const auto start = std::chrono::steady_clock::now();
        RunWorkerThread(&params);
        elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(params.progressWindow, nullptr);
    }

    std::atomic<int> hudsDeleted{0};
    std::chrono::steady_clock::duration elapsed{};
};

TEST_F(HudWorkerTest, TheWindowShowsWhatTheWorkerReportsAndTheWorkerClosesIt) {
    std::atomic<bool> readyAtStart{false}, cancelled{true};
    std::atomic<int> low{-1}, high{-1}, barPosition{-1}, hudPosition{-1};
    Job job;
    job.work = [&](CQZ_ProgressDisplay* display) {
        readyAtStart = display->IsReady();
        HWND window = FindWindowW(nullptr, kCaption);
        HWND bar = GetDlgItem(window, res::IDC_PLEASE_WAIT_PROGRESS);
        low = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, 1, 0));
        high = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, 0, 0));
        display->SetPos(125);
        WaitFor([&] { return SendMessageW(bar, PBM_GETPOS, 0, 0) == 125; });
        barPosition = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
        hudPosition = display->GetPos();
        cancelled = display->WasCancelled();
    };
    Run(job);

    EXPECT_TRUE(readyAtStart);  // the work began behind a visible window
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 250);
    EXPECT_EQ(barPosition, 125);  // the bar itself shows the report
    EXPECT_EQ(hudPosition, 125);
    EXPECT_FALSE(cancelled);
    EXPECT_NE(job.workThread, std::this_thread::get_id());

    // Closed by the worker: nothing else ends this window.
    EXPECT_EQ(job.dones, 1);
    EXPECT_TRUE(job.doneAfterWork);
    EXPECT_EQ(job.doneThread, std::this_thread::get_id());
    EXPECT_TRUE(job.windowGoneAtDone);
    EXPECT_TRUE(job.displayGoneAtDone);
    EXPECT_EQ(hudsDeleted, 1);
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
    EXPECT_LT(elapsed, 30s);
}

TEST_F(HudWorkerTest, CancelEndsTheWindowAndTheWorkerStillRunsToTheEnd) {
    headless::SetModalHandler([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    std::atomic<bool> cancelled{false}, ready{true}, stillCancelled{false};
    std::atomic<int> position{-1};
    Job job;
    job.work = [&](CQZ_ProgressDisplay* display) {
        cancelled = display->WasCancelled();
        ready = display->IsReady();
        display->SetPos(40);  // no window left to show it
        position = display->GetPos();
        display->Close();  // finds no window
        stillCancelled = display->WasCancelled();
    };
    Run(job);

    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ready);
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(stillCancelled);
    EXPECT_EQ(job.works, 1);
    EXPECT_EQ(job.dones, 1);
    EXPECT_TRUE(job.doneAfterWork);
    EXPECT_TRUE(job.displayGoneAtDone);
    EXPECT_EQ(hudsDeleted, 1);
    EXPECT_LT(elapsed, 30s);  // the cancelled window, not the wait limit, let the worker go
}

}  // namespace
