#pragma once
// A pair of step arrows bound to a dialog item: each click asks the dialog
// (OnValueStep) or, without one, fires the step event with the direction.
#include "foundation/system/multicast_event.h"
#include "ui/controls/control.h"

class CQZ_ControlStepper : public CQZ_Control {
public:
    ~CQZ_ControlStepper() override;
    bool DestroyWindow() override;
    // Stores the object, sets the inverted range (upper 0, lower 1) and
    // the position 0.
    bool OnAttached() override;
    // The up-down's delta notification becomes a step; answers true.
    virtual bool OnNotify(platform::WPARAM wParam, platform::NMHDR* header);
    // +1 up, -1 down.
    bool Step(int direction);

    TQZ_Event<CQZ_ControlStepper*> stepEvent;
    platform::WNDPROC previousProc = nullptr;
    int lastDirection = 0;
};
