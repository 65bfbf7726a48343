// The colour, font and stone counters: what a page uses, per page and
// merged for all pages.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/rhinestone.h"
#include "geometry/math/box_2d.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "model/text/glyph.h"
#include "shapeops/counters/color_font_counters.h"
#include "shapeops/counters/rhinestone_counter.h"

namespace {

// Keys hold red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// notation.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// Components run from 0 to 1; fields not set here stay zero from the value initialisation.
CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color colour{};
    colour.model = COLOR_MODEL_RGB;
    colour.alpha = 1.0;
    colour.SetRgb(r, g, b);
    return colour;
}

// Returns a bare pointer for the caller to hand to AddChild; the tests never delete these shapes
// themselves.
CQZ_MivoObjectShape* FilledSquare(double r, double g, double b, int fillType = FILL_TYPE_COLOR) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    shape->SetFillType(fillType);
    shape->SetFillColor(Rgb(r, g, b));
    return shape;
}

// Sets nothing but the face name, which is what the font counter keys on.
CQZ_MivoObjectGlyph* GlyphIn(const char16_t* face) {
    auto* glyph = new CQZ_MivoObjectGlyph;
    glyph->font.name = CQZ_String(face);
    return glyph;
}

// A shape with `count` stones of `sizeMm` attached, filled with the colour.
CQZ_MivoObjectShape* StonedSquare(double r, double g, double b, double sizeMm, int count) {
    CQZ_MivoObjectShape* shape = FilledSquare(r, g, b);
    RHINESTONE_SETTINGS settings;
    settings.Init();
    settings.stoneSize = sizeMm;
    shape->SetRhinestoneSettings(&settings, false);
    auto stones = std::make_unique<CQZ_MivoObjectRhinestone>();
    // The settings go both on the shape and on the attached stone object, so the two agree on the
    // stone size.
    stones->settings = settings;
    // Only the number of stones matters to the counters, so they stay default-constructed, without
    // positions.
    stones->stones.resize(static_cast<std::size_t>(count));
    shape->EditRare().rhinestoneObject = std::move(stones);
    return shape;
}

class CounterPageTest : public ::testing::Test {
protected:
    CounterPageTest() : page(&document) {
        layer = new CQZ_MivoObjectGroupFolder;
        page.root->AddChild(layer);
    }
    // Declared before the page, whose constructor takes its address, and therefore destroyed after
    // it.
    PROJECT_DOCUMENT document;
    PAGE_DATA page;
    CQZ_MivoObjectGroupFolder* layer;
};

TEST_F(CounterPageTest, SolidFilledLeavesCountByColourReference) {
    layer->AddChild(FilledSquare(1, 0, 0));
    layer->AddChild(FilledSquare(1, 0, 0));
    layer->AddChild(FilledSquare(0, 0, 1));
    auto* group = new CQZ_MivoObjectGroup;  // its own fill is never counted
    group->SetFillType(FILL_TYPE_COLOR);
    group->SetFillColor(Rgb(0, 0, 1));
    for (int i = 0; i < 3; ++i) group->AddChild(FilledSquare(1, 0, 0));
    layer->AddChild(group);
    // Has a green colour set but no fill, so green must be missing from the map.
    layer->AddChild(FilledSquare(0, 1, 0, FILL_TYPE_NONE));
    // Below half a step of 1/255 the colour shares red's key.
    layer->AddChild(FilledSquare(1 - 0.4 / 255, 0, 0));

    CQZ_MivoObjectUtilsColorCounter counter;
    COLOR_COUNT_MAP counts;
    // Without a map to fill, the call reports false instead of counting.
    EXPECT_FALSE(CountColorsOfPage(&counter, &page, nullptr));
    ASSERT_TRUE(CountColorsOfPage(&counter, &page, &counts));
    // Red is 2 in the layer, 3 in the group and 1 near-red square. Blue would be 2 if the group's
    // own fill counted.
    EXPECT_EQ(counts, (COLOR_COUNT_MAP{{kRed, 6}, {kBlue, 1}}));

    COLOR_COUNT_MAP other{{kBlue, 4}, {0x00FF00, 1}};
    // Merging adds up shared keys and takes over new ones: blue 1 + 4 = 5, green enters with 1,
    // red stays at 6.
    MergeColorCounts(&counts, other);
    EXPECT_EQ(counts, (COLOR_COUNT_MAP{{kRed, 6}, {0x00FF00, 1}, {kBlue, 5}}));
}

