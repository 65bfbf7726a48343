// The mat picture project files carry: its size for a mat and orientation,
// the inch grid, and the service project files call through.
#include "matview/preview/page_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/document/project_document.h"
#include "support/image_compare.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

// Renders mat previews and reads back pixels to check size, grid lines, frame layout and the
// dashed cut limits. The fixture tests drive a PAGE_PREVIEW_RENDERER directly, initialising it
// before the render and freeing its surface afterwards. The service tests go through
// CQZ_PagePreviewService, first into a surface of the caller's and then by way of the project
// preview file. Grid positions come from PositionsOf, which lists where a colour occurs along one
// row or column.
const Rgb kGrid{195, 218, 234};
const Rgb kDark{114, 162, 197};
const Rgb kWhite{255, 255, 255};

// Columns of row y (or rows of column x) whose pixel has the colour.
std::vector<int> PositionsOf(cairo_surface_t* s, bool alongRow, int at, const Rgb& colour,
                             int from, int to) {
    std::vector<int> found;
    // The range is half open: to itself is not examined, so the surface width can be passed as it
    // is.
    for (int i = from; i < to; ++i) {
        const Rgb pixel = alongRow ? RgbAt(s, i, at) : RgbAt(s, at, i);
        if (pixel == colour) found.push_back(i);
    }
    return found;
}

struct PreviewFixture : ::testing::Test {
    PreviewFixture() {
        document.matWidth = 12000;
        document.matHeight = 12000;
        document.orientation = MAT_VERTICAL;
        // Half size makes an inch 96 * 0.5 = 48 pixels. With true there is no frame around the
        // mat, so 12 inches come to exactly 576 pixels.
        InitPagePreviewRenderer(renderer, 0.5, true);
    }
    ~PreviewFixture() override { FreeDrawSurface(&renderer.surface); }
    PROJECT_DOCUMENT document;
    PAGE_PREVIEW_RENDERER renderer;
};

TEST_F(PreviewFixture, TwelveInchMatAtHalfSizeIsTheExpectedPicture) {
    ASSERT_TRUE(RenderPagePreview(renderer, 12, 12, false, &document));
    EXPECT_EQ(renderer.pageRect.right, 576);
    EXPECT_EQ(renderer.pageRect.bottom, 576);
    cairo_surface_t* s = renderer.surface.surface;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(s), 576);
    EXPECT_EQ(cairo_image_surface_get_height(s), 576);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(s, "mat_page_preview_12in.png"));

    // Away from the edge ticks and the centre line, each inch has its grid
    // line; the one of the far edge (576) lies just outside the picture.
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) {
        // Gives 48, 96 and so on up to 528, without 0 and 288, where the darker lines lie.
        if (i != 0 && i != 6) expected.push_back(i * 48);
    }
    // Position 200 falls between the grid lines at 192 and 240, so the scan crosses the lines of
    // the other direction and does not run along one.
    EXPECT_EQ(PositionsOf(s, true, 200, kGrid, 0, 576), expected);
    EXPECT_EQ(PositionsOf(s, false, 200, kGrid, 0, 576), expected);
    EXPECT_EQ(PositionsOf(s, true, 200, kDark, 0, 576), (std::vector<int>{0, 288}));
    EXPECT_EQ(PositionsOf(s, false, 200, kDark, 0, 576), (std::vector<int>{0, 288}));
    EXPECT_EQ(RgbAt(s, 100, 100), kWhite);
}

TEST_F(PreviewFixture, GridDrawsEveryInchEdgeToEdgeWithThreeDarkerLines) {
    // The grid alone on a box with room around it shows all 13 lines.
    renderer.inchesX = 12;
    // DrawPreviewGrid is called without RenderPagePreview here, so the test has to supply the inch
    // counts and the surface itself.
    renderer.inchesY = 12;
    ASSERT_TRUE(SetupDrawSurface(&renderer.surface, 600, 600, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&renderer.surface, platform::RGB(255, 255, 255));
    // The box is 586 - 10 = 576 pixels wide, which is 12 inches of 48. The surface of 600 leaves
    // room for the line at 586.
    DrawPreviewGrid(renderer, platform::RECT{10, 10, 586, 586});
    cairo_surface_t* s = renderer.surface.surface;
    cairo_surface_flush(s);
    std::vector<int> grid;
    for (int i = 0; i <= 12; ++i) {
        // The first inch line is at 10 + 48 = 58. Inches 0, 6 and 12 are the darker ones, at 10,
        // 298 and 586.
        if (i % 6 != 0) grid.push_back(10 + i * 48);
    }
    const std::vector<int> dark{10, 298, 586};
    for (bool alongRow : {true, false}) {
        SCOPED_TRACE(alongRow ? "row" : "column");
        EXPECT_EQ(PositionsOf(s, alongRow, 100, kGrid, 0, 600), grid);
        EXPECT_EQ(PositionsOf(s, alongRow, 100, kDark, 0, 600), dark);
        EXPECT_EQ(grid.size() + dark.size(), 13u);
        // Nothing outside the box.
        EXPECT_EQ(PositionsOf(s, alongRow, 5, kGrid, 0, 600), std::vector<int>{});
    }
}

TEST_F(PreviewFixture, SizeFollowsOrientationAndWholeInches) {
    struct Case {
        double width, height;
        bool landscape;
        int pixelsX, pixelsY;
    } cases[] = {{12, 24, true, 576, 1152},
                 {12, 24, false, 1152, 576},
                 {8.5, 11.9, true, 384, 528},
                 {0, 5, true, 0, 240}};
    // Without landscape the sides swap, so 12 x 24 becomes 1152 x 576. Fractions of an inch are
    // dropped: 8.5 x 11.9 gives 8 * 48 = 384 by 11 * 48 = 528. A zero width still renders
    // successfully, with a page 0 pixels wide.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " " << c.landscape);
        PAGE_PREVIEW_RENDERER r;
        InitPagePreviewRenderer(r, 0.5, true);
        ASSERT_TRUE(RenderPagePreview(r, c.width, c.height, c.landscape, &document));
        EXPECT_EQ(r.pageRect.right, c.pixelsX);
        EXPECT_EQ(r.pageRect.bottom, c.pixelsY);
        EXPECT_EQ(r.landscape, c.landscape);
        FreeDrawSurface(&r.surface);
    }
}

