#pragma once
// Running a dialog's long job on a worker thread behind the please-wait
// window. The dialog fills its CQZ_DialogWorkerThreadParams (itself as the
// worker, a job kind, payloads, texts, a HUD or none) and calls
// RunDialogWorkerThread; DoWorkerThreadWork runs on the worker, and
// OnWorkerThreadDone on the window thread once the worker has ended and the
// HUD is gone.
//
// Nothing waits for ever on something that may not come: the worker waits
// for the window a limited time (and not at all once the window has failed
// to show), and the window thread keeps answering messages sent to it while
// it waits for the worker to end.
#include <chrono>
#include <cstdint>
#include <thread>

#include "foundation/text/wide_string.h"

class CQZ_ProgressHUD;
struct CQZ_DialogWorkerThreadParams;

// What a dialog implements to run a job (the dialog base implements it).
class CQZ_DialogWorker {
public:
    virtual ~CQZ_DialogWorker() = default;
    // On the worker thread; must end soon once the HUD answers WasCancelled.
    virtual void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) = 0;
    // On the window thread after the worker has ended.
    virtual std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) = 0;
};

struct CQZ_DialogWorkerThreadParams {
    CQZ_DialogWorkerThreadParams() = default;
    CQZ_DialogWorkerThreadParams(const CQZ_DialogWorkerThreadParams&) = delete;
    CQZ_DialogWorkerThreadParams& operator=(const CQZ_DialogWorkerThreadParams&) = delete;
    // Waits for a silent job still running (its parameters go with it) and
    // deletes a HUD that never ran.
    virtual ~CQZ_DialogWorkerThreadParams();
    // Every field but the two texts back to zero or null.
    virtual void Reset();

    void* firstPayload = nullptr;
    void* secondPayload = nullptr;
    std::uint64_t value1 = 0;
    std::uint16_t value2 = 0;
    CQZ_String firstText;
    CQZ_String secondText;
    std::uint64_t value3 = 0;
    CQZ_DialogWorker* dialog = nullptr;
    std::uint64_t value4 = 0;
    std::int32_t jobKind = 0;
    // Owned by the run: RunDialogWorkerThread deletes it.
    CQZ_ProgressHUD* hud = nullptr;
    std::thread thread;
    std::uint32_t threadId = 0;

    // The pause between the window's end and joining the worker.
    std::chrono::milliseconds settleDelay{1000};
    // How long the worker waits for the please-wait window to show.
    std::chrono::milliseconds windowWaitLimit{10000};
};

// Starts the job. Without a HUD it answers at once (1 when the thread
// started) and OnWorkerThreadDone is not called; with one it shows the
// window until the worker closes it (or the user cancels), waits the settle
// delay, waits for the worker, deletes the HUD and answers
// OnWorkerThreadDone.
std::intptr_t RunDialogWorkerThread(CQZ_DialogWorkerThreadParams* params);
// The worker thread's body; 0.
int DialogWorkerThreadProc(CQZ_DialogWorkerThreadParams* params);
