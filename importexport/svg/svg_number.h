#pragma once
// Numbers and lengths of SVG attribute texts, read with '.' as the decimal
// point whatever the process locale.
#include <cstddef>
#include <string_view>

enum SVG_LENGTH_UNIT : int {
    SVG_UNIT_CM = 0,
    SVG_UNIT_EM = 1,
    SVG_UNIT_EX = 2,
    SVG_UNIT_IN = 3,
    SVG_UNIT_MM = 4,
    SVG_UNIT_PC = 5,
    SVG_UNIT_PERCENT = 6,
    SVG_UNIT_PT = 7,
    SVG_UNIT_PX = 8,
};

enum SVG_ORIENTATION : int { SVG_HORIZONTAL = 0, SVG_VERTICAL = 1 };

// A length as written; the reader converts no units.
struct SVG_LENGTH {
    double value = 0.0;
    int unit = SVG_UNIT_PX;
    int orientation = SVG_HORIZONTAL;  // chosen by the attribute, never by parsing
};

// Whitespace of the reader: space, tab, line feed, form feed, carriage return.
inline bool IsSvgSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// One number at the start of `text`, as the C library converts it (leading
// whitespace, sign, exponent, hexadecimal, inf and nan). `end` receives the
// characters consumed: 0 when there is no number (and the value is 0).
double SvgReadNumber(std::string_view text, std::size_t* end);

// A number and a unit ("12.5mm", "50%"); status 6 without a number, the
// length then unchanged.
int ParseSvgLength(SVG_LENGTH& length, std::string_view text);

// The length in user units (96 to the inch) for px, pt, pc, in, cm and mm;
// the number as written for the relative units.
double SvgUserUnits(const SVG_LENGTH& length);

// The attribute list as expat hands it: name, value, ..., null.
using SvgAttributes = const char* const*;

// The value of the first attribute named exactly `name`; null when absent.
const char* FindSvgAttribute(SvgAttributes attributes, std::string_view name);

// The default first, then the attribute: 1003 when absent, 0 otherwise (a
// value that starts with no number keeps the default).
int GetSvgLengthAttribute(SvgAttributes attributes, std::string_view name, SVG_LENGTH& length,
                          std::string_view defaultText);
// A plain number (a missing one reads 0); 1003 when absent, value unchanged.
int GetSvgNumberAttribute(SvgAttributes attributes, std::string_view name, double& value);
