#pragma once
// What a dialog needs to run one long job on a background thread behind a
// please-wait window: its own values, the window, the thread and three
// events. The job is the handlers of the work event, run on the worker; the
// done event fires on the calling thread once the worker has ended.
//
// The worker waits for the window to be visible before it starts, on a
// condition with a time-out, so that a window that never shows cannot keep
// it (or the caller joining it) waiting for ever.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "foundation/system/multicast_event.h"
#include "foundation/system/progress_display.h"

class CQZ_WorkerThreadParams {
public:
    CQZ_WorkerThreadParams() { Init(); }
    CQZ_WorkerThreadParams(const CQZ_WorkerThreadParams&) = delete;
    CQZ_WorkerThreadParams& operator=(const CQZ_WorkerThreadParams&) = delete;
    virtual ~CQZ_WorkerThreadParams() { Destroy(); }

    // Empty events, every field cleared.
    void Init();
    // Clears every plain field and removes every handler; frees neither the
    // progress window nor the busy block.
    virtual void Reset();
    // Removes the handlers of the done, work and status events.
    void Destroy();

    void* data = nullptr;
    std::uint64_t word1 = 0;
    std::uint64_t word2 = 0;
    std::uint64_t word3 = 0;
    void* context = nullptr;
    std::uint64_t word4 = 0;
    std::uint64_t word5 = 0;
    // Owned during a run; deleted by RunWorkerThread.
    CQZ_ProgressDisplay* progressWindow = nullptr;
    // Joinable only while RunWorkerThread waits.
    std::thread thread;
    // Where the worker stores its thread id, when set.
    std::uint32_t* threadIdTarget = nullptr;
    // Set by the caller before a run (new[]), freed when the run has finished.
    std::uint8_t* busyBlock = nullptr;
    TQZ_Event<CQZ_WorkerThreadParams*> statusEvent;  // fired by the job for its owner
    TQZ_Event<CQZ_WorkerThreadParams*> workEvent;    // fired on the worker: the job
    TQZ_Event<CQZ_WorkerThreadParams*> doneEvent;    // fired on the calling thread at the end
    // How long the worker waits for the window to show before it starts anyway.
    std::chrono::milliseconds windowWaitLimit{10000};

private:
    friend void RunWorkerThread(CQZ_WorkerThreadParams* params);
    friend void WorkerThreadBody(CQZ_WorkerThreadParams* params);
    // The window's modal run has ended (or there was none).
    std::mutex lock_;
    std::condition_variable changed_;
    bool displayDone_ = false;
};

// Runs one job: starts the worker, shows the window until the worker closes
// it, waits a second, joins the worker, deletes the window, fires the done
// event and frees the busy block. Returns when all that is over.
void RunWorkerThread(CQZ_WorkerThreadParams* params);
// The worker: waits for the window, then a second, fires the work event and
// closes the window.
void WorkerThreadBody(CQZ_WorkerThreadParams* params);
