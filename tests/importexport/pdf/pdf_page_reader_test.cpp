// The page entry: page boxes, page counts, files that are not PDFs, damaged
// and hostile files, and real documents beside pdfinfo's count.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_page_reader.h"
#include "support/run_command.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using Lines = std::vector<std::string>;
using pdf_test::OnePagePdf;
using pdf_test::PdfPageDescription;
using pdf_test::TracePdf;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// Asks the shell itself: "command -v" exits with 0 only when it finds the name, and its output is
// thrown away, so the exit code is the whole answer.
bool HaveTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

TEST(PdfPageReader, PageBoxAndRotation) {
    // The expected line gives left, top, right, bottom and then the turn, so the box [20 30 120
    // 230] becomes "20 230 120 30 0". The turn comes out within 0 to 270: -90 gives 270, 540 gives
    // 180, and 45, not being a quarter turn, gives 0. The corners stay as written in the file even
    // when the page is turned.
    struct BoxCase {
        const char* name;
        const char* mediaBox;
        const char* pageExtra;
        const char* expected;
    } cases[] = {
        {"letter", "[0 0 612 792]", "", "SetPageBox 0 792 612 0 0"},
        {"offset box", "[20 30 120 230]", "", "SetPageBox 20 230 120 30 0"},
        {"turned a quarter", "[0 0 100 200]", "/Rotate 90", "SetPageBox 0 200 100 0 90"},
        {"turned back", "[0 0 100 200]", "/Rotate -90", "SetPageBox 0 200 100 0 270"},
        {"full turns", "[0 0 100 200]", "/Rotate 540", "SetPageBox 0 200 100 0 180"},
        {"not a quarter", "[0 0 100 200]", "/Rotate 45", "SetPageBox 0 200 100 0 0"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPageDescription described;
        described.content = "0 0 m";
        described.mediaBox = c.mediaBox;
        described.pageExtra = c.pageExtra;
        const pdf_test::PdfTraceResult result = TracePdf(OnePagePdf(described));
        EXPECT_TRUE(result.rendered);
        // Comparing the whole list also pins the order, the box before the content, and fails on
        // any additional call.
        EXPECT_EQ(result.lines, (Lines{c.expected, "MoveTo 0 0"}));
    }
}

TEST(PdfPageReader, PagesWithoutResourcesOrContent) {
    pdf_test::PdfFileWriter writer;
    writer.Add("<< /Type /Catalog /Pages 2 0 R >>");
    writer.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    writer.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>");
    // With neither resources nor contents the page still counts as rendered, and its box is the
    // one thing reported.
    const pdf_test::PdfTraceResult empty = TracePdf(writer.Build());
    EXPECT_TRUE(empty.rendered) << PdfReadStatusText(empty.status);
    EXPECT_EQ(empty.lines, (Lines{"SetPageBox 0 10 10 0 0"}));

    PdfPageDescription described;
    // Neither name can be looked up, so both operators have to pass without a trace; the line
    // width after them shows that reading goes on.
    described.content = "/Fm1 Do /G gs 1 w";
    described.resources = "";  // no resources entry at all
    described.pageExtra = "";
    std::string pdf = OnePagePdf(described);
    const pdf_test::PdfTraceResult bare = TracePdf(pdf);
    EXPECT_TRUE(bare.rendered);
    EXPECT_EQ(bare.lines, (Lines{"SetPageBox 0 792 612 0 0", "SetLineWidth 1"}));
}

TEST(PdfPageReader, PageCountAndIndexOutOfRange) {
    const std::string pdf = pdf_test::ManyPagePdf(3);
    PDF_PAGE_READER reader;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    ASSERT_EQ(OpenPdfDocumentFromBytes(&reader, {pdf.begin(), pdf.end()}), 3);
    // Pages count from 0, so with three pages 3 is the first index past the end.
    for (int32_t bad : {-1, 3, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RenderLoadedPdfPage(&reader, bad));
        EXPECT_EQ(reader.Status, PdfReadStatus::PageOutOfRange);
    }
    // A refused page must report nothing at all, not even its box.
    EXPECT_TRUE(trace.lines.empty());
    // The same reader still renders after three refusals. The rectangle's x is the page's index,
    // here 2, which tells this page from its neighbours.
    EXPECT_TRUE(RenderLoadedPdfPage(&reader, 2));
    EXPECT_EQ(trace.lines, (Lines{"SetPageBox 0 100 200 0 0", "Rectangle 2 0 10 10", "Fill 0"}));
}

// The page count and the page share one loading: the file is read once.
TEST(PdfPageReader, CountAndRenderShareOneLoad) {
    TempDir dir;
    const auto path = dir.write("three.pdf", pdf_test::ManyPagePdf(3));
    PDF_PAGE_READER reader;
    InitPdfPageReader(&reader);
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    ASSERT_EQ(OpenPdfDocument(&reader, path.string()), 3);
    // With the file gone, the page can come only from what the count already loaded.
    std::filesystem::remove(path);
    EXPECT_TRUE(RenderPdfPage(&reader, path.string(), 1));
    EXPECT_EQ(trace.lines.back(), "Fill 0");
    // Freeing drops the loaded document, so the next render has to go back to the missing file and
    // ends as Unreadable.
    FreePdfPageReader(&reader);
    EXPECT_FALSE(RenderPdfPage(&reader, path.string(), 1));
    EXPECT_EQ(reader.Status, PdfReadStatus::Unreadable);
}

TEST(PdfPageReader, FilesThatAreNotPdfs) {
    TempDir dir;
    struct NotPdf {
        const char* name;
        std::string bytes;
        PdfReadStatus status;
    } cases[] = {
        {"text", "hello, world\n", PdfReadStatus::NotPdf},
        {"empty", "", PdfReadStatus::NotPdf},
        {"header only", "%PDF-1.4\n", PdfReadStatus::Damaged},
    };
    for (const NotPdf& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each case, so that no status or document carries over from the one
        // before.
        PDF_PAGE_READER reader;
        pdf_test::PdfTrace trace;
        trace.Attach(reader);
        const auto path = dir.write(c.name, c.bytes);
        EXPECT_EQ(OpenPdfDocument(&reader, path.string()), 0);
        EXPECT_EQ(reader.Status, c.status);
        // Rendering straight after the failed opening must fail as well, without a single drawing
        // call.
        EXPECT_FALSE(RenderPdfPage(&reader, path.string(), 0));
        EXPECT_TRUE(trace.lines.empty());
    }
    PDF_PAGE_READER reader;
    EXPECT_EQ(OpenPdfDocument(&reader, (dir / "missing.pdf").string()), 0);
    EXPECT_EQ(reader.Status, PdfReadStatus::Unreadable);
    // The callback answers whether a path was opened; a page count above 0 counts as opened.
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        PDF_PAGE_READER special;
        return OpenPdfDocument(&special, path) > 0;
    });
}

// The files the tests write are valid PDF by an independent checker.
TEST(PdfPageReader, TestFilesPassAnIndependentCheck) {
    if (!HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    TempDir dir;
    PdfPageDescription described;
    described.content = "q 1 0 0 RG 0 0 m 10 10 l S /Fm1 Do Q";
    described.resources = "<< /XObject << /Fm1 5 0 R >> >>";
    // The first additional object gets number 5, the number the resources above refer to.
    described.objects = {pdf_test::PdfFileWriter::Stream(
        "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 5 5]", "0 0 5 5 re f")};
    const std::string files[] = {OnePagePdf(described), pdf_test::ManyPagePdf(4)};
    for (const std::string& pdf : files) {
        const auto path = dir.write("check.pdf", pdf);
        // Error output is merged in so that a failure's message shows qpdf's complaints too.
        const auto check = runCommand("qpdf --check " + shellQuote(path.string()) + " 2>&1");
        EXPECT_EQ(check.exitCode, 0) << check.output;
        // This matches qpdf's own wording, so a qpdf that phrases its verdict differently fails
        // here even with exit code 0.
        EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos)
            << check.output;
    }
}

}  // namespace
