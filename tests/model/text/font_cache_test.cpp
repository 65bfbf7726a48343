/*
 * Exercises the font cache from raw font files up to the fonts a document uses. Most tests build a
 * list by hand or from files in a temporary folder, pass it through a cache operation and compare
 * the resulting names in order. Return values are checked as well: they are list positions, with
 * -1 for a font that was refused or not found. The system font tests compare the cache's own
 * listing with the platform's, under both settings of a global preference, so they depend on the
 * fonts installed on the machine.
 */
#include "model/text/font_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "font_test_fakes.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/log_file.h"
#include "model/group/group.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph.h"
#include "model/text/group_text_path.h"
#include "platform/fonts/font_catalog.h"
#include "platform/text/utf.h"
#include "support/installed_fonts.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/model/services/font_service_fakes.h"

using namespace font_tests;
using namespace service_fakes;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Keeps the list's order, so comparing the result checks sorting as well as content.
std::vector<std::string> Names(const FONT_LIST& list) {
    std::vector<std::string> names;
    for (const auto& font : list) names.push_back(font->name.ToUtf8String());
    return names;
}

FONT_LIST SystemFonts(std::initializer_list<const char16_t*> names) {
    FONT_LIST list;
    for (const char16_t* name : names) list.push_back(SystemFont(name));
    return list;
}

// Opens the initialisation log in a test folder for the life of the object.
class OpenLog {
public:
    explicit OpenLog(const TempDir& dir) : file_(dir / "init.log") { OpenDebugLog(PathOf(file_)); }
    // The log lives in the global g_debugLog, not in this object, so the end of the scope has to
    // close it explicitly.
    ~OpenLog() { g_debugLog->file.Destroy(); }
    std::string Text() const { return testing_support::readFile(file_); }

private:
    std::filesystem::path file_;
};

// TearDown runs before the members are destroyed, so the global face cache is emptied while the
// temporary font files still exist, and no face carries over into the next test.
class FontCacheTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalFontFaceCache().Clear(); }
    FONT_CACHE cache;
    TempDir dir;
};

TEST_F(FontCacheTest, SortingIgnoresCaseAndRemovalComparesExactly) {
    // Three exact copies of Arial are split up by other names, so they must become neighbours
    // before two of them can go. The input has b before B but the result has B before b, so names
    // equal but for case are not left in input order.
    FONT_LIST list = SystemFonts({u"b", u"Arial", u"arial", u"Arial", u"c", u"B", u"Arial"});
    // Opened before the call, because the messages compared below are written while sorting.
    OpenLog log(dir);
    ASSERT_TRUE(FONT_CACHE::SortAndRemoveDuplicates(list));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Arial", "arial", "B", "b", "c"}));
    EXPECT_EQ(log.Text(), "start sort\nremove\nRemove: Arial\nRemove: Arial\ndone\n");
}

TEST_F(FontCacheTest, LoadingFontFilesKeepsOneRecordPerName) {
    std::filesystem::copy_file(testing_support::kDejaVuSans, dir / "one.ttf");
    std::filesystem::copy_file(testing_support::kDejaVuSans, dir / "two.ttf");
    dir.write("junk.ttf", "junk");
    CQZ_FilePathList paths;
    // The unreadable and the missing file stand between the two good copies, which shows that a
    // bad path is skipped without ending the load.
    for (const char* name : {"one.ttf", "junk.ttf", "missing.ttf", "two.ttf"}) {
        paths.push_back(new CQZ_FilePath(PathOf(dir / name)));
    }
    paths.push_back(new CQZ_FilePath(PathOf(testing_support::kLiberationSans)));
    FONT_LIST list;
    FONT_CACHE::LoadFontFiles(list, paths);
    // The list holds bare pointers made with new, so the test clears it itself once loading is
    // done.
    ClearFilePathList(paths);
    // The two copies sort first; the first of them stays.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"DejaVu Sans Book", "Liberation Sans Regular"}));
    for (const auto& font : list) EXPECT_EQ(font->kind, FONT_KIND_FILE);
}

