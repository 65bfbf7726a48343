#pragma once
// The modal "Progress" window of publishing work. The worker reports
// through the publish progress interface from its own thread: the values are
// kept here and a posted message shows them on the window's thread. Cancel
// closes the window at once and marks the work cancelled; the worker's
// SetDone(true) closes it with 1.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "ui/dialogs/dialog.h"
#include "ui/progress/progress_reports.h"

class CQZ_MivoPublishProgressDialogBase : public CQZ_Dialog, public CQZ_MivoPublishProgress {
public:
    platform::INT_PTR Show(platform::HWND owner);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    void SetStatusTextById(std::uint32_t stringId) override;
    void SetStatusText(const CQZ_String& text) override;
    void SetRange(int minimum, int maximum) override;
    int GetPosition() override { return position_; }
    void SetPosition(int position) override;
    void Advance(int delta) override;
    void SetCancelEnabled(bool value) override;
    void Finish() override;

private:
    void Apply();
    void Changed();

    std::mutex textLock_;
    CQZ_String text_;
    std::atomic<int> minimum_{0};
    std::atomic<int> maximum_{100};
    std::atomic<int> position_{0};
    std::atomic<platform::HWND> shown_{nullptr};
};
