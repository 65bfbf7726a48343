// The dialog class and its default procedure, modal runs and EndDialog.
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/dialog_scroll.h"
#include "platform/winsys/internal/dialog_state.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

// Messages whose dialog-procedure answer is the result itself.
bool ReturnsValueDirectly(UINT message) {
    // A non-zero answer to these goes back as it is: a WM_CTLCOLOR* message wants a brush and
    // WM_INITDIALOG a focus flag, so DWLP_MSGRESULT is not consulted. The range test relies on the
    // WM_CTLCOLOR* numbers being consecutive.
    return message == WM_INITDIALOG ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// Asks by message instead of reading the DialogInfo, so a dialog procedure that answers
// DM_GETDEFID itself is respected. Null when the high word is not DC_HASDEFID or no item has the
// id.
HWND DefaultButton(HWND dialog) {
    const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(static_cast<std::uintptr_t>(answer)) != DC_HASDEFID) return nullptr;
    return GetDlgItem(dialog, LOWORD(static_cast<std::uintptr_t>(answer)));
}

LRESULT GetDefaultId(HWND dialog, const DialogInfo& info) {
    int id = info.defaultId;
    // With no id set, the first child that reports itself as a default push button stands in. The
    // find is not stored, so the next call searches again.
    if (id == 0) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (DialogCodeOf(child, nullptr) & DLGC_DEFPUSHBUTTON) {
                id = GetDlgCtrlID(child);
                break;
            }
        }
    }
    return id != 0 ? MAKELRESULT(static_cast<WORD>(id), DC_HASDEFID) : 0;
}

void SetDefaultId(HWND dialog, DialogInfo& info, int id) {
    // The old default is looked up before defaultId changes, since the default DM_GETDEFID answer
    // reads that field. Asked afterwards, it would name the new button and the old one would keep
    // its default look.
    if (HWND old = DefaultButton(dialog)) {
        if (DialogCodeOf(old, nullptr) & DLGC_DEFPUSHBUTTON)
            SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, true);
    }
    info.defaultId = id;
    HWND button = GetDlgItem(dialog, id);
    // The id is kept even when its item is missing or is no plain push button; just the restyling
    // is skipped.
    if (button != nullptr && (DialogCodeOf(button, nullptr) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, true);
}