// The extension decides what is loaded: an upper-case TTF counts, while notes.txt is passed over
// although it holds a real font. Six files therefore give four fonts, as the second container has
// no font in the service either.
TEST_F(FontCacheTest, FontFoldersGiveFontFilesAndContentFonts) {
    FakeContentService content;
    const auto folder = dir / "fonts";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(testing_support::kDejaVuSans, folder / "sans.TTF");
    std::filesystem::copy_file(testing_support::kTexGyreHeros, folder / "heros.otf");
    std::filesystem::copy_file(testing_support::kLiberationSans, folder / "strokes.opf");
    std::filesystem::copy_file(testing_support::kLiberationSans, folder / "notes.txt");
    const auto container = dir.write("fonts/script.mivofont", "container");
    dir.write("fonts/other.mivofont", "container");  // the service cannot read it
    // Just this container is given a font; the path string is the key, so it must be spelled as
    // the loader passes it.
    content.fonts[container.string()] = testing_support::kDejaVuSans;
    int context = 0;
    FONT_LIST list;
    ASSERT_TRUE(FONT_CACHE::LoadFontFolder(list, PathOf(folder), &context));
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"Content Font", "DejaVu Sans Book",
                                        "Liberation Sans Regular", "TeX Gyre Heros Regular"}));
    EXPECT_EQ(list[0]->kind, FONT_KIND_CONTENT);
    EXPECT_EQ(list[0]->artist.ToUtf8String(), "Artist");
    // Position 2 is the font copied as strokes.opf, the one expected to be marked as single-line.
    EXPECT_EQ(list[2]->singleLine, 1);
    // The caller's context pointer has to reach the content service unchanged.
    for (void* passed : content.contexts) EXPECT_EQ(passed, &context);
}

// An exact PostScript name wins; otherwise the part before the hyphen picks a family and the
// suffix gives the style. Helvetica-BOLD has no exact match, so it lands on Helvetica Neue, which
// stands before Helvetica Bold in the list, and its suffix still reads as bold. BoldItalic finds
// the family but yields no style, and a name without a hyphen gets no family search.
TEST_F(FontCacheTest, PostScriptNamesWithStyleSuffixes) {
    cache.allFonts.push_back(SystemFont(u"Times", u"Times-Roman"));
    cache.allFonts.push_back(SystemFont(u"Helvetica Neue", u"HelveticaNeue"));
    cache.allFonts.push_back(SystemFont(u"Helvetica Bold", u"Helvetica-Bold"));
    struct Case {
        const char16_t* name;
        const char* font;  // null: none
        std::int32_t style;
    };
    const Case cases[] = {
        {u"Helvetica-Bold", "Helvetica Bold", POSTSCRIPT_STYLE_BOLD},
        {u"Helvetica-BOLD", "Helvetica Neue", POSTSCRIPT_STYLE_BOLD},
        {u"Helvetica-Italic", "Helvetica Neue", POSTSCRIPT_STYLE_ITALIC},
        {u"Times-Italic", "Times", POSTSCRIPT_STYLE_ITALIC},
        {u"Times-Roman", "Times", POSTSCRIPT_STYLE_NONE},
        {u"Times-BoldItalic", "Times", POSTSCRIPT_STYLE_NONE},
        {u"Courier-Bold", nullptr, POSTSCRIPT_STYLE_NONE},
        {u"Helvetica", nullptr, POSTSCRIPT_STYLE_NONE},
        {u"-Bold", nullptr, POSTSCRIPT_STYLE_NONE},  // no family to look for
        {u"", nullptr, POSTSCRIPT_STYLE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowFromWide(c.name));
        // Starts at a value no case expects, so a lookup that left the style unwritten would fail,
        // even where no font is found.
        std::int32_t style = -1;
        const FONT_INFO* font = cache.FindByPostScriptName(c.name, style);
        EXPECT_EQ(font ? font->name.ToUtf8String() : "(none)", c.font ? c.font : "(none)");
        EXPECT_EQ(style, c.style);
    }
}

