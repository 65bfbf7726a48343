// The edit box's own procedure in front of the "EDIT" control: typed
// characters pass the filter of the box's mode, Tab and Return move the
// focus or notify the dialog, and the spin arrows' steps reach the box.
#include "platform/text/utf.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/updown_messages.h"
#include "ui/controls/control_text.h"
#include "ui/controls/edit_box.h"

using namespace platform;

namespace {

bool ControlDown() {
    return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_LCONTROL) < 0 ||
           GetKeyState(VK_RCONTROL) < 0;
}

bool ShiftDown() {
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_LSHIFT) < 0 || GetKeyState(VK_RSHIFT) < 0;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

// A decimal point is refused when the text that stays (outside the
// selection) already holds one.
bool CQZ_ControlEditBox::PointAllowed() {
    const std::u16string text = ReadWholeWindowText(window);
    DWORD start = 0, end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= start && i < end) continue;
        if (text[i] == u'.') return false;
    }
    return true;
}

bool CQZ_ControlEditBox::IsCharAllowed(char16_t c) {
    switch (filterMode) {
    case 2: return IsWideLetter(c);
    case 3:
        if (c == u'-') return ReadWholeWindowText(window).find(u'-') == std::u16string::npos;
        return IsDigit(c);
    case 4: return IsDigit(c);
    case 5:
        if (c == u'-') return true;
        [[fallthrough]];
    case 6:
        if (c == u'.') return PointAllowed();
        return IsDigit(c);
    case 7: {
        if (IsWideLetter(c) || c == u'_') return true;
        if (!IsDigit(c)) return false;
        DWORD start = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return start > 0;  // no digit at the very start
    }
    default: return true;
    }
}

// Answers true when the character is swallowed.
bool CQZ_ControlEditBox::OnChar(char16_t c) {
    if (c == u'\t') return true;
    if (c == u'\r' && !acceptsReturn) return true;
    if (filterMode == 0) return false;
    if (ControlDown()) return false;  // clipboard keys arrive as control characters
    if (c == u'\b') return false;
    if (c == u'\r' || c == u'\n') {
        if (notifyHook != nullptr) PostMessageW(parent, WM_NEXTDLGCTL, 0, 0);
        return false;
    }
    if (IsCharAllowed(c)) return false;
    MessageBeep(0xFFFFFFFF);
    return true;
}

void CQZ_ControlEditBox::OnKey(UINT key) {
    const bool returnKey = key == VK_RETURN || key == u'\n';
    if (filterMode == 0) {
        if (returnKey && notifyHook != nullptr && (returnFlags & EDIT_RETURN_NEXT_CONTROL))
            PostMessageW(parent, WM_NEXTDLGCTL, 0, 0);
        return;
    }
    if (key == VK_TAB) {
        PostMessageW(parent, WM_NEXTDLGCTL, ShiftDown() ? 1 : 0, 0);
    } else if (returnKey && notifyHook != nullptr) {
        if (returnFlags & EDIT_RETURN_NOTIFIES)
            NotifyParent(0);
        else
            PostMessageW(parent, WM_NEXTDLGCTL, 0, 0);
    }
}

LRESULT EditBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<CQZ_ControlEditBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (box == nullptr || box->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = box->previousProc;
    switch (message) {
    case WM_SETFOCUS: box->SelectAllText(); break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->code == UDN_DELTAPOS && box->spinArrows &&
            header->hwndFrom == box->spinArrows->window) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
            box->SpinStep(change->iDelta < 1 ? -1 : 1);
        }
        break;
    }
    case WM_GETDLGCODE: {
        const LRESULT code = CallWindowProcW(previous, window, message, wParam, lParam);
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        const bool keyDown = asked != nullptr && asked->message == WM_KEYDOWN;
        // Escape stays the dialog's: it cancels from the box as from any
        // other control.
        if (keyDown && asked->wParam == VK_ESCAPE) return code;
        // A free-text box leaves Tab to its dialog, which moves on: were it
        // to ask for Tab too, the focus could never leave the box.
        if (box->filterMode == 0 && keyDown && asked->wParam == VK_TAB) return code;
        return code | DLGC_WANTALLKEYS;
    }
    case WM_KEYDOWN: box->OnKey(static_cast<UINT>(wParam)); break;
    case WM_CHAR:
        if (box->OnChar(static_cast<char16_t>(wParam))) return 0;
        break;
    default: break;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}
