#include "ui/controls/measure_box.h"

#include "platform/text/wide_format.h"
#include "platform/winsys/controls/edit_messages.h"
#include "ui/controls/control_text.h"
#include "ui/controls/number_text.h"

using namespace platform;

namespace {

constexpr int kMeasureReadLimit = 64;
constexpr int kPercent = static_cast<int>(MEASURE_UNIT::Percent);

}  // namespace

bool CQZ_ControlEditBoxMeasure::SelectAllText() {
    PostMessageW(window, EM_SETSEL, 0, -1);
    return true;
}

bool CQZ_ControlEditBoxMeasure::RefreshText() {
    return SetDouble(value, fieldWidth, places, true);
}

bool CQZ_ControlEditBoxMeasure::ReadTyped(const std::u16string& text, double& number,
                                          int& typedUnit) const {
    const NUMBER_READ read = ReadDecimal(text);
    number = read.value;
    typedUnit = static_cast<int>(ParseUnitSuffix(std::u16string_view(text).substr(read.end)));
    if (typedUnit == 0) typedUnit = unit;
    return read.found;
}

void CQZ_ControlEditBoxMeasure::SetUnit(int newUnit, bool convert) {
    const int oldUnit = unit;
    double shown = 0.0;
    const bool converting = newUnit != oldUnit && convert && GetDouble(shown);
    unitText.Assign(MeasureUnitText(newUnit));
    unit = newUnit;
    if (converting)
        SetDouble(ConvertToBoxUnit(shown, oldUnit, newUnit, value), fieldWidth, places, true);
}

bool CQZ_ControlEditBoxMeasure::SetText(const char16_t* text, bool) {
    double number = 0.0;
    int typedUnit = unit;
    ReadTyped(text != nullptr ? text : u"", number, typedUnit);
    return SetDouble(ConvertToBoxUnit(number, typedUnit, unit, value), fieldWidth, places, true);
}

bool CQZ_ControlEditBoxMeasure::SetInt(int number, bool redraw) {
    value = number;
    const std::u16string text = unit == kPercent ? FormatWide(u"%d %%", number)
                                                 : FormatWide(u"%d %s", number, unitText.c_str());
    return CQZ_ControlEditBox::SetText(text.c_str(), redraw);
}

bool CQZ_ControlEditBoxMeasure::SetDouble(double number, int width, int decimalPlaces,
                                          bool redraw) {
    value = number;
    fieldWidth = width;
    places = decimalPlaces;
    const std::u16string format = NumberFormat(width, decimalPlaces, unitText.c_str());
    return CQZ_ControlEditBox::SetText(FormatWide(format.c_str(), number).c_str(), redraw);
}

bool CQZ_ControlEditBoxMeasure::GetDouble(double& result) {
    const std::u16string text = ReadWindowText(window, kMeasureReadLimit);
    if (text.empty()) return false;
    double number = 0.0;
    int typedUnit = unit;
    if (!ReadTyped(text, number, typedUnit)) return false;
    if (typedUnit != unit && unit == kPercent) return false;
    result = ConvertToBoxUnit(number, typedUnit, unit, value);
    return true;
}

bool CQZ_ControlEditBoxMeasure::GetReal(double& result) {
    return GetDouble(result);
}

bool CQZ_ControlEditBoxMeasure::IsCharAllowed(char16_t) {
    return true;
}