// Walks down the order of preference: Arial, then Helvetica, then the desktop's sans-serif family,
// then the first font in the list. An empty list gives null.
TEST_F(FontCacheTest, FallbackFonts) {
    EXPECT_EQ(cache.FindFallbackFont(), nullptr);
    cache.allFonts = SystemFonts({u"Courier", u"Helvetica", u"Times"});
    EXPECT_EQ(cache.FindFallbackFont()->name.ToUtf8String(), "Helvetica");
    // Added last, so Arial is chosen by name and not by position.
    cache.allFonts.push_back(SystemFont(u"Arial"));
    EXPECT_EQ(cache.FindFallbackFont()->name.ToUtf8String(), "Arial");
    cache.allFonts = SystemFonts({u"Courier", u"arial", u"helvetica"});  // names compare exactly
    EXPECT_EQ(cache.FindFallbackFont()->name.ToUtf8String(), "Courier");
    // Neither: the desktop's sans-serif family as fontconfig's own matcher
    // names it, not the serif face that sorts first.
    const auto sans = testing_support::runCommand("fc-match -f '%{family[0]}' sans-serif");
    ASSERT_EQ(sans.exitCode, 0);
    ASSERT_FALSE(sans.output.empty());
    const auto serif = testing_support::runCommand("fc-match -f '%{family[0]}' serif");
    ASSERT_EQ(serif.exitCode, 0);
    // If both families were the same, the check below could not tell the sans-serif choice from
    // the serif one.
    ASSERT_NE(serif.output, sans.output);
    cache.allFonts.clear();
    // The sans-serif name sits in the middle, so picking simply the first or the last font would
    // fail. The prefix "A " makes the serif entry sort to the front.
    for (const std::string& name : {std::string("A ") + serif.output, sans.output, std::string("Times")}) {
        cache.allFonts.push_back(SystemFont(platform::Utf8ToUtf16(name).c_str()));
    }
    EXPECT_EQ(cache.FindFallbackFont()->name.ToUtf8String(), sans.output);
}

