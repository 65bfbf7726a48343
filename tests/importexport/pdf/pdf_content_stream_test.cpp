// The content-stream interpreter: each operator's callbacks, read from small
// one-page files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "importexport/pdf/pdf_content_stream.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using Lines = std::vector<std::string>;
using pdf_test::TraceContent;

// A row for content that needs no resources or further objects. The content is a C string and ends
// at its first zero byte, so inline image samples in these rows cannot be 00; 0x7f serves where a
// first bit of 0 is wanted.
struct ContentCase {
    const char* name;
    const char* content;
    Lines expected;
};

TEST(PdfContentStream, OperatorsGiveTheirCallbacks) {
    // The blank after an escape such as \x7f is needed twice: it ends the C escape, which would
    // otherwise take the E of EI as another digit, and it separates the samples from EI. In the
    // stencil rows 0x40 starts with the bits 0 and 1: the first sample paints and the second does
    // not, so the alphas are ff and 00, and [1 0] swaps them. Text state, marked content, intent
    // and flatness operators are read but leave no line.
    const ContentCase cases[] = {
        {"path operators",
         "10 20 m 30 40 l 1 2 3 4 5 6 c h S",
         {"MoveTo 10 20", "LineTo 30 40", "CurveTo 1 2 3 4 5 6", "ClosePath", "Stroke"}},
        {"v takes the current point", "0 0 m 5 5 10 10 v", {"MoveTo 0 0", "CurveTo 0 0 5 5 10 10"}},
        {"v after a curve",
         "1 1 m 2 2 3 3 4 4 c 5 5 6 6 v",
         {"MoveTo 1 1", "CurveTo 2 2 3 3 4 4", "CurveTo 4 4 5 5 6 6"}},
        {"y repeats the end point", "1 1 m 5 5 10 10 y", {"MoveTo 1 1", "CurveTo 5 5 10 10 10 10"}},
        {"re sets the current point",
         "7 8 20 30 re 1 1 2 2 v",
         {"Rectangle 7 8 20 30", "CurveTo 7 8 1 1 2 2"}},
        {"s closes then strokes",
         "0 0 m 1 1 l s",
         {"MoveTo 0 0", "LineTo 1 1", "ClosePath", "Stroke"}},
        {"b closes in its own call",
         "0 0 m 1 1 l b",
         {"MoveTo 0 0", "LineTo 1 1", "CloseFillStroke 0"}},
        {"fill rules",
         "f F f* B B* b* n",
         {"Fill 0", "Fill 0", "Fill 1", "FillStroke 0", "FillStroke 1", "CloseFillStroke 1",
          "EndPath"}},
        {"both clips are one call", "W n W* n", {"Clip", "EndPath", "Clip", "EndPath"}},
        {"dash lengths keep their fractions", "[3 2.5] 0 d", {"SetDash 2 : 3 2.5"}},
        {"empty dash", "[] 0 d", {"SetDash 0 :"}},
        {"line width", "0.5 w", {"SetLineWidth 0.5"}},
        {"cap, join and miter",
         "2 J 1 j 4 M",
         {"SetLineCap 2", "SetLineJoin 1", "SetMiterLimit 4"}},
        {"cap and join outside their range", "7 J -1 j", {}},
        {"intent and flatness", "/Perceptual ri 1 i", {}},
        {"stroke colour", "1 0 0 RG", {"SetStrokeColor 1 0 0"}},
        {"fill grey", "0.25 g", {"SetFillColor 0.25 0.25 0.25"}},
        {"stroke grey", "1 G", {"SetStrokeColor 1 1 1"}},
        {"matrix", "12 0 0 12 0 0 cm", {"ConcatMatrix 12 0 0 12 0 0"}},
        {"compatibility", "BX /Unknown xx EX", {"BeginCompatibility", "EndCompatibility"}},
        {"marked content", "/Span << /MCID 0 >> BDC /Tag BMC EMC EMC 1 w", {"SetLineWidth 1"}},
        {"text brackets", "BT ET", {"BeginText", "EndText"}},
        {"quote moves to the next line and shows its text", "BT /F1 12 Tf (a) ' ET",
         {"BeginText", "ShowText", "EndText"}},
        {"colour set in text stays in the state after it",
         "BT 1 0 0 RG 0 1 0 rg ET 0 0 1 rg",
         {"BeginText", "SetStrokeColor 1 0 0", "SetFillColor 0 1 0", "EndText",
          "SetFillColor 0 0 1"}},
        {"a colour the space cannot read repeats the space's colour",
         "/DeviceRGB cs 1 0 0 sc /P1 scn 5 w",
         {"SetFillColor 1 0 0", "SetFillColor 1 0 0", "SetLineWidth 5"}},
        {"an inline image is drawn as an image object is",
         "BI /W 1 /H 1 /BPC 8 /CS /G ID \x7f EI 2 w",
         {"DrawImage 1x1x24 : 7f 7f 7f", "SetLineWidth 2"}},
        {"abbreviated filters and spaces of an inline image",
         "BI /W 2 /H 1 /BPC 8 /CS /RGB /F /AHx ID ff000000ff00> EI",
         {"DrawImage 2x1x24 : ff 00 00 00 ff 00"}},
        {"a stencil painted everywhere is its unit square filled",
         "BI /IM true /W 1 /H 1 /BPC 1 ID \x7f EI",
         {"Rectangle 0 0 1 1", "Fill 0"}},
        {"a stencil paints the fill colour where its samples are 0",
         "1 0 0 rg BI /IM true /W 2 /H 1 ID \x40 EI",
         {"SetFillColor 1 0 0", "DrawImage 2x1x32 : ff 00 00 ff ff 00 00 00"}},
        {"a stencil decoded [1 0] paints its ones",
         "BI /IM true /W 2 /H 1 /D [1 0] ID \x40 EI",
         {"DrawImage 2x1x32 : 00 00 00 00 00 00 00 ff"}},
        {"a stencil that paints nothing draws nothing", "BI /IM true /W 1 /H 1 ID \xff EI", {}},
        {"inline entries that are no dictionary draw nothing",
         "BI /W 1 /H ID \x7f EI 2 w",
         {"SetLineWidth 2"}},
        {"unknown operators are skipped", "1 2 foo 3 w", {"SetLineWidth 3"}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole trace, so a callback made twice or out of order fails too.
        EXPECT_EQ(TraceContent(c.content), c.expected);
    }
}

TEST(PdfContentStream, CmykIsConvertedTheProgramsWay) {
    double r, g, b;
    // Full black is converted directly, so the expectation follows the program's conversion
    // whatever RGB it gives.
    ASSERT_TRUE(ConvertCmykToRgb(0, 0, 0, 1, r, g, b));
    const Lines lines = TraceContent("0 0 0 1 k 0 0 0 1 K");
    ASSERT_EQ(lines.size(), 2u);
    PDF_PAGE_READER reader;  // the same numbers through the trace's formatting
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    // Fill comes before stroke because the content runs k before K, and the two traces are
    // compared in order.
    reader.Callbacks.SetFillColor(r, g, b, reader.UserData);
    reader.Callbacks.SetStrokeColor(r, g, b, reader.UserData);
    EXPECT_EQ(lines, trace.lines);
}

// Operators met with too few operands are skipped, and operands are cleared
// after every operator, so leftovers never reach a later one.
TEST(PdfContentStream, OperandsNeverLeakBetweenOperators) {
    // The operands are chosen so that a leftover would complete a later operator. The six numbers
    // before zz are just what c takes, and the 2 before Ts would do for w. With surplus operands
    // the last ones count: m reads 1 2 and drops the three nines, and the l after it finds
    // nothing.
    const ContentCase cases[] = {
        {"too few for l", "5 l 1 2 m", {"MoveTo 1 2"}},
        {"too few for c", "1 2 3 c", {}},
        {"too few for cm", "1 0 0 1 cm", {}},
        {"nothing for w", "w 2 w", {"SetLineWidth 2"}},
        {"text spacing leaves nothing", "BT 3 Tc 4 Tw 90 Tz 2 Ts ET w", {"BeginText", "EndText"}},
        {"extra operands are dropped", "9 9 9 1 2 m l", {"MoveTo 1 2"}},
        {"unknown operator's operands", "1 2 3 4 5 6 zz c", {}},
        {"too few for RG", "1 0 RG", {}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content), c.expected);
    }
}

