// The one dialog procedure of the toolkit: each window message becomes one
// virtual operation of the dialog object found in GWLP_USERDATA.
#include "foundation/text/log_file.h"
#include "ui/controls/active_dialog.h"
#include "ui/controls/control.h"
#include "ui/controls/scroll_message_target.h"
#include "ui/dialogs/accelerator_hook.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

// The active dialog is forgotten when it closes or goes; the last
// embeddable one is kept, as the tab control expects.
void ForgetActiveDialog(HWND window) {
    if (ActiveDialog().window == window) ActiveDialog().window = nullptr;
}

INT_PTR ByResult(bool handled) {
    return handled ? 1 : 0;
}

// A scroll message from a toolkit control goes to the control itself.
bool RouteScrollToControl(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND source = reinterpret_cast<HWND>(lParam);
    if (source == nullptr) return false;
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(source, GWLP_USERDATA));
    if (control == nullptr) return false;
    if (auto* target = dynamic_cast<CQZ_ScrollMessageTarget*>(control))
        target->OnScrollMessage(message, wParam, lParam);
    return true;
}

void ClearAccelerators() {
    DIALOG_ACCELERATOR_STATE& state = DialogAcceleratorState();
    state.table = nullptr;
    state.window = nullptr;
}

}  // namespace

bool CQZ_Dialog::InitFromProcedure(HWND made) {
    if (g_debugLog != nullptr) {
        RECT rect;
        GetWindowRect(made, &rect);
        g_debugLog->Printf("InitDlg: %d, %d, %d, %d", static_cast<int>(rect.left),
                           static_cast<int>(rect.top), static_cast<int>(rect.right),
                           static_cast<int>(rect.bottom));
    }
    SetWindowLongPtrW(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window = made;
    DIALOG_ACCELERATOR_STATE& state = DialogAcceleratorState();
    state.hook = nullptr;
    state.table = acceleratorTable;
    if (runningModally && acceleratorTable != nullptr) {
        state.window = made;
        if (acceleratorHook != nullptr) UnhookWindowsHookEx(acceleratorHook);
        acceleratorHook = SetWindowsHookExW(WH_GETMESSAGE, AcceleratorHookProc, nullptr,
                                            GetWindowThreadProcessId(made, nullptr));
        state.hook = acceleratorHook;
    }
    OnInitDialog();
    return true;
}

INT_PTR CQZ_Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (dialog != nullptr) {
        DIALOG_MESSAGE record{window, message, wParam, lParam};
        if (dialog->PreTranslateMessage(record)) return true;
        return dialog->Route(record);
    }
    switch (message) {
    case WM_INITDIALOG:
        if (lParam == 0) return false;
        return ByResult(reinterpret_cast<CQZ_Dialog*>(lParam)->InitFromProcedure(window));
    case WM_HSCROLL:
    case WM_VSCROLL: return ByResult(RouteScrollToControl(message, wParam, lParam));
    case WM_DESTROY: ClearAccelerators(); return false;
    default: return false;
    }
}

INT_PTR CQZ_Dialog::Route(const DIALOG_MESSAGE& record) {
    DIALOG_MESSAGE message = record;
    const WPARAM wParam = message.wParam;
    const LPARAM lParam = message.lParam;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message.message) {
    case WM_INITDIALOG: return ByResult(InitFromProcedure(message.window));
    case WM_DESTROY:
        ClearAccelerators();
        ForgetActiveDialog(message.window);
        OnDestroy();
        return false;
    case WM_MOVE: return ByResult(OnMove(LOWORD(lParam), HIWORD(lParam)));
    case WM_SIZE: OnSize(LOWORD(lParam), HIWORD(lParam)); return false;
    case WM_ACTIVATE: {
        const bool active = LOWORD(wParam) != 0;
        if (active) {
            ActiveDialog().window = message.window;
            if (embeddable) ActiveDialog().parent = message.window;
        } else {
            ActiveDialog().window = nullptr;
        }
        return ByResult(OnActivate(active));
    }
    case WM_SETFOCUS: return ByResult(OnFocus(true));
    case WM_KILLFOCUS: return ByResult(OnFocus(false));
    case WM_CLOSE: ForgetActiveDialog(message.window); return ByResult(OnClose());
    case WM_ERASEBKGND: {
        bool handled = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        if (!handled) handled = OnPaint(message);
        return ByResult(handled);
    }
    case WM_PAINT: return ByResult(OnPaint(message));
    case WM_SHOWWINDOW: return ByResult(OnShowWindow(wParam == 1));
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return true;
    case WM_DRAWITEM:
        return ByResult(OnDrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)));
    case WM_NOTIFY: return ByResult(OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam)));
    case WM_KEYDOWN: return ByResult(OnKeyDown(message));
    case WM_COMMAND: {
        const WORD code = HIWORD(wParam);
        if ((code == EN_KILLFOCUS || code == CBN_KILLFOCUS) &&
            NotifiesFocusLoss(reinterpret_cast<HWND>(lParam), code))
            OnControlNotify(reinterpret_cast<WPARAM>(GetFocus()), lParam);
        return ByResult(OnCommand(LOWORD(wParam), message));
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        if (RouteScrollToControl(message.message, wParam, lParam)) return true;
        const auto control = reinterpret_cast<HWND>(lParam);
        return ByResult(message.message == WM_HSCROLL ? OnHScroll(wParam, control)
                                                      : OnVScroll(wParam, control));
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<INT_PTR>(
            OnCtlColorBtn(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(
            OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(backgroundBrush);
    case WM_MOUSEMOVE: return ByResult(OnMouseMove(x, y, wParam));
    case WM_LBUTTONDOWN: return ByResult(OnLButtonDown(x, y, wParam));
    case WM_LBUTTONUP: return ByResult(OnLButtonUp(x, y, wParam));
    case WM_LBUTTONDBLCLK: return ByResult(OnLButtonDblClk(x, y, wParam));
    case WM_RBUTTONDOWN: return ByResult(OnRButtonDown(x, y, wParam));
    case WM_RBUTTONUP: return ByResult(OnRButtonUp(x, y, wParam));
    case WM_MOUSEWHEEL: return ByResult(OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), message));
    case WM_MOVING: return ByResult(OnMoving(reinterpret_cast<RECT*>(lParam), wParam));
    case WM_DROPFILES: return ByResult(OnDropFiles(reinterpret_cast<HDROP>(wParam)));
    case WM_HOTKEY: return ByResult(OnHotKey(message));
    case WM_CONTROL_NOTIFY: OnControlNotify(wParam, lParam); return false;
    default: return false;
    }
}
