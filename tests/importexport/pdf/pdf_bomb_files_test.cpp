// Small PDF files that draw without end: a compressed content stream that
// inflates to some 240 MB of path operators, and forms that each draw the next
// twice, thirty deep (2^30 runs of the last). Each page stops at its
// operation budget with its own status, keeping what it drew first.
//
// Bound: in the optimised build each file is read, through the importer as
// the program reads it, within 5 s and 1 GB of address space (both guarded
// generously here: timing belongs to the benchmarks).

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "model/object/object.h"
#include "support/bounded_child.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using pdf_test::PdfFileWriter;
using testing_support::ChildOutcome;
using testing_support::kSanitizedBuild;
using testing_support::MiB;
using testing_support::RunBoundedChild;

std::string Deflate(const std::string& text, int copies) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string packed;
    std::vector<unsigned char> out(1 << 16);
    for (int i = 0; i <= copies; ++i) {
        const bool last = i == copies;
        stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(text.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

// One page whose content is object 4, with the given extra objects from 5 on.
std::string PageOf(const std::string& contentStream, const std::string& resources,
                   const std::vector<std::string>& objects = {}) {
    PdfFileWriter writer;
    writer.Add("<< /Type /Catalog /Pages 2 0 R >>");
    writer.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    writer.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
               " /Contents 4 0 R >>");
    writer.Add(contentStream);
    for (const std::string& object : objects) writer.Add(object);
    return writer.Build();
}

// 240 MB of "0 0 m 1 1 l " (40 million operators) in some 240 KB; a tenth
// of it in the sanitized build.
std::string InflatingContentPdf() {
    const std::string block = [] {
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "0 0 m 1 1 l ";
        return text;
    }();
    const int copies = kSanitizedBuild ? 2000 : 20000;
    const std::string packed = Deflate(block, copies);
    return PageOf("<< /Filter /FlateDecode /Length " + std::to_string(packed.size()) +
                      " >>\nstream\n" + packed + "\nendstream",
                  "<< >>");
}

// Form i draws a short path and form i + 1 twice; the page draws form 0.
std::string FanOutFormsPdf() {
    constexpr int kLevels = 30;
    std::string names = "<< /XObject <<";
    for (int i = 0; i < kLevels; ++i)
        names += " /F" + std::to_string(i) + " " + std::to_string(6 + i) + " 0 R";
    names += " >> >>";
    std::vector<std::string> objects = {names};  // object 5
    std::string path;
    for (int i = 0; i < 200; ++i) path += std::to_string(i) + " 0 m 1 1 l ";
    for (int i = 0; i < kLevels; ++i) {
        std::string content = path + "S";
        if (i + 1 < kLevels) {
            const std::string next = " /F" + std::to_string(i + 1) + " Do";
            content += next + next;
        }
        objects.push_back(PdfFileWriter::Stream(
            "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources 5 0 R", content));
    }
    return PageOf(PdfFileWriter::Stream("", "/F0 Do"), "5 0 R", objects);
}

struct Bomb {
    const char* name;
    std::string pdf;
};

std::vector<Bomb> Bombs() {
    return {{"inflating content", InflatingContentPdf()}, {"fan-out forms", FanOutFormsPdf()}};
}

// The page reader with callbacks that only count: the budget stops the run,
// the status says so, and what came before the stop was drawn.
TEST(PdfBombFiles, PagesStopAtTheirOperationBudget) {
    for (const Bomb& bomb : Bombs()) {
        SCOPED_TRACE(bomb.name);
        EXPECT_EQ(RunBoundedChild(MiB(kSanitizedBuild ? 4096 : 1024),
                                  [&] {
                                      PDF_PAGE_READER reader;
                                      // Sanitized code runs operators some
                                      // twenty times slower.
                                      if (kSanitizedBuild) reader.OperationBudget /= 20;
                                      static std::uint64_t segments = 0;
                                      reader.Callbacks.LineTo = [](double, double, void*) {
                                          ++segments;
                                      };
                                      if (OpenPdfDocumentFromBytes(
                                              &reader, {bomb.pdf.begin(), bomb.pdf.end()}) != 1)
                                          return false;
                                      RenderLoadedPdfPage(&reader, 0);
                                      return reader.Status == PdfReadStatus::TooLarge &&
                                             segments > reader.OperationBudget / 4 &&
                                             segments < reader.OperationBudget;
                                  }),
                  ChildOutcome::Accepted);
    }
}

// As the program imports them: within the bound above, with the status.
TEST(PdfBombFiles, ImportsEndWithinTheirBound) {
    if (kSanitizedBuild) GTEST_SKIP() << "measured in the optimised build";
    for (const Bomb& bomb : Bombs()) {
        SCOPED_TRACE(bomb.name);
        EXPECT_EQ(RunBoundedChild(
                      MiB(1024),
                      [&] {
                          CQZ_MivoObjectImporterPdf importer;
                          std::unique_ptr<CQZ_MivoObject> page(importer.ImportBytesPage(
                              std::vector<std::uint8_t>(bomb.pdf.begin(), bomb.pdf.end()), 0, 0,
                              CQZ_String(u"bomb")));
                          return page != nullptr &&
                                 importer.status == static_cast<std::int32_t>(PdfReadStatus::TooLarge);
                      },
                      std::chrono::seconds(15)),
                  ChildOutcome::Accepted);
    }
}

}  // namespace
