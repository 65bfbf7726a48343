// Print and cut of one page: the page printed with the build's cutter's
// registration marks, then cut with the marks on through the cut UI to a
// fake cutter on a pty. The cut prepares the same marks for the page; the
// cutter reads no marks itself, so its commands hold nothing for them
// before the paths, and the paths of the printed design land where the print
// has it (the mat as it is, whatever cut mode the settings hold), as hp2xx
// reads the cut and pdftoppm the printed page: hp2xx's picture of the cut,
// drawn at the printed page's scale, follows the printed outline.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cutter/regmarks/regmarks.h"
#include "device/printing/printer_device.h"
#include "model/document/page_data.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "support/image_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "tests/cutui/cut_ui_fixture.h"
#include "tests/workspace/program/plot_reading.h"

namespace print_and_cut_test {

using namespace cut_ui_test;
using device_test::PtyCutter;
using program_driver::BOUNDS;
using testing_support::runCommand;
using testing_support::shellQuote;

constexpr double kPageInches = 6.0;  // the printed part of the mat
constexpr int kDpi = 72;
// The design: a 2 inch square at (1, 1.5) inches.
constexpr double kSquareX = 1.0, kSquareY = 1.5, kSide = 2.0;
const testing_support::Rgb kBlue{0, 0, 255};

// The page printed with the marks as built, rendered at kDpi; an empty path
// when it could not be made.
std::string PrintPage(PROJECT_DOCUMENT& document, const CQZ_MivoRegMarks& marks,
                      const testing_support::TempDir& dir) {
    const std::unique_ptr<CQZ_MivoRegMarks> printed = marks.CopyBuiltMarks();
    const auto pdf = dir / "page.pdf";
    const double points = kPageInches * 72;
    cairo_surface_t* target = cairo_pdf_surface_create(pdf.c_str(), points, points);
    cairo_t* cr = cairo_create(target);
    PRINT_GEOMETRY geometry;
    geometry.physicalWidth = geometry.physicalHeight = static_cast<std::int32_t>(points);
    geometry.printableWidth = geometry.printableHeight = geometry.physicalWidth;
    geometry.printRegistrationMarks = 1;
    CQZ_MivoDevicePrinter device;
    device.SetRegistrationMarks(printed.get());
    const bool drawn = device.PrintPage(&document, document.currentPage, geometry, cr);
    cairo_destroy(cr);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    if (!drawn) return {};
    const auto run = runCommand("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile " +
                                shellQuote(pdf.string()) + " " +
                                shellQuote((dir / "page").string()));
    return run.exitCode == 0 ? (dir / "page.png").string() : std::string();
}

// The box (inches) of the pixels of one colour.
bool ColourBox(cairo_surface_t* image, const testing_support::Rgb& colour, BOUNDS& box) {
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (testing_support::RgbAt(image, x, y) != colour) continue;
            box.Add(static_cast<double>(x) / kDpi, static_cast<double>(y) / kDpi);
            box.Add(static_cast<double>(x + 1) / kDpi, static_cast<double>(y + 1) / kDpi);
        }
    }
    return box.x1 > box.x0;
}

bool Black(cairo_surface_t* image, double xInches, double yInches) {
    const testing_support::Rgb p = testing_support::RgbAt(
        image, static_cast<int>(xInches * kDpi), static_cast<int>(yInches * kDpi));
    return p.red < 80 && p.green < 80 && p.blue < 80;
}

// The pixels (their centres, in pixels) of the picture's outline in one
// colour: the pixels of that colour beside one that is not.
std::vector<POINT_2D> OutlinePixels(cairo_surface_t* image, const testing_support::Rgb& colour) {
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               testing_support::RgbAt(image, x, y) == colour;
    };
    std::vector<POINT_2D> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (is(x, y) && !(is(x - 1, y) && is(x + 1, y) && is(x, y - 1) && is(x, y + 1)))
                pixels.push_back(POINT_2D{x + 0.5, y + 0.5});
        }
    }
    return pixels;
}