TEST_F(FontCacheTest, FavouritesAndRecentFonts) {
    const FONT_LIST fonts = SystemFonts({u"C", u"A", u"B"});
    // The result is the position in the sorted list: C goes in at 0, A at 0 before it, then B at 1
    // between them. A second B and a null font are refused with -1.
    EXPECT_EQ(cache.AddFavoriteFont(fonts[0].get()), 0);
    EXPECT_EQ(cache.AddFavoriteFont(fonts[1].get()), 0);
    EXPECT_EQ(cache.AddFavoriteFont(fonts[2].get()), 1);
    EXPECT_EQ(cache.AddFavoriteFont(fonts[2].get()), -1);
    EXPECT_EQ(cache.AddFavoriteFont(nullptr), -1);
    EXPECT_EQ(Names(cache.favoriteFonts), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NE(cache.favoriteFonts[0].get(), fonts[1].get());  // copies
    // Found although the list holds copies, so the match does not rest on the pointer.
    EXPECT_EQ(cache.FindInList(*fonts[0], FONT_LIST_FAVORITE), 2);
    EXPECT_EQ(cache.RemoveFavoriteFont(fonts[2].get()), 1);
    EXPECT_EQ(cache.RemoveFavoriteFont(fonts[2].get()), -1);
    EXPECT_EQ(Names(cache.favoriteFonts), (std::vector<std::string>{"A", "C"}));

    // The list is cut to the limit before the new font goes first, so it
    // never holds more than the limit and one.
    FONT_LIST recent;
    for (int i = 0; i < 22; ++i) {
        recent.push_back(
            SystemFont(std::u16string(u"Font " + std::u16string(1, u'a' + i)).c_str()));
        const int added = cache.AddRecentFont(recent.back().get());
        // The result equals the number of fonts kept in front of the insertion. At i = 20 there
        // are 20, making 21; at i = 21 the 21 are cut to 20, which drops Font a, and the new one
        // makes 21 again.
        EXPECT_EQ(added, std::min(i, 20));
    }
    EXPECT_EQ(cache.recentFonts.size(), 21u);
    EXPECT_EQ(cache.recentFonts.front()->name.ToUtf8String(), "Font v");
    EXPECT_EQ(cache.recentFonts.back()->name.ToUtf8String(), "Font b");
    // Font k is still in the list, so adding it again is refused.
    EXPECT_EQ(cache.AddRecentFont(recent[10].get()), -1);
    EXPECT_EQ(cache.FindInList(*recent[20], FONT_LIST_RECENT), 1);
    EXPECT_EQ(cache.FindInList(*recent[0], FONT_LIST_RECENT), -1);
}

// A document font is listed once while usageMap counts its uses, and changed is raised when a name
// enters or leaves the map, not when a count moves. The test resets changed by hand between steps
// to see the effect of the next one alone.
TEST_F(FontCacheTest, DocumentFontsCountTheirUses) {
    const auto font = SystemFont(u"Liberation Sans");
    const auto other = SystemFont(u"DejaVu Sans");
    EXPECT_EQ(cache.AddDocumentFont(font.get()), 0);
    EXPECT_EQ(cache.changed, 1);
    cache.changed = 0;
    // Here -1 means the font is already listed; the use is counted all the same, giving the 3
    // checked below.
    EXPECT_EQ(cache.AddDocumentFont(font.get()), -1);
    EXPECT_EQ(cache.AddDocumentFont(font.get()), -1);
    EXPECT_EQ(cache.changed, 0);  // no name entered the map
    EXPECT_EQ(cache.AddDocumentFont(other.get()), 0);
    EXPECT_EQ(Names(cache.documentFonts),
              (std::vector<std::string>{"DejaVu Sans", "Liberation Sans"}));
    EXPECT_EQ(cache.usageMap.at(u"Liberation Sans"), 3);
    cache.changed = 0;

    // The result is the font's position, 1 after DejaVu Sans, whether or not the entry goes. The
    // count falls from 3 to 2 to 1 with the list unchanged, and the third call removes the entry.
    EXPECT_EQ(cache.RemoveDocumentFont(font.get()), 1);
    EXPECT_EQ(cache.RemoveDocumentFont(font.get()), 1);
    EXPECT_EQ(cache.documentFonts.size(), 2u);
    EXPECT_EQ(cache.changed, 0);
    EXPECT_EQ(cache.RemoveDocumentFont(font.get()), 1);  // the last use
    EXPECT_EQ(Names(cache.documentFonts), (std::vector<std::string>{"DejaVu Sans"}));
    EXPECT_EQ(cache.changed, 1);
    EXPECT_EQ(cache.RemoveDocumentFont(font.get()), -1);
    EXPECT_EQ(cache.ReleaseFontUsage(*font), -1);

    cache.changed = 0;
    cache.ClearDocumentFonts();
    EXPECT_TRUE(cache.documentFonts.empty());
    EXPECT_EQ(cache.changed, 1);
    cache.changed = 0;
    // Clearing an already empty list is no change, so the flag stays down.
    cache.ClearDocumentFonts();
    EXPECT_EQ(cache.changed, 0);
}

// A text whose glyphs use the fonts, one glyph per font.
template <typename Text = CQZ_MivoObjectGroupText>
CQZ_MivoObject* NewText(std::initializer_list<const char16_t*> fonts) {
    // Returned as a bare pointer, so the caller must hand it to a parent or a unique_ptr. The
    // template argument lets the same helper build a text on a path.
    auto* text = new Text;
    for (const char16_t* font : fonts) {
        auto* glyph = new CQZ_MivoObjectGlyph;
        glyph->font.CreateByName(font);
        text->AddChild(glyph);
    }
    return text;
}

CQZ_MivoObject* NewGroup(std::initializer_list<CQZ_MivoObject*> children) {
    auto* group = new CQZ_MivoObjectGroup;
    for (CQZ_MivoObject* child : children) group->AddChild(child);
    return group;
}

// Uses are counted per glyph, not per text: the two Serif glyphs of one text give 2, and Sans gets
// one from the first text and one from the nested group.
TEST_F(FontCacheTest, TextsOfATreeBringTheirFonts) {
    // A group path holding a text on a path gives that text only.
    auto* groupPath = new CQZ_MivoObjectGroupPath;
    // A plain shape comes first, so the search has to pass over it to reach the text on a path.
    groupPath->AddChild(new CQZ_MivoObjectShape);
    groupPath->AddChild(NewText<CQZ_MivoObjectGroupTextPath>({u"Script"}));
    std::unique_ptr<CQZ_MivoObject> root(NewGroup(
        {NewText({u"Serif", u"Sans", u"Serif"}), groupPath, NewGroup({NewText({u"Sans"})})}));
    // Beside a text on a path, another text is not looked at.
    std::unique_ptr<CQZ_MivoObject> pathWithDecoy(
        NewGroup({NewText<CQZ_MivoObjectGroupTextPath>({u"Script"}), NewText({u"Mono"})}));

    cache.AddTextFontsInTree(root.get());
    EXPECT_EQ(Names(cache.documentFonts), (std::vector<std::string>{"Sans", "Script", "Serif"}));
    EXPECT_EQ(cache.usageMap, (std::map<std::u16string, std::int32_t>{
                                  {u"Sans", 2}, {u"Script", 1}, {u"Serif", 2}}));
    // Adds one more Script, making 2, while Mono stays out because its text is a sibling of the
    // text on a path.
    cache.AddTextFontsInTree(pathWithDecoy.get());
    EXPECT_EQ(cache.usageMap.count(u"Mono"), 0u);
    EXPECT_EQ(cache.usageMap.at(u"Script"), 2);

    // Removal must skip the same texts as adding did; otherwise the counts would not return to
    // zero and the map would not end empty.
    cache.RemoveTextFontsInTree(pathWithDecoy.get());
    cache.RemoveTextFontsInTree(root.get());
    EXPECT_TRUE(cache.documentFonts.empty());
    EXPECT_TRUE(cache.usageMap.empty());
    // A null tree is accepted and adds nothing.
    cache.AddTextFontsInTree(nullptr);
    EXPECT_TRUE(cache.documentFonts.empty());
}

class SystemFontListTest : public FontCacheTest {
protected:
    void TearDown() override {
        // The preference is global, so a test that switched to the legacy scan would otherwise
        // change how later tests list fonts.
        CQZ_Preferences::Global().old_font_scan = false;
        FontCacheTest::TearDown();
    }
};

TEST_F(SystemFontListTest, EveryInstalledFamilyOnceWithItsPostScriptName) {
    std::vector<platform::FONT_FAMILY_INFO> families;
    ASSERT_TRUE(platform::EnumerateFontFamilies(families));
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy scan" : "family scan");
        CQZ_Preferences::Global().old_font_scan = legacy;
        FONT_LIST list;
        ASSERT_TRUE(EnumerateSystemFonts(list));
        // Stops the test on a size mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(list.size(), families.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->kind, FONT_KIND_SYSTEM);
            EXPECT_EQ(list[i]->name.view(), families[i].family);
            EXPECT_EQ(list[i]->postScriptName.view(), families[i].postScriptName);
        }
        // Sorted only after the comparison by index, which needs the platform's order. The size
        // stays the same because no family is listed twice.
        FONT_CACHE::SortAndRemoveDuplicates(list);
        EXPECT_EQ(list.size(), families.size());
    }
    cache.allFonts.clear();
    ASSERT_TRUE(EnumerateSystemFonts(cache.allFonts));
    std::int32_t style = 0;
    // The family is listed under its own PostScript name, so the bold face is reached through the
    // hyphen suffix and reported as a style.
    const FONT_INFO* nimbus = cache.FindByPostScriptName(u"NimbusSans-Bold", style);
    ASSERT_NE(nimbus, nullptr);
    EXPECT_EQ(nimbus->name.ToUtf8String(), "Nimbus Sans");
    EXPECT_EQ(style, POSTSCRIPT_STYLE_BOLD);
    EXPECT_EQ(cache.FindByName(u"Liberation Sans")->postScriptName.ToUtf8String(),
              "LiberationSans");
}

