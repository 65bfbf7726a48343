/*
 * Checks conversions between RGB, CMYK and HSV and the colour type that stores these forms side by
 * side. The model field names the master form: setters fill in other forms but leave the model
 * alone, while ToColorRef and IsEqual go by it. Several tests therefore make a form that is not
 * the master wrong on purpose and check whether that shows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "foundation/system/color.h"

namespace {

CQZ_Color Make(int model) {
    CQZ_Color c{};
    c.alpha = 1.0;
    c.model = model;
    return c;
}

TEST(Color, SetRgbClampsAndDerivesCmyk) {
    CQZ_Color c = Make(COLOR_MODEL_RGB);
    // 1.2 is cut to 1 and -0.1 to 0. Black is then 1 minus the largest part, 0, and the inks are 1
    // - 1, 1 - 0 and 1 - 0.5.
    c.SetRgb(1.2, -0.1, 0.5);
    EXPECT_EQ(c.red, 1);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0.5);
    EXPECT_EQ(c.cyan, 0);
    EXPECT_EQ(c.magenta, 1);
    EXPECT_EQ(c.yellow, 0.5);
    EXPECT_EQ(c.black, 0);
    EXPECT_EQ(c.model, COLOR_MODEL_RGB);  // setters leave the model alone
}

TEST(Color, RgbToCmykExtremes) {
    struct Case {
        double r, g, b, c, m, y, k;
    };
    // Grey 0.5 gives black 0.5 and no other ink. For pure black the usual division by 1 - k would
    // divide by zero, so the inks are expected to be 0.
    for (const Case& t : {Case{1, 1, 1, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0, 0, 1},
                          Case{0.5, 0.5, 0.5, 0, 0, 0, 0.5}, Case{1, 0.5, 0, 0, 0.5, 1, 0}}) {
        double c, m, y, k;
        EXPECT_TRUE(ConvertRgbToCmyk(t.r, t.g, t.b, c, m, y, k));
        EXPECT_DOUBLE_EQ(c, t.c);
        EXPECT_DOUBLE_EQ(m, t.m);
        EXPECT_DOUBLE_EQ(y, t.y);
        EXPECT_DOUBLE_EQ(k, t.k);
    }
}

TEST(Color, CmykToRgbUsesInkTable) {
    CQZ_Color paper = Make(COLOR_MODEL_CMYK);
    paper.SetCmyk(0, 0, 0, 0);
    EXPECT_EQ(paper.red, 1);
    EXPECT_EQ(paper.ToColorRef(), 0x00FFFFFFu);

    CQZ_Color black = Make(COLOR_MODEL_CMYK);
    black.SetCmyk(0, 0, 0, 1);
    EXPECT_DOUBLE_EQ(black.red, 0.1373);
    EXPECT_DOUBLE_EQ(black.green, 0.1216);
    EXPECT_DOUBLE_EQ(black.blue, 0.1255);
    // Red is in the lowest byte: 0.1373 * 255 + 0.5 = 35.5, cut to 35 or 0x23.
    EXPECT_EQ(black.ToColorRef(), 0x00201F23u);

    // Half cyan: half paper, half cyan ink.
    double r, g, b;
    ConvertCmykToRgb(0.5, 0, 0, 0, r, g, b);
    EXPECT_DOUBLE_EQ(r, 0.5);
    EXPECT_DOUBLE_EQ(g, 0.5 + 0.5 * 0.6784);
    EXPECT_DOUBLE_EQ(b, 0.5 + 0.5 * 0.9373);
}

TEST(Color, ToColorRefRefreshesRgbOnlyForCmykMaster) {
    CQZ_Color c = Make(COLOR_MODEL_CMYK);
    c.SetCmyk(0, 0, 0, 0);
    c.red = 0;  // stale RGB form is recomputed from the CMYK master
    EXPECT_EQ(c.ToColorRef(), 0x00FFFFFFu);
    EXPECT_EQ(c.red, 1);

    CQZ_Color rgb = Make(COLOR_MODEL_RGB);
    rgb.SetRgb(1, 0.5, 0);
    // RGB is the master here, so this value must not reach the result.
    rgb.cyan = 1;
    EXPECT_EQ(rgb.ToColorRef(), 0x000080FFu);  // 0.5 * 255 + 0.5 = 128
    rgb.red = std::nan("");
    EXPECT_EQ(rgb.ToColorRef() & 0xFF, 0u);
}

TEST(Color, HsvConversion) {
    double r0, g0, b0, r, g, b;
    ASSERT_TRUE(ConvertHsvToRgb(0, 1, 1, r0, g0, b0));
    ASSERT_TRUE(ConvertHsvToRgb(360, 1, 1, r, g, b));
    EXPECT_EQ(r, r0);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(b, b0);
    ASSERT_TRUE(ConvertHsvToRgb(120, 1, 0.5, r, g, b));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(b, 0);
    // 210 / 60 = 3.5. The low part is 1 - 0.5 = 0.5 and the falling one 1 - 0.5 * 0.5 = 0.75.
    ASSERT_TRUE(ConvertHsvToRgb(210, 0.5, 1, r, g, b));  // sector 3, f = 0.5
    EXPECT_EQ(r, 0.5);
    EXPECT_EQ(g, 0.75);
    EXPECT_EQ(b, 1);
    ASSERT_TRUE(ConvertHsvToRgb(77, 0, 0.25, r, g, b));
    EXPECT_EQ(r, 0.25);
    EXPECT_EQ(b, 0.25);

    // No valid result is -7, so finding it again proves that a refused call wrote nothing to r.
    r = g = b = -7;
    for (auto bad : {std::array<double, 3>{361, 1, 1},
                     {-1, 1, 1},
                     {0, 1.5, 1},
                     {0, 1, -0.1},
                     {std::nan(""), 1, 1}}) {
        EXPECT_FALSE(ConvertHsvToRgb(bad[0], bad[1], bad[2], r, g, b));
        EXPECT_EQ(r, -7);
    }

    CQZ_Color c = Make(COLOR_MODEL_HSV);
    c.SetRgb(1, 1, 1);
    // Unlike the plain conversion, the setter does not keep the old colour on bad input: white
    // becomes black.
    c.SetHsv(361, 1, 1);
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(c.black, 1);
}

TEST(Color, EqualityFollowsTheMasterForm) {
    CQZ_Color a = Make(COLOR_MODEL_HSV);
    CQZ_Color b = Make(COLOR_MODEL_HSV);
    a.SetRgb(0.2, 0.3, 0.4);
    b.SetRgb(0.2, 0.3, 0.41);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.IsDifferent(b));

    CQZ_Color c = Make(COLOR_MODEL_CMYK);
    CQZ_Color d = Make(COLOR_MODEL_CMYK);
    c.SetCmyk(0.1, 0.2, 0.3, 0.4);
    d.SetCmyk(0.1, 0.2, 0.3, 0.4);
    // Red is not part of the master form, so this difference does not count; alpha, changed next,
    // does.
    d.red = 0.99;
    EXPECT_TRUE(c.IsEqual(d));
    d.alpha = 0.5;
    EXPECT_FALSE(c.IsEqual(d));

    CQZ_Color e = c;
    e.model = COLOR_MODEL_RGB;
    EXPECT_FALSE(c.IsEqual(e));

    CQZ_Color n = Make(COLOR_MODEL_RGB);
    n.red = std::nan("");
    // NaN equals nothing, itself included, so even a colour compared with itself is different.
    EXPECT_FALSE(n.IsEqual(n));
    EXPECT_TRUE(n.IsDifferent(n));
}

}  // namespace
