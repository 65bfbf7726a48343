// Registration marks in PDF export: written as filled paths inside the mark
// rectangle when asked, never otherwise, and whatever the selection.
#include <gtest/gtest.h>

#include "../image_export/export_page.h"
#include "../image_export/marks_fixture.h"
#include "cutter/regmarks/regmarks.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "raster/raster_tool_support.h"
#include "support/file_path_of.h"
#include "support/thread_c_locale.h"

namespace {

using namespace export_test;

class PdfMarks : public WithRegMarks {};

// Every x and y of the path operators m, l and c in the page content.
std::vector<std::pair<double, double>> PathPoints(const std::filesystem::path& pdf) {
    std::string text;
    EXPECT_TRUE(raster_test::RunTool(
        "qpdf --qdf --object-streams=disable " + raster_test::Q(pdf) + " -", &text));
    std::vector<std::pair<double, double>> points;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<double> numbers;
        std::string word;
        while (words >> word) {
            if (word == "m" || word == "l" || word == "c") {
                for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
                    points.emplace_back(numbers[i], numbers[i + 1]);
                }
            }
            char* end = nullptr;
            // PDF numbers are read the C way whatever the test's locale.
            const testing_support::ThreadCLocale cNumbers;
            const double v = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == 0) {
                numbers.push_back(v);
            } else {
                numbers.clear();
            }
        }
    }
    return points;
}

TEST_F(PdfMarks, MarksAreWrittenInTheMarkRectangleWhenAsked) {
    ExportPage page;
    page.AddRect(3, 3, 5, 4, Rgb255(0, 0, 0));
    EXPORTER_OPTIONS options;
    options.resolution = 96;
    CQZ_MivoObjectExporterPdf exporter;
    ASSERT_TRUE(exporter.Export(&page.document, page.page,
                                testing_support::PathOf(dir / "plain.pdf"), options));
    const size_t plain = PathPoints(dir / "plain.pdf").size();
    EXPECT_EQ(plain, 5u);  // the rectangle alone

    options.show_reg_marks = 1;
    options.selected_only = 1;  // marks do not depend on the selection
    ASSERT_TRUE(exporter.Export(&page.document, page.page,
                                testing_support::PathOf(dir / "marks.pdf"), options));
    const auto points = PathPoints(dir / "marks.pdf");
    EXPECT_GT(points.size(), 8u);
    auto* marks = dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
    ASSERT_NE(marks, nullptr);
    for (const auto& [x, y] : points) {
        // Points to inches from the page's top-left corner.
        const double xi = x / 72.0, yi = 12.0 - y / 72.0;
        EXPECT_GE(xi, marks->markRect[0] - 0.01);
        EXPECT_LE(xi, marks->markRect[2] + 0.01);
        EXPECT_GE(yi, marks->markRect[1] - 0.01);
        EXPECT_LE(yi, marks->markRect[3] + 0.01);
    }
}

}  // namespace
