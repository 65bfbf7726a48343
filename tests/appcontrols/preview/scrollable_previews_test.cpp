// The zoom rule the zoomable previews share, the scrollable object preview's
// layout and fits, and the mirror preview's axis: dragging, clamping, the
// shade of each type and the mirror line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview_scrollable.h"
#include "appcontrols/preview/preview_zoom.h"
#include "appcontrols/preview/symmetrical_mirror_preview.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "support/image_compare.h"
#include "ui/controls/measure_box.h"

namespace {

using testing_support::RgbAt;

// A rectangle outline between two corners in inches.
std::unique_ptr<CQZ_MivoObjectShape> Box(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0 * 96, y0 * 96);
    path->LineTo(x1 * 96, y0 * 96);
    path->LineTo(x1 * 96, y1 * 96);
    path->LineTo(x0 * 96, y1 * 96);
    path->Close();
    shape->outline.AddPath(path);
    shape->UpdateBounds();
    return shape;
}

TEST(PreviewZoomRule, StepsRescaleTheScrollAndFitsStayFiniteAndPositive) {
    double zoom = 1.0;
    // Each step adds 0.1 instead of multiplying by 1.1, so three of them give 1.3 and not 1.331.
    // The sum gathers rounding errors, hence the tolerance below.
    for (int i = 0; i < 3; ++i) zoom = StepPreviewZoom(PREVIEW_ZOOM_IN, 0.1, zoom, 0, 0).zoom;
    EXPECT_NEAR(zoom, 1.3, 1e-12);
    // A full step down from 0.15 would give 0.05. The result is held at 0.1, and a further step
    // from there changes nothing, so zooming out cannot reach zero.
    EXPECT_DOUBLE_EQ(StepPreviewZoom(PREVIEW_ZOOM_OUT, 0.1, 0.15, 0, 0).zoom, 0.1);
    EXPECT_DOUBLE_EQ(StepPreviewZoom(PREVIEW_ZOOM_OUT, 0.1, 0.1, 0, 0).zoom, 0.1);
    // The scroll is multiplied by the new zoom over the old: 1.1 / 1.0 takes 100 to 110 and 40 to
    // 44. In the step out below, 1.5 / 2.0 takes 100 to 75.
    const PREVIEW_ZOOM_STEP in = StepPreviewZoom(PREVIEW_ZOOM_IN, 0.1, 1.0, 100, 40);
    EXPECT_EQ(in.scrollX, 110);
    EXPECT_EQ(in.scrollY, 44);
    const PREVIEW_ZOOM_STEP out = StepPreviewZoom(PREVIEW_ZOOM_OUT, 0.5, 2.0, 100, 41);
    EXPECT_DOUBLE_EQ(out.zoom, 1.5);
    EXPECT_EQ(out.scrollX, 75);
    EXPECT_EQ(out.scrollY, 30);  // 30.75, truncated
    // Another kind changes nothing.
    const PREVIEW_ZOOM_STEP other = StepPreviewZoom(PREVIEW_ZOOM_FIT_PAGE, 0.1, 0.7, 5, 6);
    EXPECT_DOUBLE_EQ(other.zoom, 0.7);
    EXPECT_EQ(other.scrollX, 5);

    struct FIT {
        const char* name;
        double w, h, cw, ch;
        bool reduce;
        double expected;
    };
    // w and h are the view, cw and ch the content, and the smaller quotient wins: 400 / 288 = 1.39
    // against 300 / 192 = 1.56. With reduce set, 0.02 is taken off. An axis without extent is left
    // out, so the last case rests on 50 / 25.
    const FIT fits[] = {
        {"page of 2 x 1 in 400 x 300", 400, 300, 288, 192, true, 400.0 / 288 - 0.02},
        {"width limits", 100, 1000, 50, 50, false, 2.0},
        {"no extent on one axis", 100, 50, 0, 25, false, 2.0},
    };
    for (const FIT& f : fits) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(FitPreviewZoom(f.w, f.h, f.cw, f.ch, f.reduce), f.expected);
    }
    // Taken literally, these would give a division by zero, 0 - 0.02 and -20 / 10 - 0.02, none of
    // them usable as a zoom.
    for (double fit : {FitPreviewZoom(100, 100, 0, 0, false), FitPreviewZoom(0, 0, 10, 10, true),
                       FitPreviewZoom(-20, 5, 10, 10, true)}) {
        EXPECT_TRUE(std::isfinite(fit));
        // Both checks are needed, as infinity would pass this one.
        EXPECT_GT(fit, 0.0);
    }
}

