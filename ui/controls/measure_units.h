#pragma once
// The length units of measure boxes: the text shown after a number, the
// size of one unit in inches, the unit a typed suffix names, and conversion
// between units.
#include <cstddef>
#include <string_view>

enum class MEASURE_UNIT : int {
    None = 0,
    Inch = 1,
    Millimetre = 2,
    Centimetre = 3,
    Point = 4,
    Percent = 5,
    Metre = 6,
    Foot = 7,
};

// The unit text as stored: "in", "mm", "cm", "pt", "%%" (written into a
// format text, so it shows as "%"), "m", "ft"; empty for any other unit.
const char16_t* MeasureUnitText(int unit);
// One unit in inches; 0 for percent and unknown units.
double InchesPerUnit(int unit);
// The unit named at the start of the text after a number (blanks skipped):
// "in", "cm", "mm", "pt", "ft", else "m" for metres or "%" for percent;
// None when nothing matches.
MEASURE_UNIT ParseUnitSuffix(std::u16string_view rest);
// A value typed in `typed` units as a value in `box` units; a typed
// percentage is that share of `current`.
double ConvertToBoxUnit(double value, int typed, int box, double current);