// Uses made-up families, so the result does not depend on the machine. The family scan drops the
// empty name and the one starting with @, while the legacy scan keeps all three in the order
// given.
TEST_F(SystemFontListTest, OnlyTheLegacyScanKeepsNamelessAndVerticalFaces) {
    std::vector<platform::FONT_FAMILY_INFO> families(3);
    families[0].family = u"@Vertical";
    families[1].family = u"";
    families[2].family = u"Horizontal";
    for (auto& family : families) family.postScriptName = u"Name" + family.family;
    FONT_LIST scanned;
    FONT_LIST legacy;
    for (const auto& family : families) {
        AddInstalledFamily(scanned, family, false);
        AddInstalledFamily(legacy, family, true);
    }
    EXPECT_EQ(Names(scanned), (std::vector<std::string>{"Horizontal"}));
    EXPECT_EQ(Names(legacy), (std::vector<std::string>{"@Vertical", "", "Horizontal"}));
    EXPECT_EQ(legacy[0]->postScriptName.ToUtf8String(), "Name@Vertical");
}

TEST_F(SystemFontListTest, TheInitialisationLogNamesEachFamily) {
    // Must be open before the fonts are listed, as the lines are written during the scan.
    OpenLog log(dir);
    FONT_LIST list;
    ASSERT_TRUE(EnumerateSystemFonts(list));
    const std::string text = log.Text();
    EXPECT_NE(text.find("TT FONT: Liberation Sans -> Liberation Sans\ncharset: 0\n"
                        "TrueType -> Regular\nPS: LiberationSans\n"),
              std::string::npos)
        << text;
    // The second scan writes to the same log, so its lines are told apart by their different
    // heading, TRUETYPE FONT instead of TT FONT.
    CQZ_Preferences::Global().old_font_scan = true;
    list.clear();
    ASSERT_TRUE(EnumerateSystemFonts(list));
    EXPECT_NE(log.Text().find("TRUETYPE FONT: Liberation Sans\nPS: LiberationSans\n"),
              std::string::npos);
}

}  // namespace