class ScrollablePreviewTest : public ::testing::Test {
protected:
    // Attaching already renders and fits, so the size has to be in place before OnAttached.
    void Size(CQZ_MivoControlObjectPreviewScrollable& preview, int width, int height) {
        preview.offscreenWidth = width;
        preview.offscreenHeight = height;
        preview.OnAttached();
    }
};

TEST_F(ScrollablePreviewTest, WithoutObjectsTheContentIsOneInchAndTheFitIsFinite) {
    CQZ_MivoControlObjectPreviewScrollable preview;
    Size(preview, 200, 100);
    EXPECT_TRUE(preview.HasSurface());
    // Before any SetObjects the content is an empty inch of 96 units. A quarter inch of margin, 24
    // units, on each side makes 144, and the view's height of 100 limits the fit.
    EXPECT_EQ(preview.contentRect.right, 96);
    EXPECT_EQ(preview.contentRect.bottom, 96);
    EXPECT_EQ(preview.marginUnitsX, 24);
    // The attach renders with the page fit of the inch and its margins.
    EXPECT_DOUBLE_EQ(preview.zoom, 100.0 / 144 - 0.02);
    // A fit to objects never given.
    preview.Zoom(PREVIEW_ZOOM_FIT_OBJECTS, 0.1);
    EXPECT_TRUE(std::isfinite(preview.zoom));
    EXPECT_GT(preview.zoom, 0.0);
    std::vector<CQZ_MivoObject*> none;
    preview.SetObjects(&none, 0);
    EXPECT_EQ(preview.contentRect.right, 96);
    EXPECT_TRUE(std::isfinite(preview.zoom));
}

TEST_F(ScrollablePreviewTest, PageModeFitsThePageWithItsMarginsLessAFiftieth) {
    CQZ_MivoControlObjectPreviewScrollable preview;
    Size(preview, 400, 300);
    preview.SetPageSize(2.0, 1.0);
    auto shape = Box(0.5, 0.25, 1.0, 0.75);
    std::vector<CQZ_MivoObject*> list{shape.get()};
    preview.SetObjects(&list, OBJECT_PREVIEW_SCROLLABLE_PAGE | OBJECT_PREVIEW_SCROLLABLE_GRID);
    // The page is 192 by 96 units and its margin half an inch, 48 units, so the content is 288 by
    // 192. The width limits: 400 / 288 - 0.02 is about 1.369.
    EXPECT_DOUBLE_EQ(preview.zoom, std::min(300.0 / 192, 400.0 / 288) - 0.02);
    EXPECT_EQ(preview.marginUnitsX, 48);
    int width = 0, height = 0;
    preview.GetContentSize(width, height);
    EXPECT_EQ(width, static_cast<int>(std::floor(288 * preview.zoom)));
    EXPECT_EQ(height, static_cast<int>(std::floor(192 * preview.zoom)));
    // The page's frame runs along the margin, its shadow below it.
    const double z = preview.zoom;
    cairo_surface_t* s = preview.surface.surface;
    EXPECT_LT(RgbAt(s, static_cast<int>(48 * z + 96 * z), static_cast<int>(48 * z)).red, 150);
    // Ten units below the page's lower edge. The shadow shows 100 units along the page but not yet
    // at 10 units, because it starts to the right of the page's left edge.
    const int shadowY = static_cast<int>(48 * z + 96 * z + 10 * z);
    EXPECT_EQ(RgbAt(s, static_cast<int>(48 * z + 100 * z), shadowY).red, 119);
    EXPECT_EQ(RgbAt(s, static_cast<int>(48 * z + 10 * z), shadowY).red, 255);
    // Zoom steps from the fit; kind 5 is the natural size.
    preview.Zoom(PREVIEW_ZOOM_ACTUAL, 0.1);
    EXPECT_DOUBLE_EQ(preview.zoom, 1.0);
    for (int i = 0; i < 3; ++i) preview.Zoom(PREVIEW_ZOOM_IN, 0.1);
    EXPECT_NEAR(preview.zoom, 1.3, 1e-12);
    preview.zoom = 0.15;
    preview.Zoom(PREVIEW_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview.zoom, 0.1);
    preview.Zoom(PREVIEW_ZOOM_FIT_WIDTH, 0.1);
    // Fitting the width takes no 0.02 off, unlike the page fit above.
    EXPECT_DOUBLE_EQ(preview.zoom, 400.0 / 288);
}

