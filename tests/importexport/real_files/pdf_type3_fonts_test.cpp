// Text in Type 3 fonts, whose glyphs are small content streams of the file
// (TeX's bitmap fonts, drawing programs' symbols), drawn as pdftocairo draws
// them: each glyph under the font matrix, the size, the spacings and the
// text matrix, in its fill colour, the line advancing by the font's widths.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/importexport/real_files/pdf_page_measure.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PdfType3Fonts : public RealFileTableTest {};

// Font objects from 5 on: 5 the font, 6 and 7 its glyphs, 8 a glyph drawn as
// a stencil; `matrix` maps glyph space to text space, widths follow it.
std::vector<std::string> Type3Font(const std::string& matrix, double unit) {
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    const std::string square = number(600 * unit) + " 0 0 0 " + number(500 * unit) + " " +
                               number(500 * unit) + " d1 " + number(50 * unit) + " 0 " +
                               number(450 * unit) + " " + number(500 * unit) + " re f";
    const std::string triangle = number(700 * unit) + " 0 d0 0 0 m " + number(650 * unit) +
                                 " 0 l " + number(325 * unit) + " " + number(600 * unit) +
                                 " l h f";
    // A bitmap glyph: an 8 x 8 stencil of a diamond over 500 x 500 units.
    const std::string bitmap = number(600 * unit) + " 0 0 0 " + number(500 * unit) + " " +
                               number(500 * unit) + " d1 q " + number(500 * unit) + " 0 0 " +
                               number(500 * unit) +
                               " 0 0 cm BI /IM true /W 8 /H 8 /BPC 1 /D [1 0] /F /AHx ID "
                               "183C7EFFFF7E3C18> EI Q";
    return {"<< /Type /Font /Subtype /Type3 /FontMatrix " + matrix +
                " /FontBBox [0 0 700 600] /FirstChar 65 /LastChar 67 /Widths [" +
                number(600 * unit) + " " + number(700 * unit) + " " + number(600 * unit) +
                "] /Encoding << /Type /Encoding /Differences [65 /sq /tri /dia] >> "
                "/CharProcs << /sq 6 0 R /tri 7 0 R /dia 8 0 R >> /Resources << >> >>",
            pdf_test::PdfFileWriter::Stream("", square),
            pdf_test::PdfFileWriter::Stream("", triangle),
            pdf_test::PdfFileWriter::Stream("", bitmap)};
}

TEST_F(PdfType3Fonts, GlyphsAreDrawnWhereTheTextPlacesThem) {
    struct Row {
        const char* name;
        const char* content;
        const char* matrix = "[0.001 0 0 0.001 0 0]";
        double unit = 1;
    } rows[] = {
        {"glyphs side by side", "BT /T 30 Tf 10 30 Td (ABBA) Tj ET"},
        {"in the fill colour, spaced and adjusted",
         "0 0 1 rg BT /T 24 Tf 2 Tc 10 50 Td [(AB) -500 (A) 250 (B)] TJ ET"},
        {"a font matrix of other units", "BT /T 30 Tf 10 30 Td (ABAB) Tj ET",
         "[0.01 0 0 0.01 0 0]", 0.1},
        {"under a text matrix that turns and scales",
         "BT /T 1 Tf 20 10 -10 20 60 10 Tm (AB) Tj ET"},
        {"bitmap glyphs", "0.6 0 0 rg BT /T 30 Tf 10 30 Td (CACC) Tj ET"},
        {"lines and invisible text",
         "BT /T 20 Tf 14 TL 10 70 Td (AB) Tj T* (BA) ' 3 Tr (AAAA) Tj ET"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        page.resources = "<< /Font << /T 5 0 R >> >>";
        page.objects = Type3Font(row.matrix, row.unit);
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name);
    }
}

}  // namespace
