/*
 * Checks the glyph set built from a font, its growing preview strip, the shape category list and
 * the service that hangs a set on a font. The fixture loads DejaVu Sans afresh for each of its
 * tests and skips them if the file does not load. Build makes the set and the start of the strip,
 * and GetPreviewGlyph lengthens the strip when asked for an index past its end. The characters
 * fontconfig reports for the same file serve as an independent reference.
 */
#include "library/fonts/font_glyph_set.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/file_path_of.h"
#include "tests/model/services/scoped_model_services.h"
#include "support/run_command.h"

namespace {

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The characters fontconfig finds in the font, from its ranges "20-7e a0 ...".
std::set<std::uint32_t> FontconfigCharacters(const std::string& file) {
    const std::string ranges = testing_support::runCommand("fc-query --format=%{charset} " +
                                                           testing_support::shellQuote(file))
                                   .output;
    std::set<std::uint32_t> codes;
    std::istringstream words(ranges);
    std::string word;
    while (words >> word) {
        const std::size_t dash = word.find('-');
        const std::uint32_t low = std::stoul(word.substr(0, dash), nullptr, 16);
        // A word without a dash is a single character: a0 gives low and high 0xa0, while 20-7e
        // gives 95 codes, both ends included.
        const std::uint32_t high =
            dash == std::string::npos ? low : std::stoul(word.substr(dash + 1), nullptr, 16);
        for (std::uint32_t code = low; code <= high; ++code) codes.insert(code);
    }
    return codes;
}

class FontGlyphSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.LoadFromFile(testing_support::PathOf(kDejaVuSans)))
            GTEST_SKIP() << "no DejaVu Sans";
    }
    FONT_INFO font;
};

}  // namespace

TEST_F(FontGlyphSetTest, StripStartsAtTheFirstVisibleCharacterAndGrowsInSteps) {
    FONT_GLYPH_SET set;
    ASSERT_TRUE(set.Build(font, nullptr, true));
    ASSERT_EQ(set.preview.size(), 80u);
    // The space comes before the exclamation mark in the font but has no outline to show, so the
    // strip starts one code later.
    EXPECT_EQ(set.preview[0]->code, u'!');
    // Loaded only as far as the strip reaches.
    std::size_t loaded = 0;
    for (const auto& glyph : set.glyphs) loaded += glyph != nullptr;
    EXPECT_LT(loaded, 120u);
    EXPECT_GT(set.glyphs.size(), 2000u);

    EXPECT_EQ(set.GetPreviewGlyph(-1), nullptr);
    EXPECT_EQ(set.GetPreviewGlyph(79), set.preview[79]);
    // Index 80 is one past the 80 glyphs made by Build, so this call extends the strip by 40 to
    // 120.
    CQZ_MivoObjectGlyph* next = set.GetPreviewGlyph(80);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(set.preview.size(), 120u);
    EXPECT_EQ(set.GetPreviewGlyph(80), next);  // the same index, the same glyph
    EXPECT_GT(set.preview[80]->code, set.preview[79]->code);

    const std::set<std::uint32_t> fcCodes = FontconfigCharacters(kDejaVuSans);
    ASSERT_FALSE(fcCodes.empty());
    // The character list is the font's character map: fontconfig's
    // characters of 16 bits, no more and no fewer.
    std::set<std::uint32_t> listed(set.font.characterList->codes.begin(),
                                   set.font.characterList->codes.end());
    std::set<std::uint32_t> fcSixteenBits(fcCodes.begin(), fcCodes.lower_bound(0x10000));
    EXPECT_EQ(listed, fcSixteenBits);
    for (const CQZ_MivoObjectGlyph* glyph : set.preview) {
        EXPECT_EQ(fcCodes.count(glyph->code), 1u) << glyph->code;
        EXPECT_GT(glyph->fingerprint.segments, 0);
        EXPECT_EQ(std::u16string(glyph->name.text), set.name);
        EXPECT_EQ(glyph->FillColor().model, 1);
        EXPECT_EQ(glyph->FillColor().red, 0.0);
    }
    // Neighbours in the strip must differ in outline, so a character drawn just like the one
    // before it may not take a place.
    for (std::size_t i = 1; i < set.preview.size(); ++i)
        EXPECT_FALSE(set.preview[i]->IsSameOutline(set.preview[i - 1])) << i;
}

TEST_F(FontGlyphSetTest, WithoutTheFontsCharactersOnlyTheFirst255Codes) {
    FONT_GLYPH_SET set;
    ASSERT_TRUE(set.Build(font, nullptr, false));
    EXPECT_EQ(set.glyphs.size(), 255u);
    EXPECT_EQ(set.preview[0]->code, u'!');
    // The walk ends with the codes: no index reaches past them.
    int last = 0;
    while (set.GetPreviewGlyph(last + 1) != nullptr) ++last;
    EXPECT_LT(last, 255);
    EXPECT_LE(set.preview.back()->code, 254);
    EXPECT_EQ(set.GetPreviewGlyph(10000), nullptr);
}

TEST(ShapeCategoriesTest, CategoriesInTheirOrder) {
    std::vector<std::u16string> list;
    FillShapeCategories(list);
    ASSERT_EQ(list.size(), 66u);
    EXPECT_EQ(FindCategoryIndex(list, u"Swirls & Flourishes"), 57);
    // The search minds upper and lower case. An unknown name gives 0, which is also the index of
    // the first category, so 0 alone does not tell a miss from a hit.
    EXPECT_EQ(FindCategoryIndex(list, u"swirls & flourishes"), 0);
    EXPECT_EQ(FindCategoryIndex(list, u"Nothing"), 0);
    EXPECT_LT(FindCategoryIndex(list, u"Boxes & Bags"),
              FindCategoryIndex(list, u"Borders & Frames"));
    EXPECT_LT(FindCategoryIndex(list, u"Seasons"), FindCategoryIndex(list, u"School"));
    FillShapeCategories(list);  // appends
    EXPECT_EQ(list.size(), 132u);
    // The list now holds each category twice, at 65 and 131 for this one, and the search returns
    // the first match.
    EXPECT_EQ(FindCategoryIndex(list, u"Work"), 65);
    ClearStringList(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(FontGlyphSetTest, PreviewServiceBuildsAndFreesTheFontsSet) {
    ScopedModelServices services;
    // The model services are set up first, since the preview service is installed into them and
    // EnsurePreview depends on it.
    InstallFontPreviewService();
    ASSERT_TRUE(font.EnsurePreview(nullptr, true));
    ASSERT_NE(font.previewSet, nullptr);
    EXPECT_EQ(font.previewSet->preview.size(), 80u);
    FONT_GLYPH_SET* first = font.previewSet;
    font.EnsurePreview(nullptr, true);
    EXPECT_EQ(font.previewSet, first);  // made once
    font.DropPreview();
    EXPECT_EQ(font.previewSet, nullptr);
}
