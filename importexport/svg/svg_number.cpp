/*
 * Finds how much of an attribute text is a number, converts just that part, and builds lengths and
 * attribute lookups on top. SvgReadNumber hands the extent found by NumberExtent to the conversion
 * and reports the characters used; ParseSvgLength takes what follows them as the unit. The
 * attribute getters look a name up first and then parse its value. No state is kept between calls.
 */
#include "importexport/svg/svg_number.h"

#include <cctype>
#include <cstring>

#include "importexport/svg/svg_status.h"
#include "platform/text/c_locale.h"

namespace {

bool IsDigitAt(std::string_view text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

bool IsHexDigitAt(std::string_view text, std::size_t i) {
    return i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
}

// The position must not exceed the size of the text, as the unsigned subtraction would wrap. The
// word must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::size_t i, std::string_view word) {
    if (text.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (platform::AsciiLower(text[i + k]) != word[k]) return false;
    }
    return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t i, bool hex) {
    while (hex ? IsHexDigitAt(text, i) : IsDigitAt(text, i)) ++i;
    return i;
}

// The end of the widest text the C conversion could take from `text`: it
// only ever needs that much, and handing it the whole rest of an attribute
// would copy a long path text once for every number in it.
std::size_t NumberExtent(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) != 0)) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (StartsWithNoCase(text, i, "nan")) {
        i += 3;
        if (i < text.size() && text[i] == '(') {
            std::size_t k = i + 1;
            while (k < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[k])) != 0 || text[k] == '_')) {
                ++k;
            }
            // Without the closing bracket the extent stays right after the name: "nan(12" gives 3,
            // "nan(12)" gives 7.
            if (k < text.size() && text[k] == ')') i = k + 1;
        }
        return i;
    }
    if (StartsWithNoCase(text, i, "infinity")) return i + 8;
    if (StartsWithNoCase(text, i, "inf")) return i + 3;
    bool hex = false;
    // The prefix counts only with a hexadecimal digit behind it, so the extent of "0xg" ends after
    // the 0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        (IsHexDigitAt(text, i + 2) ||
         (i + 2 < text.size() && text[i + 2] == '.' && IsHexDigitAt(text, i + 3)))) {
        hex = true;
        i += 2;
    }
    i = SkipDigits(text, i, hex);
    if (i < text.size() && text[i] == '.') i = SkipDigits(text, i + 1, hex);
    const char exponent = hex ? 'p' : 'e';
    if (i < text.size() && platform::AsciiLower(text[i]) == exponent) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        // An exponent is taken only if a digit follows, which keeps units out of the number: "2em"
        // ends after the 2, "2e3" after the 3.
        if (IsDigitAt(text, k)) i = SkipDigits(text, k, false);
    }
    return i;
}

}  // namespace

double SvgReadNumber(std::string_view text, std::size_t* end) {
    std::size_t used = 0;
    const double value = platform::ParseDoubleC(text.substr(0, NumberExtent(text)), &used);
    if (end != nullptr) *end = used;
    return used == 0 ? 0.0 : value;
}

int ParseSvgLength(SVG_LENGTH& length, std::string_view text) {
    std::size_t used = 0;
    const double value = SvgReadNumber(text, &used);
    if (used == 0) return SVG_PARSE_ERROR;
    // For "12.5mm " four characters are used and "mm " is left, which the trimming turns into a
    // name the table holds.
    std::string_view unitText = text.substr(used);
    while (!unitText.empty() && IsSvgSpace(unitText.back())) unitText.remove_suffix(1);
    struct UnitName {
        std::string_view name;
        int unit;
    };
    static constexpr UnitName kUnits[] = {
        {"px", SVG_UNIT_PX}, {"pt", SVG_UNIT_PT}, {"in", SVG_UNIT_IN},
        {"cm", SVG_UNIT_CM}, {"mm", SVG_UNIT_MM}, {"pc", SVG_UNIT_PC},
        {"em", SVG_UNIT_EM}, {"ex", SVG_UNIT_EX}, {"%", SVG_UNIT_PERCENT},
    };
    // Pixels stand for a missing unit and for one the table lacks; the comparison is exact, so
    // "5MM" becomes 5 px.
    int unit = SVG_UNIT_PX;
    for (const UnitName& candidate : kUnits) {
        if (unitText == candidate.name) unit = candidate.unit;
    }
    length.value = value;
    length.unit = unit;
    return SVG_OK;
}

// Each absolute unit goes through the inch: 72 pt, 6 pc, 2.54 cm and 25.4 mm all give 96.
double SvgUserUnits(const SVG_LENGTH& length) {
    switch (length.unit) {
    case SVG_UNIT_PT: return length.value * 96.0 / 72.0;
    case SVG_UNIT_PC: return length.value * 16.0;
    case SVG_UNIT_IN: return length.value * 96.0;
    case SVG_UNIT_CM: return length.value * 96.0 / 2.54;
    case SVG_UNIT_MM: return length.value * 96.0 / 25.4;
    default: return length.value;
    }
}

const char* FindSvgAttribute(SvgAttributes attributes, std::string_view name) {
    if (attributes == nullptr) return nullptr;
    // Stepping by two compares names only, so a value that equals the name is never taken for it.
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (name == attributes[i]) return attributes[i + 1];
    }
    return nullptr;
}

int GetSvgLengthAttribute(SvgAttributes attributes, std::string_view name, SVG_LENGTH& length,
                          std::string_view defaultText) {
    // Neither parse result is looked at: a failed parse leaves the length alone, so "abc" as
    // attribute value keeps the default.
    ParseSvgLength(length, defaultText);
    const char* value = FindSvgAttribute(attributes, name);
    if (value == nullptr) return SVG_ATTRIBUTE_ABSENT;
    ParseSvgLength(length, value);
    return SVG_OK;
}

int GetSvgNumberAttribute(SvgAttributes attributes, std::string_view name, double& value) {
    const char* text = FindSvgAttribute(attributes, name);
    if (text == nullptr) return SVG_ATTRIBUTE_ABSENT;
    // Unlike the length getter, a present value without a number overwrites the caller's value
    // with 0.
    value = SvgReadNumber(text, nullptr);
    return SVG_OK;
}
