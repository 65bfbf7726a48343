// Fonts, CMaps and the decoding of shown strings into Unicode text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_font.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_text_object.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using pdf_test::OnePagePdf;
using pdf_test::PdfFileWriter;
using pdf_test::PdfPageDescription;

// What ShowText received: each text, and the font's names.
struct ShownText {
    // The vectors grow together, one entry for each ShowText call, so the same index in each
    // describes the same call.
    std::vector<std::u16string> texts;
    std::vector<std::string> baseNames;
    std::vector<double> sizes;
    std::vector<double> lineOffsetsY;
    std::vector<int> renderModes;
    std::vector<double> rises;
};

// Installs its own ShowText callback because the one in PdfTrace logs the call without its text.
// Calls arrive in the order of the content stream.
ShownText Show(const PdfPageDescription& page) {
    ShownText shown;
    PDF_PAGE_READER reader;
    InitPdfPageReader(&reader);
    reader.GuardInChild = false;
    reader.UserData = &shown;
    reader.Callbacks.ShowText = [](PDF_TEXT_OBJECT* text, void* user) {
        auto& s = *static_cast<ShownText*>(user);
        s.texts.push_back(text->text);
        // A missing font is stored as an empty name, which keeps the vectors aligned.
        s.baseNames.push_back(text->font ? text->font->baseName : "");
        s.sizes.push_back(text->fontSize);
        s.lineOffsetsY.push_back(text->lineOffsetY);
        s.renderModes.push_back(text->renderMode);
        s.rises.push_back(text->rise);
    };
    const std::string pdf = OnePagePdf(page);
    // An ASSERT would not compile here, as it returns void from a function that returns a value. A
    // failed open is therefore recorded and the function goes on.
    EXPECT_GT(OpenPdfDocumentFromBytes(&reader, std::vector<std::uint8_t>(pdf.begin(), pdf.end())),
              0);
    RenderLoadedPdfPage(&reader, 0);
    return shown;
}

// Wraps the content in one text object and makes the font object 5, reachable as /F1.
PdfPageDescription TextPage(const std::string& content, const std::string& font) {
    PdfPageDescription page;
    page.content = "BT " + content + " ET";
    page.resources = "<< /Font << /F1 5 0 R >> >>";
    page.objects = {font};
    // Reserves objects 6 to 8 as null. Tests overwrite them through page.objects[1] and up, where
    // index 1 is object 6, the number their fonts refer to.
    for (std::size_t i = 1; i < 4; ++i) page.objects.push_back("null");
    return page;
}

// The subset prefix is there on purpose: the names recorded by Show are expected without it.
const char* kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Helvetica-Bold "
                         "/Encoding /WinAnsiEncoding >>";

