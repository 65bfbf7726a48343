#pragma once
// CQZ_ProgressHUD: shows the please-wait window on the window thread (Run)
// and is the worker's handle on it (position, Cancel, closing). It is the
// progress display that the foundation's worker-thread parameters run a job
// behind, as well as the dialogs' own worker HUD.
//
// The window object lives only inside Run; the worker's calls and Run's
// deletion of it are kept apart by one lock, and the worker's calls never
// wait for the window thread (they post), so neither side can block the
// other. The cancel answer outlives the window.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "foundation/system/progress_display.h"
#include "platform/winsys/gdi/win_types.h"

class CQZ_PleaseWaitDialog;

struct PROGRESS_HUD_SETTINGS {
    bool marquee = true;  // an endless bar; false: minimum to maximum
    int minimum = 0;
    int maximum = 100;
    platform::HWND callingWindow = nullptr;  // set by every creator, not read
    platform::HWND ownerWindow = nullptr;    // of the please-wait window
};

class CQZ_ProgressHUD : public CQZ_ProgressDisplay {
public:
    explicit CQZ_ProgressHUD(std::unique_ptr<PROGRESS_HUD_SETTINGS> settings);
    CQZ_ProgressHUD(const CQZ_ProgressHUD&) = delete;
    CQZ_ProgressHUD& operator=(const CQZ_ProgressHUD&) = delete;
    ~CQZ_ProgressHUD() override;

    // Window thread: shows the please-wait window and returns when it has
    // ended (at once when it cannot be made); true.
    bool Run() override;
    // Any thread: ends the window; nothing once it is gone.
    bool Close() override;
    void SetPos(int position) override;
    // 0 once the window is gone.
    int GetPos() override;
    void EnableCancel(bool enable) override;
    // The window's answer while it exists, else the last one it gave.
    bool WasCancelled() override;
    void SetCloseOnCancel(bool close) override;
    // The window exists and is visible.
    bool IsReady() override;
    // The window object while Run shows it, else null. Only the window
    // thread may use it.
    virtual CQZ_PleaseWaitDialog* GetDialog();

    // Worker: waits until the window is ready, its run has ended (it could
    // not be shown) or the limit passes; answers IsReady().
    bool WaitUntilReady(std::chrono::milliseconds limit);

    const PROGRESS_HUD_SETTINGS& Settings() const { return *settings_; }

private:
    std::unique_ptr<PROGRESS_HUD_SETTINGS> settings_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::unique_ptr<CQZ_PleaseWaitDialog> dialog_;  // guarded by lock_
    bool finished_ = false;                         // a run has ended; guarded by lock_
    std::atomic<bool> cancelled_{false};
};
