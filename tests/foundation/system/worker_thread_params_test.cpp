/*
 * Runs jobs through RunWorkerThread with and without a please-wait window and checks the order,
 * the delays and the cleanup. The job's handlers record when they ran, and the window records when
 * it was shown, so the tests can compare the times. Work starts at least a second after the window
 * appears, or after the start if there is none, and the done event follows it. The run takes over
 * the progress window and the busy block and frees both.
 */
#include "foundation/system/worker_thread_params.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/winsys/winsys.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

// A please-wait window of the window system: shown (after a delay, or
// never), run modally until closed from any thread.
class WindowDisplay : public CQZ_ProgressDisplay {
public:
    enum class Showing { AtOnce, Late, Never };
    explicit WindowDisplay(Showing showing) : showing_(showing) {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &WindowDisplay::Proc;
        wc.lpszClassName = u"PleaseWaitTest";
        RegisterClassExW(&wc);
    }
    // Lets a test see that the run deleted the window.
    ~WindowDisplay() override { ++deleted; }

    bool Run() override {
        HWND made = CreateWindowExW(0, u"PleaseWaitTest", u"Please Wait...", WS_POPUP, 0, 0, 200,
                                    80, nullptr, nullptr, nullptr, nullptr);
        // Stored before the modal loop blocks this thread, since IsReady and Close need the handle
        // while Run is still inside it.
        window_ = made;
        if (showing_ == Showing::AtOnce) Reveal(made);
        // Late shows the window 200 ms into the modal loop; with Never, IsReady stays false.
        if (showing_ == Showing::Late) SetTimer(made, 1, 200, nullptr);
        RunModalLoop(made);
        DestroyWindow(made);
        window_ = nullptr;
        return true;
    }
    bool Close() override {
        // Read once into a local, because Run may set the member to null between the check and the
        // use.
        HWND window = window_;
        return window != nullptr && EndModalLoop(window, IDOK);
    }
    bool IsReady() override {
        HWND window = window_;
        return window != nullptr && IsWindowVisible(window);
    }

    static std::atomic<int> deleted;
    static Clock::time_point shownAt;

private:
    static void Reveal(HWND window) {
        // The time is taken before the window becomes visible, so whoever sees it visible finds
        // the time already set.
        shownAt = Clock::now();
        ShowWindow(window, SW_SHOW);
    }
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER) {
            // A window timer repeats until killed; without this, shownAt would be moved forward
            // every 200 ms.
            KillTimer(window, 1);
            Reveal(window);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    Showing showing_;
    std::atomic<HWND> window_{nullptr};
};

std::atomic<int> WindowDisplay::deleted{0};
Clock::time_point WindowDisplay::shownAt;

struct Job {
    Clock::time_point workedAt, doneAt;
    std::atomic<DWORD> workThread{0};
    void Work(CQZ_WorkerThreadParams*) {
        workedAt = Clock::now();
        workThread = GetCurrentThreadId();
    }
    void Done(CQZ_WorkerThreadParams*) { doneAt = Clock::now(); }
};

// The events keep a pointer to the job, so it has to be alive whenever they fire.
void Attach(CQZ_WorkerThreadParams& params, Job& job) {
    params.workEvent.AddHandler(&job, &Job::Work);
    params.doneEvent.AddHandler(&job, &Job::Done);
}

TEST(WorkerThreadParams, WithoutWindowTheDoneEventFollowsTheWork) {
    CQZ_WorkerThreadParams params;
    Job job;
    Attach(params, job);
    std::uint32_t threadId = 0;
    // The run writes the id of its work thread here.
    params.threadIdTarget = &threadId;
    params.busyBlock = new std::uint8_t[16];
    const auto start = Clock::now();
    RunWorkerThread(&params);
    // The one-second wait applies even when there is no window to show.
    EXPECT_GE(job.workedAt - start, std::chrono::milliseconds(1000));
    EXPECT_GE(job.doneAt - start, std::chrono::milliseconds(1000));
    EXPECT_GE(job.doneAt, job.workedAt);
    EXPECT_NE(job.workThread.load(), GetCurrentThreadId());
    EXPECT_EQ(threadId, job.workThread.load());
    EXPECT_EQ(params.busyBlock, nullptr);  // freed by the run
    EXPECT_FALSE(params.thread.joinable());
}

TEST(WorkerThreadParams, TheWorkWaitsForTheWindowAndASecond) {
    for (auto showing : {WindowDisplay::Showing::AtOnce, WindowDisplay::Showing::Late}) {
        CQZ_WorkerThreadParams params;
        Job job;
        Attach(params, job);
        WindowDisplay::deleted = 0;
        params.progressWindow = new WindowDisplay(showing);
        RunWorkerThread(&params);
        // Counted from the moment of showing, not from the start, so the Late window pushes the
        // work back by its own 200 ms.
        EXPECT_GE(job.workedAt - WindowDisplay::shownAt, std::chrono::milliseconds(1000));
        EXPECT_GE(job.doneAt, job.workedAt);
        EXPECT_EQ(WindowDisplay::deleted, 1);
        EXPECT_EQ(params.progressWindow, nullptr);
    }
}

TEST(WorkerThreadParams, AWindowThatNeverShowsCannotHangTheRun) {
    CQZ_WorkerThreadParams params;
    Job job;
    Attach(params, job);
    // Caps the wait for the window: 200 ms here plus the fixed second gives the 1200 ms expected
    // below.
    params.windowWaitLimit = std::chrono::milliseconds(200);
    params.progressWindow = new WindowDisplay(WindowDisplay::Showing::Never);
    const auto start = Clock::now();
    RunWorkerThread(&params);
    EXPECT_GE(job.workedAt - start, std::chrono::milliseconds(1200));
    // A generous upper bound; it only has to tell a run that ends from one that hangs.
    EXPECT_LT(job.doneAt - start, std::chrono::milliseconds(8000));
}

TEST(WorkerThreadParams, ResetLeavesNoHandlers) {
    CQZ_WorkerThreadParams params;
    Job job;
    Attach(params, job);
    // Fills the third event too, so the sum below covers all three.
    params.statusEvent.AddHandler(&job, &Job::Done);
    params.word3 = 7;
    params.context = &job;
    params.Reset();
    EXPECT_EQ(params.statusEvent.HandlerCount() + params.workEvent.HandlerCount() +
                  params.doneEvent.HandlerCount(),
              0u);
    EXPECT_EQ(params.word3, 0u);
    EXPECT_EQ(params.context, nullptr);
}

}  // namespace