TEST_F(PreviewFixture, FramedLayoutKeepsMarginsBordersAndEdges) {
    PAGE_PREVIEW_RENDERER r;
    // Full size with the frame: an inch is 96 pixels, and margin, border and edge surround the
    // mat.
    InitPagePreviewRenderer(r, 1.0, false);
    ASSERT_TRUE(RenderPagePreview(r, 2, 3, true, &document));
    EXPECT_EQ(r.marginX, 36);
    EXPECT_EQ(r.borderY, 40);
    EXPECT_EQ(r.edgeX, 12);
    EXPECT_EQ(r.fontSize, 10);
    // The mat starts after margin, border and edge: 36 + 40 + 12 = 88. The same 88 follows on the
    // far side, so the page is 192 + 176 = 368 wide.
    EXPECT_EQ(r.originX, 88);
    EXPECT_EQ(r.pageRect.right, 2 * 96 + 2 * 88);
    EXPECT_EQ(r.pageRect.bottom, 3 * 96 + 2 * 88);
    // This point lies in the outer margin of 36 pixels.
    EXPECT_EQ(RgbAt(r.surface.surface, 5, 5), kWhite);
    FreeDrawSurface(&r.surface);
}

TEST_F(PreviewFixture, ReachableAreaIsDashedInsideTheCutLimits) {
    document.cutAreaLeft = 1.0;
    document.cutAreaTop = 0.5;
    ASSERT_TRUE(RenderPagePreview(renderer, 12, 12, true, &document));
    cairo_surface_t* s = renderer.surface.surface;
    // Cairo may still hold drawing back, so the surface is flushed before its pixels are read.
    cairo_surface_flush(s);
    // The left side runs along x = 48 from y = 24, half over column 47 (which
    // no grid line touches), two pixels on and two off.
    int dark = 0;
    // Rows 100 to 139 lie between the grid lines at 96 and 144, so only dashes can colour column
    // 47 here. Two on and two off over 40 rows makes about 20, and the bounds leave room for where
    // the pattern starts.
    for (int y = 100; y < 140; ++y) dark += RgbAt(s, 47, y) == kWhite ? 0 : 1;
    for (int y = 100; y < 140; ++y) EXPECT_EQ(RgbAt(s, 45, y), kWhite) << y;
    EXPECT_GT(dark, 10);
    EXPECT_LT(dark, 30);
}

TEST(PagePreviewService, DrawsIntoTheCallersSurface) {
    PROJECT_DOCUMENT document;
    DRAW_SURFACE surface;
    // The surface belongs to the caller, who initialises it before the call and frees it
    // afterwards; the service only draws into it.
    InitDrawSurface(&surface);
    CQZ_PagePreviewService service;
    ASSERT_TRUE(service.RenderPagePreview(&surface, 0.5, 12, 6, true, &document));
    ASSERT_NE(surface.surface, nullptr);
    EXPECT_EQ(surface.right - surface.left, 576);
    EXPECT_EQ(surface.bottom - surface.top, 288);
    cairo_surface_flush(surface.surface);
    EXPECT_EQ(RgbAt(surface.surface, 48, 100), kGrid);
    EXPECT_EQ(RgbAt(surface.surface, 100, 100), kWhite);
    FreeDrawSurface(&surface);
}

TEST(PagePreviewService, ProjectWritesMakeTheMatPictureThroughIt) {
    PROJECT_DOCUMENT document;
    document.matWidth = 12000;
    document.matHeight = 12000;
    {
        PROJECT_PREVIEW_FILE file;
        // Without a renderer the preview reports failure.
        EXPECT_FALSE(MakeProjectPreview(&document, MESK_WRITE_NONE, file));  // nobody installed
    }
    CQZ_PagePreviewService service;
    SetMatPreviewRenderer(&service);
    PROJECT_PREVIEW_FILE file;
    const bool made = MakeProjectPreview(&document, MESK_WRITE_NONE, file);
    // The installed pointer outlives this test while the service does not. It is taken out before
    // the ASSERT below, which could leave the test early.
    SetMatPreviewRenderer(nullptr);
    ASSERT_TRUE(made);
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.path.GetPathUtf8().c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 240);  // 576 resampled for the file
    EXPECT_EQ(cairo_image_surface_get_height(png), 240);
    cairo_surface_destroy(png);
}

}  // namespace