TEST_F(ScrollablePreviewTest, ObjectsFillTheViewWithAQuarterInchOnTheLimitingAxis) {
    CQZ_MivoControlObjectPreviewScrollable preview;
    Size(preview, 300, 300);
    // Together the boxes span 1 to 3 inches across and 1 to 2 down. With the margins that is 240
    // by 144 units, and 300 / 240 = 1.25 wins over 300 / 144 = 2.08.
    auto a = Box(1.0, 1.0, 2.0, 2.0);
    auto b = Box(2.5, 1.5, 3.0, 2.0);
    std::vector<CQZ_MivoObject*> list{a.get(), b.get()};
    preview.SetObjects(&list, 0);
    EXPECT_DOUBLE_EQ(preview.bounds.left, 1.0);
    EXPECT_DOUBLE_EQ(preview.bounds.right, 3.0);
    // 2.5 inches across 300 pixels.
    EXPECT_DOUBLE_EQ(preview.zoom, 300.0 / 240);
    double width = 0, height = 0;
    preview.GetObjectsSize(width, height);
    EXPECT_DOUBLE_EQ(width, 2.0);
    EXPECT_DOUBLE_EQ(height, 1.0);
    // The objects' corner sits at the margin: 30 pixels in.
    cairo_surface_t* s = preview.surface.surface;
    // The margin of 24 units at 1.25 is 30 pixels. Row 60 crosses the left side of the first box,
    // which runs from row 30 to 150; column 20 is still in the margin.
    EXPECT_LT(RgbAt(s, 30, 60).red, 200);
    EXPECT_EQ(RgbAt(s, 20, 60).red, 255);
    // A null list keeps the objects and fits again.
    preview.zoom = 3.0;
    preview.SetObjects(nullptr, 0);
    EXPECT_EQ(preview.objects, &list);
    EXPECT_DOUBLE_EQ(preview.zoom, 300.0 / 240);
}

TEST_F(ScrollablePreviewTest, TheObjectsAndThePageAtOneAndTwiceTheSize) {
    auto shape = Box(0.25, 0.25, 1.5, 0.75);
    auto second = Box(1.0, 0.5, 1.75, 1.0);
    std::vector<CQZ_MivoObject*> list{shape.get(), second.get()};
    for (int scale : {1, 2}) {
        CQZ_MivoControlObjectPreviewScrollable preview;
        // The view doubles but the zoom does not quite: the fixed 0.02 comes off both, giving
        // about 0.536 and 1.091.
        Size(preview, 160 * scale, 120 * scale);
        preview.SetPageSize(2.0, 1.25);
        preview.SetObjects(&list, OBJECT_PREVIEW_SCROLLABLE_PAGE | OBJECT_PREVIEW_SCROLLABLE_GRID);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            preview.surface.surface,
            "appcontrols/scrollable_preview_page_x" + std::to_string(scale) + ".png"));
    }
}

// The dialog's two centre boxes, without windows.
class BoxesOwner : public CQZ_MivoSymmetricalMirrorAxisOwner {
public:
    CQZ_ControlEditBox* CenterBox(bool vertical) override { return vertical ? &x : &y; }
    double AxisUnitFactor() override { return factor; }
    CQZ_ControlEditBoxMeasure x, y;
    // Box units per inch: 1.0 keeps the boxes in inches, 25.4 makes them millimetres.
    double factor = 1.0;
};

class MirrorPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The objects span 1 to 3 and 1 to 2 inches, so no axis can lie at -1, and a box that
        // still holds it was not written.
        owner.x.value = owner.y.value = -1.0;
        preview.offscreenWidth = preview.offscreenHeight = 200;
        preview.OnAttached();
        list.push_back(shape.get());
        preview.SetObjects(&list, 0);
    }
    // The pixel column of an x in inches.
    int ColumnOf(double inches) const {
        // The margin plus the distance from the objects' left edge, both scaled: for 2.0 inches
        // that is 20 + 80, column 100.
        return static_cast<int>(std::lround(preview.marginUnitsX * preview.zoom +
                                            (inches - preview.bounds.left) * 96 * preview.zoom));
    }
    int Red(int x, int y) { return RgbAt(preview.surface.surface, x, y).red; }

    // Two by one inch, from (1, 1): fitted at 200 / 240 pixels a unit.
    std::unique_ptr<CQZ_MivoObjectShape> shape = Box(1.0, 1.0, 3.0, 2.0);
    std::vector<CQZ_MivoObject*> list;
    // Declared before the preview, which is given its address, so that it is destroyed after it.
    // The shape and the list come first for the same reason.
    BoxesOwner owner;
    CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable preview{&owner};
};

TEST_F(MirrorPreviewTest, TheAxesStartAtTheCentreAndTheShadeCoversTheReplacedSide) {
    EXPECT_DOUBLE_EQ(preview.axisX, 2.0);
    EXPECT_DOUBLE_EQ(preview.axisY, 1.5);
    EXPECT_DOUBLE_EQ(preview.zoom, 200.0 / 240);
    // The objects take rows 20 to 100, so rows 5 and 195 are clear of their outlines and a dark
    // pixel there has to be shade.
    const int axis = ColumnOf(2.0);
    // Type 0: right of the vertical axis, top to bottom; the top margin is
    // outside the objects.
    EXPECT_LT(Red(axis + 20, 5), 60);
    EXPECT_EQ(Red(axis - 20, 5), 255);
    EXPECT_LT(Red(axis + 20, 195), 60);
    // Type 2: below the horizontal axis, the vertical shade gone.
    preview.SetMirrorType(2);
    EXPECT_EQ(Red(axis + 20, 5), 255);
    EXPECT_LT(Red(axis - 20, 195), 60);
    EXPECT_LT(Red(axis + 20, 195), 60);
    // Type 3: above it.
    preview.SetMirrorType(3);
    EXPECT_LT(Red(axis - 20, 5), 60);
    EXPECT_EQ(Red(axis - 20, 195), 255);
    // Type 1 with the axis typed at 2.5: left of it.
    preview.SetMirrorType(1);
    preview.SetAxisX(2.5);
    // 2.5 inches is column 20 + 1.5 * 80 = 140, so the two probes are at 135 and 145.
    EXPECT_LT(Red(ColumnOf(2.5) - 5, 5), 60);
    EXPECT_EQ(Red(ColumnOf(2.5) + 5, 5), 255);
    // A new list puts the axis back at the centre and keeps the type.
    preview.SetObjects(&list, 0);
    EXPECT_DOUBLE_EQ(preview.axisX, 2.0);
    EXPECT_EQ(preview.mirrorType, 1);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(preview.surface.surface,
                                                      "appcontrols/mirror_preview_type1.png"));
}

