// A page's registration marks drawn for output, to a picture (compared with
// the expected one under tests/data; ZV_WRITE_EXPECTED_IMAGES=1 rewrites it
// after a reviewed change) and to a PDF file.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include "cutter/models/brantle.h"
#include "../design_page.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

// The build's cutter's marks ("3t") around a 2 x 1 inch design at (1, 1).
struct PrintedPage : DesignPage {
    PrintedPage() : DesignPage(1, 1, 3, 2) {
        marks().SetThickness(1.0);
        EXPECT_TRUE(marks().BuildMarks(&document, page));
    }
    CQZ_MivoRegMarks& marks() { return cutter.settings.regMarks; }

    CQZ_MivoCutter_Brantle cutter;
};

constexpr int kWidth = 4 * 96, kHeight = 3 * 96;  // one pixel per internal unit

}  // namespace

TEST(RegMarksRender, OutputPictureShowsThreeLabelledMarks) {
    PrintedPage printed;
    draw_test::DrawCanvas canvas(kWidth, kHeight);
    FillDrawSurface(&canvas.surface, 0xFFFFFF);
    cairo_set_font_size(canvas.surface.context, 14);
    printed.marks().DrawForOutput(&canvas.surface);
    EXPECT_EQ(cairo_status(canvas.surface.context), CAIRO_STATUS_SUCCESS);

    // The three corners are inked; the dropped bottom right one is not.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        return testing_support::CountPixels(
            canvas.surface.surface, {x0, y0, x1 - x0, y1 - y0},
            [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
    };
    EXPECT_GT(inked(72, 72, 140, 140), 50);   // TL at (72, 72)
    EXPECT_GT(inked(245, 72, 313, 140), 50);  // TR at (312, 72)
    EXPECT_GT(inked(72, 148, 140, 217), 50);  // BL at (72, 216)
    EXPECT_EQ(inked(245, 148, 313, 217), 0);  // BR dropped
    // Grey labels beside the marks: "2" left of TL, "3" right of TR, "1" left of BL.
    EXPECT_GT(inked(50, 72, 72, 90), 5);
    EXPECT_GT(inked(314, 72, 340, 90), 5);
    EXPECT_GT(inked(50, 200, 72, 218), 5);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(canvas.surface.surface,
                                                      "cutter_regmarks_3t_output.png"));
}

TEST(RegMarksRender, MatLabelsAreBlackOutputLabelsGrey) {
    const struct {
        const char* name;
        bool forOutput;
        testing_support::Rgb label;
    } cases[] = {{"mat", false, {0, 0, 0}}, {"output", true, {153, 153, 153}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPage printed;
        draw_test::DrawCanvas canvas(kWidth, kHeight);
        FillDrawSurface(&canvas.surface, 0xFFFFFF);
        cairo_set_font_size(canvas.surface.context, 14);
        if (c.forOutput)
            printed.marks().DrawForOutput(&canvas.surface);
        else
            printed.marks().DrawOnMat(&canvas.surface);
        // The darkest pixel of the "2" left of the top left mark is the label's colour.
        testing_support::Rgb darkest{255, 255, 255};
        for (int y = 72; y < 90; ++y) {
            for (int x = 50; x < 70; ++x) {
                const testing_support::Rgb p = testing_support::RgbAt(canvas.surface.surface, x, y);
                if (p.red < darkest.red) darkest = p;
            }
        }
        EXPECT_EQ(darkest, c.label);
        // The mark itself is black either way.
        EXPECT_EQ(testing_support::RgbAt(canvas.surface.surface, 100, 72),
                  (testing_support::Rgb{0, 0, 0}));
    }
}

TEST(RegMarksRender, OutputGoesToAPdfPage) {
    PrintedPage printed;
    testing_support::TempDir dir;
    const auto file = dir / "marks.pdf";
    cairo_surface_t* pdf = cairo_pdf_surface_create(file.string().c_str(), kWidth, kHeight);
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    surface.surface = pdf;
    surface.context = cairo_create(pdf);
    printed.marks().DrawForOutput(&surface);
    EXPECT_EQ(cairo_status(surface.context), CAIRO_STATUS_SUCCESS);
    cairo_destroy(surface.context);
    cairo_surface_finish(pdf);
    EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(pdf);
    const std::string bytes = testing_support::readFile(file);
    ASSERT_GT(bytes.size(), 500u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Font"), std::string::npos);  // the labels are text
}

TEST(RegMarksRender, CopiedMarksDrawAsTheBuiltOnesAndOutliveTheNextBuild) {
    PrintedPage printed;
    const std::unique_ptr<CQZ_MivoRegMarks> copy = printed.marks().CopyBuiltMarks();
    ASSERT_NE(copy, nullptr);
    auto draw = [](CQZ_MivoRegMarks& marks, draw_test::DrawCanvas& canvas) {
        FillDrawSurface(&canvas.surface, 0xFFFFFF);
        cairo_set_font_size(canvas.surface.context, 14);
        marks.DrawForOutput(&canvas.surface);
    };
    draw_test::DrawCanvas built(kWidth, kHeight), copied(kWidth, kHeight);
    draw(printed.marks(), built);
    // The set is built again around another design, as the mat view would
    // while the copy is being printed.
    printed.AddRectangle(0.2, 0.2, 0.4, 0.4);
    ASSERT_TRUE(printed.marks().BuildMarks(&printed.document, printed.page));
    draw(*copy, copied);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += built.Pixel(x, y) != copied.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(testing_support::CountPixels(copied.surface.surface, {72, 72, 68, 68},
                                           [](std::uint32_t p) { return (p & 0xFFFFFF) == 0; }),
              50)
        << "the top left mark";
    constexpr double kFirstRect[4] = {0.75, 0.75, 3.25, 2.25};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy->markRect[i], kFirstRect[i]);
}
