// The previews of the mat view: which cut kinds the preferences show, the
// legend in the bottom-right corner, the print margin rectangle of each
// orientation and layout kind, the preview without objects, and the PNG of
// the preview.
#include <cairo.h>

#include <array>
#include <filesystem>

#include "mat_input_fixture.h"
#include "mat_test_objects.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace platform;
using testing_support::Rgb;
using testing_support::RgbAt;

namespace {

// The corners are in inches, and the caller owns the result: the filter tests wrap it in a
// unique_ptr, and the page test hands it to the page.
CQZ_MivoObjectShape* RectShape(double x0, double y0, double x1, double y1, int kind) {
    CQZ_MivoObjectShape* shape = MatRectShape(x0, y0, x1, y1);
    shape->cutDrawType = kind;
    return shape;
}

// The preview switches are global, so the fixture keeps their values and puts them back at the
// end. A test may change them freely without affecting the next one.
struct PreviewFixture : MatInputFixture {
    PreviewFixture() {
        CQZ_Preferences& p = CQZ_Preferences::Global();
        // The order here has to match the indexes in the destructor. Swapping two entries would
        // restore them to the wrong preferences without any error.
        saved = {p.show_preview_cut, p.show_preview_draw, p.show_preview_score,
                 p.show_preview_print, p.show_preview_print_margins};
        view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
    }
    ~PreviewFixture() override {
        CQZ_Preferences& p = CQZ_Preferences::Global();
        p.show_preview_cut = saved[0];
        p.show_preview_draw = saved[1];
        p.show_preview_score = saved[2];
        p.show_preview_print = saved[3];
        p.show_preview_print_margins = saved[4];
    }
    // Leaves the print margin switch alone; a test that needs the margins sets it separately.
    void Show(bool cut, bool draw, bool score, bool print) {
        CQZ_Preferences& p = CQZ_Preferences::Global();
        p.show_preview_cut = cut;
        p.show_preview_draw = draw;
        p.show_preview_score = score;
        p.show_preview_print = print;
    }
    // The screen pixels inside the rectangle (inches) that differ from an
    // empty preview of the same mat.
    int ChangedPixels(const std::vector<CQZ_MivoObject*>& objects, double x0, double y0,
                      double x1, double y1) {
        // The empty preview is drawn first and its pixels are kept, then the objects are drawn on
        // the same surface and compared. The mat's own lines are in both pictures and so cancel
        // out.
        view.RenderCutPreview({}, {}, 0);
        cairo_surface_flush(view.screenSurface.surface);
        // The screen surface need not be an image surface, so its pixels are read through a mapped
        // image. A null extent maps the whole surface.
        cairo_surface_t* empty = cairo_surface_map_to_image(view.screenSurface.surface, nullptr);
        std::vector<std::uint32_t> before;
        // The two extra pixels on each side take in outlines that lie across the rectangle's edge.
        for (int y = ViewY(y0) - 2; y <= ViewY(y1) + 2; ++y) {
            for (int x = ViewX(x0) - 2; x <= ViewX(x1) + 2; ++x) {
                before.push_back(testing_support::PixelAt(empty, x, y));
            }
        }
        // Cairo does not allow drawing on a surface while it is mapped, so the image has to be
        // given back before the next preview is rendered.
        cairo_surface_unmap_image(view.screenSurface.surface, empty);
        view.RenderCutPreview(objects, {}, 0);
        cairo_surface_flush(view.screenSurface.surface);
        cairo_surface_t* shown = cairo_surface_map_to_image(view.screenSurface.surface, nullptr);
        int changed = 0;
        std::size_t i = 0;
        for (int y = ViewY(y0) - 2; y <= ViewY(y1) + 2; ++y) {
            for (int x = ViewX(x0) - 2; x <= ViewX(x1) + 2; ++x) {
                // The index walks through the stored pixels in the order they were pushed, so both
                // pairs of loops must keep the same bounds and the same nesting.
                changed += testing_support::PixelAt(shown, x, y) != before[i++] ? 1 : 0;
            }
        }
        cairo_surface_unmap_image(view.screenSurface.surface, shown);
        return changed;
    }