void RestoreFocus(HWND dialog, DialogInfo& info) {
    HWND target = info.savedFocus;
    // The saved control may have been destroyed or disabled while the dialog was inactive; the
    // first tab stop then takes the focus.
    if (target == nullptr || !IsChild(dialog, target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(dialog, nullptr, false);
    if (target != nullptr) FocusDialogControl(dialog, target);
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target;
    // The low word of lParam decides what wParam means: non-zero makes it the control's handle,
    // zero makes it a direction, where a non-zero wParam steps back from the focused control.
    if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) {
        target = reinterpret_cast<HWND>(wParam);
    } else {
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    }
    if (target != nullptr) FocusDialogControl(dialog, target);
    return 0;
}

LRESULT DefaultHandling(HWND dialog, DialogInfo* info, UINT message, WPARAM wParam, LPARAM lParam) {
    if (info != nullptr && HandleDialogScroll(dialog, *info, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_ERASEBKGND: {
        auto dc = reinterpret_cast<HDC>(wParam);
        // The dialog sends itself the colour message so that its own procedure can supply a brush;
        // if that declines, the WM_CTLCOLORDLG case below answers with the button-face brush.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel item blocks closing, while a dialog without one still gets IDCANCEL,
        // with a null lParam. The command is posted, so it is handled after the current message.
        if (cancel == nullptr || IsWindowEnabled(cancel)) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (info == nullptr) break;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Focus outside the dialog leaves the control saved earlier in place.
            if (focus != nullptr && IsChild(dialog, focus)) info->savedFocus = focus;
        } else {
            RestoreFocus(dialog, *info);
        }
        return 0;
    case WM_SETFOCUS:
        if (info != nullptr) RestoreFocus(dialog, *info);
        return 0;
    case WM_KILLFOCUS: return 0;
    case DM_GETDEFID: return info != nullptr ? GetDefaultId(dialog, *info) : 0;
    case DM_SETDEFID:
        if (info != nullptr) SetDefaultId(dialog, *info, static_cast<int>(wParam));
        return 1;
    case WM_NEXTDLGCTL: return NextControl(dialog, wParam, lParam);
    case WM_GETFONT: return info != nullptr ? reinterpret_cast<LRESULT>(info->font) : 0;
    case WM_WINDOWPOSCHANGING: {
        // A dialog lays its items out from where they were made: they go
        // back there before a new size, and the bars then start again.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (info != nullptr && pos != nullptr && !(pos->flags & SWP_NOSIZE))
            ScrollDialogTo(dialog, *info, 0, 0);
        break;
    }
    case WM_WINDOWPOSCHANGED:
        if (info != nullptr) UpdateDialogScrollBars(dialog, *info);
        break;
    default: break;
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}

void EnableIfNeeded(HWND owner, bool wasEnabled) {
    if (owner != nullptr && wasEnabled) EnableWindow(owner, true);
}

}  // namespace

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (proc != nullptr) {
        // Cleared first, so a handled message that stores no result answers 0 and not the previous
        // one's value. A message sent to the same dialog from inside the procedure clears it too,
        // so a procedure must store its result after such calls.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dialog, message, wParam, lParam);
        // WM_INITDIALOG passes even with zero, because false is a real answer there. Zero for a
        // WM_CTLCOLOR* message counts as declined and gets the default colours.
        if (handled != 0 || (message == WM_INITDIALOG)) {
            if (ReturnsValueDirectly(message)) return handled;
            if (IsWindow(dialog)) return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
            return 0;
        }
        // The procedure may have destroyed the dialog, which leaves nothing for the default
        // handling to work on.
        if (!IsWindow(dialog)) return 0;
    }
    return DefaultHandling(dialog, DialogInfoOf(dialog), message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogInfo* info = DialogInfoOf(dialog);
    if (info == nullptr) return false;
    // DialogBoxIndirectParamW reads this flag to keep a dialog that ended during its creation off
    // the screen. A modeless dialog has no loop to stop: it is hidden here, and destroying it is
    // left to the program.
    info->ended = true;
    const BOOL ended = info->modal ? EndModalLoop(dialog, result) : true;
    // An ended dialog leaves the screen at once, also a modal one whose loop
    // returns only after its caller's handler: what that handler goes on to
    // do (a cut behind its progress window) runs without it.
    DWORD process = 0;
    if (GetWindowThreadProcessId(dialog, &process) == GetCurrentThreadId())
        ShowWindow(dialog, SW_HIDE);
    return ended;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND owner, DLGPROC proc, LPARAM param) {
    if (dialogTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A child window given as owner is replaced by its top-level window, which is the one to
    // disable.
    if (owner != nullptr) owner = GetAncestor(owner, GA_ROOT);
    // Disabled before the dialog exists, so its creation cannot activate the owner.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    // An owner that was already disabled, say by an outer modal dialog, is left alone here and
    // stays disabled at the end.
    if (ownerWasEnabled) EnableWindow(owner, false);
    HWND dialog = CreateDialogFromTemplate(instance, *dialogTemplate, owner, proc, param, true);
    if (dialog == nullptr) {
        EnableIfNeeded(owner, ownerWasEnabled);
        return -1;
    }
    if (!DialogInfoOf(dialog)->ended) {
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
    }
    // The loop is entered even for a dialog that has already ended, since the result comes from
    // it. Its filter offers messages to IsDialogMessageW, which does the keyboard navigation.
    const INT_PTR result = RunModalLoop(
        dialog, [dialog](MSG& message) { return IsDialogMessageW(dialog, &message) != 0; });
    // The owner comes back before the dialog goes, so activation returns to it.
    EnableIfNeeded(owner, ownerWasEnabled);
    // A dialog that left the screen when it ended took the activation with
    // it, or left it to a window that is gone by now: the owner takes it back.
    const HWND active = GetActiveWindow();
    if (owner != nullptr && IsWindowEnabled(owner) && IsWindow(dialog) &&
        !IsWindowVisible(dialog) && (active == nullptr || active == dialog))
        SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, const char16_t* templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(instance, templateName);
    // Fails before the owner is touched, so there is nothing to undo.
    if (dialogTemplate == nullptr) return -1;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, proc, param);
}

namespace winsys {

void RegisterDialogClass() {
    // DLGWINDOWEXTRA reserves the window bytes that the DWLP_ offsets used above refer to.
    RegisterControlClass(WC_DIALOG, DefDlgProcW, DLGWINDOWEXTRA, CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace winsys

}  // namespace platform
