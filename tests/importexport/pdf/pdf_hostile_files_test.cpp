// Damaged and hostile PDF files end with a clear status, and real documents
// read page by page with the same page count as pdfinfo's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_page_reader.h"
#include "support/bounded_child.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using pdf_test::OnePagePdf;
using pdf_test::PdfPageDescription;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

bool HavePdfTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

std::string SamplePdf() {
    PdfPageDescription described;
    described.content = "q 0.5 w 1 0 0 RG 10 10 m 100 100 l S /Fm1 Do /G gs Q BT 0 0 1 rg ET";
    described.resources = "<< /XObject << /Fm1 5 0 R >> /ExtGState << /G 6 0 R >> >>";
    described.objects = {pdf_test::PdfFileWriter::Stream(
                             "/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 5 5 re f"),
                         "<< /CA 0.5 /BM /Screen >>"};
    return OnePagePdf(described);
}

// Renders every page of a file; the number of pages, or -1 when it cannot be opened.
int RenderEveryPage(const std::string& pdf, PdfReadStatus* status = nullptr) {
    PDF_PAGE_READER reader;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    const int32_t pages = OpenPdfDocumentFromBytes(&reader, {pdf.begin(), pdf.end()});
    if (status) *status = reader.Status;
    for (int32_t page = 0; page < pages; ++page) RenderLoadedPdfPage(&reader, page);
    return pages > 0 ? pages : -1;
}

TEST(PdfHostileFiles, CutFilesEndWithAStatus) {
    const std::string pdf = SamplePdf();
    for (int cut = 1; cut <= 10; ++cut) {
        const std::size_t size = pdf.size() * cut / 11;
        SCOPED_TRACE(size);
        PdfReadStatus status = PdfReadStatus::Ok;
        const int pages = RenderEveryPage(pdf.substr(0, size), &status);
        // A cut file is either repaired to its one page or refused with a reason.
        if (pages < 0)
            EXPECT_NE(status, PdfReadStatus::Ok);
        else
            EXPECT_EQ(pages, 1);
    }
}

TEST(PdfHostileFiles, DamagedStructures) {
    const std::string pdf = SamplePdf();
    // The cross-reference table replaced by blanks of the same length.
    std::string noXref = pdf;
    const std::size_t xref = noXref.rfind("xref\n0 ");
    const std::size_t trailer = noXref.find("trailer", xref);
    ASSERT_NE(xref, std::string::npos);
    noXref.replace(xref, trailer - xref, std::string(trailer - xref, ' '));
    PdfReadStatus status;
    const int pages = RenderEveryPage(noXref, &status);
    if (pages < 0) {
        EXPECT_EQ(status, PdfReadStatus::Damaged);
    }

    // 100,000 nested arrays in an object, and in the page's content.
    std::string deepObject = pdf;
    deepObject.insert(deepObject.find("/Type /Catalog"),
                      "/Deep " + std::string(100000, '[') + std::string(100000, ']') + " ");
    EXPECT_EQ(RenderEveryPage(deepObject, &status), -1);
    EXPECT_EQ(status, PdfReadStatus::TooDeep);

    PdfPageDescription described;
    described.content = std::string(100000, '[') + std::string(100000, ']') + " 1 w";
    PDF_PAGE_READER reader;
    const std::string deepContent = OnePagePdf(described);
    ASSERT_EQ(OpenPdfDocumentFromBytes(&reader, {deepContent.begin(), deepContent.end()}), 1);
    EXPECT_FALSE(RenderLoadedPdfPage(&reader, 0));
    EXPECT_EQ(reader.Status, PdfReadStatus::TooDeep);

    // An encryption dictionary that names no object.
    std::string missingEncrypt = pdf;
    missingEncrypt.replace(missingEncrypt.rfind("/Root 1 0 R"), 11, "/Root 1 0 R /Encrypt 99 0 R");
    EXPECT_EQ(RenderEveryPage(missingEncrypt, &status), -1);
    EXPECT_EQ(status, PdfReadStatus::Damaged);

    // Update sections that name each other as their previous ones.
    std::string loop = pdf;
    const std::string startxref = loop.substr(loop.rfind("startxref\n") + 10);
    const std::string offset = startxref.substr(0, startxref.find('\n'));
    loop.replace(loop.find("/Root 1 0 R"), 11, "/Root 1 0 R /Prev " + offset);
    RenderEveryPage(loop, &status);
}

