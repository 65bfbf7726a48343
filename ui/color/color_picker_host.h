#pragma once
// What the colour picker's controls ask of the dialog that hosts them: every
// chosen colour goes to SetNewColor; the hue bar and the saturation/value
// map keep their marker positions in the dialog and have it rebuild the
// colour from them.
#include "foundation/system/color.h"
#include "ui/color/color_picker_values.h"

class CQZ_ControlColorPickerColorBoxCustom;

class COLOR_PICKER_HOST {
public:
    virtual ~COLOR_PICKER_HOST() = default;
    virtual void SetNewColor(const CQZ_Color& color) = 0;
    virtual MAP_POSITIONS& MapPositions() = 0;
    virtual void ColorFromMapPositions() = 0;
    virtual void RedrawMap() = 0;
    // The custom box that "Add to custom colors" fills.
    virtual CQZ_ControlColorPickerColorBoxCustom* SelectedCustomBox() = 0;
    virtual void SetSelectedCustomBox(CQZ_ControlColorPickerColorBoxCustom* box) = 0;
};
