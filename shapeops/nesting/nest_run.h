#pragma once
// A nesting run on a worker thread behind the please-wait window, as the
// Nest dialog starts it. The window's Cancel stops the run: a watcher beside
// the work passes the window's answer to the operation's stop flag, which
// the NFP stage and the placement test between pairs and parts.
#include <cstdint>

#include "shapeops/nesting/nest_operation.h"
#include "ui/progress/dialog_worker.h"

class CQZ_ProgressHUD;

class CQZ_NestRunWorker : public CQZ_DialogWorker {
public:
    CQZ_NestRunWorker(CQZ_MivoObjectUtilsNest& operation, const NEST_SETTINGS& settings)
        : operation_(operation), settings_(settings) {}

    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    // 1 when the run ended on its own, 0 when it was stopped.
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

private:
    CQZ_MivoObjectUtilsNest& operation_;
    NEST_SETTINGS settings_;
};

// Runs the operation behind the HUD (taken over; none runs it without a
// window and waits for it). 1 when the run completed, 0 when Cancel stopped
// it; the operation then has no placements.
std::intptr_t RunNestOnWorker(CQZ_MivoObjectUtilsNest& operation, const NEST_SETTINGS& settings,
                              CQZ_ProgressHUD* hud);
