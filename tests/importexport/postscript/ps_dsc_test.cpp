// Document structure: the codes of structured comments, the header check
// and header comments, the sections a run goes through (recovery after a
// failure in the prolog or a setup, sections skipped whole) and the binary
// image sections, decoded through a fake of the image decoding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "importexport/postscript/ps_binary_image.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"

namespace {

using namespace ps_test;
using ps_reader_test::MemoryStream;

// Some keywords match by prefix and others must match whole. "%%EndBinaryX" still gives 18 and
// "%%BeginResource:procset" still gives 5, but "%%EOFX", "%%EndCommentsX" and
// "%%IncludeResource:x" fall back to 1, the code of a comment without a meaning of its own.
// Loosening or tightening one comparison changes which of these rows holds.
TEST(PsDscClassifyTest, CodesOfKeywords) {
    struct Case {
        const char* keyword;
        int32_t code;
        int32_t aiVersion;
        // For "%AI" comments the digits become the version and the text after the underscore
        // becomes the keyword. "%AI12_EndPalette" gives 12 and "EndPalette", while "%AI55" has no
        // underscore and keeps version 55 with an empty keyword and code 1. Without digits, as in
        // "%AIx_BeginLayer", neither part is filled in.
        const char* aiKeyword;
    };
    const Case cases[] = {
        {"%%EndComments", 2, 0, ""},
        {"%%BeginProlog", 3, 0, ""},
        {"%%EndProlog", 4, 0, ""},
        {"%%BeginResource:", 5, 0, ""},
        {"%%BeginResource:procset", 5, 0, ""},
        {"%%EndResource", 6, 0, ""},
        {"%%BeginSetup", 7, 0, ""},
        {"%%EndSetup", 8, 0, ""},
        {"%%Page:", 9, 0, ""},
        {"%%Page:1", 9, 0, ""},
        {"%%PageTrailer", 10, 0, ""},
        {"%%BeginPageSetup", 11, 0, ""},
        {"%%EndPageSetup", 12, 0, ""},
        {"%%Trailer", 13, 0, ""},
        {"%%BeginDefaults", 14, 0, ""},
        {"%%EndDefaults", 15, 0, ""},
        {"%%IncludeResource:", 16, 0, ""},
        {"%%IncludeResource:x", 1, 0, ""},
        {"%%BeginBinary:", 17, 0, ""},
        {"%%EndBinary", 18, 0, ""},
        {"%%EndBinaryX", 18, 0, ""},
        {"%%EOF", 19, 0, ""},
        {"%%EOFX", 1, 0, ""},
        {"%%EndCommentsX", 1, 0, ""},
        {"%AI5_BeginLayer", 21, 5, "BeginLayer"},
        {"%AI5_EndLayer--", 22, 5, "EndLayer--"},
        {"%AI3_Note:", 1, 3, "Note:"},
        {"%AI3_Note", 23, 3, "Note"},
        {"%AI9_File", 24, 9, "File"},
        {"%AI5_BeginRaster", 25, 5, "BeginRaster"},
        {"%AI5_EndRaster", 26, 5, "EndRaster"},
        {"%AI5_Begin_NonPrinting", 27, 5, "Begin_NonPrinting"},
        {"%AI5_End_NonPrinting--", 28, 5, "End_NonPrinting--"},
        {"%AI5_BeginPalette", 29, 5, "BeginPalette"},
        {"%AI12_EndPalette", 30, 12, "EndPalette"},
        {"%AI5", 1, 0, ""},
        {"%AI55", 1, 55, ""},
        {"%AIx_BeginLayer", 1, 0, ""},
        {"%%Title:", 1, 0, ""},
        {"%%BeginDocument:", 31, 0, ""},
        {"%%BeginDocument:inner.eps", 31, 0, ""},
        {"%%EndDocument", 32, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        CQZ_PostscriptVM_Object_CommentStructured comment(c.keyword);
        EXPECT_EQ(comment.code, c.code);
        EXPECT_EQ(comment.aiVersion, c.aiVersion);
        EXPECT_EQ(comment.aiKeyword, c.aiKeyword);
    }
}

// Stands in for the image decoding: answers a record when told to, and
// lets a test look at the context while a run is under way.
class FakeImageDecoder : public CQZ_PostscriptBinaryImageDecoder {
public:
    // The section is recorded before the decision to decode, so a test can see what reached the
    // decoder even when the answer is null. The probe also runs before that decision, in the
    // middle of the run.
    CQZ_PostscriptParser_Image* DecodeBinaryImage(
        POSTSCRIPT_INTERPRETER* context,
        CQZ_PostscriptVM_Object_StringBinaryData* section) override {
        sections.push_back(section->headerLine + ":" + section->GetText());
        if (probe) probe(context);
        if (!decodes) return nullptr;
        ++made;
        // The address of a plain int plays the image. It serves as an identity that Destroy can
        // compare, so nothing may read through it as a real image.
        return reinterpret_cast<CQZ_PostscriptParser_Image*>(&record);
    }
    // When this answers false, the image has still been made and must still be destroyed, but
    // OnImage is not called for it. The row "image without bitmap" checks this with images at 0.
    bool HasBitmap(CQZ_PostscriptParser_Image*) override { return withBitmap; }
    // Every image made shares one address, so a lost or doubled release shows up in the counters
    // and not in the pointer. BinarySections compares made with destroyed after each row.
    void Destroy(CQZ_PostscriptParser_Image* image) override {
        EXPECT_EQ(image, reinterpret_cast<CQZ_PostscriptParser_Image*>(&record));
        ++destroyed;
    }

    bool decodes = true;
    bool withBitmap = true;
    int made = 0;
    int destroyed = 0;
    int record = 0;
    // One entry for each call, as header line, colon and data, for example "img:FF\n".
    std::vector<std::string> sections;
    // An empty function is skipped. A test that sets it usually captures its own locals by
    // reference, so it must not start a run after those locals are gone.
    std::function<void(POSTSCRIPT_INTERPRETER*)> probe;
};

class PsDscTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        // The context is given a plain pointer to the fixture's own member, so the fake lives as
        // long as the test that uses it.
        context.binaryImageDecoder = &decoder;
        context.userData = this;
        // The lambda captures nothing and reaches the fixture through userData, which comes back
        // as the second argument. The cast has to name the same class that was stored as "this"
        // above.
        context.OnImage = [](CQZ_PostscriptParser_Image*, void* self) {
            ++static_cast<PsDscTest*>(self)->images;
        };
    }
    // Runs a document; the operand stack as text afterwards.
    bool RunDocument(const std::string& text, int32_t flags = 0) {
        MemoryStream stream(text);
        const bool ok = RunPostscriptFile(&context, stream.get(), flags);
        // The operands outlive the run, so they are turned into text first and released after.
        // Without the release, values of one row would still be on the stack in the next.
        stack = Describe(context.operandStack);
        context.operandStack.ReleaseAll();
        return ok;
    }

