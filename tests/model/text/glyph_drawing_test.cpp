/*
 * Checks two things glyphs draw besides their outline: the highlight box, whose blue depends on
 * the fill colour, and the rhinestones set along the shape. The highlight is painted onto a small
 * page and read back by pixel. Stones are rebuilt from settings that the glyph owns or takes from
 * its text, and a move-only rebuild shifts the existing stones without making new ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "glyph_test_support.h"
#include "model/kinds/rhinestone.h"
#include "model/object/object_matrix.h"
#include "model/render/render_test_support.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "support/installed_fonts.h"

using namespace glyph_tests;
using render_test::Page;
using render_test::Rgb;

namespace {

TEST(GlyphHighlightTest, LightGlyphsAreHighlightedInBlue) {
    // The 171 rows sit at the edge: lowering green alone from 171 to 170 switches from the strong
    // blue to the pale one.
    const struct {
        int red, green, blue;
        Rgb expected;
    } cases[] = {
        {200, 200, 200, {50, 137, 255}}, {200, 100, 200, {181, 213, 255}},
        {171, 171, 171, {50, 137, 255}}, {171, 170, 171, {181, 213, 255}},
        {0, 0, 0, {181, 213, 255}},
    };
    // The opacity is shared by the whole process, so it is put back at the end. Full opacity makes
    // the expected colours exact, with no blending into the white page.
    const double opacity = GetDisplayOpacity();
    SetDisplayOpacity(1.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        CQZ_MivoObjectGlyph glyph;
        // The box covers 20 by 10, so the pixel at 10, 5 lies inside it and the one at 25, 5 past
        // its right edge.
        glyph.highlightBox->SetBoxSize(20, 10);
        glyph.StoreFillColor(render_test::RgbColour(c.red, c.green, c.blue));
        Page page(30, 30);
        glyph.RenderHighlight(&page.surface);
        EXPECT_EQ(page.At(10, 5), c.expected);
        EXPECT_TRUE(page.IsWhite(25, 5));
    }
    SetDisplayOpacity(opacity);
}

class GlyphRhinestoneTest : public GlyphTest {
protected:
    RHINESTONE_SETTINGS Settings() {
        RHINESTONE_SETTINGS settings;
        settings.Init();
        return settings;
    }
    std::unique_ptr<FONT_INFO> font = FontFile(testing_support::kDejaVuSans);
};

TEST_F(GlyphRhinestoneTest, AGlyphTakesItsTextsStones) {
    CQZ_MivoObjectGroupText text;
    // Ownership passes to the text when the glyph is added; the plain pointer is only for looking
    // at it afterwards.
    auto* glyph = LoadGlyph(*font, u'L').release();
    text.AddChild(glyph);
    ASSERT_TRUE(glyph->SetFontSize(3, false, GLYPH_SIZE_NONE));

    // Through the base, as the attachment rebuilds call it.
    CQZ_MivoObject* object = glyph;
    object->RebuildRhinestones(REBUILD_NONE);  // the text has no stones: nothing
    EXPECT_EQ(glyph->Rare().rhinestoneObject, nullptr);
    EXPECT_EQ(glyph->Rare().rhinestoneSettings, nullptr);

    text.EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>(Settings());
    // A recognisable value that must turn up in the glyph's own settings after the rebuild.
    text.Rare().rhinestoneSettings->stoneSize = 2.0;
    object->RebuildRhinestones(REBUILD_NONE);
    ASSERT_NE(glyph->Rare().rhinestoneSettings, nullptr);
    EXPECT_EQ(glyph->Rare().rhinestoneSettings->stoneSize, 2.0);
    auto* stones = dynamic_cast<CQZ_MivoObjectRhinestone*>(glyph->Rare().rhinestoneObject.get());
    ASSERT_NE(stones, nullptr);
    // The stones follow the single glyph and not the whole text, even though the settings came
    // from the text.
    EXPECT_EQ(stones->source, glyph);
    EXPECT_GT(stones->CountStones(), 4);
}

TEST_F(GlyphRhinestoneTest, OwnSettingsRebuildOrOnlyMove) {
    auto glyph = LoadGlyph(*font, u'L');
    ASSERT_TRUE(glyph->SetFontSize(3, false, GLYPH_SIZE_NONE));
    glyph->EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>(Settings());
    glyph->RebuildRhinestones(REBUILD_NONE);
    auto* stones = dynamic_cast<CQZ_MivoObjectRhinestone*>(glyph->Rare().rhinestoneObject.get());
    ASSERT_NE(stones, nullptr);
    const int count = stones->CountStones();
    EXPECT_GT(count, 4);

    glyph->ApplyTransform(TranslationMatrix(96, 48), TRANSFORM_COMMIT);
    glyph->RebuildRhinestones(REBUILD_STONES_MOVE_ONLY);
    // The same object with the same count shows that the stones were moved and not laid out again.
    EXPECT_EQ(glyph->Rare().rhinestoneObject.get(), stones);
    EXPECT_EQ(stones->CountStones(), count);
    // The stones' corner must land on the glyph's corner after the shift of 96 and 48; the
    // tolerance only absorbs rounding.
    EXPECT_NEAR(stones->GetLeft(), glyph->GetLeft(), 1e-9);
    EXPECT_NEAR(stones->GetTop(), glyph->GetTop(), 1e-9);
}

}  // namespace
