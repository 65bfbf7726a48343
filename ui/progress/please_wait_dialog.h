#pragma once
// The "Please Wait..." window (IDD_PLEASE_WAIT) a dialog's long job runs behind:
// a message text, a progress bar (endless or from minimum to maximum) and
// a Cancel button.
//
// The worker thread reaches it while the window thread runs its modal loop,
// so everything the worker may touch is atomic, and its changes travel to
// the window as posted messages: a worker never waits for the window
// thread, and nothing it does can block the window thread's clean-up.
#include <atomic>

#include "platform/winsys/winsys.h"

class CQZ_PleaseWaitDialog {
public:
    CQZ_PleaseWaitDialog() = default;
    CQZ_PleaseWaitDialog(const CQZ_PleaseWaitDialog&) = delete;
    CQZ_PleaseWaitDialog& operator=(const CQZ_PleaseWaitDialog&) = delete;
    virtual ~CQZ_PleaseWaitDialog() = default;

    // Shows IDD_PLEASE_WAIT modally (language module first, then the program's)
    // and answers how it ended: IDOK, IDCANCEL, or -1 when it could not be
    // made.
    platform::INT_PTR DoModal(platform::HWND owner);

    // Message text, bar and Cancel button set up from the stored values.
    virtual bool InitControls();
    // IDCANCEL: cancelled, Cancel disabled, the window ended when close on
    // cancel is set; true. Other ids: false.
    virtual bool OnCommand(int id);
    // Ends the window; any thread may call it. Asked before the window
    // exists, it ends the window as soon as it appears.
    virtual void EndModal(platform::INT_PTR result);
    virtual void SetCloseOnCancel(bool close);
    // Stores the flag, clears cancelled, enables or disables Cancel.
    virtual void EnableCancel(bool enable);
    virtual bool WasCancelled();
    // Take effect when the window sets its controls up.
    virtual void SetRange(int minimum, int maximum);
    virtual int GetPos();
    virtual void SetPos(int position);
    virtual void SetMarquee(bool marquee);

    // The window while it exists (null before and after).
    platform::HWND Window() const { return window_.load(); }
    // True while the window exists and is visible.
    bool IsShown() const;

private:
    static platform::INT_PTR DialogProc(platform::HWND window, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);
    // Applies the position and the Cancel state on the window thread.
    void ApplyChanges();

    std::atomic<bool> marquee_{true};
    std::atomic<int> minimum_{0};
    std::atomic<int> maximum_{100};
    std::atomic<int> position_{0};
    std::atomic<bool> cancelEnabled_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> closeOnCancel_{true};
    std::atomic<platform::HWND> window_{nullptr};
    std::atomic<platform::INT_PTR> pendingEnd_{0};  // an end asked for; 0: none
};
