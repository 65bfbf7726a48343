/*
 * Sends a control's notifications to its parent, as WM_COMMAND with the control id and code packed
 * into wParam or as WM_NOTIFY with the caller's header; without a parent nothing is sent.
 */
#include "platform/winsys/controls/control_state.h"

namespace platform::winsys {

void NotifyParentCommand(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == nullptr) return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

// SendMessageW returns after the parent has handled the message, so the header can live on the
// caller's stack.
LRESULT NotifyParentNotify(HWND control, NMHDR& header, UINT code) {
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    HWND parent = GetParent(control);
    if (parent == nullptr) return 0;
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace platform::winsys
