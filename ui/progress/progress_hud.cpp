/*
 * Keeps a wait box alive for one modal run and gives the worker a locked handle on it. Run makes
 * the box under the lock, shows it with the lock free, then takes the lock again to save the
 * cancel answer and destroy it. The worker's calls test dialog_ under the same lock, so they meet
 * either a live box or none.
 */
#include "ui/progress/progress_hud.h"

#include "ui/progress/please_wait_dialog.h"

using namespace platform;

namespace {

// How often a waiting worker looks whether the window has shown.
constexpr std::chrono::milliseconds kReadyPoll{5};

}  // namespace

// Null settings are replaced by the defaults, so the other methods use settings_ without a test.
CQZ_ProgressHUD::CQZ_ProgressHUD(std::unique_ptr<PROGRESS_HUD_SETTINGS> settings)
    : settings_(settings ? std::move(settings) : std::make_unique<PROGRESS_HUD_SETTINGS>()) {}

// Defined here because deleting the box through unique_ptr needs the complete CQZ_PleaseWaitDialog
// type.
CQZ_ProgressHUD::~CQZ_ProgressHUD() = default;

bool CQZ_ProgressHUD::Run() {
    cancelled_ = false;
    CQZ_PleaseWaitDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        dialog_ = std::make_unique<CQZ_PleaseWaitDialog>();
        dialog = dialog_.get();
        finished_ = false;
    }
    dialog->SetMarquee(settings_->marquee);
    dialog->SetRange(settings_->minimum, settings_->maximum);
    // Called without lock_, since it lasts as long as the box and the worker needs the lock to
    // close it. The raw pointer stays valid because dialog_ is reset only below, on this same
    // thread.
    dialog->DoModal(settings_->ownerWindow);
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Saved before the box goes, as WasCancelled falls back on this copy.
        cancelled_ = dialog_->WasCancelled();
        dialog_.reset();
        finished_ = true;
    }
    changed_.notify_all();
    return true;
}

bool CQZ_ProgressHUD::Close() {
    std::lock_guard<std::mutex> guard(lock_);
    if (dialog_) dialog_->EndModal(IDOK);
    return true;
}

void CQZ_ProgressHUD::SetPos(int position) {
    std::lock_guard<std::mutex> guard(lock_);
    if (dialog_) dialog_->SetPos(position);
}

int CQZ_ProgressHUD::GetPos() {
    std::lock_guard<std::mutex> guard(lock_);
    return dialog_ && dialog_->IsShown() ? dialog_->GetPos() : 0;
}

void CQZ_ProgressHUD::EnableCancel(bool enable) {
    std::lock_guard<std::mutex> guard(lock_);
    if (dialog_) dialog_->EnableCancel(enable);
}

bool CQZ_ProgressHUD::WasCancelled() {
    std::lock_guard<std::mutex> guard(lock_);
    return dialog_ ? dialog_->WasCancelled() : cancelled_.load();
}

void CQZ_ProgressHUD::SetCloseOnCancel(bool close) {
    std::lock_guard<std::mutex> guard(lock_);
    if (dialog_) dialog_->SetCloseOnCancel(close);
}

bool CQZ_ProgressHUD::IsReady() {
    std::lock_guard<std::mutex> guard(lock_);
    return dialog_ && dialog_->IsShown();
}

CQZ_PleaseWaitDialog* CQZ_ProgressHUD::GetDialog() {
    std::lock_guard<std::mutex> guard(lock_);
    return dialog_.get();
}

bool CQZ_ProgressHUD::WaitUntilReady(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        if (dialog_ && dialog_->IsShown()) return true;
        if (finished_) return false;  // the run is over: the window could not be shown
        if (std::chrono::steady_clock::now() >= until) return false;
        // Nothing signals that the box has become visible, so the wait also wakes every 5 ms to
        // look. It frees lock_ meanwhile, which Run needs to make and drop the box.
        changed_.wait_for(guard, kReadyPoll);
    }
}
