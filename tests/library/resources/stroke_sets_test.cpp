/*
 * Checks the dash patterns behind line styles: how raw lengths are normalized, how a set keeps
 * built-in and user patterns apart, how user patterns travel to custom_strokes.xml and back, and
 * how a pattern is cut into preview segments. Normalize sets the count that lookup and saving rely
 * on, so PatternOf runs it on what it builds. The fixture gives each test its own set and folder,
 * while the user set test works on the global one and frees it.
 */
#include "library/resources/stroke_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "library/resources/dash_preview.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

DASH_PATTERN PatternOf(std::initializer_list<double> lengths, int custom = 0) {
    DASH_PATTERN pattern;
    int i = 0;
    for (double length : lengths) {
        // Lengths beyond the pattern's room are dropped, not written past the array.
        if (i < kDashPatternMaxLengths) pattern.lengths[i] = length;
        ++i;
    }
    pattern.custom = custom;
    pattern.Normalize();
    return pattern;
}

class StrokeSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The built-in patterns go in first and take indexes 0 to 5, so the tests find the first
        // user pattern at index 6.
        set.AddDefaultPatterns();
        set.folder = PathOf(dir.path());
    }
    TempDir dir;
    CUSTOM_STROKE_SET set;
};

}  // namespace

// Counting stops at the first zero, and an odd count then repeats its last length so that dashes
// and gaps pair up. {3, 0, 5} counts one length and becomes {3, 3}; the 5 is never reached. The
// room of ten is even, so nine lengths still have a place for the repeat.
TEST(DashPatternTest, NormalizeCountsLeadingLengthsAndEvensThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> lengths;
        int count;
        std::vector<double> expected;  // the lengths in use afterwards
    } cases[] = {
        {"stops at the first zero", {3, 0, 5}, 2, {3, 3}},
        {"odd count repeats the last", {1, 2, 3}, 4, {1, 2, 3, 3}},
        {"ten at most", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"nine become ten", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
        {"a first zero is solid", {0, 4, 4}, 0, {}},
        {"one becomes two", {7}, 2, {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DASH_PATTERN pattern;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) pattern.lengths[i] = c.lengths[i];
        pattern.Normalize();
        // This must stop the test on failure, since the loop below indexes `expected` by the
        // count.
        ASSERT_EQ(pattern.count, c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(pattern.lengths[i], c.expected[i]) << i;
    }
    // A NaN counts as a length, and a pattern holding one matches nothing.
    DASH_PATTERN withNan;
    withNan.lengths[0] = nan;
    withNan.Normalize();
    // The single NaN is not zero, so it counts as one and is repeated like another odd length.
    EXPECT_EQ(withNan.count, 2);
    EXPECT_FALSE(withNan.IsSame(withNan));
}

TEST_F(StrokeSetTest, BuiltInsComeFirstAndUserPatternsAreKeptApart) {
    ASSERT_EQ(set.patterns.size(), 6u);
    EXPECT_EQ(set.patterns[0]->count, 0);
    EXPECT_EQ(set.patterns[5]->lengths[0], 2.0);
    const DASH_PATTERN builtIn = PatternOf({6, 6});
    EXPECT_EQ(set.FindPattern(builtIn), set.patterns[1].get());
    // The same lengths made by the user are another pattern.
    EXPECT_EQ(set.FindPattern(PatternOf({6, 6}, 1)), nullptr);
    // Lengths past the count are not compared.
    DASH_PATTERN tail = builtIn;
    tail.lengths[5] = 9.0;
    EXPECT_EQ(set.FindPattern(tail), set.patterns[1].get());
}

TEST_F(StrokeSetTest, SavedPatternsReadBackAndReadingTwiceAddsNothing) {
    set.patterns.push_back(std::make_unique<DASH_PATTERN>(PatternOf({2.5, 1, 0.125}, 1)));
    set.patterns.push_back(std::make_unique<DASH_PATTERN>(PatternOf({1e-7, 123456789}, 1)));
    ASSERT_TRUE(set.Save());
    const std::string text = dir.read("custom_strokes.xml");
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins. Three lengths were given, but the evened four are saved, and unused places are
    // written as 0.
    EXPECT_EQ(
        text.rfind("<xml version=\"1.0\" encoding=\"UTF-8\">\n<custom_stroke sz=\"4\" p0=\"2.5\" "
                   "p1=\"1\" p2=\"0.125\" p3=\"0.125\" p4=\"0\" ",
                   0),
        0u)
        << text;
    // Numbers keep six significant digits, so 123456789 comes back as 123457000.
    EXPECT_NE(text.find("p0=\"1e-07\" p1=\"1.23457e+08\""), std::string::npos) << text;
    EXPECT_TRUE(testing_support::XmlLintAccepts(dir / "custom_strokes.xml"));

    CUSTOM_STROKE_SET read;
    read.AddDefaultPatterns();
    read.folder = set.folder;
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.patterns.size(), 8u);
    EXPECT_EQ(read.patterns[6]->custom, 1);
    EXPECT_EQ(read.patterns[6]->count, 4);
    EXPECT_EQ(read.patterns[6]->lengths[3], 0.125);
    DASH_PATTERN* kept = read.patterns[6].get();
    // The second load parses the same text into the same lengths, so both user patterns find their
    // match and the count stays at 6 + 2.
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.patterns.size(), 8u);
    EXPECT_EQ(read.patterns[6].get(), kept);  // objects may point to it
}

