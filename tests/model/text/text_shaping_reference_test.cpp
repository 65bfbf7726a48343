// A line laid out by the text group against the same line shaped and drawn
// by HarfBuzz's hb-view (libharfbuzz-bin), with kerning and ligatures off so
// that both place glyphs by their advances alone.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/text/c_locale.h"
#include "support/run_command.h"
#include "text_test_support.h"

using namespace text_tests;

namespace {

struct REFERENCE_LINE {
    std::vector<double> x;  // each glyph's origin, pixels
    double baseline = 0;    // from the top of the drawing
    double width = 0;       // the drawing's width: the sum of the advances
};

// hb-view's SVG drawing of the line at 96 pixels per em: one pixel is one
// internal unit of a glyph of font size 1. Its complaints go to the test's
// own error output.
testing_support::CommandResult DrawWithHbView(const std::string& fontFile,
                                              const std::string& line) {
    using testing_support::shellQuote;
    return testing_support::runCommand(
        "LC_ALL=C hb-view --font-size=96 --margin=0 --features=-kern,-liga,-clig "
        "--output-format=svg " +
        shellQuote(fontFile) + " " + shellQuote(line));
}

REFERENCE_LINE ParseHbViewSvg(const std::string& svg) {
    REFERENCE_LINE reference;
    const std::regex use(R"re(<use xlink:href="#glyph[^"]*" x="([-0-9.]+)" y="([-0-9.]+)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), use), end; it != end; ++it) {
        reference.x.push_back(platform::ParseDoubleC((*it)[1].str()));
        reference.baseline = platform::ParseDoubleC((*it)[2].str());
    }
    std::smatch width;
    if (std::regex_search(svg, width, std::regex(R"re(viewBox="0 0 ([0-9.]+))re"))) {
        reference.width = platform::ParseDoubleC(width[1].str());
    }
    return reference;
}

class TextShapingReferenceTest : public TextTest {};

TEST_F(TextShapingReferenceTest, LineMatchesHbViewPositionsAndAdvances) {
    const std::string line = "Typography AVAW, fijl 0123";
    // The set-up installs hb-view (libharfbuzz-bin): a missing or failing
    // reference is a failure, never a reason to skip.
    const testing_support::CommandResult drawn =
        DrawWithHbView(testing_support::kDejaVuSans, line);
    ASSERT_EQ(drawn.exitCode, 0) << (drawn.exitCode == 127 ? "hb-view is not on PATH"
                                                           : "hb-view failed");
    const REFERENCE_LINE reference = ParseHbViewSvg(drawn.output);
    ASSERT_EQ(reference.x.size(), line.size()) << drawn.output;
    ASSERT_GT(reference.width, 0.0);

    CQZ_MivoObjectGroupText text;
    Type(text, std::u16string(line.begin(), line.end()));
    ASSERT_EQ(text.GlyphCount(), static_cast<int>(line.size()));
    // hb-view writes positions in 1/64 pixel steps and sums rounded
    // advances: each position may be off by half a step per glyph before it.
    for (int i = 0; i < text.GlyphCount(); ++i) {
        SCOPED_TRACE(line.substr(0, static_cast<size_t>(i) + 1));
        const double tolerance = (i + 1) * 0.5 / 64.0;
        EXPECT_NEAR(GlyphX(*text.GlyphAt(i)), reference.x[static_cast<size_t>(i)], tolerance);
        // Same baseline: our glyph's top lies an ascent above it.
        EXPECT_NEAR(text.GlyphAt(i)->ascent * kUnits, reference.baseline, 0.5 / 64.0);
    }
    EXPECT_NEAR(text.GetTotalAdvance() * kUnits, reference.width, line.size() * 0.5 / 64.0);
    // The outlines stand where the positions say: the first glyph's ink
    // starts at its left bearing from the line's origin.
    const CQZ_MivoObjectGlyph& first = *text.GlyphAt(0);
    EXPECT_NEAR(first.bounds.x0, first.emBox.xMin, 1e-6);
}

}  // namespace
