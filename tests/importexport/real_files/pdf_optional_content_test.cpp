// Optional content the file's default configuration turns off (presentations
// reveal their steps this way, drawings keep layers) is not drawn, as
// pdftocairo does not draw it; the text it hides still moves the line.
#include <gtest/gtest.h>

#include <string>

#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/importexport/real_files/pdf_page_measure.h"
#include "tests/importexport/real_files/real_file_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace real_file_tables;

class PdfOptionalContent : public RealFileTableTest {};

TEST_F(PdfOptionalContent, HiddenGroupsAreNotDrawn) {
    // Groups 5 (off) and 6 (on); 7 a form marked with the hidden group, 8
    // and 9 membership dictionaries, 10 the font.
    struct Row {
        const char* name;
        const char* content;
        const char* configuration = "/D << /OFF [5 0 R] >>";
    } rows[] = {
        {"marked content of a group turned off",
         "0 0 1 rg /OC /Off BDC 10 10 80 80 re f EMC /OC /On BDC 110 10 80 80 re f EMC"},
        {"nested marks, and marks of other kinds",
         "/Span << /MCID 1 >> BDC /OC /On BDC /OC /Off BDC 1 0 0 rg 10 10 80 80 re f EMC "
         "0 1 0 rg 110 10 80 80 re f EMC EMC"},
        {"a form whose group is off", "/Hidden Do 0 0 1 rg 110 10 80 80 re f"},
        {"text hidden in a line keeps its room",
         "BT /F1 20 Tf 10 40 Td (Seen ) Tj /OC /Off BDC (hidden ) Tj EMC (seen) Tj ET"},
        {"membership: any of its groups on shows it",
         "/OC /AnyOn BDC 10 10 80 80 re f EMC /OC /AllOn BDC 110 10 80 80 re f EMC"},
        {"a base state of off hides the groups not turned on",
         "/OC /Off BDC 10 10 80 80 re f EMC /OC /On BDC 110 10 80 80 re f EMC",
         "/D << /BaseState /OFF /ON [6 0 R] >>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pdf_test::PdfPageDescription page;
        page.content = row.content;
        page.mediaBox = "[0 0 200 100]";
        page.catalogExtra =
            std::string("/OCProperties << /OCGs [5 0 R 6 0 R] ") + row.configuration + " >>";
        page.resources =
            "<< /Properties << /Off 5 0 R /On 6 0 R /AnyOn 8 0 R /AllOn 9 0 R >> "
            "/XObject << /Hidden 7 0 R >> /Font << /F1 10 0 R >> >>";
        page.objects = {
            "<< /Type /OCG /Name (off) >>", "<< /Type /OCG /Name (on) >>",
            pdf_test::PdfFileWriter::Stream(
                "/Type /XObject /Subtype /Form /BBox [0 0 200 100] /OC 5 0 R",
                "1 0 0 rg 10 10 80 80 re f"),
            "<< /Type /OCMD /OCGs [5 0 R 6 0 R] >>",
            "<< /Type /OCMD /OCGs [5 0 R 6 0 R] /P /AllOn >>",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        ExpectPdfPageDrawnAsPdftocairo(page, temp, row.name);
    }
}

}  // namespace
