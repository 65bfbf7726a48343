#pragma once
// A one-page PDF file a test describes, measured beside pdftocairo's picture
// of it as the real-file tables measure pages.
#include <string>

#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/support/temp_dir.h"

namespace real_file_tables {

// Writes `page` into `temp`, prints the share of differing pixels beside
// `name` and expects it to be at most `limit`.
void ExpectPdfPageDrawnAsPdftocairo(const pdf_test::PdfPageDescription& page,
                                    const testing_support::TempDir& temp, const std::string& name,
                                    double limit = 0.02);

}  // namespace real_file_tables
