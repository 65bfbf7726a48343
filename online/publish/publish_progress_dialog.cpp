/*
 * Shows the progress of work that runs on another thread. The setters store a value and post one
 * message to the window; the window's thread takes it in PreTranslateMessage, and Apply copies the
 * stored values to the controls. The text is guarded by a mutex, the range, position and window
 * handle are atomics. The modal result is 1 when the work finishes and 2 when the user cancels.
 */
#include "online/publish/publish_progress_dialog.h"

#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_queue.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Posted by the worker: show the stored text, range and position.
constexpr UINT kApplyProgress = WM_APP + 0x518;
constexpr std::uint32_t kProgressDialogNumber = 518;

}  // namespace

INT_PTR CQZ_MivoPublishProgressDialogBase::Show(HWND owner) {
    const INT_PTR result =
        DoModal(MAKEINTRESOURCEW(res::IDD_PUBLISH_PROGRESS), owner, kProgressDialogNumber, nullptr);
    // With the handle cleared, later reports are still stored but no longer posted to a window
    // that has closed.
    shown_ = nullptr;
    return result;
}

bool CQZ_MivoPublishProgressDialogBase::OnInitDialog() {
    cancelled = false;
    done = false;
    {
        std::lock_guard<std::mutex> hold(textLock_);
        text_ = CQZ_String();
    }
    position_ = 0;
    // Reports are posted only from here on, after the old text and position are cleared. The range
    // is kept from the last SetRange.
    shown_ = window;
    Apply();
    return true;
}

// Must run on the window's thread. It shows the newest values, so several queued messages simply
// repeat the latest state.
void CQZ_MivoPublishProgressDialogBase::Apply() {
    HWND shown = shown_;
    if (shown == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(textLock_);
        SetDlgItemTextW(shown, res::IDC_PUBLISH_PROGRESS_TEXT, text_.c_str() ? text_.c_str() : u"");
    }
    if (HWND bar = GetDlgItem(shown, res::IDC_PUBLISH_PROGRESS_BAR)) {
        SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(minimum_.load()), maximum_.load());
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position_.load()), 0);
        InvalidateRect(bar, nullptr, true);
    }
    EnableWindow(GetDlgItem(shown, res::IDC_PUBLISH_PROGRESS_CANCEL), cancelEnabled && !cancelled);
}

void CQZ_MivoPublishProgressDialogBase::Changed() {
    // Posting does not wait for the window's thread, so a report cannot block the worker on it.
    if (HWND shown = shown_) PostMessageW(shown, kApplyProgress, 0, 0);
}

bool CQZ_MivoPublishProgressDialogBase::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == kApplyProgress) {
        Apply();
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoPublishProgressDialogBase::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if ((commandId & 0xFFFF) == res::IDC_PUBLISH_PROGRESS_CANCEL) {
        cancelEnabled = false;
        cancelled = true;
        EnableWindow(GetDlgItem(window, res::IDC_PUBLISH_PROGRESS_CANCEL), false);
        EndModal(2);
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

void CQZ_MivoPublishProgressDialogBase::SetStatusTextById(std::uint32_t stringId) {
    CQZ_String text;
    // A string that cannot be loaded leaves the previous text in place.
    if (text.LoadResource(stringId)) SetStatusText(text);
}

void CQZ_MivoPublishProgressDialogBase::SetStatusText(const CQZ_String& text) {
    {
        std::lock_guard<std::mutex> hold(textLock_);
        text_ = text;
    }
    Changed();
}

void CQZ_MivoPublishProgressDialogBase::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    Changed();
}

void CQZ_MivoPublishProgressDialogBase::SetPosition(int position) {
    position_ = position;
    Changed();
}

void CQZ_MivoPublishProgressDialogBase::Advance(int delta) {
    // One atomic addition, so reports from several threads are not lost.
    position_ += delta;
    Changed();
}

void CQZ_MivoPublishProgressDialogBase::SetCancelEnabled(bool value) {
    cancelEnabled = value;
    Changed();
}

void CQZ_MivoPublishProgressDialogBase::Finish() {
    EndModal(1);
}
