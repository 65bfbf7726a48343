/*
 * Runs a modal wait box from a dialog template and lets other threads steer it. DoModal passes the
 * object as the init parameter; DialogProc keeps it in the window's user data, stores the handle
 * and has InitControls fill the controls from the stored atomics. While the box is up, a new
 * position or Cancel state is stored first and then posted, so ApplyChanges touches the controls
 * on the window thread.
 */
#include "ui/progress/please_wait_dialog.h"

#include "foundation/text/language_module.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Posted by other threads: apply the stored position and Cancel state.
constexpr UINT kApplyChanges = WM_APP + 0x926;

HWND Item(HWND dialog, int id) {
    return dialog ? GetDlgItem(dialog, id) : nullptr;
}

}  // namespace

// One object serves one run: pendingEnd_ keeps its value afterwards and would end a second window
// at its creation. CQZ_ProgressHUD::Run makes a new object for each run.
INT_PTR CQZ_PleaseWaitDialog::DoModal(HWND owner) {
    const ResourceModule* language = GetLanguageModule();
    INT_PTR result = -1;
    if (language && language->FindDialog(res::IDD_PLEASE_WAIT))
        result = DialogBoxParamW(ModuleHandleOf(language), MAKEINTRESOURCEW(res::IDD_PLEASE_WAIT),
                                 owner, &DialogProc, reinterpret_cast<LPARAM>(this));
    else
        result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(res::IDD_PLEASE_WAIT), owner,
                                 &DialogProc, reinterpret_cast<LPARAM>(this));
    window_.store(nullptr);
    return result;
}

INT_PTR CQZ_PleaseWaitDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CQZ_PleaseWaitDialog*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        // Stored before InitControls, which finds its controls through Window().
        self->window_.store(window);
        self->InitControls();
        // An end asked for while the window was being made.
        if (const INT_PTR pending = self->pendingEnd_.load()) EndDialog(window, pending);
        return true;
    }
    auto* self = reinterpret_cast<CQZ_PleaseWaitDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet.
    if (!self) return false;
    switch (message) {
    case WM_COMMAND: return self->OnCommand(LOWORD(wParam));
    case kApplyChanges: self->ApplyChanges(); return true;
    case WM_DESTROY: self->window_.store(nullptr); return false;
    default: return false;
    }
}

bool CQZ_PleaseWaitDialog::InitControls() {
    HWND window = Window();
    SetDlgItemTextW(window, res::IDC_PLEASE_WAIT_MESSAGE, u"");
    if (HWND bar = Item(window, res::IDC_PLEASE_WAIT_PROGRESS)) {
        const LONG style = GetWindowLongW(bar, GWL_STYLE);
        SetWindowLongW(bar, GWL_STYLE,
                       marquee_ ? (style | PBS_MARQUEE) : (style & ~LONG{PBS_MARQUEE}));
        // Works only on a bar that already has PBS_MARQUEE, so the style is set first; 30 is the
        // milliseconds between animation steps.
        SendMessageW(bar, PBM_SETMARQUEE, marquee_ ? 1 : 0, 30);
        if (!marquee_) {
            SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(minimum_.load()),
                         maximum_.load());
            SendMessageW(bar, PBM_SETPOS, 0, 0);
        }
    }
    // A position stored before this point is dropped, so the bar and position_ start together at
    // 0.
    position_ = 0;
    EnableWindow(Item(window, IDCANCEL), cancelEnabled_);
    return true;
}

bool CQZ_PleaseWaitDialog::OnCommand(int id) {
    if (id != IDCANCEL) return false;
    // Set before the box ends, so the flag is already true when DoModal returns. With close on
    // cancel off the box stays up and the worker learns of the cancel by polling.
    cancelled_ = true;
    EnableWindow(Item(Window(), IDCANCEL), false);
    if (closeOnCancel_) EndModal(IDCANCEL);
    return true;
}

// 0 in pendingEnd_ means no request, so a result has to be nonzero, like IDOK (1), to last until
// the window appears.
void CQZ_PleaseWaitDialog::EndModal(INT_PTR result) {
    // Stored before the window is read, and the window stored before this is
    // read at its creation: one of the two sides ends it.
    pendingEnd_.store(result);
    if (HWND window = Window()) EndDialog(window, result);
}

void CQZ_PleaseWaitDialog::SetCloseOnCancel(bool close) {
    closeOnCancel_ = close;
}

void CQZ_PleaseWaitDialog::EnableCancel(bool enable) {
    cancelEnabled_ = enable;
    cancelled_ = false;
    if (HWND window = Window()) PostMessageW(window, kApplyChanges, 0, 0);
}

bool CQZ_PleaseWaitDialog::WasCancelled() {
    return cancelled_;
}

void CQZ_PleaseWaitDialog::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

int CQZ_PleaseWaitDialog::GetPos() {
    return position_;
}

void CQZ_PleaseWaitDialog::SetPos(int position) {
    // The posted message carries no value: after SetPos(10) and SetPos(20) in quick succession,
    // both messages may set the bar to 20.
    position_ = position;
    if (HWND window = Window()) PostMessageW(window, kApplyChanges, 0, 0);
}

void CQZ_PleaseWaitDialog::SetMarquee(bool marquee) {
    marquee_ = marquee;
}

// The handle is stored during WM_INITDIALOG, before the box is on screen, so visibility is tested
// as well.
bool CQZ_PleaseWaitDialog::IsShown() const {
    HWND window = Window();
    return window && IsWindowVisible(window);
}

void CQZ_PleaseWaitDialog::ApplyChanges() {
    HWND window = Window();
    if (HWND bar = Item(window, res::IDC_PLEASE_WAIT_PROGRESS)) {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position_.load()), 0);
        InvalidateRect(bar, nullptr, true);
    }
    // Position updates come through here too; without the second test, one handled after a press
    // of Cancel would enable the button again.
    EnableWindow(Item(window, IDCANCEL), cancelEnabled_ && !cancelled_);
}
