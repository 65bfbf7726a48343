#pragma once
// What the colour picker shows of a colour and builds from the user's
// numbers: the rows of each colour model (CMYK, hue/saturation/value, RGB
// with its hexadecimal field) and the marker positions of the hue bar and the
// saturation/value map. The picker's one source is its new colour; these are
// the conversions every control of it goes through.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/system/color.h"

// The picker's colour models (its drop list shows "CMYK", "HSL", "RGB").
enum COLOR_PICKER_MODEL : std::int32_t {
    PICKER_MODEL_CMYK = 0,
    PICKER_MODEL_HSV = 1,
    PICKER_MODEL_RGB = 2,
};

// The value a picker edits in place.
struct COLOR_PICKER_VALUE {
    CQZ_Color color;
    std::int32_t model;
};
// White as RGB, model RGB: how callers start one.
COLOR_PICKER_VALUE MakeWhitePickerValue();

struct COLOR_PICKER_ROWS {
    std::array<const char16_t*, 4> labels;
    std::array<int, 4> maximum;  // each row runs from 0
    int rowCount;                // 4 for CMYK, else 3
    bool hexShown;
};
const COLOR_PICKER_ROWS& PickerRowsFor(COLOR_PICKER_MODEL model);

// The numbers the rows show for a colour.
std::array<int, 4> RowValuesOfColor(COLOR_PICKER_MODEL model, CQZ_Color color);
// The colour the rows' numbers make.
CQZ_Color ColorFromRowValues(COLOR_PICKER_MODEL model, const std::array<int, 4>& values);

// "RRGGBB" in capitals.
std::u16string FormatHexColor(int red, int green, int blue);
// Hex digits up to the first other character (none: black).
std::array<int, 3> ParseHexColor(std::u16string_view text);

// Marker positions, 0..1 from the top of the bar and the right and top of
// the map: hue = 360 - hue position x 360, saturation = 1 - saturation
// position, value = 1 - value position.
struct MAP_POSITIONS {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};
MAP_POSITIONS MapPositionsOfColor(const CQZ_Color& color);
// The colour at the markers; the model flag stays as it was.
void ApplyMapPositions(CQZ_Color& color, const MAP_POSITIONS& positions);