    std::array<bool, 5> saved{};
};

TEST_F(PreviewFixture, KindFilterFollowsThePreferences) {
    // Kinds 0, 6 and 7 are shown when either cut or print is on. Kind 3 needs cut and kind 4 needs
    // print, with no such alternative. Kind 1 follows draw, kind 2 follows score, and kinds 5 and
    // 8 are shown with every switch off.
    struct Case {
        const char* name;
        int kind;
        bool cut, draw, score, print;
        bool shown;
    } cases[] = {
        {"cut shown with cut", 0, true, false, false, false, true},
        {"cut shown with print alone", 0, false, false, false, true, true},
        {"cut hidden with neither", 0, false, true, true, false, false},
        {"flex cut 6 like cut", 6, false, false, false, true, true},
        {"flex cut 7 hidden like cut", 7, false, true, true, false, false},
        {"draw with draw", 1, false, true, false, false, true},
        {"draw hidden", 1, true, false, true, true, false},
        {"score with score", 2, false, false, true, false, true},
        {"score hidden", 2, true, true, false, true, false},
        {"print-and-cut cut needs cut", 3, false, false, false, true, false},
        {"print-and-cut cut with cut", 3, true, false, false, false, true},
        {"print-and-cut print needs print", 4, true, false, false, false, false},
        {"print-and-cut print with print", 4, false, false, false, true, true},
        {"kind 5 always", 5, false, false, false, false, true},
        {"kind 8 always", 8, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter reads the global switches when it is called, so they have to be set before
        // the check.
        Show(c.cut, c.draw, c.score, c.print);
        std::unique_ptr<CQZ_MivoObjectShape> shape(RectShape(1, 1, 2, 2, c.kind));
        EXPECT_EQ(PassesPreviewKindFilter(shape.get()), c.shown);
    }
}

TEST_F(PreviewFixture, CutPreviewDrawsOnlyTheShownKinds) {
    std::unique_ptr<CQZ_MivoObjectShape> cut(RectShape(1, 1, 2, 2, 0));
    struct Case {
        const char* name;
        bool cut, print;
        bool drawn;
    } cases[] = {
        {"cut shown", true, false, true},
        {"cut shown through print", false, true, true},
        {"cut hidden", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.cut, false, false, c.print);
        // The shape belongs to the test and not to the page: RenderCutPreview draws the list it is
        // given.
        const int changed = ChangedPixels({cut.get()}, 1, 1, 2, 2);
        EXPECT_EQ(changed > 0, c.drawn) << changed;
        // Preview mode is on even when the filter hides the shape and nothing is drawn.
        EXPECT_TRUE(view.previewMode);
    }
}

TEST_F(PreviewFixture, LegendSitsInTheBottomRightCorner) {
    // The legend is partly transparent, so the expected colours hold only over a known ground,
    // here white.
    FillDrawSurface(&view.screenSurface, RGB(255, 255, 255));
    view.DrawPreviewLegend(&view.screenSurface);
    cairo_surface_flush(view.screenSurface.surface);
    cairo_surface_t* s = view.screenSurface.surface;
    // The test points are offsets from the right and bottom edges of the client area, so the
    // checks hold for any size that leaves room for the legend.
    const int w = view.clientWidth, h = view.clientHeight;
    // Grey 0x88 at half opacity over white.
    const int grey = (0x88 + 255 + 1) / 2;
    const auto near = [](const Rgb& got, const Rgb& want) {
        return std::abs(got.red - want.red) <= 2 && std::abs(got.green - want.green) <= 2 &&
               std::abs(got.blue - want.blue) <= 2;
    };
    EXPECT_TRUE(near(RgbAt(s, w - 20, h - 15), Rgb{grey, grey, grey})) << RgbAt(s, w - 20, h - 15);
    // Outside the box the surface stays white.
    EXPECT_EQ(RgbAt(s, w - 95, h - 30), (Rgb{255, 255, 255}));
    // This point is nearer the corner than the box, so the legend keeps a gap to the window's
    // edges.
    EXPECT_EQ(RgbAt(s, w - 5, h - 5), (Rgb{255, 255, 255}));
    // The swatches at 0.8 over the grey: red, then blue.
    const int under = static_cast<int>(grey * 0.2 + 0.5);
    // A swatch's strong channel is 204 + 39.2, rounded to 243, and its weak ones are 39. Red and
    // blue differ only in which channel is the strong one.
    const int full = static_cast<int>(255 * 0.8 + grey * 0.2 + 0.5);
    EXPECT_TRUE(near(RgbAt(s, w - 78, h - 52), Rgb{full, under, under})) << RgbAt(s, w - 78, h - 52);
    EXPECT_TRUE(near(RgbAt(s, w - 78, h - 40), Rgb{under, under, full})) << RgbAt(s, w - 78, h - 40);
    // Text is drawn to the right of each swatch.
    const auto inked = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            // The columns start to the right of the swatches, which are sampled at w - 78. A pixel
            // counts as text when its red is below 196 - 40 = 156, well under the box's own grey.
            for (int x = w - 62; x < w - 12; ++x) n += RgbAt(s, x, y).red < grey - 40 ? 1 : 0;
        }
        return n;
    };
    // The swatches are 12 pixels apart, at h - 52 and h - 40, and each band of 14 rows surrounds
    // one of them.
    EXPECT_GT(inked(h - 60, h - 46), 0);
    EXPECT_GT(inked(h - 48, h - 34), 0);
}

