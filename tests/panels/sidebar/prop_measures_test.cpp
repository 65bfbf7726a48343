// The side bar's arithmetic: units, reference points, the picker's cells,
// the page-size list's texts and the grid values.
#include <gtest/gtest.h>

#include "matview/matsizes/custom_mat_sizes.h"
#include "panels/sidebar/prop_measures.h"
#include "ui/controls/measure_units.h"

namespace {

// Documents, mat sizes and measure boxes number their units separately, so each row lists the
// codes that must lead to one and the same unit.
TEST(PropMeasuresTest, TheThreeUnitCodingsMeetInOneRow) {
    struct CASE {
        std::int32_t documentUnits;
        std::int32_t matSizeUnit;
        MEASURE_UNIT measure;
        double perInch;
        const char16_t* text;
    };
    const CASE cases[] = {
        {0, CUSTOM_MAT_INCHES, MEASURE_UNIT::Inch, 1.0, u"in"},
        {1, CUSTOM_MAT_MILLIMETRES, MEASURE_UNIT::Millimetre, 25.4, u"mm"},
        {2, CUSTOM_MAT_CENTIMETRES, MEASURE_UNIT::Centimetre, 2.54, u"cm"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.documentUnits);
        const SIDE_BAR_UNIT* unit = SideBarUnitOf(c.documentUnits);
        ASSERT_NE(unit, nullptr);
        // Pointers are compared, not contents: both lookups must return the same shared row, never
        // equal copies.
        EXPECT_EQ(SideBarUnitOfMatSize(c.matSizeUnit), unit);
        EXPECT_EQ(unit->measureUnit, static_cast<int>(c.measure));
        EXPECT_DOUBLE_EQ(unit->perInch, c.perInch);
        // The measure box agrees on the unit's length and text.
        EXPECT_DOUBLE_EQ(InchesPerUnit(unit->measureUnit) * unit->perInch, 1.0);
        EXPECT_EQ(std::u16string(MeasureUnitText(unit->measureUnit)), c.text);
        EXPECT_EQ(std::u16string(unit->text), c.text);
        // The second argument is a fallback. The known codes must ignore the 7.0, while the
        // unknown code 9 below gives it back unchanged.
        EXPECT_DOUBLE_EQ(UnitFactorOf(c.documentUnits, 7.0), c.perInch);
    }
    EXPECT_EQ(SideBarUnitOf(3), nullptr);
    EXPECT_EQ(SideBarUnitOfMatSize(-1), nullptr);
    EXPECT_DOUBLE_EQ(UnitFactorOf(9, 7.0), 7.0);
}

// Points count row by row from the top-left, so the column is point % 3 and the row is point / 3.
// Point 5 is column 2, row 1: the right edge at 3 and the middle height 1.5.
TEST(PropMeasuresTest, ReferencePointsReadAndPlaceTheBounds) {
    const INCH_BOUNDS b{1.0, 1.0, 3.0, 2.0};
    struct CASE {
        int point;
        double x, y;
    };
    const CASE cases[] = {{0, 1.0, 1.0}, {1, 2.0, 1.0}, {2, 3.0, 1.0},
                          {3, 1.0, 1.5}, {4, 2.0, 1.5}, {5, 3.0, 1.5},
                          {6, 1.0, 2.0}, {7, 2.0, 2.0}, {8, 3.0, 2.0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_DOUBLE_EQ(ReferenceX(b, c.point), c.x);
        EXPECT_DOUBLE_EQ(ReferenceY(b, c.point), c.y);
        // Typing back the shown value keeps the edges where they are.
        EXPECT_DOUBLE_EQ(LeftForX(c.x, b, c.point), 1.0);
        EXPECT_DOUBLE_EQ(TopForY(c.y, b, c.point), 1.0);
    }
    // X 5 from the bottom-right puts the left edge at 3.
    EXPECT_DOUBLE_EQ(LeftForX(5.0, b, 8), 3.0);
    // The box is 1 high, so a bottom edge at 5 puts the top at 5 - 1 = 4.
    EXPECT_DOUBLE_EQ(TopForY(5.0, b, 8), 4.0);
    // A point out of range reads as the top-left.
    EXPECT_DOUBLE_EQ(ReferenceX(b, 9), 1.0);
    EXPECT_DOUBLE_EQ(ReferenceY(b, -1), 1.0);
}

// Zero is replaced as well as negative sizes, so a typed size cannot collapse an object to
// nothing.
TEST(PropMeasuresTest, TypedSizesBelowZeroBecomeAHundredthOfAnInch) {
    EXPECT_DOUBLE_EQ(TypedSizeInInches(0.0), 0.01);
    EXPECT_DOUBLE_EQ(TypedSizeInInches(-2.0), 0.01);
    EXPECT_DOUBLE_EQ(TypedSizeInInches(0.5), 0.5);
    // Two inches divided and multiplied by 25.4 may differ in the last bits, which the double
    // comparison tolerates.
    EXPECT_DOUBLE_EQ(TypedSizeInInches(2.0 / 25.4 * 25.4), 2.0);
}

// A cell is 31 / 3 = 10 pixels wide, and the result is row * 3 + column. Pixel (0, 20) is column
// 0, row 2, hence 6; pixel 30 would give column 3 and is held at 2.
TEST(PropMeasuresTest, PickerCellsCoverTheWholeClientAndSurviveTinySizes) {
    // 31 is no multiple of 3: the last pixel still belongs to the last cell.
    EXPECT_EQ(PickerPointAt(30, 30, 31, 31), 8);
    EXPECT_EQ(PickerPointAt(0, 0, 31, 31), 0);
    EXPECT_EQ(PickerPointAt(15, 15, 31, 31), 4);
    EXPECT_EQ(PickerPointAt(29, 0, 31, 31), 2);
    EXPECT_EQ(PickerPointAt(0, 20, 31, 31), 6);
    // Below three pixels a cell is one pixel wide.
    EXPECT_EQ(PickerPointAt(0, 0, 2, 2), 0);
    EXPECT_EQ(PickerPointAt(1, 1, 2, 2), 4);
    // An empty client still counts one pixel per cell, so nothing divides by zero; 5 is then held
    // at column 2 and row 2, giving 8.
    EXPECT_EQ(PickerPointAt(5, 5, 0, 0), 8);
    EXPECT_EQ(PickerPointAt(-4, -4, 31, 31), 0);
}

// Sizes are in thousandths of an inch, height first, while the text puts the width first. Both
// numbers must match a known label, otherwise the key is -1. Commands do not rise with the keys:
// key 3 has a higher command than key 6, and -1 still has one of its own.
TEST(PropMeasuresTest, LabelSizesMapToKeysTextsAndCommands) {
    EXPECT_EQ(LabelSizeKeyOf(6000, 4250), 4);
    EXPECT_EQ(LabelSizeText(4), u"4.25\" x 6\"");
    EXPECT_EQ(LabelSizeCommandOf(3), 33652u);
    EXPECT_EQ(LabelSizeCommandOf(6), 33651u);
    EXPECT_EQ(LabelSizeKeyOf(1000, 4250), 0);
    EXPECT_EQ(LabelSizeKeyOf(12000, 4250), 6);
    EXPECT_EQ(LabelSizeKeyOf(5000, 4250), -1);
    EXPECT_EQ(LabelSizeKeyOf(6000, 4000), -1);
    EXPECT_EQ(LabelSizeCommandOf(-1), 33645u);
}

TEST(PropMeasuresTest, PageSizeTextsFollowTheirUnits) {
    // Thousandths of an inch are scaled by the units per inch and shown with one decimal: 12000 /
    // 1000 * 25.4 = 304.8.
    EXPECT_EQ(OwnPageSizeText(12000, 12000, 1.0, u"Custom Size..."), u"12.0x12.0 Custom Size...");
    EXPECT_EQ(OwnPageSizeText(12000, 12000, 25.4, u"Custom Size..."),
              u"304.8x304.8 Custom Size...");
    // Height first.
    EXPECT_EQ(OwnPageSizeText(24000, 12000, 1.0, u"C"), u"12.0x24.0 C");

    // The unit is left at its default here, and the first text shows that this is inches. Width
    // and height stay in thousandths of an inch when the unit changes; only the text is converted.
    CUSTOM_MAT_SIZE size;
    size.name = CQZ_String(u"Board");
    size.width = 1000;
    size.height = 2000;
    EXPECT_EQ(CustomPageSizeText(size), u"Board (1.00 x 2.00\")");
    size.unit = CUSTOM_MAT_MILLIMETRES;
    EXPECT_EQ(CustomPageSizeText(size), u"Board (25.40 x 50.80 mm)");
    size.unit = CUSTOM_MAT_CENTIMETRES;
    EXPECT_EQ(CustomPageSizeText(size), u"Board (2.54 x 5.08 cm)");
    // An unknown unit gives an empty text instead of falling back to inches.
    size.unit = 7;
    EXPECT_EQ(CustomPageSizeText(size), u"");
}

TEST(PropMeasuresTest, GridValuesRefuseZero) {
    EXPECT_DOUBLE_EQ(MinorGridStep(0.5, 4), 0.125);
    // With no subdivisions the major distance itself is the step, which avoids a division by zero.
    EXPECT_DOUBLE_EQ(MinorGridStep(0.5, 0), 0.5);
    EXPECT_FALSE(IsValidGridDistance(0.0));
    EXPECT_FALSE(IsValidGridDistance(-1.0));
    EXPECT_TRUE(IsValidGridDistance(0.01));
    EXPECT_FALSE(IsValidGridSubdivisions(0));
    EXPECT_TRUE(IsValidGridSubdivisions(1));
    const SIDE_BAR_UNIT* mm = SideBarUnitOf(1);
    EXPECT_DOUBLE_EQ(mm->gridSpinStep, 254.0);
    EXPECT_DOUBLE_EQ(mm->gridSpinMaximum, 800.0);
    EXPECT_DOUBLE_EQ(SideBarUnitOf(0)->gridSpinMaximum, 20.0);
    EXPECT_DOUBLE_EQ(SideBarUnitOf(2)->gridSpinStep, 2.54);
}

}  // namespace
