// The mat view's layout and transform: where the mat lands for a zoom, what
// the scroll range is, and how zoom commands move the view.
#include <gtest/gtest.h>

#include "fake_mat_view_host.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"

namespace {

// Checks the arithmetic that takes inches on the mat to pixels in the window and back. The view
// starts with an 800 by 600 client area, under a fake host that records scroll calls and supplies
// the document. A point's pixel is inches * 96 * zoom, plus an origin made of a fixed margin of 16
// and the border and edge bands (40 and 12 at zoom 1), minus the scroll. Tests that convert points
// at a zoom they store themselves do so before SetMatSize, so that the bands are laid out for it.
struct MatViewFixture : ::testing::Test {
    MatViewFixture() {
        host.view = &view;
        view.OnSize(800, 600);
    }
    // The host's document with a horizontal mat of that size (thousandths).
    void UseHorizontalDocument(std::int32_t width, std::int32_t height) {
        document.matWidth = width;
        document.matHeight = height;
        document.orientation = MAT_HORIZONTAL;
        host.document = &document;
    }

    PROJECT_DOCUMENT document;
    // Declared before the view, which is built with the host's address and is destroyed ahead of
    // it.
    FakeMatViewHost host;
    CQZ_MivoControlMatUI view{&host};
};

TEST_F(MatViewFixture, DocumentOriginAtZoomOneSitsInsideMarginBorderAndEdge) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    double vx = 0, vy = 0;
    view.DocumentToView(0, 0, vx, vy);
    EXPECT_DOUBLE_EQ(vx, 68.0);
    EXPECT_DOUBLE_EQ(vy, 68.0);
    view.DocumentToView(1, 2, vx, vy);
    EXPECT_DOUBLE_EQ(vx, 68.0 + 96.0);
    EXPECT_DOUBLE_EQ(vy, 68.0 + 192.0);
    double x = 0, y = 0;
    view.ViewToDocument(vx, vy, x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
}

TEST_F(MatViewFixture, TransformFollowsZoomAndScroll) {
    view.zoom = 2.0;
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    view.scrollX = 30;
    view.scrollY = 50;
    double vx = 0, vy = 0;
    view.DocumentToView(1.5, 0.25, vx, vy);
    // Across this is 288 + 120 - 30 = 378. The border and edge have doubled to 80 and 24 with the
    // zoom, the margin has not.
    EXPECT_DOUBLE_EQ(vx, 96 * 1.5 * 2 + (16 + 80 + 24) - 30);
    EXPECT_DOUBLE_EQ(vy, 96 * 0.25 * 2 + (16 + 80 + 24) - 50);
    double x = 0, y = 0;
    view.ViewToDocument(vx, vy, x, y);
    EXPECT_NEAR(x, 1.5, 1e-12);
    EXPECT_NEAR(y, 0.25, 1e-12);

    // The left side is the same in units here and in inches further down: 96 units and 1 inch both
    // land at 192 + 120 - 30 = 282.
    const platform::RECT units{96, 192, 288, 384};
    platform::RECT out{};
    view.DocUnitsRectToView(units, out);
    EXPECT_EQ(out.left, static_cast<int>(96 * 2.0 + 120 - 30));
    EXPECT_EQ(out.bottom, static_cast<int>(384 * 2.0 + 120 - 50));
    const double inches[4] = {1, 2, 3, 4};
    view.DocumentRectToView(inches, out);
    EXPECT_EQ(out.left, 96 * 2 + 120 - 30);
    EXPECT_EQ(out.top, 96 * 2 * 2 + 120 - 50);
}

TEST_F(MatViewFixture, TwelveInchMatContentSize) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    std::int32_t width = 0, height = 0;
    view.GetContentSize(width, height);
    // The mat takes 12 * 96 = 1152 pixels, with 68 more on either side.
    EXPECT_EQ(width, 1288);
    EXPECT_EQ(height, 1288);
    std::int32_t rangeX = 0, rangeY = 0;
    view.GetScrollRange(rangeX, rangeY);
    EXPECT_EQ(rangeX, 1288 - 800);
    EXPECT_EQ(rangeY, 1288 - 600);
    // Larger than the content, where the plain difference would be -712. The range stops at 0.
    view.OnSize(2000, 2000);
    view.GetScrollRange(rangeX, rangeY);
    EXPECT_EQ(rangeX, 0);
    EXPECT_EQ(rangeY, 0);
}

