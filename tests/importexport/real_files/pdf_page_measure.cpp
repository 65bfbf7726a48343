/*
 * Turns a described page into a PDF file, has it measured, and reports the result as test
 * assertions.
 */
#include "tests/importexport/real_files/pdf_page_measure.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/importexport/real_files/real_file_measure.h"

namespace real_file_tables {

void ExpectPdfPageDrawnAsPdftocairo(const pdf_test::PdfPageDescription& page,
                                    const testing_support::TempDir& temp, const std::string& name,
                                    double limit) {
    const auto pdf = temp.write("page.pdf", pdf_test::OnePagePdf(page));
    std::string error;
    const double share = MeasurePdfFile(pdf.string(), temp.path().string(), error);
    // A negative share means the measurement failed; without this check it would pass the limit
    // below. The assertion leaves only this function, so a caller's loop continues.
    ASSERT_GE(share, 0) << error;
    std::printf("  %.4f  %s\n", share, name.c_str());
    EXPECT_LE(share, limit);
}

}  // namespace real_file_tables
