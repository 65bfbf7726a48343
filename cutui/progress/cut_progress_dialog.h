#pragma once
// CQZ_MivoProgressDialog: the modal window a cut job runs behind (template
// 223) and at the same time the job's progress sink. The device reports
// from the worker thread; the reports are stored and posted to the window,
// which applies them on its own thread. The buttons set the flags the
// worker polls; the worker's Finish ends the modal loop.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "ui/dialogs/dialog.h"
#include "ui/progress/progress_reports.h"

// What the dialog runs: the cut on the worker thread, and what follows on
// the window thread once the worker has ended.
class CQZ_MivoProgressJob {
public:
    virtual ~CQZ_MivoProgressJob() = default;
    // Worker thread: the whole cut, reporting through the progress sink.
    virtual void RunCutWork(CQZ_MivoProgress* progress) = 0;
};

class CQZ_MivoProgressDialog : public CQZ_Dialog, public CQZ_MivoProgress {
public:
    CQZ_MivoProgressDialog(platform::HWND mainWindow, CQZ_MivoProgressJob* job);
    ~CQZ_MivoProgressDialog() override;

    // Window thread: runs the window modally over the owner, starting the
    // worker as it opens. Answers IDOK when the job finished, IDCANCEL when
    // the user cancelled. The worker may still run after a Cancel: the
    // caller waits for it (WaitForWorker) before touching what it uses.
    platform::INT_PTR RunModal(platform::HWND owner);
    // Window thread: keeps answering messages (paint, input) until the
    // worker has ended, then joins it. Nothing to wait for answers at once.
    void WaitForWorker();
    bool WorkerRunning() const { return workerRunning.load(); }

    // The progress sink (any thread).
    void Reset() override;
    void SetStatusTextById(std::uint32_t stringId) override;
    void SetStatusText(const CQZ_String& text) override;
    void SetRange(int minimum, int maximum) override;
    int GetPosition() override { return position.load(); }
    void SetPosition(int value) override;
    void Advance(int delta) override;
    void SetCancelEnabled(bool value) override;
    void SetPauseEnabled(bool value) override;
    void ShowDoneButton(bool value) override;
    void Finish() override;
    void ReenablePause() override;

    // The window side.
    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    void WaitForWindow() override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;

    // The status text as last reported (tests and the window).
    CQZ_String StatusText();

private:
    void StartWork();
    void ClearRunFlags();
    void PostApply();
    void ApplyReports();
    void EndRun(platform::INT_PTR result);
    void OnCancelButton();
    // Escape and the close box: Cancel while the Cancel button is enabled.
    void OnCancelKey();
    void OnPauseButton();
    void OnDoneButton();

    [[maybe_unused]] platform::HWND mainWindow;  // the owner the dialog was made for
    CQZ_MivoProgressJob* job;
    CQZ_DialogWorkerThreadParams workerParams;
    std::atomic<bool> workerRunning{false};
    std::atomic<bool> windowUp{false};
    // The window the worker posts to; null once the run has ended.
    std::atomic<platform::HWND> postTarget{nullptr};
    std::atomic<bool> finishRequested{false};
    std::atomic<int> rangeMinimum{0};
    std::atomic<int> rangeMaximum{100};
    std::atomic<int> position{0};
    std::mutex textLock;
    CQZ_String statusText;
};