TEST_F(StrokeSetTest, OnlyBuiltInsWriteNoElementAndAMissingFileKeepsThem) {
    EXPECT_FALSE(set.Load());
    EXPECT_EQ(set.patterns.size(), 6u);
    ASSERT_TRUE(set.Save());
    // The built-in patterns are not saved, which leaves an empty root element.
    EXPECT_EQ(dir.read("custom_strokes.xml"),
              "<xml version=\"1.0\" encoding=\"UTF-8\">\n\n</xml>\n");
}

TEST_F(StrokeSetTest, ElementsAreReadWithDefaultsAndHostileTextIsRefused) {
    dir.write("custom_strokes.xml",
              "<xml><custom_stroke p0=\"4\"/><other p0=\"3\"/><custom_stroke sz=\"x\" p0=\"\" "
              "p1=\"5\"/><custom_stroke p0=\"1,5\" p1=\"2\"/></xml>");
    ASSERT_TRUE(set.Load());
    // Three custom_stroke elements join the six built-in patterns, and the element "other" is
    // passed over.
    ASSERT_EQ(set.patterns.size(), 9u);
    // Without a "sz" the count comes from the lengths: the lone 4 becomes {4, 4}.
    EXPECT_EQ(set.patterns[6]->count, 2);
    EXPECT_EQ(set.patterns[6]->lengths[1], 4.0);
    EXPECT_EQ(set.patterns[6]->custom, 1);
    EXPECT_EQ(set.patterns[7]->count, 0);         // an empty first length is solid
    EXPECT_EQ(set.patterns[8]->lengths[0], 1.0);  // "C" numbers only

    dir.write("custom_strokes.xml", "<xml><custom_stroke p0=\"4\"");
    CUSTOM_STROKE_SET truncated;
    truncated.folder = set.folder;
    EXPECT_FALSE(truncated.Load());
    // This set got no built-in patterns, so an empty list proves that nothing was taken from the
    // cut-off file.
    EXPECT_TRUE(truncated.patterns.empty());
}

TEST(UserStrokeSetTest, StartUpTwiceLeavesTheSamePatterns) {
    TempDir dir;
    dir.write("custom_strokes.xml", "<xml><custom_stroke p0=\"4\" p1=\"1\"/></xml>");
    CUSTOM_STROKE_SET* set = LoadUserStrokeSet(PathOf(dir.path()));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->patterns.size(), 7u);
    EXPECT_EQ(CreateUserStrokeSet(), nullptr);
    // A second load finds the global set and returns it, adding no duplicate.
    EXPECT_EQ(LoadUserStrokeSet(PathOf(dir.path())), set);
    EXPECT_EQ(set->patterns.size(), 7u);
    FreeStrokeSets();
    EXPECT_EQ(FindUserStrokeSet(), nullptr);
}

TEST(DashPreviewTest, DashesAlongTheMiddleLine) {
    const DASH_PATTERN solid = PatternOf({});
    auto segments = DashPreviewSegments(solid, 0, 10, 50, 21);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x0, 4.0);
    EXPECT_EQ(segments[0].x1, 46.0);
    // The line runs from 4 inside the left edge to 4 inside the right one, and the middle of 10
    // and 21 is cut from 15.5 to 15.
    EXPECT_EQ(segments[0].y, 15.0);

    segments = DashPreviewSegments(PatternOf({6, 3}), 0, 0, 30, 10);
    // Dashes at 4, 13, 22 (the last one passes the end at 26).
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1].x0, 13.0);
    EXPECT_EQ(segments[2].x1, 28.0);

    // Lengths below a pixel, and lengths that are not numbers, still end.
    segments = DashPreviewSegments(PatternOf({0.25, 0.25}), 0, 0, 100, 10);
    // Each length is drawn as at least one pixel, so a dash and its gap take 2. From 4 to 96 there
    // are 92 pixels, which makes 46 dashes.
    EXPECT_EQ(segments.size(), 46u);
    // Neither a NaN nor a negative length would move the drawing position forward by itself;
    // returning at all is half of this check.
    DASH_PATTERN hostile = PatternOf({std::numeric_limits<double>::quiet_NaN(), -5});
    EXPECT_FALSE(DashPreviewSegments(hostile, 0, 0, 100, 10).empty());
}