TEST_F(PreviewFixture, PrintMarginRectangleByOrientationAndLayoutKind) {
    // The four margins all differ, so a rectangle built with two sides exchanged cannot match by
    // chance.
    MAT_PRINT_LAYOUT letter;
    letter.paperWidth = 8.5;
    letter.paperHeight = 11;
    letter.left = 0.25;
    letter.top = 0.5;
    letter.right = 0.75;
    letter.bottom = 1;
    // In document units: W 816, H 1056, L 24, T 48, R 72, B 96; a 12 inch
    // high mat gives u = 1152 - 24 = 1128.
    struct Case {
        const char* name;
        bool vertical;
        std::int32_t kind;
        RECT expect;
    } cases[] = {
        {"vertical", true, 0, {24, 48, 744, 960}},
        {"vertical, kind 1", true, 1, {48, 72, 960, 792}},
        {"horizontal", false, 0, {48, 1128 - 720, 1008, 1128}},
        {"horizontal, kind 1", false, 1, {48, 1128 - 960, 720, 1128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        letter.layoutKind = c.kind;
        RECT r{};
        // The third argument is the mat's height in inches. It enters the two horizontal results
        // and neither of the vertical ones.
        ASSERT_TRUE(ComputePrintMarginRect(letter, c.vertical, 12, r));
        EXPECT_EQ(r.left, c.expect.left);
        EXPECT_EQ(r.top, c.expect.top);
        EXPECT_EQ(r.right, c.expect.right);
        EXPECT_EQ(r.bottom, c.expect.bottom);
    }
}

TEST_F(PreviewFixture, PreviewPageShowsTheMatAndMarginsWithoutObjects) {
    auto* shape = RectShape(1, 1, 2, 2, 0);
    ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
    Show(true, true, true, true);
    // Draws the page with its shape first, so that the preview has an earlier picture to replace
    // and the missing outline below means something.
    view.RedrawView(MAT_REDRAW_NONE);
    commands.hasPrinter = true;
    // A paper 4 inches wide puts its right edge well inside the mat of 12 inches, where the margin
    // line can be seen.
    commands.printLayout.paperWidth = 4;
    commands.printLayout.paperHeight = 3;
    document.orientation = MAT_VERTICAL;
    CQZ_Preferences::Global().show_preview_print_margins = true;
    view.RenderPreview(0);
    EXPECT_TRUE(view.previewMode);
    cairo_surface_flush(view.screenSurface.surface);
    cairo_surface_t* s = view.screenSurface.surface;
    // The shape's outline is not there; the dashed margin line at x = 4
    // inches (no margins) is.
    const Rgb matWhite = RgbAt(s, ViewX(0.5), ViewY(0.5));
    EXPECT_EQ(RgbAt(s, ViewX(1), ViewY(1.5)), matWhite);
    int dark = 0;
    // The line is dashed, so no single pixel can be relied on. Two inches of it are searched, one
    // pixel to either side to allow for rounding, and one dark pixel is enough.
    for (int y = ViewY(0.5); y < ViewY(2.5); ++y) {
        for (int dx = -1; dx <= 1; ++dx) {
            dark += RgbAt(s, ViewX(4) + dx, y).red < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 0);
}

TEST_F(PreviewFixture, SavePreviewPngWritesThePreviewSurface) {
    testing_support::TempDir temp;
    view.RenderPreview(0);
    const std::string path = (temp.path() / "preview.png").string();
    ASSERT_TRUE(view.SavePreviewPng(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the surface's status and does not return null, so the
    // status is what has to be checked.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // The drawing surface's PNG writer makes pictures 240 pixels wide.
    EXPECT_EQ(cairo_image_surface_get_width(png), 240);
    // The height keeps the proportions of the client area, with the division rounding down.
    EXPECT_EQ(cairo_image_surface_get_height(png), 240 * view.clientHeight / view.clientWidth);
    cairo_surface_destroy(png);
    // The folder was not created, so the file cannot be opened. The failure has to come back as
    // false.
    EXPECT_FALSE(view.SavePreviewPng((temp.path() / "missing" / "x.png").string()));
}

}  // namespace
