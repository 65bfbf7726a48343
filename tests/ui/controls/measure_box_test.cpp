/*
 * Checks the edit box that shows a number together with its unit. Text is put in through the plain
 * base class where it should stay as typed, and through the measure box where it should be
 * converted and shown again in the stored format. Numbers are read back in the box's current unit,
 * so the tests set the unit first.
 */
#include "ui/controls/measure_box.h"

#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/headless/headless.h"
#include "ui/controls/control_text.h"

using namespace platform;
using controls_test::FakeDialog;

namespace {

// The numbers are the codes SetUnit takes, so the values mustn't change.
enum Unit { In = 1, Mm = 2, Cm = 3, Pt = 4, Percent = 5, M = 6, Ft = 7 };

class MeasureBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(box.Create(dialog.dialog(), 100, RECT{10, 10, 130, 32}, nullptr));
    }
    std::u16string Text() { return ReadWholeWindowText(box.window); }
    // Declared before the box, so it is destroyed after it and the box never outlives its dialog.
    FakeDialog dialog;
    CQZ_ControlEditBoxMeasure box;
};

TEST_F(MeasureBoxTest, TypedValuesConvertIntoTheBoxsUnit) {
    struct Case {
        int unit;
        const char16_t* typed;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {In, u"25.4 mm", true, 1.0},
        {In, u"25.4mm", true, 1.0},
        {In, u"2 ft", true, 24.0},
        {In, u"1 m", true, 1.0 / 0.0254},
        {In, u"2.54 cm", true, 1.0},
        {In, u"72 pt", true, 1.0},
        {In, u"50%", true, 2.0},   // half of the 4 shown
        {In, u"3 xm", true, 3.0},  // no unit recognised
        {In, u"1.5", true, 1.5},
        {In, u"in", false, 0.0},
        {In, u"", false, 0.0},
        {Mm, u"1 in", true, 25.4},
        {Pt, u"1 in", true, 72.0},
        {Mm, u"2 ft", true, 2 * 12 * 25.4},
        // Boxes in metres and feet convert too.
        {M, u"1000 mm", true, 1.0},
        {M, u"2", true, 2.0},
        {Ft, u"6 in", true, 0.5},
        {Ft, u"0.3048 m", true, 1.0},
        // A box in percent takes only percentages.
        {Percent, u"30", true, 30.0},
        {Percent, u"30 %", true, 30.0},
        {Percent, u"30 mm", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ": " << NarrowFromWide(c.typed));
        box.SetUnit(c.unit, false);
        // Gives the box a value for percentages to refer to: 50% of 4 reads as 2.
        box.SetDouble(4.0, 0, 2, false);
        // The qualified call skips the measure box's own SetText, so the raw text stays and
        // GetDouble has to do the conversion.
        box.CQZ_ControlEditBox::SetText(c.typed, false);
        double value = -1.0;
        EXPECT_EQ(box.GetDouble(value), c.ok);
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-9);
        }
        EXPECT_NEAR(box.GetDoubleValue(), c.ok ? c.value : 0.0, 1e-9);
    }
}

TEST_F(MeasureBoxTest, ShowsTheNumberWithItsUnit) {
    struct Case {
        int unit;
        double value;
        int width, places;
        const char16_t* text;
    };
    // The width pads the number alone, not the unit: 3 in width 5 gets four spaces. 12.25 is a tie
    // and goes to the even digit, 12.2. The unknown unit 9 has no name, but the space before it
    // stays.
    const Case cases[] = {
        {In, 1.5, 0, 2, u"1.50 in"},   {Mm, 12.25, 0, 1, u"12.2 mm"},  {Cm, 3, 5, 0, u"    3 cm"},
        {Pt, 2, 0, 0, u"2.000000 pt"}, {Percent, 50, 0, 1, u"50.0 %"}, {M, 1, 6, 3, u" 1.000 m"},
        {Ft, 2.5, 0, 2, u"2.50 ft"},   {9, 1, 0, 1, u"1.0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowFromWide(c.text));
        box.SetUnit(c.unit, false);
        box.SetDouble(c.value, c.width, c.places, false);
        EXPECT_EQ(Text(), c.text);
    }
    box.SetUnit(Percent, false);
    box.SetInt(50, false);
    EXPECT_EQ(Text(), u"50 %");
    box.SetUnit(Mm, false);
    box.SetInt(7, false);
    EXPECT_EQ(Text(), u"7 mm");
    EXPECT_DOUBLE_EQ(box.value, 7.0);
}

TEST_F(MeasureBoxTest, SetTextConvertsAndShowsInTheStoredFormat) {
    box.SetUnit(In, false);
    // Stores the format of three places that the texts below are shown in.
    box.SetDouble(0, 0, 3, false);
    box.SetText(u"12.7 mm", true);
    EXPECT_EQ(Text(), u"0.500 in");
    // Relative to the 0.5 now shown: twice that is 1.
    box.SetText(u"200%", true);
    EXPECT_EQ(Text(), u"1.000 in");
    box.SetText(u"junk", true);
    EXPECT_EQ(Text(), u"0.000 in");
}

TEST_F(MeasureBoxTest, ChangingTheUnitConvertsTheShownValue) {
    box.SetUnit(In, false);
    box.SetDouble(2.0, 0, 2, false);
    // With true the number is converted, 2 times 25.4 being 50.8. With false, as below, the window
    // keeps its old text until RefreshText writes it again, with the new unit but the same number.
    box.SetUnit(Mm, true);
    EXPECT_EQ(Text(), u"50.80 mm");
    box.SetUnit(Cm, false);  // only the unit changes
    EXPECT_EQ(Text(), u"50.80 mm");
    box.RefreshText();
    EXPECT_EQ(Text(), u"50.80 cm");
    box.CQZ_ControlEditBox::SetText(u"", false);
    // An empty text gives no number, yet the unit and its name must still change.
    box.SetUnit(In, true);  // nothing to convert
    EXPECT_EQ(box.unit, In);
    EXPECT_EQ(box.unitText.view(), u"in");
}

TEST_F(MeasureBoxTest, FocusSelectsAllAndEveryCharacterIsTyped) {
    box.SetFilterMode(6);
    box.SetDouble(1.25, 0, 2, false);
    SetFocus(box.window);
    headless::PumpMessages();
    DWORD start = 9, end = 9;
    SendMessageW(box.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, Text().size());
    // Mode 6 in the plain edit box takes digits and a point, but here the space and the letters
    // get through as well, as a unit has to be typed. The text replaces the old one because the
    // focus selected it.
    headless::TypeText(u"3 mm");
    headless::PumpMessages();
    EXPECT_EQ(Text(), u"3 mm");
}

}  // namespace