// VmHWM of this process, or -1.
long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A trailer that claims millions of objects in a file of a kilobyte: the
// object tables stay sized by the file, not by the claim.
TEST(PdfHostileFiles, ClaimedObjectCountsAreBoundedByTheFile) {
    std::string pdf = SamplePdf();
    const std::size_t size = pdf.rfind("/Size ");
    ASSERT_NE(size, std::string::npos);
    pdf.replace(size, pdf.find(' ', size + 6) - size, "/Size 8000000");
    // The child's peak resident memory grows by less than the claim would take
    // (eight million table entries of some 24 bytes each).
    const auto outcome = testing_support::RunBoundedChild(testing_support::MiB(2048), [&pdf] {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts afresh
        const long before = PeakResidentKilobytes();
        PDF_PAGE_READER reader;
        reader.GuardInChild = false;  // PoDoFo's tables are measured in this child
        const int32_t pages = OpenPdfDocumentFromBytes(&reader, {pdf.begin(), pdf.end()});
        for (int32_t page = 0; page < pages; ++page) RenderLoadedPdfPage(&reader, page);
        return before > 0 && PeakResidentKilobytes() - before < 32 * 1024;
    });
    EXPECT_EQ(outcome, testing_support::ChildOutcome::Accepted);
}

TEST(PdfHostileFiles, ConvertedAndEncryptedFiles) {
    if (!HavePdfTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    TempDir dir;
    const auto plain = dir.write("plain.pdf", SamplePdf());
    const auto objectStreams = dir / "objstm.pdf";
    ASSERT_EQ(runCommand("qpdf --object-streams=generate " + shellQuote(plain.string()) + " " +
                         shellQuote(objectStreams.string()))
                  .exitCode,
              0);
    PDF_PAGE_READER reader;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    ASSERT_EQ(OpenPdfDocument(&reader, objectStreams.string()), 1);
    EXPECT_TRUE(RenderPdfPage(&reader, objectStreams.string(), 0));
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "Rectangle 0 0 5 5"),
              trace.lines.end());

    const char* encryptions[] = {"40", "128", "256"};
    for (const char* bits : encryptions) {
        SCOPED_TRACE(bits);
        const auto encrypted = dir / (std::string("encrypted") + bits + ".pdf");
        ASSERT_EQ(
            runCommand(std::string("qpdf --allow-weak-crypto --encrypt secret owner ") + bits +
                       " -- " + shellQuote(plain.string()) + " " + shellQuote(encrypted.string()))
                .exitCode,
            0);
        PDF_PAGE_READER locked;
        EXPECT_EQ(OpenPdfDocument(&locked, encrypted.string()), 0);
        EXPECT_NE(locked.Status, PdfReadStatus::Ok);
        EXPECT_FALSE(RenderPdfPage(&locked, encrypted.string(), 0));
    }

    // The owner key's hex string left open swallows the keys after it:
    // PoDoFo's encryption set-up then dereferences null. The guard child
    // dies of it and the file is refused; the program goes on.
    std::string broken = testing_support::readFile(dir / "encrypted256.pdf");
    const std::size_t owner = broken.find("/O <");
    ASSERT_NE(owner, std::string::npos);
    broken[broken.find('>', owner)] = 'B';
    PdfReadStatus status = PdfReadStatus::Ok;
    EXPECT_EQ(RenderEveryPage(broken, &status), -1);
    EXPECT_EQ(status, PdfReadStatus::ReaderFailed);
}

// Installed documentation PDFs: the same page count as pdfinfo, and every
// page runs through the interpreter in this process, where a sanitizer sees
// it. The sanitized build, many times slower, runs each document's first
// pages, every tenth and its last one.
TEST(PdfHostileFiles, RealDocumentsMatchPdfinfo) {
    if (!HavePdfTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    // The documentation PDFs of fonts-texgyre, asymptote-doc and ghostscript-doc.
    std::vector<std::string> files;
    for (const char* folder :
         {"/usr/share/doc/fonts-texgyre", "/usr/share/texmf/doc/fonts/tex-gyre",
          "/usr/share/doc/asymptote", "/usr/share/doc/ghostscript"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
        }
    }
    int found = 0;
    for (const std::string& file : files) {
        ++found;
        SCOPED_TRACE(file);
        const auto info =
            runCommand("pdfinfo " + shellQuote(file) + " 2>/dev/null | sed -n 's/^Pages: *//p'");
        const int expected = std::stoi(info.output.empty() ? "0" : info.output);
        PDF_PAGE_READER reader;
        reader.GuardInChild = false;
        const int32_t pages = OpenPdfDocument(&reader, file);
        EXPECT_EQ(pages, expected);
        int rendered = 0, tried = 0;
        for (int32_t page = 0; page < pages; ++page) {
            const bool sampled = page < 5 || page % 10 == 0 || page == pages - 1;
            if (testing_support::kSanitizedBuild && !sampled) continue;
            ++tried;
            rendered += RenderPdfPage(&reader, file, page);
        }
        EXPECT_EQ(rendered, tried) << PdfReadStatusText(reader.Status);
    }
    if (found == 0) GTEST_SKIP() << "no documentation PDFs installed";
}

}  // namespace
