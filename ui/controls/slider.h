#pragma once
// A track bar with a companion edit box that its owner binds and links.
#include <cstdint>

#include "ui/controls/control.h"
#include "ui/controls/edit_box.h"

class CQZ_ControlSlider : public CQZ_Control {
public:
    // A track bar child of the dialog's window, the slider as its creation
    // parameter.
    bool Create(CQZ_Dialog* parentDialog, std::uint32_t id, const platform::RECT& rect,
                const char16_t* text) override;
    // Moves the thumb by the amount from where it is.
    void StepBy(int amount);
    // The track bar draws itself.
    void Redraw() override;

    std::int32_t position = 0;
    std::int32_t words[2] = {1, 0};
    CQZ_ControlEditBox editBox;
    void* ownerData[2] = {nullptr, nullptr};
};
