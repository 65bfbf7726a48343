// The colour picker's numbers: rows per model, the hex field and the marker
// positions of the bar and the map.
#include "ui/color/color_picker_values.h"

#include <gtest/gtest.h>

namespace {

// Checks the colour picker's conversions without a window: colours to whole-number rows and back,
// hex text to and from bytes, and marker positions to and from a colour. Rgb makes the opaque RGB
// inputs from components of 0 to 1, which is why a byte such as 128 goes in as 128 / 255.0.
// Several tests run a table of cases, with a trace that names the case that failed.
CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color color{};
    color.model = COLOR_MODEL_RGB;
    color.alpha = 1.0;
    color.SetRgb(r, g, b);
    return color;
}

TEST(ColorPickerValues, RowsShowTheColourInEachModel) {
    CQZ_Color inks{};
    inks.model = COLOR_MODEL_CMYK;
    // All four inks are above 0, while the RGB cases below put their shared darkness into black
    // alone (grey 0.5 gives 0, 0, 0, 50). The "stored inks" case can therefore only pass if the
    // inks are read as stored. It also shows rounding: 0.456 becomes 46 and 0.015 becomes 2.
    inks.SetCmyk(0.123, 0.456, 0.789, 0.015);
    struct Case {
        const char* what;
        COLOR_PICKER_MODEL model;
        CQZ_Color color;
        // A model with three rows leaves the fourth number at 0, and the comparison covers that
        // one too.
        std::array<int, 4> rows;
    };
    const Case cases[] = {
        {"red as inks", PICKER_MODEL_CMYK, Rgb(1, 0, 0), {0, 100, 100, 0}},
        {"grey as inks", PICKER_MODEL_CMYK, Rgb(0.5, 0.5, 0.5), {0, 0, 0, 50}},
        {"black as inks", PICKER_MODEL_CMYK, Rgb(0, 0, 0), {0, 0, 0, 100}},
        {"stored inks", PICKER_MODEL_CMYK, inks, {12, 46, 79, 2}},
        {"black as hsv", PICKER_MODEL_HSV, Rgb(0, 0, 0), {0, 0, 0, 0}},
        {"white as hsv", PICKER_MODEL_HSV, Rgb(1, 1, 1), {0, 0, 100, 0}},
        {"orange as hsv", PICKER_MODEL_HSV, Rgb(1, 128 / 255.0, 0), {30, 100, 100, 0}},
        {"orange as rgb", PICKER_MODEL_RGB, Rgb(1, 128 / 255.0, 0), {255, 128, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowValuesOfColor(c.model, c.color), c.rows);
    }
}

TEST(ColorPickerValues, RowsBuildTheColour) {
    const CQZ_Color cmyk = ColorFromRowValues(PICKER_MODEL_CMYK, {0, 100, 100, 0});
    EXPECT_EQ(cmyk.model, COLOR_MODEL_CMYK);
    EXPECT_DOUBLE_EQ(cmyk.cyan, 0.0);
    EXPECT_DOUBLE_EQ(cmyk.magenta, 1.0);
    EXPECT_DOUBLE_EQ(cmyk.yellow, 1.0);
    EXPECT_DOUBLE_EQ(cmyk.black, 0.0);
    // Shown as inks again, the colour keeps its numbers.
    EXPECT_EQ(RowValuesOfColor(PICKER_MODEL_CMYK, cmyk), (std::array<int, 4>{0, 100, 100, 0}));

    // Hue 360 is red, as hue 0 is.
    CQZ_Color hsv = ColorFromRowValues(PICKER_MODEL_HSV, {360, 100, 100, 0});
    EXPECT_EQ(hsv.model, COLOR_MODEL_HSV);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red, not blue.
    EXPECT_EQ(hsv.ToColorRef(), 0x0000FFu);

    CQZ_Color rgb = ColorFromRowValues(PICKER_MODEL_RGB, {255, 128, 0, 0});
    EXPECT_EQ(rgb.model, COLOR_MODEL_RGB);
    EXPECT_EQ(rgb.ToColorRef(), 0x0080FFu);
    EXPECT_EQ(RowValuesOfColor(PICKER_MODEL_RGB, rgb), (std::array<int, 4>{255, 128, 0, 0}));
}

TEST(ColorPickerValues, HexField) {
    EXPECT_EQ(FormatHexColor(255, 128, 0), u"FF8000");
    // Small components are padded to two digits: 10 becomes 0A, and 171 becomes AB.
    EXPECT_EQ(FormatHexColor(0, 10, 171), u"000AAB");
    struct Case {
        std::u16string text;
        std::array<int, 3> rgb;
    };
    // Reading stops at the first character that is no hex digit, and the number so far fills the
    // bytes from blue upwards. "12G456" therefore gives blue 0x12, as "80" gives blue 128, and
    // text without a leading digit gives black.
    const Case cases[] = {
        {u"FF8000", {255, 128, 0}}, {u"ff8000", {255, 128, 0}}, {u"80", {0, 0, 128}},
        {u"12G456", {0, 0, 0x12}},  {u"zz", {0, 0, 0}},         {u"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(ParseHexColor(c.text), c.rgb);
    }
}

TEST(ColorPickerValues, MarkerPositionsMatchTheColour) {
    const MAP_POSITIONS red = MapPositionsOfColor(Rgb(1, 0, 0));
    EXPECT_DOUBLE_EQ(red.hue, 1.0);  // hue 0 sits at the bottom of the bar
    // Positions run against their components: full saturation and full value both sit at 0.
    EXPECT_DOUBLE_EQ(red.saturation, 0.0);
    EXPECT_DOUBLE_EQ(red.value, 0.0);
    const MAP_POSITIONS blue = MapPositionsOfColor(Rgb(0, 0, 0.5));
    EXPECT_NEAR(blue.hue, 1 - 240 / 360.0, 1e-12);
    EXPECT_DOUBLE_EQ(blue.value, 0.5);

    CQZ_Color color = Rgb(0, 0, 0);
    // Only the model tag changes here; the call below must set the RGB components and leave the
    // tag alone.
    color.model = COLOR_MODEL_CMYK;
    ApplyMapPositions(color, MAP_POSITIONS{0.0, 0.0, 0.0});  // top of the bar: hue 360
    EXPECT_EQ(color.model, COLOR_MODEL_CMYK);
    EXPECT_DOUBLE_EQ(color.red, 1.0);
    EXPECT_DOUBLE_EQ(color.green, 0.0);
    ApplyMapPositions(color, MAP_POSITIONS{0.5, 1.0, 0.0});  // no saturation: white
    EXPECT_DOUBLE_EQ(color.green, 1.0);
    EXPECT_DOUBLE_EQ(color.blue, 1.0);
}

TEST(ColorPickerValues, RowSetUpPerModel) {
    EXPECT_EQ(PickerRowsFor(PICKER_MODEL_CMYK).rowCount, 4);
    EXPECT_EQ(std::u16string(PickerRowsFor(PICKER_MODEL_CMYK).labels[3]), u"K:");
    EXPECT_EQ(PickerRowsFor(PICKER_MODEL_HSV).maximum[0], 360);
    EXPECT_FALSE(PickerRowsFor(PICKER_MODEL_HSV).hexShown);
    EXPECT_TRUE(PickerRowsFor(PICKER_MODEL_RGB).hexShown);
    EXPECT_EQ(PickerRowsFor(PICKER_MODEL_RGB).maximum[2], 255);
    const COLOR_PICKER_VALUE white = MakeWhitePickerValue();
    EXPECT_EQ(white.model, PICKER_MODEL_RGB);
    CQZ_Color copy = white.color;
    EXPECT_EQ(copy.ToColorRef(), 0xFFFFFFu);
}

}  // namespace
