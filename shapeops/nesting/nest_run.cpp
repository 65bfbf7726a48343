// The nesting run on a worker thread, with Cancel reaching the stop flag.
#include "shapeops/nesting/nest_run.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ui/progress/progress_hud.h"

namespace {

// How often the watcher asks the window whether Cancel was pressed.
constexpr std::chrono::milliseconds kNestCancelPoll{5};

}  // namespace

void CQZ_NestRunWorker::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) {
    CQZ_ProgressHUD* hud = params != nullptr ? params->hud : nullptr;
    if (hud == nullptr) {
        operation_.Run(settings_);
        return;
    }
    hud->EnableCancel(true);
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    // The run clears the flag when it starts: the watcher sets it on every
    // poll once cancelled, not only the first time.
    std::thread watcher([&] {
        std::unique_lock<std::mutex> guard(lock);
        while (!done) {
            if (hud->WasCancelled()) operation_.stopRequested.store(true);
            changed.wait_for(guard, kNestCancelPoll, [&] { return done; });
        }
    });
    operation_.Run(settings_);
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    changed.notify_all();
    watcher.join();
    if (hud->WasCancelled()) operation_.stopRequested.store(true);
}

std::intptr_t CQZ_NestRunWorker::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams*) {
    return operation_.stopRequested.load() ? 0 : 1;
}

std::intptr_t RunNestOnWorker(CQZ_MivoObjectUtilsNest& operation, const NEST_SETTINGS& settings,
                              CQZ_ProgressHUD* hud) {
    CQZ_NestRunWorker worker(operation, settings);
    CQZ_DialogWorkerThreadParams params;
    params.dialog = &worker;
    params.hud = hud;
    if (hud != nullptr) return RunDialogWorkerThread(&params);
    RunDialogWorkerThread(&params);
    params.thread.join();
    return worker.OnWorkerThreadDone(&params);
}
