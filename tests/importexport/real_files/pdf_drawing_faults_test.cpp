// Faults that real PDF pages showed, each in the smallest page that shows
// it, drawn as pdftocairo draws it: the widths and dash patterns of strokes
// (TikZ sets them before the matrix that scales its drawing; dash lengths
// keep their fractions of a point), their caps, joins and miter limits; the
// opacity of text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/importexport/real_files/pdf_page_measure.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PdfDrawingFaults : public RealFileTableTest {};

TEST_F(PdfDrawingFaults, StrokesKeepTheirWidthsAndDashes) {
    // A dash a part of a point off shifts every dash after it, yet touches
    // few of the pixels of a page of lines: dashes drawn as given are met
    // exactly.
    constexpr double kDashed = 0.003;
    struct Row {
        const char* name;
        const char* content;
        double limit = 0.02;
    } rows[] = {
        {"thin and thick rules",
         "0.4 w 10 10 m 190 10 l S 3 w 10 30 m 190 30 l S 8 w 10 60 m 190 60 l S"},
        {"a width set before the matrix that scales it",
         "1.5 w q 4 0 0 4 0 0 cm 3 3 m 47 3 l S 3 12 m 47 22 l S Q"},
        {"a width under a matrix that shrinks it",
         "q 0.25 0 0 0.25 0 0 cm 12 w 40 40 m 760 300 l S Q"},
        {"dashes", "2 w [6 3] 0 d 10 20 m 190 20 l S [2 2 8 2] 0 d 10 50 m 190 80 l S", kDashed},
        {"dashes scaled with their line",
         "q 2 0 0 2 0 0 cm 1 w [4 2] 0 d 5 10 m 95 10 l S [1 1] 0 d 5 30 m 95 45 l S Q", kDashed},
        {"dash lengths of fractions of a point",
         "2 w [3 2.5] 0 d 10 20 m 190 20 l S [1.5 0.75] 0 d 10 50 m 190 50 l S", kDashed},
        {"round and square caps, round and bevelled joins",
         "8 w 1 J 1 j 20 20 m 50 80 l 80 20 l S 2 J 2 j 110 20 m 140 80 l 170 20 l S"},
        {"a miter limit that bevels a sharp corner",
         "6 w 2 M 40 5 m 50 75 l 60 5 l S 20 M 120 5 m 130 75 l 140 5 l S",
         // the spike a miter limit cuts is a small part of the lines' box
         0.017},
        {"a phase and a dashed curve",
         "1.5 w [5 3] 4 d 10 10 m 60 90 140 -20 190 80 c S [] 0 d 10 90 m 190 90 l S"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name, row.limit);
    }
}

// Text is painted at the opacity its graphics state gives fills and strokes
// (presentations cover the points still to come with faint text).
TEST_F(PdfDrawingFaults, TextKeepsTheOpacityOfItsState) {
    pdf_test::PdfPageDescription page;
    page.content =
        "BT /F1 40 Tf 10 30 Td (Seen) Tj ET q /Faint gs BT /F1 40 Tf 110 30 Td (faint) Tj "
        "1 Tr 0 -40 Td (lines) Tj ET Q";
    page.mediaBox = "[0 0 220 100]";
    page.resources = "<< /Font << /F1 5 0 R >> /ExtGState << /Faint 6 0 R >> >>";
    page.objects = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                    "<< /Type /ExtGState /ca 0.25 /CA 0.25 >>"};
    ExpectPdfPageDrawnAsPdftocairo(page, temp, "faint text");
}

// Colours are part of the graphics state, not of the text object: a colour
// set between BT and ET still paints the paths after ET (TeX's listings set
// the next line's background colour before they end the line's text).
TEST_F(PdfDrawingFaults, ColoursSetInTextOutliveIt) {
    struct Row {
        const char* name;
        const char* content;
    } rows[] = {
        {"a grey fill set after the text shown",
         "0 g BT /F1 20 Tf 10 60 Td (Aa) Tj 0.15 g ET 10 10 180 30 re f"},
        {"a stroke colour set in an empty text object",
         "0 G BT 1 0 0 RG ET 6 w 10 80 m 190 80 l S"},
        {"a colour of a selected space",
         "BT /DeviceRGB cs 0 0.5 1 sc ET 10 20 120 40 re f"},
        {"a colour kept across two text objects",
         "BT 0 0 1 rg ET BT /F1 20 Tf 10 60 Td (Aa) Tj ET 10 10 100 30 re f"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        page.resources = "<< /Font << /F1 5 0 R >> >>";
        page.objects = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name);
    }
}

