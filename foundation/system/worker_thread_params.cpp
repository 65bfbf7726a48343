#include "foundation/system/worker_thread_params.h"

#include "platform/winsys/gdi/win_types.h"

namespace {

constexpr std::chrono::milliseconds kPause{1000};
// How often the worker looks whether the window shows, and how often it asks
// a window that has not yet shown to close again.
constexpr std::chrono::milliseconds kLook{10};
constexpr std::chrono::milliseconds kCloseRetry{50};
// A display that does not end its run after this many close requests is
// given up on, so the worker still ends.
constexpr int kCloseAttempts = 600;

}  // namespace

void CQZ_WorkerThreadParams::Init() {
    statusEvent.RemoveAllHandlers();
    workEvent.RemoveAllHandlers();
    doneEvent.RemoveAllHandlers();
    Reset();
}

void CQZ_WorkerThreadParams::Reset() {
    data = nullptr;
    word1 = word2 = word3 = word4 = word5 = 0;
    context = nullptr;
    progressWindow = nullptr;
    threadIdTarget = nullptr;
    busyBlock = nullptr;
    statusEvent.RemoveAllHandlers();
    workEvent.RemoveAllHandlers();
    doneEvent.RemoveAllHandlers();
}

void CQZ_WorkerThreadParams::Destroy() {
    doneEvent.RemoveAllHandlers();
    workEvent.RemoveAllHandlers();
    statusEvent.RemoveAllHandlers();
}

void WorkerThreadBody(CQZ_WorkerThreadParams* params) {
    if (params->threadIdTarget != nullptr) *params->threadIdTarget = platform::GetCurrentThreadId();
    CQZ_ProgressDisplay* window = params->progressWindow;
    if (window != nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + params->windowWaitLimit;
        std::unique_lock<std::mutex> lock(params->lock_);
        while (!params->displayDone_ && std::chrono::steady_clock::now() < deadline) {
            lock.unlock();
            if (window->IsReady()) break;
            lock.lock();
            params->changed_.wait_for(lock, kLook, [params] { return params->displayDone_; });
        }
    }
    std::this_thread::sleep_for(kPause);
    params->workEvent.Fire(params);
    if (window == nullptr) return;
    // Close until the window's run has ended: a window that showed late
    // would otherwise miss a single request.
    std::unique_lock<std::mutex> lock(params->lock_);
    for (int attempt = 0; attempt < kCloseAttempts && !params->displayDone_; ++attempt) {
        lock.unlock();
        window->Close();
        lock.lock();
        params->changed_.wait_for(lock, kCloseRetry, [params] { return params->displayDone_; });
    }
}

void RunWorkerThread(CQZ_WorkerThreadParams* params) {
    std::uint8_t* busy = params->busyBlock;
    {
        std::lock_guard<std::mutex> guard(params->lock_);
        params->displayDone_ = params->progressWindow == nullptr;
    }
    params->thread = std::thread(WorkerThreadBody, params);
    if (params->progressWindow != nullptr) {
        params->progressWindow->Run();
        std::lock_guard<std::mutex> guard(params->lock_);
        params->displayDone_ = true;
        params->changed_.notify_all();
    }
    std::this_thread::sleep_for(kPause);
    if (params->thread.joinable()) params->thread.join();
    delete params->progressWindow;
    params->progressWindow = nullptr;
    params->busyBlock = nullptr;
    params->doneEvent.Fire(params);
    delete[] busy;
}
