/*
 * Exercises jobs that a dialog runs on a worker thread, then the please-wait dialog alone and the
 * plain progress flags. With a HUD, the calling thread stays in the run until the window has ended
 * and the worker is joined; the HUD is deleted, and the dialog's done method then runs on the
 * calling thread and supplies the result. Without a HUD the run answers 1 while the job may still
 * be going, and destroying the parameters waits for it. The parameters are therefore declared
 * after the job and the variables it captures, so that they are destroyed first. Values seen by
 * the worker come back through atomics, or through plain fields read once it has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "foundation/text/language_module.h"
#include "platform/resources/resource_file.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/dialogs/dialog.h"
#include "ui/progress/dialog_worker.h"
#include "ui/progress/please_wait_dialog.h"
#include "ui/progress/progress_hud.h"
#include "wait_for.h"
#include "ui/progress/progress_reports.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using progress_test::WaitFor;

// A dialog whose job is a function run on the worker.
class Job : public CQZ_DialogWorker {
public:
    explicit Job(std::function<void(CQZ_ProgressHUD*)> work) : work_(std::move(work)) {}
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override {
        workerThread = std::this_thread::get_id();
        work_(params->hud);
        // Set last, so a true value means that the work function has returned.
        worked = true;
    }
    // Records what is left of the run at the moment the dialog is told. The 77 differs from the 1
    // of a silent job, so a test can see that this answer was passed on.
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override {
        doneThread = std::this_thread::get_id();
        doneSawHud = params->hud != nullptr;
        doneSawWorkerRunning = params->thread.joinable();
        return 77;
    }
    std::atomic<bool> worked{false};
    std::thread::id workerThread, doneThread;
    // Both start as true, so the false a test expects can only have been written by the done
    // method.
    bool doneSawHud = true;
    bool doneSawWorkerRunning = true;

private:
    std::function<void(CQZ_ProgressHUD*)> work_;
};

// The caller gets a bare owning pointer and hands it to the parameters; the run deletes the HUD
// and sets that pointer to null.
CQZ_ProgressHUD* NewHud(bool marquee = true, int maximum = 100) {
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->marquee = marquee;
    settings->maximum = maximum;
    return new CQZ_ProgressHUD(std::move(settings));
}

void Prepare(CQZ_DialogWorkerThreadParams& params, Job& job, CQZ_ProgressHUD* hud) {
    params.dialog = &job;
    params.hud = hud;
    params.settleDelay = 5ms;
}

class WorkerTest : public ::testing::Test {
protected:
    // Both settings are global. A module left behind with a broken dialog 926 would spoil the
    // please-wait window of later tests.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        SetLanguageModule(nullptr);
    }
};

TEST_F(WorkerTest, SilentJobRunsOnItsOwn) {
    Job job([](CQZ_ProgressHUD*) { std::this_thread::sleep_for(5ms); });
    {
        CQZ_DialogWorkerThreadParams params;
        Prepare(params, job, nullptr);
        EXPECT_EQ(RunDialogWorkerThread(&params), 1);
        EXPECT_TRUE(params.thread.joinable());
    }  // the parameters wait for their job
    EXPECT_TRUE(job.worked);
    EXPECT_NE(job.workerThread, std::this_thread::get_id());
    // A default thread id belongs to no thread, so equality shows that the done method was never
    // called.
    EXPECT_EQ(job.doneThread, std::thread::id());  // never told
}

// A dialog running its own job: the base starts it and answers what the
// dialog says once the worker has ended.
class TracingDialog : public CQZ_Dialog {
public:
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override {
        workerThread = std::this_thread::get_id();
        hadHud = params->hud != nullptr;
    }
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override {
        doneCalls++;
        // Derived from the parameters, so the answer proves that the same block reached this
        // method: 41 gives 42.
        return static_cast<std::intptr_t>(params->value1) + 1;
    }
    std::thread::id workerThread;
    std::atomic<bool> hadHud{false};
    int doneCalls = 0;
};

TEST_F(WorkerTest, DialogRunsItsJobOnAWorker) {
    TracingDialog dialog;
    {
        CQZ_DialogWorkerThreadParams params;
        params.dialog = &dialog;
        params.value1 = 41;
        params.hud = NewHud();
        params.settleDelay = 5ms;
        EXPECT_EQ(dialog.RunWorkerThread(&params), 42);
        EXPECT_TRUE(dialog.hadHud);
        EXPECT_EQ(dialog.doneCalls, 1);
        EXPECT_EQ(params.hud, nullptr);
    }
    EXPECT_NE(dialog.workerThread, std::this_thread::get_id());
    {
        CQZ_DialogWorkerThreadParams silent;
        silent.dialog = &dialog;
        EXPECT_EQ(dialog.RunWorkerThread(&silent), 1);
    }  // waits for the silent job
    // The first run left this true, so false shows that the silent job really ran and overwrote
    // it.
    EXPECT_FALSE(dialog.hadHud);
    EXPECT_EQ(dialog.doneCalls, 1);  // a silent job is never answered
}

TEST_F(WorkerTest, JobRunsBehindThePleaseWaitWindowWhichClosesItself) {
    std::atomic<bool> sawWindow{false}, sawCaption{false};
    Job job([&](CQZ_ProgressHUD* hud) {
        // The window is looked at from the worker, because the calling thread is still inside the
        // run and the window is gone when that returns.
        sawWindow = hud->IsReady();
        sawCaption = FindWindowW(nullptr, u"Please Wait...") != nullptr;
        std::this_thread::sleep_for(10ms);
    });
    CQZ_DialogWorkerThreadParams params;
    Prepare(params, job, NewHud());
    EXPECT_EQ(RunDialogWorkerThread(&params), 77);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(sawCaption);
    EXPECT_EQ(FindWindowW(nullptr, u"Please Wait..."), nullptr);
    EXPECT_EQ(job.doneThread, std::this_thread::get_id());
    EXPECT_FALSE(job.doneSawHud);            // deleted before
    EXPECT_FALSE(job.doneSawWorkerRunning);  // joined before
    EXPECT_EQ(params.hud, nullptr);
}

// Checks that closing on Cancel ends the window while the worker goes on, and that the cancelled
// state outlives the window.
TEST_F(WorkerTest, CancelClosesTheWindowAndStaysAnswered) {
    std::atomic<bool> cancelSeen{false}, windowGoneWhenSeen{false}, stillCancelled{false};
    std::atomic<bool> enabled{false};
    headless::SetModalHandler([&](HWND dialog) {
        // Cancel only once the worker has enabled it, as a user can: enabling
        // starts the job's cancelling afresh.
        WaitFor([&] { return enabled.load(); });
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Job job([&](CQZ_ProgressHUD* hud) {
        // The flag is raised only after Cancel is enabled. In the other order the press could come
        // first and be wiped out by the enabling.
        hud->EnableCancel(true);
        enabled = true;
        // A wait that times out answers false, so a cancel that never arrives fails the test
        // instead of hanging it.
        cancelSeen = WaitFor([hud] { return hud->WasCancelled(); });
        windowGoneWhenSeen = WaitFor([hud] { return !hud->IsReady(); });
        hud->Close();  // finds no window
        stillCancelled = hud->WasCancelled();
    });
    CQZ_DialogWorkerThreadParams params;
    Prepare(params, job, NewHud());
    EXPECT_EQ(RunDialogWorkerThread(&params), 77);
    EXPECT_TRUE(cancelSeen);
    EXPECT_TRUE(windowGoneWhenSeen);
    EXPECT_TRUE(stillCancelled);
}

TEST_F(WorkerTest, WithoutCloseOnCancelTheWindowWaitsForTheWorker) {
    std::atomic<bool> cancelSeen{false}, stayed{false}, buttonDisabled{false}, cleared{false};
    std::atomic<HWND> dialogWindow{nullptr};
    std::atomic<bool> closeOff{false};
    headless::SetModalHandler([&](HWND dialog) {
        dialogWindow = dialog;
        // Cancel only once the worker has turned closing off.
        WaitFor([&] { return closeOff.load(); });
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Job job([&](CQZ_ProgressHUD* hud) {
        // Closing is turned off before the flag lets the handler press Cancel; otherwise the press
        // could still end the window.
        hud->SetCloseOnCancel(false);
        hud->EnableCancel(true);
        closeOff = true;
        cancelSeen = WaitFor([hud] { return hud->WasCancelled(); });
        // Gives a window that wrongly closes the time to do so. Read at once, the ready state
        // could still be true from before the closing.
        std::this_thread::sleep_for(20ms);
        stayed = hud->IsReady();
        buttonDisabled = !IsWindowEnabled(GetDlgItem(dialogWindow, IDCANCEL));
        // Enabling Cancel again clears the earlier cancel, so the job can be cancelled anew.
        hud->EnableCancel(true);
        cleared = !hud->WasCancelled();
    });
    CQZ_DialogWorkerThreadParams params;
    Prepare(params, job, NewHud());
    RunDialogWorkerThread(&params);
    EXPECT_TRUE(cancelSeen);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(buttonDisabled);
    EXPECT_TRUE(cleared);
}

TEST_F(WorkerTest, PositionsReachTheWindowOfARangedBar) {
    std::atomic<int> position{-1}, afterClose{-1};
    Job job([&](CQZ_ProgressHUD* hud) {
        hud->SetPos(125);
        position = hud->GetPos();
        hud->Close();
        // The window belongs to the other thread and may still be there when the close call
        // returns, so its end is waited for.
        WaitFor([hud] { return !hud->IsReady(); });
        // Without a window the position reads 0, not the 125 reported last.
        afterClose = hud->GetPos();
    });
    CQZ_DialogWorkerThreadParams params;
    // The maximum of 250 leaves room for 125, which would lie beyond the default of 100.
    Prepare(params, job, NewHud(false, 250));
    RunDialogWorkerThread(&params);
    EXPECT_EQ(position, 125);
    EXPECT_EQ(afterClose, 0);
}

TEST_F(WorkerTest, AWindowThatCannotBeMadeDoesNotHang) {
    // A language module whose dialog 926 names a class nobody registered.
    const std::string xml =
        "<resources><dialog id=\"926\" caption=\"Broken\" width=\"100\" height=\"40\">"
        "<control id=\"5\" class=\"NoSuchClass\" x=\"1\" y=\"1\" width=\"10\" height=\"10\"/>"
        "</dialog></resources>";
    auto module = std::make_unique<ResourceModule>();
    ASSERT_TRUE(LoadResourceData(xml.data(), xml.size(), *module));
    SetLanguageModule(std::move(module));
    std::atomic<bool> ready{true};
    // The flag starts as true, so false shows that the work ran and found no window. The job is
    // carried out and answered even though its window failed.
    Job job([&](CQZ_ProgressHUD* hud) { ready = hud->IsReady(); });
    CQZ_DialogWorkerThreadParams params;
    Prepare(params, job, NewHud());
    params.windowWaitLimit = 60s;  // the failed run, not the limit, must end the wait
    // The 30 seconds lie well below the wait limit of 60, so passing shows that the failed window
    // itself released the worker.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunDialogWorkerThread(&params), 77);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_TRUE(job.worked);
    EXPECT_FALSE(ready);
}

TEST(PleaseWaitDialog, AnEndAskedBeforeTheWindowExistsEndsItAtOnce) {
    CQZ_PleaseWaitDialog dialog;
    // The request has to be remembered until the dialog is run. Nothing else here would end the
    // modal loop, so a forgotten request would leave it running.
    dialog.EndModal(IDOK);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(dialog.Window(), nullptr);
}

TEST(ProgressReports, DefaultsStoreFlagsAndResetKeepsPauseHidden) {
    CQZ_MivoProgress progress;
    progress.SetCancelled(true);
    progress.SetPauseEnabled(true);
    progress.ShowDoneButton(true);
    progress.paused = true;
    // Hiding the pause button also disables it. It is then enabled again so that the reset has
    // something to clear, while the hidden state must survive the reset.
    progress.HidePause();
    EXPECT_TRUE(progress.pauseHidden);
    EXPECT_FALSE(progress.pauseEnabled);
    progress.SetPauseEnabled(true);
    progress.Reset();
    EXPECT_FALSE(progress.cancelled || progress.paused || progress.pauseEnabled ||
                 progress.doneButtonShown);
    EXPECT_TRUE(progress.pauseHidden);

    // Counts the calls of the finishing hook: marking as not done must leave it alone, and marking
    // as done must call it once.
    struct Publish : CQZ_MivoPublishProgress {
        void Finish() override { ++finishes; }
        int finishes = 0;
    } publish;
    publish.SetDone(false);
    EXPECT_FALSE(publish.done);
    EXPECT_EQ(publish.finishes, 0);
    publish.SetDone(true);
    EXPECT_TRUE(publish.done);
    EXPECT_EQ(publish.finishes, 1);
    publish.SetCancelled(true);
    publish.Reset();
    EXPECT_FALSE(publish.cancelled || publish.done);
}

// The cut worker spins on the cancel flag while the main thread sets it: the
// worker must see the store (a plain byte may be read once and never again).
TEST(ProgressReports, AWorkerPollingCancelSeesTheMainThreadsCancel) {
    CQZ_MivoProgress progress;
    std::atomic<bool> started{false};
    std::thread worker([&] {
        started = true;
        while (!progress.cancelled) std::this_thread::yield();
    });
    while (!started) std::this_thread::yield();
    // Sent only after the worker has reported that it started, so the cancel comes while that
    // thread is running.
    progress.SetCancelled(true);
    // If the worker never saw the cancel, this join would not return, so a failure shows as a hang
    // and not as a failed check.
    worker.join();
    EXPECT_TRUE(progress.cancelled);
}

}  // namespace
