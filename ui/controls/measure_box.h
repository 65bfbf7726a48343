#pragma once
// An edit box that shows a length with its unit ("1.50 in"), converts what
// the user types in another unit ("25.4 mm" in an inch box reads 1.0) and
// treats a typed percentage as a share of the value it showed last.
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_units.h"

class CQZ_ControlEditBoxMeasure : public CQZ_ControlEditBox {
public:
    bool SelectAllText() override;
    // Writes the stored value again with the stored width and places.
    bool RefreshText() override;
    // With convert, the shown value is converted into the new unit.
    void SetUnit(int unit, bool convert) override;
    // A number and a unit: converted into the box's unit and shown.
    bool SetText(const char16_t* text, bool redraw) override;
    bool SetInt(int value, bool redraw) override;
    bool SetDouble(double value, int width, int places, bool redraw) override;
    // The typed number in the box's unit; false for no number, or for
    // another unit typed into a box in percent.
    bool GetDouble(double& value) override;
    bool GetReal(double& value) override;
    bool IsCharAllowed(char16_t c) override;

    CQZ_String unitText{u"in"};
    int unit = 1;
    int fieldWidth = 0;
    int places = 0;
    double value = 0.0;

private:
    // The number and the unit typed; the unit is the box's when none is.
    bool ReadTyped(const std::u16string& text, double& number, int& typedUnit) const;
};
