// The keyboard interface of dialogs: tab order, groups, the default and
// cancel buttons and mnemonics.
#include <string>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/dialog_state.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

// The item's own styles, so that a dialog still hidden (during
// WM_INITDIALOG, or before a modal run shows it) has a tab order too.
bool CanTakeFocus(HWND window) {
    const DWORD style = StyleOf(window);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's controls in tab order; the children of a control parent
// (a dialog embedded in the dialog) take its place in the order.
void CollectControls(HWND parent, std::vector<HWND>& controls) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (CanTakeFocus(child)) CollectControls(child, controls);
        } else {
            controls.push_back(child);
        }
    }
}

// The control's place in the list, or the place of its ancestor in it.
std::size_t IndexOf(const std::vector<HWND>& controls, HWND control) {
    for (HWND current = control; current != nullptr; current = GetParent(current)) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i] == current) return i;
        }
    }
    return controls.size();
}

// The first control after (or before) `start` in cyclic order that passes.
template <typename Test>
HWND CycleFrom(const std::vector<HWND>& controls, std::size_t start, bool previous, Test test) {
    const std::size_t count = controls.size();
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t index =
            previous ? (start + count * 2 - step) % count : (start + step) % count;
        if (test(controls[index])) return controls[index];
    }
    return nullptr;
}

bool IsDialogButton(HWND control, LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && IsWindowEnabled(control);
}

void SendCommand(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void PressEnter(HWND dialog, HWND focus, LRESULT code) {
    if (focus != nullptr && IsDialogButton(focus, code)) {
        SendCommand(dialog, GetDlgCtrlID(focus));
        return;
    }
    const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    const bool hasDefault = HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID;
    SendCommand(dialog, hasDefault ? int{LOWORD(static_cast<std::uintptr_t>(answer))} : int{IDOK});
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    if (next == nullptr || next == focus) return;
    FocusDialogControl(dialog, next);
    // Moving onto an automatic radio button checks it.
    if ((StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        (DialogCodeOf(next, nullptr) & DLGC_RADIOBUTTON))
        SendMessageW(next, BM_CLICK, 0, 0);
}

// The character marked with '&' in a text ("&&" is a plain '&'), or 0.
char16_t MnemonicOf(const std::u16string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

// A mnemonic chooses its control: a label hands the focus to the next
// control in tab order; a button is pressed.
bool ActivateMnemonic(HWND dialog, char16_t key) {
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HWND control = controls[i];
        if (!CanTakeFocus(control)) continue;
        const LRESULT code = DialogCodeOf(control, nullptr);
        const bool isLabel = (code & DLGC_STATIC) != 0;
        if (isLabel && (StyleOf(control) & SS_NOPREFIX)) continue;
        const char16_t mark = MnemonicOf(WindowText(control));
        if (mark == 0 || WideToLower(mark) != WideToLower(key)) continue;
        if (isLabel) {
            HWND next = CycleFrom(controls, i, false, [](HWND c) {
                return CanTakeFocus(c) && (StyleOf(c) & WS_TABSTOP);
            });
            if (next != nullptr) FocusDialogControl(dialog, next);
        } else if (code & DLGC_BUTTON) {
            FocusDialogControl(dialog, control);
            SendMessageW(control, BM_CLICK, 0, 0);
        } else {
            FocusDialogControl(dialog, control);
        }
        return true;
    }
    return false;
}

bool HandleKeyDown(HWND dialog, const MSG& message, HWND focus, LRESULT code) {
    switch (message.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        const bool back = GetKeyState(VK_SHIFT) < 0;
        HWND next = GetNextDlgTabItem(dialog, focus, back);
        if (next != nullptr) FocusDialogControl(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        MoveInGroup(dialog, focus, message.wParam == VK_LEFT || message.wParam == VK_UP);
        return true;
    case VK_RETURN: PressEnter(dialog, focus, code); return true;
    case VK_ESCAPE: SendCommand(dialog, IDCANCEL); return true;
    default: return false;
    }
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    if (controls.empty()) return nullptr;
    std::size_t start = IndexOf(controls, control);
    if (start == controls.size()) start = previous ? 0 : controls.size() - 1;
    HWND found = CycleFrom(controls, start, previous != 0,
                           [](HWND c) { return CanTakeFocus(c) && (StyleOf(c) & WS_TABSTOP); });
    return found != nullptr ? found : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    const std::size_t index = IndexOf(controls, control);
    if (index == controls.size()) return control;
    // The group runs from the item with WS_GROUP up to the next such item.
    std::size_t first = index;
    while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP)) --first;
    std::size_t end = index + 1;
    while (end < controls.size() && !(StyleOf(controls[end]) & WS_GROUP)) ++end;
    const std::vector<HWND> group(controls.begin() + static_cast<std::ptrdiff_t>(first),
                                  controls.begin() + static_cast<std::ptrdiff_t>(end));
    HWND found = CycleFrom(group, index - first, previous != 0, CanTakeFocus);
    return found != nullptr ? found : control;
}

BOOL IsDialogMessageW(HWND dialog, MSG* message) {
    if (message == nullptr || dialog == nullptr) return false;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return false;
    HWND focus = GetFocus();
    if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
    const HWND target = focus != nullptr ? focus : message->hwnd;
    switch (message->message) {
    case WM_KEYDOWN: {
        const LRESULT code = DialogCodeOf(target, message);
        if (!(code & DLGC_WANTMESSAGE) && HandleKeyDown(dialog, *message, focus, code)) return true;
        break;
    }
    case WM_CHAR: {
        const LRESULT code = DialogCodeOf(target, message);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
        // Tab, Enter and Escape have done their work as keys.
        if (message->wParam == u'\t' || message->wParam == u'\r' || message->wParam == 0x1B)
            return true;
        if (ActivateMnemonic(dialog, static_cast<char16_t>(message->wParam))) return true;
        break;
    }
    case WM_SYSCHAR:
        if (ActivateMnemonic(dialog, static_cast<char16_t>(message->wParam))) return true;
        break;
    default: break;
    }
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

}  // namespace platform