// Too few operands skip one operator, but an operand of the wrong type ends the page. What was
// drawn before stays in the trace, the failure is recorded once, and nothing after it runs: the
// final 3 3 l leaves no line.
TEST(PdfContentStream, WrongOperandTypesEndThePage) {
    const ContentCase cases[] = {
        {"name for a number",
         "1 1 m /x 2 l 3 3 l",
         {"MoveTo 1 1", "FAILED: the page's drawing is damaged"}},
        {"number for a dash array", "1 0 d", {"FAILED: the page's drawing is damaged"}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content), c.expected);
    }
}

TEST(PdfContentStream, SaveAndRestoreStayBalanced) {
    // A Q without an open q is ignored, and a q still open when the content ends is closed by the
    // interpreter, so the client can rely on a restore for each save it receives.
    const ContentCase cases[] = {
        {"balanced", "q 1 w Q", {"SaveState", "SetLineWidth 1", "RestoreState"}},
        {"unbalanced Q restores nothing",
         "Q Q q Q Q 1 w",
         {"SaveState", "RestoreState", "SetLineWidth 1"}},
        {"open q restored at the end",
         "q q 2 w",
         {"SaveState", "SaveState", "SetLineWidth 2", "RestoreState", "RestoreState"}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content), c.expected);
    }
}

