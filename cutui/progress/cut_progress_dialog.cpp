/*
 * Runs a job on a worker thread behind a modal progress dialog. The worker's reports are stored in
 * shared fields and a message is posted; the dialog's own thread then reads the fields and updates
 * the controls, so the worker does not touch them itself. OnInitDialog starts the worker, and the
 * run ends by Finish or by Cancel, both through EndRun. Cancel closes the dialog without waiting
 * for the job, so the object has to outlive the worker, which the destructor sees to.
 */
#include "cutui/progress/cut_progress_dialog.h"

#include <chrono>
#include <thread>

#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Posted by the worker: apply the stored reports; end the run.
constexpr UINT kCutProgressApply = WM_APP + 0x223;
constexpr UINT kCutProgressFinish = WM_APP + 0x224;
// How long the worker waits for the window before it works without it.
constexpr auto kCutProgressWindowWait = std::chrono::seconds(10);
constexpr auto kCutProgressPoll = std::chrono::milliseconds(10);

// Does nothing when the dialog or the control is missing, so callers need no check.
void EnableCutProgressItem(HWND dialog, int id, bool enable) {
    if (HWND item = dialog ? GetDlgItem(dialog, id) : nullptr) EnableWindow(item, enable);
}

}  // namespace

CQZ_MivoProgressDialog::CQZ_MivoProgressDialog(HWND mainWindow, CQZ_MivoProgressJob* job)
    : mainWindow(mainWindow), job(job) {
    CQZ_MivoProgressDialog::Reset();
    pauseEnabled = true;
}

CQZ_MivoProgressDialog::~CQZ_MivoProgressDialog() {
    // The worker reports into this object: it must have ended first.
    WaitForWorker();
}

INT_PTR CQZ_MivoProgressDialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_CUT_PROGRESS), owner, 2116, nullptr);
}

// Keeps handling this thread's messages while waiting, so windows stay alive and a worker that
// sends a message here is not left hanging. The join comes after the flag has dropped, because the
// thread may still be on its way out.
void CQZ_MivoProgressDialog::WaitForWorker() {
    while (workerRunning.load()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (workerRunning.load()) std::this_thread::sleep_for(kCutProgressPoll);
    }
    if (workerParams.thread.joinable()) workerParams.thread.join();
}

void CQZ_MivoProgressDialog::Reset() {
    CQZ_MivoProgress::Reset();
    position = 0;
    std::lock_guard<std::mutex> guard(textLock);
    statusText.AssignString(CQZ_String());
}

void CQZ_MivoProgressDialog::SetStatusTextById(std::uint32_t stringId) {
    CQZ_String text;
    text.LoadResource(stringId);
    SetStatusText(text);
}

void CQZ_MivoProgressDialog::SetStatusText(const CQZ_String& text) {
    // Text set before OnInitDialog has run is dropped, not kept for later.
    if (!windowUp.load()) return;
    {
        std::lock_guard<std::mutex> guard(textLock);
        statusText.AssignString(text);
    }
    PostApply();
}

// Taken under the lock because the worker may be assigning a new text at the same moment.
CQZ_String CQZ_MivoProgressDialog::StatusText() {
    std::lock_guard<std::mutex> guard(textLock);
    CQZ_String copy;
    copy.AssignString(statusText);
    return copy;
}

// Like the other setters, stores first and posts second, so the handler finds the new values.
// Posting also means the worker does not wait for the dialog.
void CQZ_MivoProgressDialog::SetRange(int minimum, int maximum) {
    rangeMinimum = minimum;
    rangeMaximum = maximum;
    PostApply();
}

void CQZ_MivoProgressDialog::SetPosition(int value) {
    position = value;
    PostApply();
}

void CQZ_MivoProgressDialog::Advance(int delta) {
    position += delta;
    PostApply();
}

void CQZ_MivoProgressDialog::SetCancelEnabled(bool value) {
    cancelEnabled = value;
    PostApply();
}