TEST(FontCounter, GlyphsCountUnderTheirFaceName) {
    CQZ_MivoObjectGroup text;  // the text adds nothing of its own
    for (int i = 0; i < 5; ++i) text.AddChild(GlyphIn(u"DejaVu Sans"));
    text.AddChild(GlyphIn(u"dejavu sans"));  // case makes another name
    text.AddChild(FilledSquare(1, 0, 0));
    CQZ_MivoObjectUtilsFontCounter counter;
    FONT_USAGE_MAP usage;
    CountFontsRecursive(&counter, &text, &usage);
    // The square among the children has no font and leaves no entry.
    EXPECT_EQ(usage.counts,
              (std::map<std::u16string, std::int32_t>{{u"DejaVu Sans", 5}, {u"dejavu sans", 1}}));

    FONT_USAGE_MAP other;
    other.counts[u"DejaVu Sans"] = 2;
    other.counts[u"Liberation Serif"] = 1;
    usage.changed = 0;
    MergeFontUsage(&usage, other);
    // 5 counted plus 2 merged; the serif face was unknown before and enters with its own count.
    EXPECT_EQ(usage.counts.at(u"DejaVu Sans"), 7);
    EXPECT_EQ(usage.counts.at(u"Liberation Serif"), 1);
}

TEST(FontCounter, UsageEntersAndLeavesTheMap) {
    FONT_USAGE_MAP usage;
    FONT_INFO font;
    font.name = CQZ_String(u"Liberation Sans");
    // A null font is answered with -1 and leaves the map alone, as the count of 1 on the next call
    // shows.
    EXPECT_EQ(CountFontUsage(&usage, nullptr), -1);
    EXPECT_EQ(CountFontUsage(&usage, &font), 1);
    EXPECT_EQ(usage.changed, 1);
    // Cleared by hand so that the next check sees the effect of the next call alone. The flag is
    // raised when a name enters or leaves the map, not when its count merely goes from 1 to 2.
    usage.changed = 0;
    EXPECT_EQ(CountFontUsage(&usage, &font), 2);
    EXPECT_EQ(usage.changed, 0);
    EXPECT_EQ(ReleaseFontUsage(&usage, &font), 1);
    EXPECT_EQ(usage.changed, 0);
    // The last release erases the entry instead of keeping it at zero.
    EXPECT_EQ(ReleaseFontUsage(&usage, &font), 0);
    EXPECT_EQ(usage.changed, 1);
    EXPECT_TRUE(usage.counts.empty());
    // Releasing a font that is not in the map gives -1 and never a negative count.
    EXPECT_EQ(ReleaseFontUsage(&usage, &font), -1);
}

TEST(RhinestoneCounter, StonesOfOneColourAndSizeAddUp) {
    CQZ_MivoObjectGroup group;
    group.AddChild(StonedSquare(1, 0, 0, 3.0, 40));
    // 1 - 0.4/255 scales to 254.6, which rounds to 255, so these 60 stones join the 40 above.
    group.AddChild(StonedSquare(1 - 0.4 / 255, 0, 0, 3.0, 60));  // the same key
    group.AddChild(StonedSquare(1, 0, 0, 4.0, 7));               // a second size
    group.AddChild(FilledSquare(1, 0, 0));                       // no stones: nothing
    STONE_COUNT_MAP counts;
    CountRhinestonesRecursive(&group, &counts);
    // One colour key in the outer map; the two sizes sit in the inner map, which is reached
    // through a pointer and so checked for null first.
    ASSERT_EQ(counts.size(), 1u);
    ASSERT_NE(counts.at(kRed), nullptr);
    EXPECT_EQ(*counts.at(kRed), (STONE_SIZE_MAP{{3.0, 100}, {4.0, 7}}));

    STONE_COUNT_MAP other;
    AddStoneCount(&other, kRed, 3.0, 5);
    AddStoneCount(&other, kBlue, 2.0, 9);
    MergeStoneCountMaps(&counts, other);
    // Size 3.0 grows from 100 to 105 while 4.0, absent from the other map, keeps its 7.
    EXPECT_EQ(*counts.at(kRed), (STONE_SIZE_MAP{{3.0, 105}, {4.0, 7}}));
    EXPECT_EQ(*counts.at(kBlue), (STONE_SIZE_MAP{{2.0, 9}}));
    FreeStoneCountMap(&counts);
    EXPECT_TRUE(counts.empty());
}

TEST(RhinestoneCounter, TotalsLookThroughContainersOnly) {
    auto* text = new CQZ_MivoObjectGroup;
    // A plain group is marked as a text, which lets the counter meet a text container without
    // laying out any glyphs.
    text->type = OBJECT_TYPE_TEXT;
    text->AddChild(StonedSquare(1, 0, 0, 3.0, 4));
    text->AddChild(StonedSquare(1, 0, 0, 3.0, 6));
    CQZ_MivoObjectGroupFolder folder;
    folder.AddChild(text);
    folder.AddChild(StonedSquare(0, 0, 1, 2.0, 10));
    folder.AddChild(FilledSquare(0, 0, 1));

    CQZ_MivoObjectUtilsRhinestoneCounter counter;
    counter.sources = {&folder};
    // Starting at -1 shows that CountStones writes both outputs, even the one that ends as 0.
    int first = -1, second = -1;
    counter.CountStones(first, second);
    // 4 + 6 inside the text plus 10 directly in the folder; the square without stones adds
    // nothing.
    EXPECT_EQ(first, 20);
    EXPECT_EQ(second, 0);
}

}  // namespace