    FakeImageDecoder decoder;
    int images = 0;
    std::string stack;
};

// One context serves every row, so the rows also check that a run starts afresh: the row after the
// PDF file expects code 0 again.
TEST_F(PsDscTest, HeaderCheck) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        int32_t code;
        const char* stack;
    };
    // A false result does not always come with a code. A file that is header to its end has
    // nothing to run and gives false with code 0, while a file without a header line gives
    // PS_ERROR_NOT_POSTSCRIPT. "%%EOF" inside the header does not end the file: the row with it
    // still goes on to push 7.
    const Case cases[] = {
        {"no header", "1 2 3\n", false, PS_ERROR_NOT_POSTSCRIPT, ""},
        {"empty file", "", false, PS_ERROR_NOT_POSTSCRIPT, ""},
        {"PDF", "%PDF-1.4\n1 0 obj\n", false, PS_ERROR_PDF_FILE, ""},
        {"header to the end", "%!PS-Adobe-3.0\n%%Title: t\n%%Creator: c\n", false, 0, ""},
        {"header on the third line", "junk\nmore\n%!PS-Adobe-3.0\n%%EndComments\n1\n", true, 0,
         "1"},
        // The first object that is no comment ends the header, a number too
        // ("0.5 0.5 scale" opening a file without "%%EndComments").
        {"number ends the header", "%!PS-Adobe\n%%Title: t\n5\n%%EndComments\n6\n", true, 0, "5 6"},
        {"header ends at the first object", "%!PS-Adobe\n%%Title: t\n5 foo 6\n", true, 0,
         "5 foo 6"},
        {"%! without the conforming line", "%!\n1 2\n", true, 0, "1 2"},
        // A plain comment is part of the header.
        {"plain comment in the header", "%!PS-Adobe\n% made by hand\n%%EndComments\n5\n", true, 0,
         "5"},
        {"%!PS after white space", "\n  %!PS\n%%EndComments\n3\n", true, 0, "3"},
        {"%! not at the start", "1 %!\n2\n", false, PS_ERROR_NOT_POSTSCRIPT, ""},
        {"program without header comments", "%!PS-Adobe-2.0\nfoo 1\n", true, 0, "foo 1"},
        {"end of file inside the header", "%!PS-Adobe\n%%EOF\n%%EndComments\n7\n", true, 0, "7"},
        {"header line read to its end", "%!PS-Adobe-3.0 EPSF-3.0 8\n%%EndComments\n9\n", true, 0,
         "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunDocument(c.text), c.ok);
        EXPECT_EQ(context.errorCode, c.code);
        EXPECT_EQ(stack, c.stack);
        // The header has to be dropped when a later run fails. "%! not at the start" follows a row
        // that succeeded and expects null here.
        EXPECT_EQ(context.dscHeader != nullptr, c.ok);
    }
}