void CQZ_MivoProgressDialog::SetPauseEnabled(bool value) {
    pauseEnabled = value;
    PostApply();
}

void CQZ_MivoProgressDialog::ShowDoneButton(bool value) {
    doneButtonShown = value;
    PostApply();
}

void CQZ_MivoProgressDialog::ReenablePause() {
    // The exchange lets one call through for each press of Pause; repeated calls post nothing.
    if (!pauseReenablePending.exchange(false)) return;
    PostApply();
}

void CQZ_MivoProgressDialog::Finish() {
    // Set before the window handle is read, while OnInitDialog stores the handle before it reads
    // this flag. Whichever comes first, the finish is seen: by the posted message or by the check
    // there.
    finishRequested = true;
    if (HWND shown = postTarget.load()) PostMessageW(shown, kCutProgressFinish, 0, 0);
}

void CQZ_MivoProgressDialog::PostApply() {
    if (HWND shown = postTarget.load()) PostMessageW(shown, kCutProgressApply, 0, 0);
}

bool CQZ_MivoProgressDialog::CreateControls() {
    return true;
}

bool CQZ_MivoProgressDialog::InitControls() {
    SetDlgItemTextW(window, res::IDC_CUT_PROGRESS_STATUS, u"");
    if (HWND bar = GetDlgItem(window, res::IDC_CUT_PROGRESS_BAR))
        SendMessageW(bar, PBM_SETPOS, 0, 0);
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_CANCEL, cancelEnabled.load());
    if (HWND done = GetDlgItem(window, res::IDC_CUT_PROGRESS_DONE)) ShowWindow(done, SW_HIDE);
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_PAUSE,
                          pauseEnabled.load() && cancelEnabled.load());
    ClearRunFlags();
    return true;
}

// Leaves finishRequested alone, since a Finish that came before the window must still be found by
// OnInitDialog.
void CQZ_MivoProgressDialog::ClearRunFlags() {
    cancelled = false;
    paused = false;
    done = false;
    pauseReenablePending = false;
}

bool CQZ_MivoProgressDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    // From here reports can be posted, so the controls have to be set up first.
    postTarget = window;
    windowUp = true;
    if (finishRequested.load()) {
        EndRun(IDOK);
        return true;
    }
    StartWork();
    return true;
}

void CQZ_MivoProgressDialog::StartWork() {
    if (job == nullptr) return;
    workerParams.dialog = this;
    // Set before the thread starts; set afterwards, it could overwrite the false of a quick worker
    // and leave WaitForWorker looping forever.
    workerRunning = true;
    RunWorkerThread(&workerParams);
}

// Returns when the window is up, when the run is cancelled, or when the time limit passes; the job
// then runs in all three cases.
void CQZ_MivoProgressDialog::WaitForWindow() {
    const auto limit = std::chrono::steady_clock::now() + kCutProgressWindowWait;
    while (std::chrono::steady_clock::now() < limit) {
        HWND shown = postTarget.load();
        if (windowUp.load() && shown != nullptr) return;
        if (cancelled.load()) return;
        std::this_thread::sleep_for(kCutProgressPoll);
    }
}

void CQZ_MivoProgressDialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams*) {
    WaitForWindow();
    if (job != nullptr) job->RunCutWork(this);
    done = true;
    Finish();
    // Must stay the last step, because the destructor waits for this flag before the object goes
    // away.
    workerRunning = false;
}

bool CQZ_MivoProgressDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == kCutProgressApply) {
        ApplyReports();
        return true;
    }
    if (message.message == kCutProgressFinish) {
        // A finish message still queued after Cancel finds the dialog ended and is swallowed
        // without a second EndRun.
        if (window != nullptr && !ended) EndRun(cancelled.load() ? IDCANCEL : IDOK);
        return true;
    }
    return false;
}

