#include "ui/controls/measure_units.h"

namespace {

struct UnitEntry {
    const char16_t* text;
    double inches;
};

// Indexed by unit.
constexpr UnitEntry kUnits[] = {
    {u"", 0.0},          {u"in", 1.0}, {u"mm", 1.0 / 25.4},  {u"cm", 1.0 / 2.54},
    {u"pt", 1.0 / 72.0}, {u"%%", 0.0}, {u"m", 1.0 / 0.0254}, {u"ft", 12.0},
};

bool Known(int unit) {
    return unit > 0 && unit < static_cast<int>(std::size(kUnits));
}

}  // namespace

const char16_t* MeasureUnitText(int unit) {
    return Known(unit) ? kUnits[unit].text : u"";
}

double InchesPerUnit(int unit) {
    return Known(unit) ? kUnits[unit].inches : 0.0;
}

MEASURE_UNIT ParseUnitSuffix(std::u16string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t')) ++i;
    rest.remove_prefix(i);
    if (rest.size() >= 2) {
        const std::u16string_view two = rest.substr(0, 2);
        if (two == u"in") return MEASURE_UNIT::Inch;
        if (two == u"cm") return MEASURE_UNIT::Centimetre;
        if (two == u"mm") return MEASURE_UNIT::Millimetre;
        if (two == u"pt") return MEASURE_UNIT::Point;
        if (two == u"ft") return MEASURE_UNIT::Foot;
    }
    if (!rest.empty() && rest[0] == u'm') return MEASURE_UNIT::Metre;
    if (!rest.empty() && rest[0] == u'%') return MEASURE_UNIT::Percent;
    return MEASURE_UNIT::None;
}

double ConvertToBoxUnit(double value, int typed, int box, double current) {
    const int percent = static_cast<int>(MEASURE_UNIT::Percent);
    if (typed == box || typed == 0) return value;
    if (typed == percent) return value / 100.0 * current;
    // Boxes in metres and feet convert like the others.
    const double from = InchesPerUnit(typed), to = InchesPerUnit(box);
    if (box == percent || from == 0.0 || to == 0.0) return value;
    return value * from / to;
}
