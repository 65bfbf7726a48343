#include "ui/controls/stepper.h"

#include "platform/winsys/controls/updown_messages.h"
#include "ui/controls/dialog_calls.h"
#include "ui/controls/subclass.h"

using namespace platform;

CQZ_ControlStepper::~CQZ_ControlStepper() {
    CQZ_ControlStepper::DestroyWindow();
}

bool CQZ_ControlStepper::DestroyWindow() {
    RestoreWindowProc(window, previousProc);
    return CQZ_Control::DestroyWindow();
}

bool CQZ_ControlStepper::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window, UDM_SETRANGE, 0, MAKELPARAM(0, 1));
    SendMessageW(window, UDM_SETPOS, 0, 0);
    return true;
}

bool CQZ_ControlStepper::OnNotify(WPARAM, NMHDR* header) {
    if (header != nullptr && header->code == UDN_DELTAPOS) {
        // Under the inverted range the up arrow proposes 0 or less.
        const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
        Step(change->iDelta <= 0 ? 1 : -1);
    }
    return true;
}

bool CQZ_ControlStepper::Step(int direction) {
    HWND owner = platform::GetParent(window);
    auto* dialog = owner != nullptr
                       ? reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(owner, GWLP_USERDATA))
                       : nullptr;
    if (dialog != nullptr) return DialogValueStep(dialog, itemId, direction);
    lastDirection = direction;
    stepEvent.Fire(this);
    return true;
}
