// Text in Type 3 fonts: each glyph's content runs under the glyph's matrix
// in the font's resources, and the line advances by the font's widths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using Lines = std::vector<std::string>;
using pdf_test::PdfFileWriter;
using pdf_test::TraceContent;

// Object 5 the font (its glyph /g at code 65, width `width`), 6 the glyph.
std::vector<std::string> Font(const std::string& entries, const std::string& glyph,
                              const char* width = "500") {
    // Code 65 is the letter A, so the tests show the glyph with (A). The order of the list sets
    // the numbers: the font comes first as object 5, and anything a test appends starts at 7.
    return {"<< /Type /Font /Subtype /Type3 /FirstChar 65 /LastChar 65 /Widths [" +
                std::string(width) +
                "] /Encoding << /Differences [65 /g] >> /CharProcs << /g 6 0 R >> " + entries +
                " >>",
            PdfFileWriter::Stream("", glyph)};
}

TEST(PdfType3Glyphs, GlyphsRunUnderTheirMatrices) {
    const char* resources = "<< /Font << /T 5 0 R >> >>";
    const char* matrix = "/FontMatrix [0.001 0 0 0.001 0 0]";
    struct Case {
        const char* name;
        const char* content;
        std::vector<std::string> objects;
        // The matrix is the font matrix times the font size, placed at the pen: 0.001 * 10 = 0.01
        // at 5 6. A width of 500 advances by 500 * 0.001 * 10 = 5, and the spacing of 1 puts the
        // second glyph at 6. The adjustment -1000 moves it by 1000 / 1000 * 10 = 10, with the
        // width set to 0 so that nothing else adds to it.
        Lines expected;
    } cases[] = {
        {"a glyph at the line's start",
         "BT /T 10 Tf 5 6 Td (A) Tj ET",
         Font(matrix, "0 0 m 100 0 l f"),
         {"BeginText", "SaveState", "ConcatMatrix 0.01 0 0 0.01 5 6", "MoveTo 0 0",
          "LineTo 100 0", "Fill 0", "RestoreState", "EndText"}},
        {"the next glyph after the width and the spacing",
         "BT /T 10 Tf 1 Tc (AA) Tj ET",
         Font(matrix, "f"),
         {"BeginText", "SaveState", "ConcatMatrix 0.01 0 0 0.01 0 0", "Fill 0", "RestoreState",
          "SaveState", "ConcatMatrix 0.01 0 0 0.01 6 0", "Fill 0", "RestoreState", "EndText"}},
        {"an adjustment moves the glyph after it",
         "BT /T 10 Tf [(A) -1000 (A)] TJ ET",
         Font(matrix, "f", "0"),
         {"BeginText", "SaveState", "ConcatMatrix 0.01 0 0 0.01 0 0", "Fill 0", "RestoreState",
          "SaveState", "ConcatMatrix 0.01 0 0 0.01 10 0", "Fill 0", "RestoreState", "EndText"}},
        {"the font's own matrix and resources",
         "BT /T 2 Tf (A) Tj ET",
         [] {
             // The page's resources hold only the font, so /F can be found only through the font's
             // own. The scale is 0.5 * 2 = 1.
             auto objects = Font("/FontMatrix [0.5 0 0 0.5 0 0] /Resources << /XObject << /F 7 0 R "
                                 ">> >>",
                                 "/F Do");
             // Becomes object 7, the number that /F refers to.
             objects.push_back(PdfFileWriter::Stream(
                 "/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "2 2 m"));
             return objects;
         }(),
         {"BeginText", "SaveState", "ConcatMatrix 1 0 0 1 0 0", "MoveTo 2 2", "RestoreState",
          "EndText"}},
        {"a matrix that maps glyphs to nothing is the default",
         "BT /T 10 Tf (A) Tj ET",
         Font("/FontMatrix [0 0 0 0 0 0]", "f"),
         {"BeginText", "SaveState", "ConcatMatrix 0.01 0 0 0.01 0 0", "Fill 0", "RestoreState",
          "EndText"}},
        {"invisible text draws no glyph", "BT /T 10 Tf 3 Tr (A) Tj ET", Font(matrix, "f"),
         {"BeginText", "EndText"}},
        {"a glyph that shows itself ends",
         "BT /T 10 Tf (A) Tj ET",
         Font(std::string(matrix) + " /Resources << /Font << /T 5 0 R >> >>",
              "BT /T 10 Tf (A) Tj ET 1 1 m"),
         {"BeginText", "SaveState", "ConcatMatrix 0.01 0 0 0.01 0 0", "BeginText", "EndText",
          "MoveTo 1 1", "RestoreState", "EndText"}},
    };
    // In the last row the inner text draws no glyph, but the "1 1 m" after it still runs: only the
    // nested showing is cut off, not the rest of the glyph.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole trace is compared, so an unbalanced SaveState or a failure line from
        // TraceContent breaks the match too.
        EXPECT_EQ(TraceContent(c.content, resources, c.objects), c.expected);
    }
}

}  // namespace
