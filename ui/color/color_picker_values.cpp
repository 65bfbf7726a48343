/*
 * Translates a colour into what the picker's controls show and back again: whole numbers for the
 * rows of a model, six hex digits, and marker positions for the hue bar and map. Row values are
 * integers, so a trip through RowValuesOfColor and ColorFromRowValues can round a colour. Nothing
 * here keeps state beyond the constant row tables, and the model argument picks the branch, with
 * an unknown model treated as RGB.
 */
#include "ui/color/color_picker_values.h"

#include <algorithm>
#include <cstdio>

#include "ui/color/custom_colors.h"

namespace {

// Adding 0.5 before the cast rounds to the nearest percent: 0.29 * 100 is a hair under 29 in
// binary and would otherwise show as 28. This holds for fractions of 0 and above only.
int Percent(double fraction) {
    return static_cast<int>(fraction * 100 + 0.5);
}

// The inks of an RGB colour as the picker shows them.
std::array<double, 4> InksOf(const CQZ_Color& color) {
    // Black is the part all three inks share, and the rest is scaled to what black leaves. For
    // (0.5, 0.25, 0) black is 0.5, so cyan is 0, magenta (0.75 - 0.5) / 0.5 = 0.5 and yellow 1.
    const double black = std::min({1 - color.red, 1 - color.green, 1 - color.blue, 1.0});
    // Full black leaves nothing to scale by, and the divisions below would be by zero.
    if (black >= 1) return {0, 0, 0, 1};
    return {(1 - color.red - black) / (1 - black), (1 - color.green - black) / (1 - black),
            (1 - color.blue - black) / (1 - black), black};
}

}  // namespace

COLOR_PICKER_VALUE MakeWhitePickerValue() {
    COLOR_PICKER_VALUE value{};
    value.color.red = value.color.green = value.color.blue = 1.0;
    value.color.alpha = 1.0;
    value.color.model = COLOR_MODEL_RGB;
    value.model = PICKER_MODEL_RGB;
    return value;
}

const COLOR_PICKER_ROWS& PickerRowsFor(COLOR_PICKER_MODEL model) {
    static const COLOR_PICKER_ROWS kCmyk{
        {u"C:", u"M:", u"Y:", u"K:"}, {100, 100, 100, 100}, 4, false};
    static const COLOR_PICKER_ROWS kHsv{{u"H:", u"S:", u"V:", u""}, {360, 100, 100, 0}, 3, false};
    static const COLOR_PICKER_ROWS kRgb{{u"R:", u"G:", u"B:", u""}, {255, 255, 255, 0}, 3, true};
    switch (model) {
    case PICKER_MODEL_CMYK: return kCmyk;
    case PICKER_MODEL_HSV: return kHsv;
    default: return kRgb;
    }
}

std::array<int, 4> RowValuesOfColor(COLOR_PICKER_MODEL model, CQZ_Color color) {
    switch (model) {
    case PICKER_MODEL_CMYK: {
        // A CMYK colour shows its own stored inks. InksOf moves the shared part into black, so it
        // could show a different mix from the one entered.
        const std::array<double, 4> inks =
            color.model == COLOR_MODEL_CMYK
                ? std::array<double, 4>{color.cyan, color.magenta, color.yellow, color.black}
                : InksOf(color);
        return {Percent(inks[0]), Percent(inks[1]), Percent(inks[2]), Percent(inks[3])};
    }
    case PICKER_MODEL_HSV: {
        const HSV_VALUE hsv = ConvertRgbToHsv(color.red, color.green, color.blue);
        // Hue is cut to whole degrees, not rounded, so 359.9 shows as 359 and the row does not
        // reach 360 by rounding.
        return {static_cast<int>(hsv.hue), Percent(hsv.saturation), Percent(hsv.value), 0};
    }
    default: {
        // A COLORREF holds red in its lowest byte, then green, then blue.
        const std::uint32_t ref = color.ToColorRef();
        return {static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                static_cast<int>((ref >> 16) & 0xFF), 0};
    }
    }
}

// The divisors match the row maximums in PickerRowsFor and must change with them. The fourth
// number is read for CMYK only, and no range check is made here.
CQZ_Color ColorFromRowValues(COLOR_PICKER_MODEL model, const std::array<int, 4>& p) {
    CQZ_Color color{};
    color.alpha = 1.0;
    switch (model) {
    case PICKER_MODEL_CMYK:
        color.model = COLOR_MODEL_CMYK;
        color.SetCmyk(p[0] / 100.0, p[1] / 100.0, p[2] / 100.0, p[3] / 100.0);
        break;
    case PICKER_MODEL_HSV:
        color.model = COLOR_MODEL_HSV;
        color.SetHsv(p[0], p[1] / 100.0, p[2] / 100.0);
        break;
    default:
        color.model = COLOR_MODEL_RGB;
        color.SetRgb(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
        break;
    }
    return color;
}

std::u16string FormatHexColor(int red, int green, int blue) {
    char text[16];
    // The masks keep each component to two digits, so the text has exactly the six characters
    // copied below; 256 would give "00".
    std::snprintf(text, sizeof text, "%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
    return std::u16string(text, text + 6);
}

std::array<int, 3> ParseHexColor(std::u16string_view text) {
    std::uint32_t number = 0;
    for (char16_t c : text) {
        int digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            break;
        }
        // Each digit pushes the earlier ones up four bits, so "FF8000" gives 255, 128, 0 and a
        // short "FF" gives 0, 0, 255. Beyond six digits only the last six count.
        number = (number << 4) | static_cast<std::uint32_t>(digit);
    }
    return {static_cast<int>((number >> 16) & 0xFF), static_cast<int>((number >> 8) & 0xFF),
            static_cast<int>(number & 0xFF)};
}

MAP_POSITIONS MapPositionsOfColor(const CQZ_Color& color) {
    const HSV_VALUE hsv = ConvertRgbToHsv(color.red, color.green, color.blue);
    // Hue 90 gives position 0.75, and ApplyMapPositions turns that back into 360 - 270 = 90. A
    // grey has hue 0 and so puts the hue marker at position 1.
    return MAP_POSITIONS{1 - hsv.hue / 360, 1 - hsv.saturation, 1 - hsv.value};
}

void ApplyMapPositions(CQZ_Color& color, const MAP_POSITIONS& positions) {
    color.SetHsv(360 - positions.hue * 360, 1 - positions.saturation, 1 - positions.value);
}
