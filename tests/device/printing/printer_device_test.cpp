// The printer device draws a page's outlines onto a PDF page: what a PDF
// renderer makes of that page shows the outlines where the mat has them, and
// the registration marks it is given when the print asks for them.
#include "device/printing/printer_device.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <memory>
#include <string>

#include "cutter/regmarks/regmarks.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "support/image_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

constexpr double kPagePoints = 288.0;  // a 4 x 4 inch page at 72 dots per inch
const Rgb kWhite{255, 255, 255};
const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};

std::unique_ptr<CQZ_MivoObjectShape> Rect(double x0, double y0, double x1, double y1,
                                          bool stroked, CQZ_Color colour) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
    shape->StoreFillColor(colour);
    shape->StoreStrokeColor(colour);
    shape->strokeType = stroked ? 1 : 0;
    shape->strokeWidth = 4.0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct PrintedPage {
    explicit PrintedPage(int orientation = MAT_VERTICAL) {
        document.orientation = orientation;
        document.matWidth = document.matHeight = 4000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
    }
    void Add(std::unique_ptr<CQZ_MivoObject> object) {
        ASSERT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
    }
    // Prints the page into a PDF and renders that with pdftoppm at 72 dpi.
    cairo_surface_t* PrintAndRender(const PRINT_GEOMETRY& geometry, bool& printed,
                                    CQZ_MivoRegMarks* marks = nullptr) {
        const auto pdf = dir / "page.pdf";
        cairo_surface_t* target = cairo_pdf_surface_create(pdf.c_str(), kPagePoints, kPagePoints);
        cairo_t* cr = cairo_create(target);
        CQZ_MivoDevicePrinter device;
        device.SetRegistrationMarks(marks);
        printed = device.PrintPage(&document, page, geometry, cr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
        cairo_destroy(cr);
        cairo_surface_finish(target);
        cairo_surface_destroy(target);
        const auto result = testing_support::runCommand(
            "pdftoppm -r 72 -png -singlefile " + testing_support::shellQuote(pdf.string()) + " " +
            testing_support::shellQuote((dir / "page").string()));
        EXPECT_EQ(result.exitCode, 0);
        return cairo_image_surface_create_from_png((dir / "page.png").c_str());
    }

    testing_support::TempDir dir;
    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

PRINT_GEOMETRY PdfGeometry(bool outlines) {
    PRINT_GEOMETRY geometry;
    geometry.dpiX = geometry.dpiY = 72;
    geometry.physicalWidth = geometry.physicalHeight = static_cast<std::int32_t>(kPagePoints);
    geometry.printableWidth = geometry.printableHeight = geometry.physicalWidth;
    geometry.outlineStyle = outlines ? 1 : 0;
    return geometry;
}

struct PixelCheck {
    int x, y;
    Rgb expected;
};

void ExpectPixels(cairo_surface_t* image, const std::vector<PixelCheck>& checks) {
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(image), 288);
    for (const PixelCheck& check : checks) {
        SCOPED_TRACE(testing::Message() << "at " << check.x << ", " << check.y);
        EXPECT_EQ(RgbAt(image, check.x, check.y), check.expected);
    }
}

TEST(PrinterDevice, OutlinesLandWhereTheMatHasThem) {
    struct Case {
        const char* name;
        int orientation;
        bool outlines;
        std::int32_t offset;
        std::vector<PixelCheck> checks;
    };
    // A rectangle from (1, 1) to (2, 1.5) inches.
    const std::vector<Case> cases = {
        {"filled", MAT_VERTICAL, false, 0, {{108, 90, kBlue}, {200, 90, kWhite}, {108, 140, kWhite}}},
        // Outlines only: the edge is drawn, the inside stays white.
        {"outline", MAT_VERTICAL, true, 0, {{72, 90, kBlue}, {144, 90, kBlue}, {108, 90, kWhite}}},
        // The unprintable border moves the page's origin.
        {"offset", MAT_VERTICAL, false, 18, {{90, 72, kBlue}, {140, 90, kWhite}}},
        // A quarter turn, shifted by the mat height: x' = 288 - y, y' = x.
        {"turned", MAT_HORIZONTAL, false, 0, {{198, 108, kBlue}, {108, 90, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPage page(c.orientation);
        page.Add(Rect(1, 1, 2, 1.5, c.outlines, MakeRgbColor(0, 0, 1)));
        PRINT_GEOMETRY geometry = PdfGeometry(c.outlines);
        geometry.physicalOffsetX = geometry.physicalOffsetY = c.offset;
        bool printed = false;
        cairo_surface_t* image = page.PrintAndRender(geometry, printed);
        EXPECT_TRUE(printed);
        ExpectPixels(image, c.checks);
        cairo_surface_destroy(image);
    }
}

TEST(PrinterDevice, ClipGroupPrintsOnlyInsideItsLastChild) {
    PrintedPage page;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->AddChild(Rect(0.5, 0.5, 3, 3, false, MakeRgbColor(1, 0, 0)).release());
    group->AddChild(Rect(1, 1, 2, 2, false, MakeRgbColor(0, 0, 1)).release());
    group->clipMode = CLIP_MODE_PATH;
    group->UpdateBoundsFromChildren(true);
    page.Add(std::move(group));
    bool printed = false;
    cairo_surface_t* image = page.PrintAndRender(PdfGeometry(false), printed);
    EXPECT_TRUE(printed);
    // The red content shows inside the clip outline only; the outline itself
    // is not painted.
    ExpectPixels(image, {{108, 108, kRed}, {50, 50, kWhite}, {180, 180, kWhite}});
    cairo_surface_destroy(image);
}

TEST(PrinterDevice, TheGivenMarksPrintWhenThePrintAsksForThem) {
    PrintedPage page;
    page.Add(Rect(1, 1, 2, 1.5, true, MakeRgbColor(0, 0, 1)));
    CQZ_MivoRegMarks marks(nullptr);
    marks.SetThickness(2.0);  // millimetres: wider than a pixel at 72 dpi
    ASSERT_TRUE(marks.BuildMarks(&page.document, page.page));
    // The top left mark's arm runs right from (0.75, 0.75) inches.
    const PixelCheck arm{72, 54, Rgb{0, 0, 0}};
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        PRINT_GEOMETRY geometry = PdfGeometry(true);
        geometry.printRegistrationMarks = asked ? 1 : 0;
        bool printed = false;
        cairo_surface_t* image = page.PrintAndRender(geometry, printed, &marks);
        EXPECT_TRUE(printed);
        ExpectPixels(image, {{arm.x, arm.y, asked ? arm.expected : kWhite}, {72, 90, kBlue}});
        cairo_surface_destroy(image);
    }
}

TEST(PrinterDevice, EmptyPagePrintsNothingAndMissingPageFails) {
    PrintedPage page;
    bool printed = false;
    cairo_surface_t* image = page.PrintAndRender(PdfGeometry(false), printed);
    EXPECT_TRUE(printed);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    for (int y = 0; y < 288; y += 9) {
        for (int x = 0; x < 288; x += 9) ASSERT_EQ(RgbAt(image, x, y), kWhite) << x << "," << y;
    }
    cairo_surface_destroy(image);

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(target);
    CQZ_MivoDevicePrinter device;
    EXPECT_FALSE(device.PrintPage(&page.document, nullptr, PdfGeometry(false), cr));
    EXPECT_FALSE(device.PrintPage(&page.document, page.page, PdfGeometry(false), nullptr));
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}

}  // namespace
