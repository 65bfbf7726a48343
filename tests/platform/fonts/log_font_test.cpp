/*
 * Pins down three small helpers for font descriptions: storing and reading a face name in its
 * fixed array of 32 units, the stock system font, and MulDiv's rounding and failure results. Each
 * is checked through plain values, with no font opened.
 */
#include "platform/fonts/log_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace platform;

namespace {

TEST(LogFontTest, FaceNamesKeepThirtyOneUnitsAndTheOtherFields) {
    LOGFONTW font{};
    font.lfHeight = -96;
    font.lfWeight = FW_BOLD;
    // These 42 units do not fit: the name is cut to "Noto Serif Display ExtraCondens", leaving the
    // last unit for the terminator.
    const std::u16string longName = u"Noto Serif Display ExtraCondensed SemiBold";
    SetLogFontFaceName(font, longName);
    EXPECT_EQ(LogFontFaceName(font), longName.substr(0, 31));
    EXPECT_EQ(font.lfFaceName[31], u'\0');
    EXPECT_EQ(font.lfHeight, -96);
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    // A shorter name must not show the tail of the longer one before it.
    SetLogFontFaceName(font, u"Arial");
    EXPECT_EQ(LogFontFaceName(font), u"Arial");
    // A record from elsewhere without a terminator reads as its 32 units.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'A');
    EXPECT_EQ(LogFontFaceName(font), std::u16string(32, u'A'));
}

TEST(LogFontTest, StockSystemFont) {
    const LOGFONTW font = StockSystemLogFont();
    EXPECT_EQ(LogFontFaceName(font), u"System");
    EXPECT_EQ(font.lfHeight, 16);
    EXPECT_EQ(font.lfWidth, 7);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
}

TEST(LogFontTest, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        std::int32_t a, b, c, expected;
    };
    // 7 * 1 / 2 = 3.5 gives 4 and -3.5 gives -4. INT_MAX * 2 / 2 needs a product wider than 32
    // bits. A zero divisor gives -1.
    const Case cases[] = {
        {96, 96, 96, 96},         {12, 96, 72, 16}, {7, 1, 2, 4},
        {-7, 1, 2, -4},           {7, -1, 2, -4},   {-5, 3, -2, 8},
        {INT_MAX, 2, 2, INT_MAX}, {1, 1, 0, -1},    {INT_MAX, 2, 1, -1},  // does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " * " + std::to_string(c.b) + " / " +
                     std::to_string(c.c));
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

}  // namespace
