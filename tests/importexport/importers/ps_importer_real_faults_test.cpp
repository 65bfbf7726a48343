// Faults that real PostScript, EPS and Illustrator files showed, each with
// the smallest program that shows it: open paths that a fill paints, codes
// of an absorbed "exit" that outlived the run, font dictionaries that font
// set-ups ask for, headers without "%%EndComments" or without "%!PS-Adobe".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/ps_importer.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/kinds/image_test_support.h"

using testing_support::PathOf;

namespace {

constexpr double kUnitsPerPoint = 96.0 / 72.0;

const char* kHeader = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n%%EndComments\n";

void Collect(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out, int type) {
    for (CQZ_MivoObject* child : object->children) {
        if (child->type == type) out.push_back(child);
        Collect(child, out, type);
    }
}

std::vector<CQZ_MivoObject*> Shapes(CQZ_MivoObject* object) {
    std::vector<CQZ_MivoObject*> out;
    if (object) Collect(object, out, OBJECT_TYPE_SHAPE);
    return out;
}

int FillType(CQZ_MivoObject* object) {
    int type = -1;
    object->GetFillType(type);
    return type;
}

std::string Utf8(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

class PsImporterRealFaultsTest : public image_test::AssetFolderTest {
protected:
    std::unique_ptr<CQZ_MivoObject> Import(const std::string& program,
                                           const char* name = "drawing.eps") {
        const auto file = temp.write(name, program);
        return std::unique_ptr<CQZ_MivoObject>(importer_.ImportFile(PathOf(file), 0));
    }

    CQZ_MivoObjectImporterPs importer_;
};

// gnuplot's filled curves and Illustrator's "F" leave the path open: a fill
// still paints the area, so the shape is closed; a stroke leaves it open.
TEST_F(PsImporterRealFaultsTest, AFillClosesEveryOpenSubpath) {
    struct Case {
        const char* name;
        const char* program;
        bool filled;
        std::size_t paths;
    };
    const Case cases[] = {
        {"fill", "0 0 moveto 100 0 lineto 100 80 lineto fill", true, 1},
        {"eofill", "0 0 moveto 100 0 lineto 100 80 lineto eofill", true, 1},
        {"two open subpaths",
         "0 0 moveto 50 0 lineto 50 50 lineto 100 100 moveto 150 100 lineto 150 150 lineto fill",
         true, 2},
        {"a curve left open", "0 0 moveto 30 60 70 60 100 0 curveto fill", true, 1},
        {"Illustrator F", "0 0 m 100 0 l 100 80 l F", true, 1},
        {"Illustrator F with Bezier", "0 0 m 30 60 70 60 100 0 c F", true, 1},
        {"already closed", "0 0 moveto 100 0 lineto 100 80 lineto closepath fill", true, 1},
        {"stroke stays open", "0 0 moveto 100 0 lineto 100 80 lineto stroke", false, 1},
        {"Illustrator S stays open", "0 0 m 100 0 l 100 80 l S", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(std::string(kHeader) + c.program + "\nshowpage\n");
        ASSERT_TRUE(group);
        const auto shapes = Shapes(group.get());
        ASSERT_EQ(shapes.size(), 1u);
        const CQZ_MivoPathList& outline = shapes[0]->outline;
        ASSERT_EQ(outline.paths.size(), c.paths);
        for (const BEZIER_PATH* path : outline.paths) {
            EXPECT_EQ(path->closed != 0, c.filled);
        }
        EXPECT_EQ(FillType(shapes[0]) == FILL_TYPE_COLOR, c.filled);
    }
}

// A loop ended by "exit" or a "stopped" that caught a "stop" leaves its code
// in the context; a run that went on to its end did not fail through it.
TEST_F(PsImporterRealFaultsTest, AbsorbedExitAndStopLeaveACleanRun) {
    const std::string square = "0 0 moveto 10 0 lineto 10 10 lineto fill\n";
    struct Case {
        const char* name;
        std::string body;
        std::int32_t status;
        std::size_t shapes;
    };
    const Case cases[] = {
        {"page without its trailer after an exit",
         "%%Page: 1 1\n{exit} loop\n" + square + "showpage\n", PS_ERROR_NONE, 1},
        {"page without its trailer after a caught stop",
         "%%Page: 1 1\n{stop} stopped pop\n" + square, PS_ERROR_NONE, 1},
        {"exit in a for loop at top level", "0 1 5 {pop exit} for\n" + square, PS_ERROR_NONE, 1},
        {"page with its trailer after an exit",
         "%%Page: 1 1\n{exit} loop\n" + square + "%%PageTrailer\n%%EOF\n", PS_ERROR_NONE, 1},
        // A stop that nothing catches still ends the run as failed.
        {"uncaught stop", square + "stop\n" + square, PS_ERROR_STOP, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(std::string(kHeader) + c.body);
        ASSERT_TRUE(group);
        EXPECT_EQ(importer_.status, c.status) << Utf8(importer_.message);
        EXPECT_EQ(importer_.message.empty(), c.status == PS_ERROR_NONE);
        EXPECT_EQ(Shapes(group.get()).size(), c.shapes);
    }
}

// dvips asks whether a font is loaded before it defines it again.
TEST_F(PsImporterRealFaultsTest, FontDictionariesAnswerLookUps) {
    const char* cases[] = {
        "FontDirectory/CMSY10 known{/CMSY10 findfont dup/UniqueID known pop pop}if",
        "FontDirectory /CMR10 known not {(x) pop} if",
        "GlobalFontDirectory/CMR10 known pop SharedFontDirectory length pop",
        "FontDirectory type /dicttype ne {stop} if",
        "FontDirectory {pop pop} forall",
    };
    for (const char* program : cases) {
        SCOPED_TRACE(program);
        auto group =
            Import(std::string(kHeader) + program + "\n0 0 moveto 10 0 lineto 10 10 lineto fill\n");
        ASSERT_TRUE(group);
        EXPECT_EQ(importer_.status, PS_ERROR_NONE) << Utf8(importer_.message);
        EXPECT_EQ(Shapes(group.get()).size(), 1u);
    }
}

// What typesetters and PDF converters put before their drawing: embedded
// Type 1 fonts, whose encrypted part must be passed over whole (its lines
// would otherwise run as names, open strings and upset the operands), font
// set-ups that copy a looked-up font and walk its encoding, and procedures
// that skip a picture's data up to a marker line with readline (which
// looped to the budget when readline read nothing).
TEST_F(PsImporterRealFaultsTest, FontsAndSkippedDataLeaveTheDrawingWhole) {
    std::string zeros;
    for (int line = 0; line < 8; ++line) zeros += std::string(64, '0') + "\n";
    struct Case {
        const char* name;
        std::string program;
    };
    const Case cases[] = {
        {"an embedded font's encrypted part",
         "FontDirectory/CMR10 known{/CMR10 findfont pop save true}{false}ifelse\n"
         "11 dict begin /FontName /CMR10 def /FontType 1 def currentdict end\n"
         "currentfile eexec\n"
         "D9D66F633B846AB284BCF8B0411B772DE5CE3C05EF98F858322DCEA45E0874C5\n"
         "45D25FE192539D9C(DA4BAA46D9C431465E6ABF4E4271F89EDED7F37BE4B31FB4\n" +
             zeros + "cleartomark\n{restore}if\n"},
        {"a font copied with its encoding paired with metrics",
         "/F1 findfont dup length 1 add dict begin {1 index /FID ne {def} {pop pop} ifelse} "
         "forall 1 dict begin Encoding {1 def} forall end FontMatrix 0 get 0 eq {stop} if "
         "/F2 currentdict end definefont 10 scalefont setfont\n"},
        {"a picture's data skipped up to its marker",
         "/skipEOD { { currentfile 100 string readline not { pop exit } if (%-EOD-) eq { exit } "
         "if } loop } def\n"
         "skipEOD\n3c3c3c3c (\n%-EOD-\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(std::string(kHeader) + c.program +
                            "0 0 moveto 10 0 lineto 10 10 lineto closepath fill\nshowpage\n");
        ASSERT_TRUE(group);
        EXPECT_EQ(importer_.status, PS_ERROR_NONE) << Utf8(importer_.message);
        EXPECT_TRUE(importer_.message.empty()) << Utf8(importer_.message);
        const auto shapes = Shapes(group.get());
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(FillType(shapes[0]), FILL_TYPE_COLOR);
    }
}

// The header reading: what opens the program is run, whatever its type, and
// PostScript that opens with "%!" alone is read; text that is no PostScript
// is still turned down.
TEST_F(PsImporterRealFaultsTest, HeadersOfEveryKindKeepTheProgram) {
    const std::string triangle = "0 0 moveto 100 0 lineto 100 100 lineto closepath fill\n";
    struct Case {
        const char* name;
        std::string text;
        std::int32_t status;
        double width;  // points; 0 when nothing is imported
    };
    const Case cases[] = {
        {"numbers first, no end of comments", "%!PS-Adobe-3.0\n0.5 0.5 scale\n" + triangle,
         PS_ERROR_NONE, 50},
        {"numbers first after header comments",
         "%!PS-Adobe-2.0\n%%Creator: hand\n%%Pages: 1\n2 2 scale\n" + triangle, PS_ERROR_NONE, 200},
        {"numbers after the end of comments", std::string(kHeader) + "0.5 0.5 scale\n" + triangle,
         PS_ERROR_NONE, 50},
        {"%! alone", "%!\n0.5 0.5 scale\n" + triangle, PS_ERROR_NONE, 50},
        {"%!PS", "%!PS\n" + triangle, PS_ERROR_NONE, 100},
        {"byte order mark and a Ctrl-D", "\xEF\xBB\xBF\x04%!PS\n" + triangle, PS_ERROR_NONE, 100},
        {"text", "just some words %! here\n", PS_ERROR_NOT_POSTSCRIPT, 0},
        // Hand-written programs without any magic line.
        {"a comment, then the program", "% closepath !!\n" + triangle, PS_ERROR_NONE, 100},
        {"a program alone", triangle, PS_ERROR_NONE, 100},
        {"a definition first", "/t {" + triangle + "} def\nt\n", PS_ERROR_NONE, 100},
        {"prose with a program's words", "Please fill the form and save it: the end\n",
         PS_ERROR_NOT_POSTSCRIPT, 0},
        {"numbers alone", "1 2 3\n4 5 6\n", PS_ERROR_NOT_POSTSCRIPT, 0},
        {"binary bytes", std::string("\x01\x02moveto lineto\n", 16), PS_ERROR_NOT_POSTSCRIPT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(c.text);
        EXPECT_EQ(importer_.status, c.status) << Utf8(importer_.message);
        if (c.width == 0) {
            EXPECT_FALSE(group);
            continue;
        }
        ASSERT_TRUE(group);
        const BOX_2D box = group->GetBounds();
        EXPECT_NEAR(box.x1 - box.x0, c.width * kUnitsPerPoint, 1e-6);
    }
}

// What a program prints is dropped with its operand: none of it reaches the
// importing program's own output.
TEST_F(PsImporterRealFaultsTest, PrintedTextStaysOutOfTheProgramsOutput) {
    const std::string program = std::string(kHeader) +
                                "(printed) print (equals) = (twice) == 1 2 pstack stack pop pop "
                                "flush (%stdout) (w) file (written) writestring\n"
                                "0 0 moveto 10 0 lineto 10 10 lineto fill\n";
    const auto captured = temp / "stdout.txt";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    auto group = Import(program);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::ifstream in(captured);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "");
    ASSERT_TRUE(group);
    EXPECT_EQ(importer_.status, PS_ERROR_NONE) << Utf8(importer_.message);
    EXPECT_EQ(Shapes(group.get()).size(), 1u);
}

// A loop that saves its path and moves for ever ends at the budget with the
// drawing made before it and a message that says why.
TEST_F(PsImporterRealFaultsTest, AnEndlessLoopOfSavedMovesEndsAtTheBudget) {
    importer_.limits.operations = 2000000;
    auto group = Import(std::string(kHeader) +
                        "0 0 moveto 10 0 lineto 10 10 lineto fill\n"
                        "100 100 moveto { gsave grestore 0 -1 rmoveto } loop\n");
    ASSERT_TRUE(group);
    EXPECT_EQ(importer_.status, PS_ERROR_LIMIT_CHECK);
    EXPECT_EQ(importer_.message, PostscriptImportStatusMessage(PS_ERROR_LIMIT_CHECK));
    EXPECT_EQ(Shapes(group.get()).size(), 1u);
}

// Every page of a file would land on one page, one over the other: the
// first page is imported and the message says so. An embedded document's
// pages are part of the page that holds it; without page comments a page
// ends at its "showpage".
TEST_F(PsImporterRealFaultsTest, MultiPageFilesGiveTheirFirstPage) {
    const std::string page1 = "%%Page: 1 1\n0 0 moveto 10 0 lineto 10 10 lineto fill showpage\n";
    const std::string page2 =
        "%%Page: 2 2\n0 0 moveto 50 0 lineto 50 50 lineto fill\n"
        "0 0 moveto 5 0 lineto 5 5 lineto fill showpage\n";
    struct Case {
        const char* name;
        std::string body;
        std::size_t shapes;
        bool morePages;
    };
    const Case cases[] = {
        {"pages with trailers", page1 + "%%PageTrailer\n" + page2 + "%%PageTrailer\n%%EOF\n", 1,
         true},
        {"pages without trailers", page1 + page2 + "%%Trailer\n", 1, true},
        {"one page", page1 + "%%PageTrailer\n%%Trailer\n%%EOF\n", 1, false},
        {"an embedded document's page",
         "%%Page: 1 1\n0 0 moveto 10 0 lineto 10 10 lineto fill\n%%BeginDocument: inner.eps\n" +
             page2 + "%%EndDocument\nshowpage\n%%PageTrailer\n",
         3, false},
        // Without page comments "showpage" ends a page.
        {"pages ended by showpage alone",
         "0 0 moveto 10 0 lineto 10 10 lineto fill showpage\n0 0 moveto 50 0 lineto 50 50 lineto "
         "fill showpage\n",
         1, true},
        {"one page ended by showpage, then its trailer",
         "0 0 moveto 10 0 lineto 10 10 lineto fill showpage\n%%Trailer\nnewpath 0 0 moveto\n", 1,
         false},
        // An exit before the second page leaves no error behind.
        {"an exit, then a second page", "{exit} loop\n" + page1 + page2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(std::string(kHeader) + c.body);
        ASSERT_TRUE(group);
        EXPECT_EQ(importer_.status, PS_ERROR_NONE);
        EXPECT_EQ(Shapes(group.get()).size(), c.shapes);
        EXPECT_EQ(importer_.message.find(u"only its first page") != std::u16string::npos,
                  c.morePages)
            << Utf8(importer_.message);
    }
}

}  // namespace

namespace {

int ClipModeOf(CQZ_MivoObject* object) {
    int mode = -1;
    object->GetClipMode(mode);
    return mode;
}

int CountClipGroups(CQZ_MivoObject* object) {
    int count = 0;
    for (CQZ_MivoObject* child : object->children) {
        if (ClipModeOf(child) == CLIP_MODE_PATH) ++count;
        count += CountClipGroups(child);
    }
    return count;
}

// fig2dev clips every drawing to a rectangle far larger than the page: the
// drawing came in as large as that rectangle (160 inches for a page of
// figures). A rectangle that holds everything it clips, strokes and all,
// cuts nothing and is left out; any other clip stays.
TEST_F(PsImporterRealFaultsTest, AClipThatCutsNothingLeavesTheSizeToTheDrawing) {
    const std::string huge =
        "newpath -1000 -1000 moveto 10000 -1000 lineto 10000 10000 lineto -1000 10000 lineto "
        "closepath clip\n";
    const std::string box = "newpath 10 10 moveto 110 10 lineto 110 60 lineto 10 60 lineto ";
    struct Case {
        const char* name;
        std::string body;
        double width, height;  // points
        int clips;
    };
    const Case cases[] = {
        {"a huge rectangle around a fill", huge + box + "closepath fill", 100, 50, 0},
        {"a huge rectangle in a saved state", "gsave " + huge + box + "closepath fill grestore",
         100, 50, 0},
        {"a rectangle just holding a fat round-joined stroke",
         "newpath 0 0 moveto 120 0 lineto 120 70 lineto 0 70 lineto closepath clip 10 "
         "setlinewidth 1 setlinejoin " +
             box + "closepath stroke",
         100, 50, 0},
        {"a rectangle that cuts a stroke's edge",
         "newpath 8 8 moveto 112 8 lineto 112 62 lineto 8 62 lineto closepath clip 10 "
         "setlinewidth " +
             box + "closepath stroke",
         104, 54, 1},
        {"a rectangle that cuts the fill",
         "newpath 0 0 moveto 60 0 lineto 60 100 lineto 0 100 lineto closepath clip " + box +
             "closepath fill",
         110, 100, 1},
        {"a huge circle", "newpath 50 50 5000 0 360 arc closepath clip " + box + "closepath fill",
         10000, 10000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Import(std::string(kHeader) + c.body + "\nshowpage\n");
        ASSERT_TRUE(group);
        const BOX_2D bounds = group->GetBounds();
        EXPECT_NEAR(bounds.x1 - bounds.x0, c.width * kUnitsPerPoint, 0.01 * c.width);
        EXPECT_NEAR(bounds.y1 - bounds.y0, c.height * kUnitsPerPoint, 0.01 * c.height);
        EXPECT_EQ(CountClipGroups(group.get()), c.clips);
    }
}

}  // namespace