// The farthest any point of `from` lies from its nearest point of `to`.
double FarthestFrom(const std::vector<POINT_2D>& from, const std::vector<POINT_2D>& to) {
    double farthest = 0;
    for (const POINT_2D& p : from) {
        double nearest = 1e18;
        for (const POINT_2D& q : to) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// Where the cutter puts a point of the page (inches), and back: the cutter's
// placing of the design is affine (a scale, a turn or mirror, a shift).
class PageOnCutter {
public:
    explicit PageOnCutter(CQZ_MivoCutter& cutter) : cutter(cutter) {
        origin = ToDevice(0, 0);
        const POINT_2D x = ToDevice(1, 0), y = ToDevice(0, 1);
        a = x.x - origin.x, b = y.x - origin.x, c = x.y - origin.y, d = y.y - origin.y;
    }
    POINT_2D ToDevice(double xInches, double yInches) {
        double dx = 0, dy = 0;
        cutter.DesignToDevice(xInches * kDesignUnitsPerInch, yInches * kDesignUnitsPerInch, dx, dy);
        cutter.ApplyMachineOrientation(dx, dy);
        return POINT_2D{dx, dy};
    }
    POINT_2D ToPage(double dx, double dy) const {
        const double det = a * d - b * c;
        const double u = dx - origin.x, v = dy - origin.y;
        return POINT_2D{(d * u - b * v) / det, (a * v - c * u) / det};
    }

private:
    CQZ_MivoCutter& cutter;
    POINT_2D origin{};
    double a = 1, b = 0, c = 0, d = 1;
};

class PrintAndCutTest : public CutUITest {
protected:
    void SetUp() override {
        CutUITest::SetUp();
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{kSquareX * 96, kSquareY * 96, (kSquareX + kSide) * 96,
                                           (kSquareY + kSide) * 96});
        shape->StoreStrokeColor(MakeRgbColor(0, 0, 1));
        shape->StoreFillColor(MakeRgbColor(0, 0, 1));
        shape->strokeType = 1;
        shape->strokeWidth = 2.0;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        squareOnPage = shape.get();
        ASSERT_TRUE(document.currentPage->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
        // Without the marks this cut mode moves the design onto the origin.
        cutter.GetSettings()->cutMode = CQZ_MivoCutterSettings::CUTMODE_ORIGIN;
    }

    CQZ_MivoRegMarks& Marks() { return static_cast<CQZ_MivoRegMarks&>(*cutter.GetRegMarks()); }

    testing_support::TempDir dir;
    CQZ_MivoObjectShape* squareOnPage = nullptr;  // the design, held by the page
};

TEST_F(PrintAndCutTest, TheCutWithMarksLandsOnThePrintedDesign) {
    ASSERT_EQ(runCommand("command -v hp2xx").exitCode, 0) << "hp2xx (scripts/packages-test.txt)";
    PtyCutter pty(kFakeCutterCom);
    ASSERT_TRUE(pty.ok);
    PtyReader reader(pty.master);

    // Print+Cut of the cut settings: the marks are prepared for the page,
    // and the print-and-cut dialog comes (the program has none; this one
    // prints the page and answers Next).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string png;
    host.printAndCut = [&](CQZ_MivoCutJobList& jobs) {
        x0 = Marks().markRect[0], y0 = Marks().markRect[1];
        x1 = Marks().markRect[2], y1 = Marks().markRect[3];
        png = PrintPage(document, Marks(), dir);
        // Next: the job of the printed square itself, cut with the marks.
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->owner = &jobs;
        job->name.Assign(u"Square");
        job->toolData0.cutSpeed = 12;
        job->toolData0.pressure = 90;
        job->objects.push_back(squareOnPage);
        jobs.jobs.push_back(std::move(job));
        return std::int32_t{1};
    };
    CQZ_MivoCutUI ui(host);
    ASSERT_TRUE(ui.HandleCutterEvent(&cutter, CUT_FLAG_REGMARKS));
    EXPECT_DOUBLE_EQ(x0, kSquareX - 0.25);
    EXPECT_DOUBLE_EQ(y1, kSquareY + kSide + 0.25);

    // The page printed with those marks: "3t" on this mat keeps the top
    // left, top right and bottom right corners, their arms pointing in.
    ASSERT_FALSE(png.empty()) << "the page was not printed";
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const double arm = 0.4;  // inside every arm of a 20 mm mark
    EXPECT_TRUE(Black(image, x0 + arm, y0) && Black(image, x0, y0 + arm)) << "top left";
    EXPECT_TRUE(Black(image, x1 - arm, y0) && Black(image, x1, y0 + arm)) << "top right";
    EXPECT_TRUE(Black(image, x1 - arm, y1) && Black(image, x1, y1 - arm)) << "bottom right";
    EXPECT_FALSE(Black(image, x0 + arm, y1) || Black(image, x0, y1 - arm)) << "bottom left";
    BOUNDS printedSquare;
    EXPECT_TRUE(ColourBox(image, kBlue, printedSquare));
    cairo_surface_destroy(image);

    ASSERT_TRUE(testing_support::WaitUntil([&] { return reader.CutsReceived() == 1; },
                                           std::chrono::seconds(20)));
    reader.Stop();
    EXPECT_EQ(ui.GetJobsStarted(), 1);
    EXPECT_TRUE(host.cutErrors.empty());
    const std::string received = reader.Received();
    ASSERT_GT(received.size(), 16u);
    const std::string text = received.substr(16);  // after the job header

    // What the cutter is sent before the paths: the start, the pen, its
    // speed and force; nothing for the marks.
    const std::string beforePaths = text.substr(0, text.find("PU"));
    EXPECT_TRUE(std::regex_match(beforePaths, std::regex(R"(IN;(SP1;|US\d+;|VS\d+;|!FS\d+;)+)")))
        << beforePaths;

    // hp2xx's range of the cut is the printed square in the cutter's steps.
    std::ofstream(dir / "cut.txt", std::ios::binary) << text;
    const auto report = runCommand("cd " + shellQuote(dir.path().string()) +
                                   " && hp2xx -t -m png -f cut.png cut.txt 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    BOUNDS reported;
    ASSERT_TRUE(program_driver::ReportedRange(report.output, reported)) << report.output;
    BOUNDS expected;
    for (double x : {printedSquare.x0, printedSquare.x1}) {
        for (double y : {printedSquare.y0, printedSquare.y1}) {
            double dx = 0, dy = 0;
            cutter.DesignToDevice(x * kDesignUnitsPerInch, y * kDesignUnitsPerInch, dx, dy);
            cutter.ApplyMachineOrientation(dx, dy);
            expected.Add(dx, dy);
        }
    }
    // Two printed pixels: the outline's width and the raster's rounding.
    const double slack = 2.0 / kDpi * cutter.GetSettings()->unitsPerInchX;
    EXPECT_NEAR(reported.x0, expected.x0, slack);
    EXPECT_NEAR(reported.y0, expected.y0, slack);
    EXPECT_NEAR(reported.x1, expected.x1, slack);
    EXPECT_NEAR(reported.y1, expected.y1, slack);

    // hp2xx's picture of the cut at the printed page's scale: the page's
    // range on the cutter drawn as the page's six inches at kDpi. Each
    // drawn pixel, taken back onto the page, lies on the printed square's
    // outline, and the cut's lines run all along that outline.
    PageOnCutter place(cutter);
    BOUNDS pageRange;
    for (double x : {0.0, kPageInches}) {
        for (double y : {0.0, kPageInches}) {
            const POINT_2D corner = place.ToDevice(x, y);
            pageRange.Add(corner.x, corner.y);
        }
    }
    const std::string millimetres = std::to_string(kPageInches * 25.4);
    const auto picture = runCommand(
        "cd " + shellQuote(dir.path().string()) + " && hp2xx -m png -d " + std::to_string(kDpi) +
        " -w " + millimetres + " -h " + millimetres + " -x " + std::to_string(pageRange.x0) +
        " -X " + std::to_string(pageRange.x1) + " -y " + std::to_string(pageRange.y0) + " -Y " +
        std::to_string(pageRange.y1) + " -f cut-page.png cut.txt 2>&1");
    ASSERT_EQ(picture.exitCode, 0) << picture.output;
    cairo_surface_t* cutImage =
        cairo_image_surface_create_from_png((dir / "cut-page.png").c_str());
    ASSERT_EQ(cairo_surface_status(cutImage), CAIRO_STATUS_SUCCESS);
    const int cutWidth = cairo_image_surface_get_width(cutImage);
    const int cutHeight = cairo_image_surface_get_height(cutImage);
    EXPECT_NEAR(cutWidth, kPageInches * kDpi, 2) << "the printed page's scale";
    EXPECT_NEAR(cutHeight, kPageInches * kDpi, 2) << "the printed page's scale";
    const double perPixelX = (pageRange.x1 - pageRange.x0) / cutWidth;
    const double perPixelY = (pageRange.y1 - pageRange.y0) / cutHeight;
    std::vector<POINT_2D> cutOnPage;
    for (int y = 0; y < cutHeight; ++y) {
        for (int x = 0; x < cutWidth; ++x) {
            const testing_support::Rgb p = testing_support::RgbAt(cutImage, x, y);
            if (p.red > 200 && p.green > 200 && p.blue > 200) continue;
            // The picture's rows run down from the top of the y range.
            const POINT_2D inches = place.ToPage(pageRange.x0 + (x + 0.5) * perPixelX,
                                                 pageRange.y1 - (y + 0.5) * perPixelY);
            cutOnPage.push_back(POINT_2D{inches.x * kDpi, inches.y * kDpi});
        }
    }
    cairo_surface_destroy(cutImage);
    cairo_surface_t* printedImage = cairo_image_surface_create_from_png(png.c_str());
    const std::vector<POINT_2D> printedOutline = OutlinePixels(printedImage, kBlue);
    cairo_surface_destroy(printedImage);
    ASSERT_FALSE(cutOnPage.empty()) << "hp2xx drew nothing";
    ASSERT_FALSE(printedOutline.empty());
    // Two printed pixels, as above.
    EXPECT_LE(FarthestFrom(cutOnPage, printedOutline), 2.0) << "a cut line off the print";
    EXPECT_LE(FarthestFrom(printedOutline, cutOnPage), 2.0) << "printed outline left uncut";
}

}  // namespace print_and_cut_test