TEST_F(MatViewFixture, FractionalMatsRoundToWholeInchesFromFivePercent) {
    struct Case {
        double width;
        int inches;
    } cases[] = {{12.0, 12}, {12.04, 12}, {12.06, 13}, {0.5, 1}, {24.0, 24}};
    for (const Case& c : cases) {
        // 12.04 falls back to 12 while 12.06 goes up to 13, and the move limit follows the rounded
        // inches, not the width passed in.
        SCOPED_TRACE(c.width);
        view.SetMatSize(c.width, 6, MAT_SIZE_LANDSCAPE);
        EXPECT_EQ(view.matInchesX, c.inches);
        EXPECT_EQ(view.matInchesY, 6);
        EXPECT_EQ(view.GetMatRect().right, c.inches * 96 + 2 * 52);
        EXPECT_DOUBLE_EQ(view.moveLimits[2], c.inches);
    }
}

TEST_F(MatViewFixture, VerticalMatSwapsTheShownSides) {
    view.SetMatSize(12, 24, MAT_SIZE_PORTRAIT);
    EXPECT_FALSE(view.landscape);
    EXPECT_EQ(view.matInchesX, 24);
    EXPECT_EQ(view.matInchesY, 12);
    view.SetMatSize(12, 24, MAT_SIZE_LANDSCAPE);
    EXPECT_TRUE(view.landscape);
    EXPECT_EQ(view.matInchesX, 12);
    EXPECT_EQ(view.matInchesY, 24);
}

TEST_F(MatViewFixture, BandsScaleWithZoomAndTruncate) {
    struct Case {
        double zoom;
        int border, edge, font;
    } cases[] = {{1.0, 40, 12, 10}, {0.5, 20, 6, 5}, {0.33, 13, 3, 3}, {2.5, 100, 30, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // At 0.33 the border, edge and font come to 13.2, 3.96 and 3.3 and are cut to 13, 3 and 3,
        // which puts the origin at 16 + 13 + 3 = 32.
        view.SetZoom(c.zoom, false);
        view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
        EXPECT_EQ(view.borderX, c.border);
        EXPECT_EQ(view.edgeY, c.edge);
        EXPECT_EQ(view.edgeFontSize, c.font);
        EXPECT_EQ(view.GetMatOriginX(), 16 + c.border + c.edge);
    }
}

TEST_F(MatViewFixture, ScreenToDocumentIsTrueOnlyOnTheMat) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    struct Case {
        double vx, vy;
        bool onMat;
    } cases[] = {
        {68, 68, true},                         // the mat's corner
        {67, 100, false},                       // edge band, left
        {30, 100, false},                       // border band
        {100, 60, false},                       // edge band, top
        {68 + 12 * 96, 68 + 12 * 96, true},     // the far corner
        {68 + 12 * 96 + 1, 100, false},         // edge band, right
        {500, 68 + 12 * 96 + 5, false},         // edge band, bottom
        {500.9, 300.7, true},                   // truncated first
    };
    for (const Case& c : cases) {
        // Both ends of the mat count as on it: 68 and 1220 pass, 67 and 1221 do not. 1220 lies
        // outside the 800 pixel window, so the window's size plays no part.
        SCOPED_TRACE(::testing::Message() << c.vx << ", " << c.vy);
        double x = -1, y = -1;
        EXPECT_EQ(view.ScreenToDocument(c.vx, c.vy, x, y), c.onMat);
    }
    double x = 0, y = 0;
    view.ScreenToDocument(500.9, 300.7, x, y);
    EXPECT_DOUBLE_EQ(x, (500 - 68) / 96.0);
    EXPECT_DOUBLE_EQ(y, (300 - 68) / 96.0);
}