TEST(PdfFonts, SubsetPrefixesAreCut) {
    // The cut is made after the first plus sign, whatever the length of the prefix: "A+B+C" keeps
    // "B+C", and "ABC+" leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEF+Helvetica-Bold", "Helvetica-Bold"}, {"Arial", "Arial"}, {"ABC+", ""},
        {"A+B+C", "B+C"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(PdfStripSubsetPrefix(name), expected);
}

TEST(PdfFonts, CMapSectionsFillTheMap) {
    struct Case {
        const char* name;
        const char* text;
        // Counted in hexadecimal digits, not bytes: <0000> gives 4. It stays 0 when the text
        // declares no code space.
        int width;
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        // Checked apart from the expected pairs, which may be only a sample: the capped range
        // lists one pair out of kMaxPdfCMapRange.
        std::size_t size;
    };
    // A range with a single destination counts up from it, so <0010> <0012> <0041> maps 16, 17 and
    // 18 to 65, 66 and 67. With an array, codes 0 and 1 are expected to get 0x41 and 0x42, and the
    // lone <0005> behind it adds no entry.
    const Case cases[] = {
        {"code space and bfchar", "1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                  "1 beginbfchar <0003> <0020> endbfchar",
         4, {{3, 32}}, 1},
        {"bfrange counts up", "beginbfrange <0010> <0012> <0041> endbfrange", 0,
         {{16, 65}, {17, 66}, {18, 67}}, 3},
        {"array destinations are skipped",
         "beginbfrange <0000> <0001> [<0041> <0042>] <0005> endbfrange", 0, {{0, 0x41}, {1, 0x42}},
         2},
        {"an unbounded range is capped", "beginbfrange <00000000> <FFFFFFFF> <0041> endbfrange", 0,
         {{0, 0x41}}, kMaxPdfCMapRange},
        {"words outside sections change nothing", "<0001> <0002> beginbfchar <01> <0041> endbfchar",
         0, {{1, 0x41}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PDF_CMAP map;
        ASSERT_TRUE(ParseCMapText(&map, c.text, std::strlen(c.text)));
        EXPECT_EQ(map.codeWidth, c.width);
        // The size is compared before the lookups below, because operator[] of a standard map
        // inserts a code it does not find.
        EXPECT_EQ(map.map.size(), c.size);
        for (const auto& [code, value] : c.expected) EXPECT_EQ(map.map[code], value);
    }
    PDF_CMAP empty;
    // Null text of length zero is reported as a failure, while text that merely hits a cap still
    // parses.
    EXPECT_FALSE(ParseCMapText(&empty, nullptr, 0));
}

TEST(PdfFonts, ManyRangesStopAtTheMapCap) {
    std::string text = "beginbfrange";
    for (int i = 0; i < 8; ++i) {
        char range[64];
        // The first byte differs in each range, so the eight share no code and ask for 8 * 65536 =
        // 524288 entries. Overlapping ranges would not test the total.
        std::snprintf(range, sizeof range, " <%02X0000> <%02XFFFF> <0041>", i, i);
        text += range;
    }
    text += " endbfrange";
    PDF_CMAP map;
    ASSERT_TRUE(ParseCMapText(&map, text.c_str(), text.size()));
    EXPECT_EQ(map.map.size(), kMaxPdfCMapEntries);
}

TEST(PdfFonts, PredefinedCMapsOnlyOfTheKnownCollections) {
    struct Case {
        const char* registry;
        const char* ordering;
        bool loads;
    };
    // Registry and ordering both have to be known: each "../x" row pairs one good name with a bad
    // one.
    const Case cases[] = {{"Adobe", "Japan1", true}, {"Adobe", "GB1", true},
                          {"Adobe", "../x", false},  {"../x", "Japan1", false},
                          {"Adobe", "Identity", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.registry) + "-" + c.ordering);
        PDF_FONT font;
        font.registry = c.registry;
        font.ordering = c.ordering;
        EXPECT_EQ(LoadPredefinedUnicodeCMap(&font), c.loads);
        if (c.loads) {
            ASSERT_TRUE(font.unicodeMap);
            EXPECT_EQ(font.unicodeMap->codeWidth, 4);
            // A loose lower bound that shows a real table was loaded without fixing its exact
            // size.
            EXPECT_GT(font.unicodeMap->map.size(), 1000u);
        } else if (std::string(c.registry) != "Adobe" || std::string(c.ordering) == "../x") {
            // No map and an empty map are both accepted. The Identity row does not come here; for
            // it only the false result is checked.
            EXPECT_TRUE(!font.unicodeMap || font.unicodeMap->map.empty());
        }
    }
}

TEST(PdfText, ShownStringsDecode) {
    struct Case {
        const char* name;
        std::string content;
        std::string font;
        std::vector<std::u16string> expected;
    };
    const std::string differences =
        "<< /Type /Font /Subtype /Type1 /BaseFont /Test /Encoding 6 0 R >>";
    // Code 0 still makes a call, with empty text, whereas an empty string makes none: {u""}
    // against {}. A TJ array arrives as one text, and its numbers add no characters. In the
    // escapes row, octal 351 is 0xE9, an e with an acute accent.
    const Case cases[] = {
        {"literal", "/F1 12 Tf (Hello) Tj", kHelvetica, {u"Hello"}},
        {"hexadecimal", "/F1 12 Tf <48656C6C6F> Tj", kHelvetica, {u"Hello"}},
        {"code 0 is dropped", "/F1 12 Tf <00> Tj", kHelvetica, {u""}},
        {"empty string shows nothing", "/F1 12 Tf () Tj", kHelvetica, {}},
        {"array", "/F1 12 Tf [(He) -120 (llo)] TJ", kHelvetica, {u"Hello"}},
        {"escapes", "/F1 12 Tf (a\\(b\\)) Tj (\\351t\\351) Tj", kHelvetica, {u"a(b)", u"\u00e9t\u00e9"}},
        {"WinAnsi quotes", "/F1 12 Tf <93929294> Tj", kHelvetica, {u"\u201c\u2019\u2019\u201d"}},
        {"quote operators", "/F1 12 Tf 14 TL (a) ' 1 2 (b) \"", kHelvetica, {u"a", u"b"}},
        {"Differences", "/F1 12 Tf (ABCD) Tj", differences, {u"\ufb01(\u2019'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription page = TextPage(c.content, c.font);
        // Set for all rows, but only the font of the last one refers to object 6. Codes 65 to 68
        // take the four names in order.
        page.objects[1] =
            "<< /Type /Encoding /Differences [65 /f_i /parenleft.case /quoteright /quotesingle] >>";
        // Comparing the whole list also checks the number of ShowText calls.
        EXPECT_EQ(Show(page).texts, c.expected);
    }
}

// The glyph names of an encoding's "Differences" become the characters they
// name, not their spelling.
TEST(PdfText, GlyphNamesBecomeTheirCharacters) {
    struct Case {
        const char* name;
        std::string differences;
        std::string shown;
        std::u16string expected;
    };
    // One code may give several characters: /uni00410042 shows "AB", and /u1F600 takes two UTF-16
    // units. /T_h has no ligature character and falls apart into its letters, while /f_f_l becomes
    // U+FB04. A name that gives no character, such as the lone surrogate /uniD800 or the short
    // /uni12, leaves the code's own letter. In the last row nothing names code 66, so it stays B.
    const Case cases[] = {
        {"Polish letters", "[65 /Z /a /zdotaccent /oacute /lslash /cacute]", "(ABCDEF)",
         u"Za\u017c\u00f3\u0142\u0107"},
        {"Latin Extended and Greek", "[65 /Scedilla /gbreve /dotlessi /alpha /Gamma /afii10017]",
         "(ABCDEF)", u"\u015e\u011f\u0131\u03b1\u0393\u0410"},
        {"punctuation", "[65 /quotedblleft /emdash /ellipsis /Euro /trademark]", "(ABCDE)",
         u"\u201c\u2014\u2026\u20ac\u2122"},
        {"uni and u forms", "[65 /uni0119 /uni00410042 /u1F600 /u00E9]", "(ABCD)",
         u"\u0119AB\U0001F600\u00e9"},
        {"suffixes are dropped", "[65 /a.sc /parenleft.case /one.oldstyle]", "(ABC)", u"a(1"},
        {"ligatures", "[65 /fi /f_f_l /ff /T_h /fl.alt]", "(ABCDE)",
         u"\ufb01\ufb04\ufb00Th\ufb02"},
        {"unknown names show the code", "[65 /g123 /.notdef /uniD800 /uni12]", "(ABCD)", u"ABCD"},
        {"runs restart at each number", "[65 /Aacute 67 /Ccaron]", "(ABC)", u"\u00c1B\u010c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription page = TextPage(
            "/F1 12 Tf " + c.shown + " Tj",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Test /Encoding 6 0 R >>");
        page.objects[1] = "<< /Type /Encoding /Differences " + c.differences + " >>";
        const ShownText shown = Show(page);
        // Has to stop the test on failure, since the next line reads the first element.
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], c.expected);
    }
}

// A simple font's ToUnicode map says what its codes show (subset fonts
// number their glyphs from 1 or from 0), and a code that maps to the letters
// of a ligature shows the ligature's character.
TEST(PdfText, SimpleFontsReadTheirToUnicodeMaps) {
    // Code 3 maps to the two letters 0066 0069 and is expected as the single character U+FB01.
    // Code 0 maps to T, so a mapped zero is shown, unlike the unmapped one in ShownStringsDecode.
    const std::string cmap = PdfFileWriter::Stream(
        "", "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
            "4 beginbfchar <00> <0054> <01> <0041> <02> <0053> <03> <00660069> endbfchar endcmap");
    struct Case {
        const char* name;
        std::string font;
        std::string shown;
        std::u16string expected;
    };
    // Simple fonts read one byte per code even if the map declares two-byte codes: <0102> is codes
    // 1 and 2, not 0x0102. In the last row, 01 comes from the map, while 42 and 93 are not in it
    // and fall back to WinAnsi.
    const Case cases[] = {
        {"TrueType subset", "<< /Type /Font /Subtype /TrueType /BaseFont /BAAAAA+Chalk "
                            "/FirstChar 0 /LastChar 3 /ToUnicode 6 0 R >>",
         "<00010203>", u"TAS\ufb01"},
        {"Type1 with a two-byte code space", "<< /Type /Font /Subtype /Type1 /BaseFont /X "
                                             "/ToUnicode 6 0 R >>",
         "<0102>", u"AS"},
        {"codes the map lacks read in the encoding", "<< /Type /Font /Subtype /Type1 /BaseFont /X "
                                                     "/Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>",
         "<014293>", u"AB\u201c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription page = TextPage("/F1 12 Tf " + c.shown + " Tj", c.font);
        // The name is turned into a std::string because comparing two char pointers would compare
        // addresses. Only this row gets the map with the two-byte code space.
        page.objects[1] = c.name == std::string("Type1 with a two-byte code space")
                              ? PdfFileWriter::Stream(
                                    "", "begincmap 1 begincodespacerange <0000> <FFFF> "
                                        "endcodespacerange 2 beginbfchar <01> <0041> <02> <0053> "
                                        "endbfchar endcmap")
                              : cmap;
        const ShownText shown = Show(page);
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], c.expected);
    }
}

TEST(PdfText, Type0FontsMapCodesThroughTheirCMaps) {
    const std::string cmap = PdfFileWriter::Stream(
        "", "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
            "2 beginbfchar <0001> <0048> <0002> <00e9> endbfchar "
            "1 beginbfrange <0003> <0004> <0061> endbfrange endcmap");
    struct Case {
        const char* name;
        std::string font;
        std::string descendant;
        std::string content;
        std::u16string expected;
    };
    // Codes here are two bytes wide, so the first string holds codes 1 to 4, the last two covered
    // by the range. 0x0041 is not in the map and is kept as the character A. The Japan1 font names
    // no ToUnicode map, so its codes 0x0022 and 0x020E are expected to be read through the
    // character collection.
    const Case cases[] = {
        {"ToUnicode", "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Sans /Encoding /Identity-H "
                      "/ToUnicode 6 0 R /DescendantFonts [7 0 R] >>",
         "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Sans /CIDSystemInfo << /Registry "
         "(Adobe) /Ordering (Identity) /Supplement 0 >> >>",
         "/F1 10 Tf <0001000200030004> Tj", u"H\u00e9ab"},
        {"codes missing from the map stay", "<< /Type /Font /Subtype /Type0 /BaseFont /Sans "
                                            "/ToUnicode 6 0 R /DescendantFonts [7 0 R] >>",
         "<< /Type /Font /Subtype /CIDFontType2 >>", "/F1 10 Tf <00410001> Tj", u"AH"},
        {"Japan1 without ToUnicode", "<< /Type /Font /Subtype /Type0 /BaseFont /Mincho "
                                     "/Encoding /Identity-H /DescendantFonts [7 0 R] >>",
         "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Mincho /CIDSystemInfo << /Registry "
         "(Adobe) /Ordering (Japan1) /Supplement 6 >> >>",
         "/F1 10 Tf <0022020E> Tj", u"A\u3042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription page = TextPage(c.content, c.font);
        page.objects[1] = cmap;
        page.objects[2] = c.descendant;
        const ShownText shown = Show(page);
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], c.expected);
    }
}

TEST(PdfText, TextStateOutlivesTheTextObject) {
    // The second text object sets no font, so (c) depends on what the first one left behind. The
    // string stops before the last ET because TextPage adds it.
    PdfPageDescription page = TextPage("/F1 9 Tf 12 TL (a) Tj T* (b) Tj ET BT (c) Tj", kHelvetica);
    const ShownText shown = Show(page);
    ASSERT_EQ(shown.texts.size(), 3u);
    EXPECT_EQ(shown.baseNames, (std::vector<std::string>{"Helvetica-Bold", "Helvetica-Bold",
                                                         "Helvetica-Bold"}));
    EXPECT_EQ(shown.sizes, (std::vector<double>{9, 9, 9}));
    // T* moves down by the leading of 12, and the new BT puts the line back at 0, although font
    // and size survive.
    EXPECT_EQ(shown.lineOffsetsY, (std::vector<double>{0, -12, 0}));
}

// The text state belongs to the graphics state: `Q` brings back the font
// size, render mode and rise of its `q` (a title drawn in fill-and-stroke
// mode inside q ... Q leaves the later text filled only).
TEST(PdfText, TextStateIsRestoredWithTheGraphicsState) {
    PdfPageDescription page = TextPage("", kHelvetica);
    // Replaces the content from TextPage, because q and Q have to stand outside the BT ... ET pair
    // it would add.
    page.content = "BT /F1 12 Tf ET q BT /F1 30 Tf 2 Tr 4 Ts (a) Tj ET Q BT (b) Tj ET";
    const ShownText shown = Show(page);
    ASSERT_EQ(shown.texts.size(), 2u);
    // (a) is shown with the values set after q. After Q, (b) has size 12 from before q, and mode
    // and rise are back at their default of 0.
    EXPECT_EQ(shown.sizes, (std::vector<double>{30, 12}));
    EXPECT_EQ(shown.renderModes, (std::vector<int>{2, 0}));
    EXPECT_EQ(shown.rises, (std::vector<double>{4, 0}));
}

TEST(PdfText, DamagedFontsStillShowTheirText) {
    // Entries are missing or of the wrong type, such as a number for /Widths or a string for
    // /ToUnicode.
    const char* fonts[] = {"<< /Subtype /Type1 >>", "<< /Type /Font /Subtype /Type3 >>",
                           "<< /Type /Font /Subtype /Type1 /Widths 42 /FontDescriptor 7 >>",
                           ("<< /Type /Font /Subtype /Type0 /DescendantFonts [<< /W [1 [/x]] >>] "
                            "/ToUnicode (x) >>")};
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        // Only the number of calls is checked, not the decoded text, which these fonts leave open.
        EXPECT_EQ(Show(TextPage("/F1 12 Tf (ok) Tj", font)).texts.size(), 1u);
    }
}

}  // namespace