TEST_F(PsDscTest, LanguageLevelOfTheHeaderGoesToSystemdict) {
    int32_t seen = 0;
    // The level is read while the run is under way, because the run loop lets go of the
    // dictionaries when a program ends and systemdict is null from then on.
    decoder.probe = [&](POSTSCRIPT_INTERPRETER* ctx) {
        seen = static_cast<CQZ_PostscriptVM_Object_DictSystem*>(ctx->dictStack.systemdict)
                   ->languageLevel;
    };
    struct Case {
        const char* argument;
        int32_t header;
        int32_t systemdict;
    };
    // The header keeps the number as written, cut to an integer, so 2.9 gives 2. Systemdict takes
    // it up to 3, so 4 stays 4 in the header but becomes 3 there. A string or two values count as
    // no level: the header says 0 and systemdict gets 3.
    const Case cases[] = {
        {"2", 2, 2}, {"1", 1, 1}, {"4", 4, 3}, {"2.9", 2, 2}, {"(2)", 0, 3}, {"2 3", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // Cleared so that a row whose probe did not run fails, instead of passing on the value of
        // the row before.
        seen = 0;
        // The binary section is there to get the decoder called, and with it the probe.
        ASSERT_TRUE(RunDocument(std::string("%!PS-Adobe-3.0\n% a note\n%%LanguageLevel: ") +
                                c.argument +
                                "\n%%EndComments\n%%BeginBinary: 3\nimg\n00\n%%EndBinary\n"));
        ASSERT_NE(context.dscHeader, nullptr);
        EXPECT_EQ(context.dscHeader->languageLevel, c.header);
        EXPECT_EQ(seen, c.systemdict);
    }
}

// The header's bounding box is the page that an unclipped "clippath" gives.
TEST_F(PsDscTest, BoundingBoxOfTheHeader) {
    struct Case {
        const char* line;
        bool has;
        double box[4];
    };
    // A box that is put off with "(atend)", has no extent or lacks a number counts as absent. The
    // four values are then zeros, not a partly filled box: "1 2 3" leaves no 1, 2 or 3 behind.
    const Case cases[] = {
        {"%%BoundingBox: 1 2 30 40", true, {1, 2, 30, 40}},
        {"%%BoundingBox: 0.5 0 10.5 8", true, {0.5, 0, 10.5, 8}},
        {"%%BoundingBox: (atend)", false, {0, 0, 0, 0}},
        {"%%BoundingBox: 0 0 0 0", false, {0, 0, 0, 0}},
        {"%%BoundingBox: 1 2 3", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(RunDocument(std::string("%!PS-Adobe-3.0 EPSF-3.0\n% a note\n") + c.line +
                                "\n%%EndComments\nclippath\n"));
        ASSERT_NE(context.dscHeader, nullptr);
        EXPECT_EQ(context.dscHeader->hasBoundingBox, c.has);
        // Comparing doubles exactly is fine here, since 0.5 and 10.5 have exact binary forms.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(context.dscHeader->boundingBox[i], c.box[i]);
    }
}

// "]" without its mark is a failing step (type check) that needs no
// operator.
TEST_F(PsDscTest, SectionsRecoverSkipAndEnd) {
    // The header is closed at once, so each body starts in the program itself.
    const std::string head = "%!PS-Adobe-3.0\n%%EndComments\n";
    struct Case {
        const char* name;
        std::string body;
        bool ok;
        int32_t code;
        const char* stack;
    };
    // A recovered run returns true but keeps code 2. In the first row "]" finds no mark and uses
    // up the 1, then everything to "%%EndSetup" is passed over, 2 and 3 included, and the run
    // resumes with 4. "%%EndProlog" is no place to resume, so a prolog failure with nothing but
    // that after it fails the run. A failure in a page or layer ends the run even if "%%EndSetup"
    // follows.
    const Case cases[] = {
        {"prolog failure resumes after the setup",
         "%%BeginProlog\n1 ] 2\n%%EndProlog\n%%BeginSetup\n3\n%%EndSetup\n4\n", true, 2, "4"},
        {"prolog failure resumes after a page setup",
         "%%BeginProlog\n]\n%%BeginPageSetup\n3\n%%EndPageSetup\n4\n", true, 2, "4"},
        {"prolog failure resumes at the end of file", "%%BeginProlog\n]\n5\n%%EOF\n6\n", true, 2,
         ""},
        {"prolog failure without a later end", "%%BeginProlog\n] 2\n%%EndProlog\n5\n", false, 2,
         ""},
        {"setup failure", "%%BeginSetup\n1 ]\n2\n%%EndSetup\n3\n", true, 2, "3"},
        {"resource failure", "%%BeginResource: procset a\n]\n%%EndResource\n%%EndSetup\n3\n", true,
         2, "3"},
        {"defaults failure", "%%BeginDefaults\n]\n%%EndDefaults\n%%EndSetup\n3\n", true, 2, "3"},
        {"sections run their content",
         "%%BeginProlog\n1\n%%BeginResource: x\n2\n%%EndResource\n%%EndProlog\n%%BeginSetup\n3\n"
         "%%EndSetup\n4\n",
         true, 0, "1 2 3 4"},
        {"page runs to its trailer", "%%Page: 1 1\n1\n%%PageTrailer\n2\n", true, 0, "1 2"},
        {"page without trailer runs to the end", "%%Page: 1 1\n1\n2\n", true, 0, "1 2"},
        {"page failure ends the run", "%%Page: 1 1\n1 ] 2\n%%PageTrailer\n%%EndSetup\n3\n", false,
         2, ""},
        {"layer failure ends the run", "%AI5_BeginLayer\n] 2\n%AI5_EndLayer--\n%%EndSetup\n3\n",
         false, 2, ""},
        {"raster skipped whole", "%AI5_BeginRaster\n1 ] 2\n%%Page: 1 1\n%AI5_EndRaster\n3\n", true,
         0, "3"},
        {"non-printing layer skipped", "%AI5_Begin_NonPrinting\n1\n%AI5_End_NonPrinting--\n3\n",
         true, 0, "3"},
        {"palette skipped", "%AI5_BeginPalette\n1\n%AI5_EndPalette\n3\n", true, 0, "3"},
        {"skipped section without its end", "%AI5_BeginPalette\n1\n", true, 0, ""},
        {"end comments alone change nothing",
         "%%EndProlog\n1\n%%EndSetup\n%%PageTrailer\n%AI5_EndRaster\n2\n", true, 0, "1 2"},
        {"trailer ends the run", "1\n%%Trailer\n2\n", true, 0, "1"},
        {"end of file in a procedure ends the run", "{1 %%EOF\n}\n2\n", true, 0, "{1 type17}"},
        // The second page ends the run: a file gives its first page.
        {"second page ends the run", "%%Page: 1 1\n1\n%%PageTrailer\n%%Page: 2 2\n2\n", true, 0,
         "1"},
        {"second page without trailers", "%%Page: 1 1\n1\n%%Page: 2 2\n2\n", true, 0, "1"},
        {"pages of an embedded document",
         "%%Page: 1 1\n%%BeginDocument: x\n%%Page: 1 1\n1\n%%PageTrailer\n%%EndDocument\n2\n"
         "%%PageTrailer\n%%Page: 2 2\n3\n",
         true, 0, "1 2"},
        // A figure a document includes ends with its own trailer and end of
        // file: the document goes on after it (dvips places its text after
        // the figures it includes); its own end of file still ends the run.
        {"embedded document's end of file",
         "%%BeginDocument: x\n%!PS-Adobe\n%%EOF\n%%EndDocument\n3\n", true, 0, "3"},
        {"embedded document's trailer",
         "1\n%%BeginDocument: x\n%!PS-Adobe\n2\n%%Trailer\n%%EOF\n%%EndDocument\n3\n%%Trailer\n4\n",
         true, 0, "1 2 3"},
        {"end of file after an embedded document",
         "%%BeginDocument: x\n1\n%%EOF\n%%EndDocument\n2\n%%EOF\n3\n", true, 0, "1 2"},
        {"embedded end of file read inside a procedure",
         "%%BeginDocument: x\n{1 %%EOF\n}\n%%EndDocument\n2\n", true, 0, "{1 type17} 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunDocument(head + c.body), c.ok);
        EXPECT_EQ(context.errorCode, c.code);
        EXPECT_EQ(stack, c.stack);
    }
}

TEST_F(PsDscTest, IncludedProcsetIsAnEmptyDictionaryOnTheStack) {
    std::vector<std::string> names;
    decoder.probe = [&](POSTSCRIPT_INTERPRETER* ctx) {
        // The list is built anew in each run, otherwise the second count would include the names
        // of the first.
        names.clear();
        for (int32_t i = 0; i < ctx->dictStack.Size(); ++i) {
            auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(ctx->dictStack.At(i));
            names.push_back(dict->text + ":" + std::to_string(dict->GetLength()));
        }
    };
    const std::string probe = "%%BeginBinary: 1\nimg\n0\n%%EndBinary\n";
    ASSERT_TRUE(RunDocument(
        "%!PS-Adobe\n%%EndComments\n%%IncludeResource: procset Adobe_Foo 1.0 0\n" + probe));
    // Four dictionaries belong to every run and the procset adds a fifth. It is named by the
    // resource name without its version numbers and has no entries. The font below adds none,
    // which leaves four.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.back(), "Adobe_Foo:0");
    ASSERT_TRUE(RunDocument("%!PS-Adobe\n%%EndComments\n%%IncludeResource: font Times\n" + probe));
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(PsDscTest, BinarySections) {
    const std::string head = "%!PS-Adobe-3.0\n%%EndComments\n";
    struct Case {
        const char* name;
        std::string body;
        bool decodes;
        bool withBitmap;
        bool ok;
        int32_t code;
        const char* stack;
        int images;
        std::vector<std::string> sections;
    };
    // Lines reach the decoder joined by "\n" with empty ones dropped, so "A0B1\r\n\r\nC2" arrives
    // as "A0B1\nC2\n". The byte count need not match the data: 99999999999 with one short line
    // still decodes, because "%%EndBinary" closes the section. If the input ends before that line,
    // the run fails as truncated and the decoder is not called at all.
    const Case cases[] = {
        {"image decoded",
         "1\n%%BeginBinary: 9\nimg\nA0B1\r\n\r\nC2\n%%EndBinary\n2\n",
         true,
         true,
         true,
         0,
         "1 2",
         1,
         {"img:A0B1\nC2\n"}},
        {"begin image",
         "%%BeginBinary: 9\nbeginimage\nFF\n%%EndBinary\n",
         true,
         true,
         true,
         0,
         "",
         1,
         {"beginimage:FF\n"}},
        {"image without bitmap",
         "%%BeginBinary: 9\nimg\nFF\n%%EndBinary\n3\n",
         true,
         false,
         true,
         0,
         "3",
         0,
         {"img:FF\n"}},
        {"other data passed over",
         "%%BeginBinary: 9\ndata\nFF\n%%EndBinary\n3\n",
         true,
         true,
         true,
         0,
         "3",
         0,
         {}},
        {"undecodable image ends the run with its code",
         "1\n%%BeginBinary: 9\nimg\nzz\n%%EndBinary\n2\n",
         false,
         true,
         false,
         PS_ERROR_BINARY_SECTION,
         "1",
         0,
         {"img:zz\n"}},
        {"section cut short",
         "1\n%%BeginBinary: 99999999\nimg\nFF\n",
         true,
         true,
         false,
         PS_ERROR_INPUT_TRUNCATED,
         "1",
         0,
         {}},
        {"huge byte count, little data",
         "%%BeginBinary: 99999999999\nimg\nFF\n%%EndBinary\n",
         true,
         true,
         true,
         0,
         "",
         1,
         {"img:FF\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by the rows, so its answers, its counters and its record are set
        // again before each run.
        decoder.decodes = c.decodes;
        decoder.withBitmap = c.withBitmap;
        decoder.sections.clear();
        decoder.made = decoder.destroyed = 0;
        images = 0;
        EXPECT_EQ(RunDocument(head + c.body), c.ok);
        EXPECT_EQ(context.errorCode, c.code);
        EXPECT_EQ(stack, c.stack);
        EXPECT_EQ(images, c.images);
        EXPECT_EQ(decoder.sections, c.sections);
        // Holds for rows with no image too, where both are 0.
        EXPECT_EQ(decoder.made, decoder.destroyed);
    }
    // Without the image decoding an image section cannot be decoded.
    context.binaryImageDecoder = nullptr;
    // A missing decoder gives the same code as one that answers null, so a caller need not tell
    // the two apart.
    EXPECT_FALSE(RunDocument(head + "%%BeginBinary: 1\nimg\nFF\n%%EndBinary\n"));
    EXPECT_EQ(context.errorCode, PS_ERROR_BINARY_SECTION);
}

}  // namespace
