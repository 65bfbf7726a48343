/*
 * Checks how the attributes of several glyphs are reduced to one summary with a mixed flag for
 * each attribute. Glyphs are added first and then summarized: a value shared by all of them is
 * reported, and one that differs raises its flag. Justification and line spacing belong to the
 * text around the glyphs, so they are set there and reach the summary through the glyph's parent.
 */
#include "model/text/glyph_attributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model/text/glyph.h"
#include "model/text/group_text.h"

namespace {

// A text of three glyphs in the same installed font.
class GlyphAttributesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The text takes over the glyph, while the summary only refers to it, as a later test
            // adds a glyph from the stack.
            auto* glyph = new CQZ_MivoObjectGlyph;
            glyph->font.CreateByName(u"DejaVu Sans");
            text.AddChild(glyph);
            glyphs[i] = glyph;
            attributes.AddGlyph(glyph);
        }
        text.justification = 2;
        text.lineSpacing = 0.5;
    }
    CQZ_MivoObjectGroupText text;
    CQZ_MivoObjectGlyph* glyphs[3] = {};
    GLYPH_ATTRIBUTES attributes;
};

TEST_F(GlyphAttributesTest, UniformGlyphsGiveTheirValues) {
    glyphs[0]->fontSize = glyphs[1]->fontSize = glyphs[2]->fontSize = 2.5;
    attributes.Summarize();
    EXPECT_EQ(attributes.fontSize, 2.5);
    EXPECT_EQ(attributes.justification, 2);
    EXPECT_EQ(attributes.lineSpacing, 0.5);
    EXPECT_EQ(attributes.font.name.ToUtf8String(), "DejaVu Sans");
    for (std::size_t i = 0; i < GLYPH_ATTRIBUTE_COUNT; ++i) EXPECT_EQ(attributes.mixed[i], 0) << i;
}

TEST_F(GlyphAttributesTest, EachDifferingValueIsMixed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    glyphs[2]->font.CreateByName(u"Liberation Sans");
    glyphs[1]->tracking = 2;
    // NaN compares unequal even to itself, so a plain comparison is enough to mark the width as
    // mixed.
    glyphs[2]->width = nan;  // not a number differs from everything
    glyphs[1]->rotateType = 1;
    glyphs[2]->fixedSizeMode = GLYPH_FIXED_SIZE_PROPORTIONAL;
    attributes.Summarize();
    // A mixed attribute still carries a value: 1 here, although the middle glyph has 2.
    EXPECT_EQ(attributes.tracking, 1);
    for (GLYPH_ATTRIBUTE value :
         {GLYPH_ATTRIBUTE_FONT, GLYPH_ATTRIBUTE_TRACKING, GLYPH_ATTRIBUTE_WIDTH,
          GLYPH_ATTRIBUTE_ROTATE_TYPE, GLYPH_ATTRIBUTE_FIXED_SIZE_MODE}) {
        EXPECT_TRUE(attributes.IsMixed(value)) << value;
    }
    for (GLYPH_ATTRIBUTE value :
         {GLYPH_ATTRIBUTE_FONT_SIZE, GLYPH_ATTRIBUTE_VOFFSET, GLYPH_ATTRIBUTE_ROTATE,
          GLYPH_ATTRIBUTE_SKEW, GLYPH_ATTRIBUTE_JUSTIFICATION, GLYPH_ATTRIBUTE_LINE_SPACING}) {
        EXPECT_FALSE(attributes.IsMixed(value)) << value;
    }

    // Summarizing again starts from clear flags.
    glyphs[1]->tracking = glyphs[2]->tracking = 1;
    attributes.Summarize();
    EXPECT_FALSE(attributes.IsMixed(GLYPH_ATTRIBUTE_TRACKING));

    GLYPH_ATTRIBUTES copy;
    copy.CopyFrom(attributes);
    // A copy takes the values and the flags but not the glyphs they came from, so it does not
    // depend on how long those live.
    EXPECT_TRUE(copy.glyphs.empty());
    EXPECT_EQ(copy.mixed, attributes.mixed);
    EXPECT_EQ(copy.font.name.ToUtf8String(), "DejaVu Sans");
    EXPECT_EQ(copy.lineSpacing, 0.5);
}

TEST_F(GlyphAttributesTest, GlyphsOutsideATextLeaveJustificationAlone) {
    CQZ_MivoObjectGlyph loose;
    GLYPH_ATTRIBUTES summary;
    // The preset equals the text's value, so only the loose glyph, which has no text to ask, could
    // make the result mixed.
    summary.justification = 1;
    text.justification = 1;
    summary.AddGlyph(&loose);
    summary.AddGlyph(glyphs[0]);
    summary.Summarize();
    EXPECT_EQ(summary.justification, 1);
    EXPECT_FALSE(summary.IsMixed(GLYPH_ATTRIBUTE_JUSTIFICATION));

    GLYPH_ATTRIBUTES none;
    // Every flag starts raised, to show that summarizing clears them even when there are no glyphs
    // to look at.
    none.mixed.fill(1);
    none.Summarize();
    EXPECT_FALSE(none.IsMixed(GLYPH_ATTRIBUTE_FONT));
}

TEST(GlyphDefaultAttributesTest, NewTextTakesArialAtSizeOne) {
    const GLYPH_ATTRIBUTES& defaults = DefaultGlyphAttributes();
    // Each call returns the same object, so a reference to it can be kept.
    EXPECT_EQ(&defaults, &DefaultGlyphAttributes());
    EXPECT_EQ(defaults.font.name.ToUtf8String(), "Arial");
    EXPECT_EQ(defaults.font.kind, FONT_KIND_SYSTEM);
    EXPECT_EQ(defaults.fontSize, 1);
    EXPECT_EQ(defaults.tracking, 1);
    EXPECT_EQ(defaults.width, 1);
    EXPECT_EQ(defaults.lineSpacing, 0);
    EXPECT_EQ(defaults.fixedSizeMode, 0);
}

}  // namespace