// Images written into the content (`BI` ... `EI`) and stencil masks, which
// paint the fill colour through their samples: Ghostscript writes rules as
// one-pixel stencils scaled to the rule, TeX's bitmap fonts their glyphs
// (drawn smaller than their samples, as here).
TEST_F(PdfDrawingFaults, InlineImagesAndStencilsAreDrawn) {
    // A 64 x 64 stencil whose ones are a ring; a 40 x 20 picture of colour
    // bands, both in hexadecimal.
    std::string ring, ringBytes, bands;
    const auto hex = [](int byte) {
        static const char* const kDigits = "0123456789abcdef";
        return std::string{kDigits[byte >> 4], kDigits[byte & 15]};
    };
    for (int y = 0; y < 64; ++y)
        for (int byte = 0; byte < 8; ++byte) {
            int bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const double dx = byte * 8 + bit - 31.5, dy = y - 31.5;
                const double r = std::sqrt(dx * dx + dy * dy);
                bits = bits << 1 | (r > 14 && r < 30 ? 1 : 0);
            }
            ring += hex(bits);
            ringBytes += static_cast<char>(bits);
        }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) bands += x < 13 ? "ff0000" : x < 26 ? "00a000" : "2040ff";
    struct Row {
        const char* name;
        std::string content;
    } rows[] = {
        {"rules as one-pixel inline stencils",
         "0 0 1 rg q 160 0 0 4 20 70 cm BI /IM true /W 1 /H 1 /BPC 1 ID \x7f EI Q "
         "q 4 0 0 60 20 10 cm BI /IM true /W 1 /H 1 /BPC 1 ID \x01 EI Q"},
        {"an inline picture with abbreviated entries",
         "q 40 0 0 20 30 40 cm BI /W 40 /H 20 /BPC 8 /CS /RGB /F /AHx ID " + bands + "> EI Q"},
        {"a stencil object painting its ones", "1 0 0 rg q 48 0 0 48 60 20 cm /Ring Do Q"},
        {"an inline stencil painting its zeros",
         "0 0.5 0 rg q 48 0 0 48 60 20 cm BI /IM true /W 64 /H 64 /F /AHx ID " + ring + "> EI Q"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        page.resources = "<< /XObject << /Ring 5 0 R >> >>";
        page.objects = {pdf_test::PdfFileWriter::Stream(
            "/Type /XObject /Subtype /Image /Width 64 /Height 64 /ImageMask true "
            "/BitsPerComponent 1 /Decode [1 0]",
            ringBytes)};
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name);
    }
}

// Axial shadings take their colours from their functions: a linear
// exponential's two ends, samples of a curved one or of a calculator
// program (presentations shade their bars so).
TEST_F(PdfDrawingFaults, ShadingsTakeTheColoursOfTheirFunctions) {
    struct Row {
        const char* name;
        std::string function;
        const char* content = "q 10 10 180 80 re W n 180 0 0 80 10 10 cm /S sh Q";
    } rows[] = {
        {"a linear ramp", "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [1 1 0] /N 1 >>"},
        {"a curved ramp", "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.5 1] /N 3 >>"},
        {"a calculator's ramp",
         pdf_test::PdfFileWriter::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                         "{dup 1 exch sub 0.5}")},
        {"a calculator's ramp turned on its side",
         pdf_test::PdfFileWriter::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                         "{dup 1 exch sub 0.5}"),
         "q 10 10 180 80 re W* n 1 0 0 -1 10 90 cm 180 0 0 80 0 0 cm 0 1 -1 0 0 0 cm /S sh Q"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        page.resources = "<< /Shading << /S 5 0 R >> >>";
        page.objects = {
            "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Extend [true true] "
            "/Function 6 0 R >>",
            row.function};
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name);
    }
}

}  // namespace
