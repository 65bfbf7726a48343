#pragma once
// The toolkit's ready-made bound handler: a dialog listening to a control's
// value event, so that every change reaches the same path as the control
// notification message, the dialog's OnControlNotify with code 0 and the
// control's window. A null control does nothing.
#include "foundation/system/multicast_event.h"
#include "platform/winsys/gdi/win_types.h"

template <class Dialog, class ControlPointer>
void CallDialogNotify(EVENT_HANDLER* handler, void* argument) {
    ControlPointer control = *static_cast<ControlPointer*>(argument);
    if (control != nullptr)
        static_cast<Dialog*>(handler->receiver)
            ->OnControlNotify(0, reinterpret_cast<platform::LPARAM>(control->window));
}

// A new handler for an event whose argument is a control pointer; the event
// it is added to takes it over.
template <class ControlPointer, class Dialog>
EVENT_HANDLER* MakeDialogNotifyHandler(Dialog* dialog) {
    auto* handler = new EVENT_HANDLER;
    handler->receiver = dialog;
    handler->invoker = &CallDialogNotify<Dialog, ControlPointer>;
    return handler;
}

template <class ControlPointer, class Dialog>
EVENT_HANDLER* AddDialogNotifyHandler(TQZ_Event<ControlPointer>& event, Dialog* dialog) {
    return event.AddHandler(MakeDialogNotifyHandler<ControlPointer>(dialog));
}
