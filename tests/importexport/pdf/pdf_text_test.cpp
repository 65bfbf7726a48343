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
    std::vector<std::u16string> texts;
    std::vector<std::string> baseNames;
    std::vector<double> sizes;
    std::vector<double> lineOffsetsY;
};

ShownText Show(const PdfPageDescription& page) {
    ShownText shown;
    PDF_PAGE_READER reader;
    InitPdfPageReader(&reader);
    reader.GuardInChild = false;
    reader.UserData = &shown;
    reader.Callbacks.ShowText = [](PDF_TEXT_OBJECT* text, void* user) {
        auto& s = *static_cast<ShownText*>(user);
        s.texts.push_back(text->text);
        s.baseNames.push_back(text->font ? text->font->baseName : "");
        s.sizes.push_back(text->fontSize);
        s.lineOffsetsY.push_back(text->lineOffsetY);
    };
    const std::string pdf = OnePagePdf(page);
    EXPECT_GT(OpenPdfDocumentFromBytes(&reader, std::vector<std::uint8_t>(pdf.begin(), pdf.end())),
              0);
    RenderLoadedPdfPage(&reader, 0);
    return shown;
}

PdfPageDescription TextPage(const std::string& content, const std::string& font) {
    PdfPageDescription page;
    page.content = "BT " + content + " ET";
    page.resources = "<< /Font << /F1 5 0 R >> >>";
    page.objects = {font};
    for (std::size_t i = 1; i < 4; ++i) page.objects.push_back("null");
    return page;
}

const char* kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Helvetica-Bold "
                         "/Encoding /WinAnsiEncoding >>";

TEST(PdfFonts, SubsetPrefixesAreCut) {
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEF+Helvetica-Bold", "Helvetica-Bold"}, {"Arial", "Arial"}, {"ABC+", ""},
        {"A+B+C", "B+C"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(PdfStripSubsetPrefix(name), expected);
}

TEST(PdfFonts, CMapSectionsFillTheMap) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        std::size_t size;
    };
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
        EXPECT_EQ(map.map.size(), c.size);
        for (const auto& [code, value] : c.expected) EXPECT_EQ(map.map[code], value);
    }
    PDF_CMAP empty;
    EXPECT_FALSE(ParseCMapText(&empty, nullptr, 0));
}

TEST(PdfFonts, ManyRangesStopAtTheMapCap) {
    std::string text = "beginbfrange";
    for (int i = 0; i < 8; ++i) {
        char range[64];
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
            EXPECT_GT(font.unicodeMap->map.size(), 1000u);
        } else if (std::string(c.registry) != "Adobe" || std::string(c.ordering) == "../x") {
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
    const Case cases[] = {
        {"literal", "/F1 12 Tf (Hello) Tj", kHelvetica, {u"Hello"}},
        {"hexadecimal", "/F1 12 Tf <48656C6C6F> Tj", kHelvetica, {u"Hello"}},
        {"code 0 is dropped", "/F1 12 Tf <00> Tj", kHelvetica, {u""}},
        {"empty string shows nothing", "/F1 12 Tf () Tj", kHelvetica, {}},
        {"array", "/F1 12 Tf [(He) -120 (llo)] TJ", kHelvetica, {u"Hello"}},
        {"escapes", "/F1 12 Tf (a\\(b\\)) Tj (\\351t\\351) Tj", kHelvetica, {u"a(b)", u"\u00e9t\u00e9"}},
        {"WinAnsi quotes", "/F1 12 Tf <93929294> Tj", kHelvetica, {u"\u201c\u2019\u2019\u201d"}},
        {"quote operators", "/F1 12 Tf 14 TL (a) ' 1 2 (b) \"", kHelvetica, {u"a", u"b"}},
        {"Differences", "/F1 12 Tf (ABCD) Tj", differences, {u"fi(\u2019'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription page = TextPage(c.content, c.font);
        page.objects[1] =
            "<< /Type /Encoding /Differences [65 /f_i /parenleft.case /quoteright /quotesingle] >>";
        EXPECT_EQ(Show(page).texts, c.expected);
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
    PdfPageDescription page = TextPage("/F1 9 Tf 12 TL (a) Tj T* (b) Tj ET BT (c) Tj", kHelvetica);
    const ShownText shown = Show(page);
    ASSERT_EQ(shown.texts.size(), 3u);
    EXPECT_EQ(shown.baseNames, (std::vector<std::string>{"Helvetica-Bold", "Helvetica-Bold",
                                                         "Helvetica-Bold"}));
    EXPECT_EQ(shown.sizes, (std::vector<double>{9, 9, 9}));
    EXPECT_EQ(shown.lineOffsetsY, (std::vector<double>{0, -12, 0}));
}

TEST(PdfText, DamagedFontsStillShowTheirText) {
    const char* fonts[] = {"<< /Subtype /Type1 >>", "<< /Type /Font /Subtype /Type3 >>",
                           "<< /Type /Font /Subtype /Type1 /Widths 42 /FontDescriptor 7 >>",
                           ("<< /Type /Font /Subtype /Type0 /DescendantFonts [<< /W [1 [/x]] >>] "
                            "/ToUnicode (x) >>")};
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        EXPECT_EQ(Show(TextPage("/F1 12 Tf (ok) Tj", font)).texts.size(), 1u);
    }
}

}  // namespace