TEST_F(MatViewFixture, ZoomAtTheStartScrollsToTheOrigin) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    // At 7.5 the origin is 16 + 300 + 90 = 406, and centring it would leave the scroll at 6 and
    // 106. The expected 0 shows that the point 0, 0 means the start of the content, not a point to
    // centre.
    for (double z : {0.25, 1.0, 3.0, 7.5}) {
        SCOPED_TRACE(z);
        view.scrollX = 400;
        view.scrollY = 300;
        host.calls.clear();
        view.ZoomAt(z, 0, 0);
        EXPECT_DOUBLE_EQ(view.zoom, z);
        EXPECT_EQ(view.scrollX, 0);
        EXPECT_EQ(view.scrollY, 0);
        ASSERT_EQ(host.calls.size(), 2u);
        std::int32_t rangeX = 0, rangeY = 0;
        view.GetScrollRange(rangeX, rangeY);
        // The ranges go out before the position, since a scroll bar holds a position within the
        // range it has at that time.
        EXPECT_EQ(host.calls[0], "SetScrollRanges " + std::to_string(rangeX) + " " +
                                     std::to_string(rangeY));
        EXPECT_EQ(host.calls[1], "SetScrollPosition 0 0");
    }
}

TEST_F(MatViewFixture, ZoomAtBringsThePointToTheWindowCentre) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    view.ZoomAt(2.0, 6, 6);
    const int origin = 16 + 80 + 24;
    EXPECT_EQ(view.scrollX, static_cast<int>(origin + 96 * 6 * 2.0 - 400));
    EXPECT_EQ(view.scrollY, static_cast<int>(origin + 96 * 6 * 2.0 - 300));
    double x = 0, y = 0;
    view.ViewToDocument(400, 300, x, y);
    EXPECT_NEAR(x, 6.0, 1e-9);
    EXPECT_NEAR(y, 6.0, 1e-9);
}

TEST_F(MatViewFixture, ZoomToRectFitsTheRectangleAndCentresIt) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    const platform::RECT rect{96, 96, 96 + 400, 96 + 100};
    const double z = view.ZoomToRect(rect, 0);
    EXPECT_DOUBLE_EQ(z, 2.0);  // 800 / 400 beats 600 / 100
    double x = 0, y = 0;
    view.ViewToDocument(400, 300, x, y);
    // The rectangle's centre needs a scroll of 312 and 112, both within the range, so no clamping
    // shifts it. The tolerance is just under 4 pixels at zoom 2.
    EXPECT_NEAR(x, (96 + 200) / 96.0, 0.02);
    EXPECT_NEAR(y, (96 + 50) / 96.0, 0.02);
}

TEST_F(MatViewFixture, FitZoomUsesTheDocumentMatAndWidthModeIgnoresHeight) {
    UseHorizontalDocument(12000, 24000);
    view.SetMatSize(12, 24, MAT_SIZE_LANDSCAPE);
    view.zoom = 3.0;
    const double whole = view.GetFitZoom(1.0);
    // GetFitZoom leaves the view's zoom at 1, so a caller that wants the old zoom has to keep it.
    EXPECT_DOUBLE_EQ(view.zoom, 1.0);
    // 30 pixels are kept free and the bands count at their zoom 1 size: 770 / 1256 is about 0.61
    // across and 570 / 2408 about 0.24 down, so the height decides.
    const double zx = (800 - 30) / (2 * 52 + 96 * 12.0);
    const double zy = (600 - 30) / (2 * 52 + 96 * 24.0);
    EXPECT_DOUBLE_EQ(whole, std::min(zx, zy));
    // With 1.33 the lower ratio of the height is ignored, even in a window 100 pixels high.
    EXPECT_DOUBLE_EQ(view.GetFitZoom(1.33), zx);
    view.OnSize(800, 100);
    EXPECT_DOUBLE_EQ(view.GetFitZoom(1.33), zx);
    EXPECT_LT(view.GetFitZoom(1.0), zx);

    document.orientation = MAT_VERTICAL;
    view.OnSize(800, 600);
    EXPECT_DOUBLE_EQ(view.GetFitZoom(1.33), (800 - 30) / (2 * 52 + 96 * 24.0));
}