TEST_F(MirrorPreviewTest, DraggingMovesTheAxisOneToOneAndStopsAtTheObjectsEdges) {
    const int axis = ColumnOf(2.0);
    struct CASE {
        const char* name;
        int type;
        int dx, dy;  // pointer movement
        double axisX, axisY;
        double boxX, boxY;  // -1: untouched
    };
    // This comes to 80, so one pixel is 0.0125 inch and the tolerance of 0.01 below is less than a
    // pixel.
    const double inch = 96 * 200.0 / 240;  // pixels
    // Types 0 and 1 drag along x and write the x box, types 2 and 3 do so for y; the 5 pixels
    // sideways in the last case must have no effect. A move of 1000 pixels would be 12.5 inches
    // and is stopped at the edge, 3.0.
    const CASE cases[] = {
        {"within the slop", 0, 2, -2, 2.0, 1.5, -1, -1},
        {"half an inch right", 0, static_cast<int>(inch / 2), 0, 2.5, 1.5, 2.5, -1},
        {"past the right edge", 0, 1000, 0, 3.0, 1.5, 3.0, -1},
        {"past the left edge", 1, -1000, 0, 1.0, 1.5, 1.0, -1},
        {"down past the bottom", 2, 0, 500, 2.0, 2.0, -1, 2.0},
        {"up past the top", 3, 5, -500, 2.0, 1.0, -1, 1.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // SetObjects centres both axes, so no case starts where the one before stopped. The boxes
        // are reset after both setters, so that a value found later comes from the drag.
        preview.SetObjects(&list, 0);
        preview.SetMirrorType(c.type);
        owner.x.value = owner.y.value = -1.0;
        // The horizontal axis at 1.5 inches lies on row 20 + 0.5 * 80 = 60, so the press hits the
        // crossing of both axes and suits every type.
        const int y = 60;
        preview.OnMouseDown(axis, y, 0);
        // The path there in two steps: the first one may be inside the slop.
        preview.OnMouseMove(axis + c.dx / 2, y + c.dy / 2, 0);
        preview.OnMouseMove(axis + c.dx, y + c.dy, 0);
        preview.OnMouseUp(axis + c.dx, y + c.dy, 0);
        EXPECT_EQ(preview.dragState, 0);
        EXPECT_NEAR(preview.axisX, c.axisX, 0.01);
        EXPECT_NEAR(preview.axisY, c.axisY, 0.01);
        EXPECT_NEAR(owner.x.value, c.boxX, 0.01);
        EXPECT_NEAR(owner.y.value, c.boxY, 0.01);
    }
}

TEST_F(MirrorPreviewTest, TheDraggedAxisIsWrittenInTheBoxesUnit) {
    owner.factor = 25.4;
    owner.x.unit = 2;
    owner.x.unitText = CQZ_String(u"mm");
    // Grabbed away from the axis: it keeps its distance to the pointer.
    const int start = ColumnOf(1.5);
    preview.OnMouseDown(start, 50, 0);
    preview.OnMouseMove(start + 10, 50, 0);
    // The target is column 60 + (140 - 100) = 100, half an inch from the press. The axis moves by
    // that much, from 2.0 to 2.5, and does not jump to the pointer, which is now at 2.0.
    preview.OnMouseMove(ColumnOf(1.5) + (ColumnOf(2.5) - ColumnOf(2.0)) + 0, 50, 0);
    // Released far from the last move: the axis has to stay where that move put it.
    preview.OnMouseUp(0, 0, 0);
    EXPECT_NEAR(preview.axisX, 2.5, 0.01);
    EXPECT_NEAR(owner.x.value, 2.5 * 25.4, 0.3);
}

TEST_F(MirrorPreviewTest, TheMirrorLineReachesTenInchesPastTheObjects) {
    struct CASE {
        const char* name;
        int type;
        double axis;
        POINT_2D start, end;
    };
    // Ten inches past the objects is -9 to 13 across and -9 to 12 down. An axis on an edge moves
    // out too when the replaced side then holds all the objects, as for type 0, which replaces the
    // right side, on the left edge. When that side is empty, as for type 1 there, the axis stays.
    const CASE cases[] = {
        {"vertical in the middle", 0, 2.0, {2.0, -9.0}, {2.0, 12.0}},
        {"type 0 on the left edge moves out", 0, 1.0, {-9.0, -9.0}, {-9.0, 12.0}},
        {"type 1 on the left edge stays", 1, 1.0, {1.0, -9.0}, {1.0, 12.0}},
        {"type 1 on the right edge moves out", 1, 3.0, {13.0, -9.0}, {13.0, 12.0}},
        {"horizontal", 2, 1.25, {-9.0, 1.25}, {13.0, 1.25}},
        {"type 2 on the top edge", 2, 1.0, {-9.0, -9.0}, {13.0, -9.0}},
        {"type 3 on the bottom edge", 3, 2.0, {-9.0, 12.0}, {13.0, 12.0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        preview.SetMirrorType(c.type);
        // Each case sets the axis its type uses; the other keeps its value from an earlier case,
        // which must not show in the line.
        if (c.type < 2) {
            preview.SetAxisX(c.axis);
        } else {
            preview.SetAxisY(c.axis);
        }
        POINT_2D start{}, end{};
        preview.GetMirrorLine(start, end);
        EXPECT_DOUBLE_EQ(start.x, c.start.x);
        EXPECT_DOUBLE_EQ(start.y, c.start.y);
        EXPECT_DOUBLE_EQ(end.x, c.end.x);
        EXPECT_DOUBLE_EQ(end.y, c.end.y);
    }
}

}  // namespace
