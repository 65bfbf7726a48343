#include "ui/progress/dialog_worker.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/winsys/winsys.h"
#include "ui/progress/progress_hud.h"

using namespace platform;

namespace {

// How often the window thread answers sent messages while it waits.
constexpr std::chrono::milliseconds kJoinPoll{10};

// Set by the worker when its body has finished.
struct Finished {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
};

// Waits for the worker while still answering messages other threads send
// to this one, so a worker that sends to a window here cannot deadlock.
void WaitForWorker(Finished& finished) {
    std::unique_lock<std::mutex> guard(finished.lock);
    while (!finished.done) {
        guard.unlock();
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        guard.lock();
        finished.changed.wait_for(guard, kJoinPoll, [&] { return finished.done; });
    }
}

}  // namespace

CQZ_DialogWorkerThreadParams::~CQZ_DialogWorkerThreadParams() {
    if (thread.joinable()) thread.join();
    delete hud;
}

void CQZ_DialogWorkerThreadParams::Reset() {
    firstPayload = nullptr;
    secondPayload = nullptr;
    value1 = 0;
    value2 = 0;
    value3 = 0;
    dialog = nullptr;
    value4 = 0;
    jobKind = 0;
    hud = nullptr;
    if (thread.joinable()) thread.join();  // a running job keeps its parameters
    threadId = 0;
}

int DialogWorkerThreadProc(CQZ_DialogWorkerThreadParams* params) {
    if (params->hud) params->hud->WaitUntilReady(params->windowWaitLimit);
    if (params->dialog) params->dialog->DoWorkerThreadWork(params);
    if (params->hud) params->hud->Close();
    return 0;
}

std::intptr_t RunDialogWorkerThread(CQZ_DialogWorkerThreadParams* params) {
    if (!params) return 0;
    if (!params->hud) {
        params->thread = std::thread([params] {
            params->threadId = GetCurrentThreadId();
            DialogWorkerThreadProc(params);
        });
        return 1;
    }
    auto finished = std::make_shared<Finished>();
    params->thread = std::thread([params, finished] {
        params->threadId = GetCurrentThreadId();
        DialogWorkerThreadProc(params);
        std::lock_guard<std::mutex> guard(finished->lock);
        finished->done = true;
        finished->changed.notify_all();
    });
    params->hud->Run();
    std::this_thread::sleep_for(params->settleDelay);
    WaitForWorker(*finished);
    params->thread.join();
    delete params->hud;
    params->hud = nullptr;
    return params->dialog ? params->dialog->OnWorkerThreadDone(params) : 0;
}