TEST_F(MatViewFixture, FitZoomWithoutDocumentFitsAnInchSquare) {
    EXPECT_DOUBLE_EQ(view.GetFitZoom(1.0), (600 - 30) / (2 * 52 + 96.0));
}

TEST_F(MatViewFixture, SetZoomTakesTheOrientationFromTheDocument) {
    document.orientation = MAT_VERTICAL;
    host.document = &document;
    view.SetMatSize(12, 24, MAT_SIZE_LANDSCAPE);
    // SetZoom overrides the orientation given to SetMatSize. Without a document it goes back to
    // landscape.
    view.SetZoom(1.0, false);
    EXPECT_FALSE(view.landscape);
    EXPECT_EQ(view.matInchesX, 24);
    host.document = nullptr;
    view.SetZoom(1.0, false);
    EXPECT_TRUE(view.landscape);
}

TEST_F(MatViewFixture, UnitFactorFollowsTheDocumentUnits) {
    host.document = &document;
    struct Case {
        std::int32_t units;
        double factor;
    } cases[] = {{UNITS_INCHES, 1.0}, {UNITS_MILLIMETRES, 25.4}, {UNITS_CENTIMETRES, 2.54}, {7, 1.0}};
    // The factor is display units per inch. 7 is none of the three units and counts as inches.
    for (const Case& c : cases) {
        document.displayUnits = c.units;
        EXPECT_DOUBLE_EQ(view.GetUnitFactor(), c.factor) << c.units;
    }
}

TEST_F(MatViewFixture, MatCentreFallsBackToTheClientCentreWhenTheMatOverflows) {
    view.SetMatSize(6, 4, MAT_SIZE_LANDSCAPE);
    double x = 0, y = 0;
    view.GetMatCenterDocPoint(x, y);
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
    view.SetMatSize(24, 4, MAT_SIZE_LANDSCAPE);
    view.GetMatCenterDocPoint(x, y);
    // 24 inches do not fit, so x comes from pixel 400, about 3.46 inches. The 4 inch height still
    // fits and y stays the mat's own centre: the axes are decided apart.
    EXPECT_DOUBLE_EQ(x, (400 - 68) / 96.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
}

TEST_F(MatViewFixture, VisibilityCoversTheClientArea) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    EXPECT_TRUE(view.IsDocPointVisible(0, 0));
    EXPECT_TRUE(view.IsDocPointVisible((800 - 68) / 96.0, (600 - 68) / 96.0));
    // 8 inches is pixel 836, past the right edge. The scroll of 500 below brings it to 336.
    EXPECT_FALSE(view.IsDocPointVisible(8, 1));
    view.scrollX = 500;
    EXPECT_FALSE(view.IsDocPointVisible(0, 0));
    EXPECT_TRUE(view.IsDocPointVisible(8, 1));
}

}  // namespace