// Applies the fields as they stand now, not as they were when the message was posted, so several
// queued messages simply repeat the latest state.
void CQZ_MivoProgressDialog::ApplyReports() {
    if (window == nullptr) return;
    if (HWND bar = GetDlgItem(window, res::IDC_CUT_PROGRESS_BAR)) {
        // The range goes first because the bar limits a position to the range it has at that
        // moment.
        SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(rangeMinimum.load()),
                     static_cast<LPARAM>(rangeMaximum.load()));
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position.load()), 0);
    }
    const CQZ_String text = StatusText();
    SetDlgItemTextW(window, res::IDC_CUT_PROGRESS_STATUS, text.c_str());
    // After a cancel both buttons stay disabled, whatever reports still arrive.
    if (!cancelled.load()) {
        EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_CANCEL, cancelEnabled.load());
        // Once paused, the button stays disabled until ReenablePause clears the pending flag. When
        // resuming, paused is false, so the next report may enable it at once.
        if (!paused.load() || !pauseReenablePending.load())
            EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_PAUSE,
                                  pauseEnabled.load() && cancelEnabled.load());
    }
    if (HWND doneButton = GetDlgItem(window, res::IDC_CUT_PROGRESS_DONE)) {
        ShowWindow(doneButton, doneButtonShown.load() ? SW_SHOW : SW_HIDE);
        EnableWindow(doneButton, doneButtonShown.load());
    }
}

bool CQZ_MivoProgressDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case res::IDC_CUT_PROGRESS_CANCEL: OnCancelButton(); return true;
    // Escape and the close box act as Cancel only while Cancel may be used.
    case IDCANCEL: OnCancelKey(); return true;
    case res::IDC_CUT_PROGRESS_PAUSE: OnPauseButton(); return true;
    case res::IDC_CUT_PROGRESS_DONE: OnDoneButton(); return true;
    default: return false;
    }
}

bool CQZ_MivoProgressDialog::OnClose() {
    OnCancelKey();
    return true;
}

void CQZ_MivoProgressDialog::OnCancelKey() {
    HWND cancel = window != nullptr ? GetDlgItem(window, res::IDC_CUT_PROGRESS_CANCEL) : nullptr;
    // Asks the button itself, so the keyboard and close box follow what the user sees.
    if (cancel == nullptr || !IsWindowEnabled(cancel)) return;
    OnCancelButton();
}

void CQZ_MivoProgressDialog::EndRun(INT_PTR result) {
    // Cleared before the dialog closes, so later reports from a worker still running are not
    // posted to a window that is going away.
    postTarget = nullptr;
    EndModal(result);
}

void CQZ_MivoProgressDialog::OnCancelButton() {
    if (window == nullptr || ended) return;
    cancelEnabled = false;
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_CANCEL, false);
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_PAUSE, false);
    // Stored before EndRun so that a worker polling the flag can stop while the dialog closes.
    cancelled = true;
    EndRun(IDCANCEL);
}

void CQZ_MivoProgressDialog::OnPauseButton() {
    if (!pauseEnabled.load() || window == nullptr) return;
    // Blocks a second click until the pause has been taken up.
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_PAUSE, false);
    const bool nowPaused = !paused.load();
    paused = nowPaused;
    pauseReenablePending = true;
    CQZ_String caption;
    // The caption names what the next click will do.
    caption.LoadResource(nowPaused ? res::IDS_CUT_RESUME : res::IDS_CUT_PAUSE);
    SetDlgItemTextW(window, res::IDC_CUT_PROGRESS_PAUSE, caption.c_str());
}

void CQZ_MivoProgressDialog::OnDoneButton() {
    if (!doneButtonShown.load() || window == nullptr) return;
    // Makes a second press do nothing and lets the next ApplyReports hide the button. The dialog
    // stays open; this press is just recorded in donePressed.
    doneButtonShown = false;
    donePressed = true;
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_DONE, false);
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_CANCEL, false);
    EnableCutProgressItem(window, res::IDC_CUT_PROGRESS_PAUSE, false);
}
