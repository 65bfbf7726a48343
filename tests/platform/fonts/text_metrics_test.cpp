#include "platform/fonts/text_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/fonts/font_file.h"
#include "platform/fonts/system_fonts.h"
#include "support/installed_fonts.h"
#include "support/sfnt_edit.h"
#include "support/temp_dir.h"

using namespace platform;
using namespace testing_support;

namespace {

// Liberation Sans has Arial's metrics: em 2048 units, Windows ascent 1854 and
// descent 434 (the cell is 2288 units), hhea ascender 1854, descender -434
// and line gap 67 (ftdump's height 2355 less the 2288 of the cell).
TEST(TextMetricsTest, TrueTypeMetricsAreThoseGdiReports) {
    const auto fields = ftdumpFields(kLiberationSans);
    ASSERT_EQ(fields.at("EM size"), "2048");
    ASSERT_EQ(fields.at("ascender"), "1854");
    ASSERT_EQ(fields.at("descender"), "-434");
    ASSERT_EQ(fields.at("height"), "2355");
    FontFace face;
    ASSERT_EQ(face.Open(kLiberationSans, 0), FontFileStatus::Ok);
    struct Case {
        std::int32_t logHeight;
        TEXT_METRICS expected;  // height, ascent, descent, internal, external leading
    };
    const Case cases[] = {
        // em 96: ascent 1854 * 96 / 2048 = 86.9, descent 20.3, gap 3.1.
        {-96, {107, 87, 20, 11, 3}},
        // cell 107: em 107 * 2048 / 2288 = 95.8, the same rounded metrics.
        {107, {107, 87, 20, 11, 3}},
        // the default cell of 16: em 14.3, ascent 12.96, descent 3.04, gap 0.47.
        {0, {16, 13, 3, 2, 0}},
        // em 1024: ascent 927, descent 217, gap 33.5.
        {-1024, {1144, 927, 217, 120, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logHeight);
        TEXT_METRICS metrics;
        ASSERT_TRUE(MeasureFace(face.face(), c.logHeight, metrics));
        EXPECT_EQ(metrics.tmHeight, c.expected.tmHeight);
        EXPECT_EQ(metrics.tmAscent, c.expected.tmAscent);
        EXPECT_EQ(metrics.tmDescent, c.expected.tmDescent);
        EXPECT_EQ(metrics.tmInternalLeading, c.expected.tmInternalLeading);
        EXPECT_EQ(metrics.tmExternalLeading, c.expected.tmExternalLeading);
    }
    // Hostile heights neither overflow nor trap.
    TEXT_METRICS metrics;
    EXPECT_TRUE(MeasureFace(face.face(), INT32_MIN, metrics));
    EXPECT_TRUE(MeasureFace(face.face(), INT32_MAX, metrics));
}

// A font whose ascent and descent are each far taller than its em: at the
// largest height each is clamped, and so is the cell they make together.
TEST(TextMetricsTest, ExtremeDesignMetricsStayWithinRange) {
    SfntEditor editor(readFile(kLiberationSans));
    editor.SetTableField("OS/2", kOs2WinAscentField, 0xFFFF);
    editor.SetTableField("OS/2", kOs2WinDescentField, 0xFFFF);
    FontFace face;
    ASSERT_EQ(face.OpenMemory(editor.Bytes(), 0), FontFileStatus::Ok);
    constexpr std::int32_t kLimit = 1 << 30;
    for (std::int32_t logHeight : {INT32_MIN, -kLimit}) {
        SCOPED_TRACE(logHeight);
        TEXT_METRICS metrics;
        ASSERT_TRUE(MeasureFace(face.face(), logHeight, metrics));
        EXPECT_EQ(metrics.tmAscent, kLimit);
        EXPECT_EQ(metrics.tmDescent, kLimit);
        EXPECT_EQ(metrics.tmHeight, kLimit);
        EXPECT_GE(metrics.tmInternalLeading, -kLimit);
        EXPECT_LE(metrics.tmInternalLeading, kLimit);
    }
}

// A Type 1 font has no OS/2 or hhea table: its face's ascender, descender
// and line height stand in (ftdump reads the same values).
TEST(TextMetricsTest, FontsWithoutSfntTablesUseTheFaceMetrics) {
    const auto fields = ftdumpFields(kNimbusSansType1);
    const double em = std::stod(fields.at("EM size"));
    const double ascender = std::stod(fields.at("ascender"));
    const double descender = -std::stod(fields.at("descender"));
    const double gap = std::stod(fields.at("height")) - (ascender + descender);
    FontFace face;
    ASSERT_EQ(face.Open(kNimbusSansType1, 0), FontFileStatus::Ok);
    TEXT_METRICS metrics;
    ASSERT_TRUE(MeasureFace(face.face(), -96, metrics));
    EXPECT_EQ(metrics.tmAscent, std::lround(ascender * 96 / em));
    EXPECT_EQ(metrics.tmDescent, std::lround(descender * 96 / em));
    EXPECT_EQ(metrics.tmExternalLeading, std::max(0L, std::lround(gap * 96 / em)));
    // Without an OS/2 table there is no average width: half the em stands in.
    EXPECT_EQ(metrics.tmAveCharWidth, 48);
    EXPECT_EQ(metrics.emPixels, 96);
}

TEST(TextMetricsTest, InstalledFontsAreMeasuredByTheirDescription) {
    LOGFONTW font{};
    font.lfHeight = -96;
    SetLogFontFaceName(font, u"Arial");  // Liberation Sans stands in
    TEXT_METRICS metrics;
    ASSERT_TRUE(GetLogFontMetrics(font, metrics));
    EXPECT_EQ(metrics.tmAscent, 87);
    EXPECT_EQ(metrics.tmDescent, 20);
    EXPECT_EQ(metrics.tmExternalLeading, 3);
}

TEST(TextMetricsTest, UnicodeRangesAreAscendingMaximalRuns) {
    FontFace face;
    ASSERT_EQ(face.Open(kDejaVuSans, 0), FontFileStatus::Ok);
    const std::vector<UNICODE_RANGE> ranges = GetFaceUnicodeRanges(face.face());
    ASSERT_FALSE(ranges.empty());
    std::size_t codes = 0;
    bool latinLetters = false;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(ranges[i].low));
        ASSERT_GT(ranges[i].count, 0);
        if (i > 0) {
            // Separated by at least one missing code, else they would be one run.
            EXPECT_GT(ranges[i].low, ranges[i - 1].low + ranges[i - 1].count);
        }
        EXPECT_EQ(FT_Get_Char_Index(face.face(), ranges[i].low) != 0, true);
        EXPECT_EQ(FT_Get_Char_Index(face.face(), ranges[i].low + ranges[i].count - 1) != 0, true);
        latinLetters |= ranges[i].low <= u'A' && ranges[i].low + ranges[i].count > u'Z';
        codes += ranges[i].count;
    }
    EXPECT_TRUE(latinLetters);
    EXPECT_GT(codes, 3000u);  // DejaVu Sans covers several thousand characters

    // Without a character map (nor glyph names to make one from) there is
    // nothing to report.
    SfntEditor editor(readFile(kDejaVuSans));
    editor.RenameTable("cmap", "xmap");
    editor.RenameTable("post", "xost");
    FontFace unmapped;
    ASSERT_EQ(unmapped.OpenMemory(editor.Bytes(), 0), FontFileStatus::Ok);
    EXPECT_TRUE(GetFaceUnicodeRanges(unmapped.face()).empty());
}

}  // namespace