namespace {

TEST_F(MatViewFixture, ViewTransformPutsDocumentUnitsOnViewPixels) {
    view.zoom = 0.5;
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    view.scrollX = 10;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    ASSERT_TRUE(SetupDrawSurface(&surface, 200, 200, DRAW_SURFACE_IMAGE));
    view.ApplyViewTransform(&surface);
    EXPECT_DOUBLE_EQ(surface.scale, 0.5);
    // The document point one inch in lands where DocumentToView says.
    double ux = 96, uy = 96;
    // Cairo converts the pair in place: 96 units give 48 + 42 - 10 = 80 across and, without
    // scroll, 90 down.
    cairo_user_to_device(surface.context, &ux, &uy);
    double vx = 0, vy = 0;
    view.DocumentToView(1, 1, vx, vy);
    EXPECT_DOUBLE_EQ(ux, vx);
    EXPECT_DOUBLE_EQ(uy, vy);
    FreeDrawSurface(&surface);
}

}  // namespace

namespace {

TEST_F(MatViewFixture, FreeSpaceAndCentreOffsetForAToolPlacingContent) {
    UseHorizontalDocument(12000, 6000);
    view.SetMatSize(12, 6, MAT_SIZE_LANDSCAPE);
    double x = 0, y = 0;
    const double size = view.GetFreeSpace(0.5, x, y);
    EXPECT_DOUBLE_EQ(size, (96 * 12 + 104) * 0.5);
    EXPECT_DOUBLE_EQ(x, 800 - 36 - (96 * 12 + 104) * 0.5);
    EXPECT_DOUBLE_EQ(y, 600 - 36 - (96 * 6 + 104) * 0.5);
    view.GetMatCenterOffset(0.5, x, y);
    EXPECT_DOUBLE_EQ(x, 6.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    // A window too short for the mat centres in what it shows.
    view.OnSize(800, 200);
    view.GetMatCenterOffset(1.0, x, y);
    EXPECT_DOUBLE_EQ(x, 6.0);
    // 36 pixels and the near band of 52 come off the height. That leaves 112 pixels, whose middle
    // is 56 pixels or about 0.58 inches into the mat.
    EXPECT_DOUBLE_EQ(y, (200 - 36 - 52) / 96.0 / 2);
}

TEST_F(MatViewFixture, QuarterPointStaysAtLeastAThirdOfAnInchIntoTheMat) {
    view.SetMatSize(4, 4, MAT_SIZE_LANDSCAPE);
    double x = 0, y = 0;
    view.GetMatQuarterDocPoint(x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    view.SetMatSize(48, 48, MAT_SIZE_LANDSCAPE);
    view.scrollX = 0;
    view.GetMatQuarterDocPoint(x, y);
    // Once the mat no longer fits, the point is a quarter of the window, pixel 200 and 150. On the
    // 4 inch mat it was a quarter of the mat.
    EXPECT_DOUBLE_EQ(x, (200 - 68) / 96.0);
    EXPECT_DOUBLE_EQ(y, (150 - 68) / 96.0);
    view.OnSize(100, 100);
    view.GetMatQuarterDocPoint(x, y);
    // A quarter of 100 is pixel 25, before the mat's start at 68, so the lower limit of 0.3
    // applies.
    EXPECT_DOUBLE_EQ(x, 0.3);
    EXPECT_DOUBLE_EQ(y, 0.3);
}

TEST_F(MatViewFixture, ReapplyMatSizeKeepsSizesAndTurnsTheMat) {
    view.SetCutArea(11.5, 5.5, MAT_SIZE_LANDSCAPE);
    view.SetMatSize(12, 6, MAT_SIZE_LANDSCAPE);
    view.ReapplyMatSize(MAT_SIZE_PORTRAIT | MAT_SIZE_REDRAW);
    EXPECT_FALSE(view.landscape);
    EXPECT_EQ(view.matInchesX, 6);
    EXPECT_EQ(view.matInchesY, 12);
    // The cut area keeps its sides when the mat turns; only the shown inches swap.
    EXPECT_DOUBLE_EQ(view.cutAreaWidth, 11.5);
    EXPECT_DOUBLE_EQ(view.cutAreaHeight, 5.5);
    view.ReapplyMatSize(MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
    EXPECT_TRUE(view.landscape);
    EXPECT_EQ(view.matInchesX, 12);
}

}  // namespace