// Hostile nesting of saves stays bounded and balanced.
TEST(PdfContentStream, DeepSavesStayBalanced) {
    std::string content;
    for (int i = 0; i < 10000; ++i) content += "q ";
    for (int i = 0; i < 10000; ++i) content += "Q ";
    content += "1 w";
    const Lines lines = TraceContent(content);
    const auto saves = std::count(lines.begin(), lines.end(), "SaveState");
    EXPECT_EQ(saves, std::count(lines.begin(), lines.end(), "RestoreState"));
    // The limit is only bracketed, so it may change within these bounds without touching the test.
    // Below 10000 shows that a limit exists at all.
    EXPECT_GT(saves, 1000);
    EXPECT_LT(saves, 10000);
    // The operator after the nesting still runs, and no restore follows it, so the saves were
    // closed by the content's own Q operators and not by the cleanup at the end.
    EXPECT_EQ(lines.back(), "SetLineWidth 1");
    // Every restore comes after the last save: the bound drops the inner pairs.
    EXPECT_EQ(lines[saves - 1], "SaveState");
    EXPECT_EQ(lines[saves], "RestoreState");
}

// A tiling cell runs with an origin added to every path point, never to sizes.
TEST(PdfContentStream, OriginOffsetsPathPoints) {
    PDF_PAGE_READER reader;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    const std::string content = "0 0 m 10 0 l 0 0 10 10 re 1 1 2 2 3 3 c 4 4 4 4 v 5 5 6 6 y";
    // The last two arguments are the origin, 100 to the right and 50 up.
    EXPECT_TRUE(RunContentStream(reader, content.data(), content.size(), 100, 50));
    // The v curve starts from the current point 103 53, which already includes the origin and must
    // not have it added again. The rectangle's corner moves while its 10 10 stays.
    EXPECT_EQ(trace.lines, (Lines{"MoveTo 100 50", "LineTo 110 50", "Rectangle 100 50 10 10",
                                  "CurveTo 101 51 102 52 103 53", "CurveTo 103 53 104 54 104 54",
                                  "CurveTo 105 55 106 56 106 56"}));
}

TEST(PdfContentStream, EmptyTableCallsNothing) {
    // Nothing is attached, so the callback table is empty. The content touches state, colour,
    // path, painting and text operators, and each must check its callback before calling it; the
    // run still has to report success.
    PDF_PAGE_READER reader;
    const std::string content = "q 1 0 0 RG 0 0 m 1 1 l S BT ET 2 J Q";
    EXPECT_TRUE(RunContentStream(reader, content.data(), content.size()));
}

}  // namespace
