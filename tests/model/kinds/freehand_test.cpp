/*
 * Feeds points in inches to the freehand tools and checks the stamps, the pixels and the shape
 * that BuildResult makes of them. For the brush, AddPoint queues stamps, DrawPendingStamps moves
 * them to the painted list, and BuildResult uses the painted ones, so that order matters. A single
 * stamp gives its tip outline directly, while several are drawn to a bitmap and traced. The lasso
 * closes its points into a polygon, and the pencil simplifies them and fits a curve. Tracer and
 * fitter are fakes that the tools reach while one is in scope, without being handed it.
 */
#include "model/kinds/freehand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/object/object_test_support.h"
#include "tests/model/services/bitmap_tracer_fake.h"
#include "tests/model/services/curve_fitter_fake.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

using service_fakes::RecordingFitter;
using service_fakes::RecordingTracer;

// Internal units per inch. Dividing by it turns a length in units into the inches the tools
// expect.
constexpr double kUnits = 96.0;

POINT_2D CentreOf(const BOX_2D& box) {
    return POINT_2D{(box.x0 + box.x1) / 2.0, (box.y0 + box.y1) / 2.0};
}

TEST(Brush, ClickGivesTheTipOutlineAtThePoint) {
    struct Case {
        int kind;
        // A minimum and not an exact count, because the circle may be divided more finely. Kind 7
        // gets a square like kind 1.
        size_t minNodes;
    } cases[] = {{0, 20}, {1, 5}, {7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RecordingTracer tracer;
        CQZ_MivoObjectShapeFreehandBrush brush;
        brush.SetBrush(c.kind, 0.5);  // 48 units
        brush.AddPoint(1.0, 2.0);
        ASSERT_EQ(brush.pendingStamps.size(), 1u);
        // Without a surface nothing is drawn, but the stamps still count as painted, which
        // BuildResult requires.
        brush.DrawPendingStamps(nullptr);
        std::unique_ptr<CQZ_MivoObjectShape> result(brush.BuildResult());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(tracer.calls, 0);  // a single stamp is not traced
        ASSERT_EQ(result->outline.paths.size(), 1u);
        const BEZIER_PATH& path = *result->outline.paths[0];
        EXPECT_NE(path.closed, 0);
        ASSERT_GE(path.nodes.size(), c.minNodes);
        for (const PATH_NODE* node : path.nodes) {
            // The tip outline is made of straight pieces, so even the circle has no control nodes.
            EXPECT_FALSE(node->IsControl());
            EXPECT_EQ(node->x, node->storedX);
            // Offsets from the click, which in units is (96, 192).
            const double dx = node->x - 96.0, dy = node->y - 192.0;
            if (c.kind == 0) {
                EXPECT_NEAR(std::hypot(dx, dy), 24.0, 0.5);  // on the circle
            } else {
                // On the edge of a square about the centre the larger of the two offsets equals
                // half the side, here 48 / 2 = 24.
                EXPECT_NEAR(std::fmax(std::fabs(dx), std::fabs(dy)), 24.0, 1e-9);  // on the square
            }
        }
        object_test::ExpectBox(result->bounds, 72.0, 168.0, 120.0, 216.0, 0.5);
    }
}

TEST(Brush, StampsAreSpacedByATwentiethOfTheTipButHalfAUnitAtLeast) {
    struct Case {
        // The step is the tip size / 20, at least 0.5. A tip of 96 units steps by 4.8: stamps at 0
        // and 4.8, then the end at 10; 9.6 is left out, being less than a step before the end. A
        // tip of 0.2 would step by 0.01, so 0.5 applies and 1.0 is left out before 1.2.
        double tipInches;
        double distance;              // internal units
        std::vector<double> centres;  // x of the stamps made by the second point
    } cases[] = {
        {1.0, 10.0, {0.0, 4.8, 10.0}},
        {0.2 / kUnits, 1.2, {0.0, 0.5, 1.2}},
        {1.0, 4.8, {4.8}},  // no distance left past the step: one stamp at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipInches);
        CQZ_MivoObjectShapeFreehandBrush brush;
        brush.SetBrush(0, c.tipInches);
        brush.AddPoint(0.0, 0.0);
        brush.AddPoint(c.distance / kUnits, 0.0);
        // The first point made one stamp by itself. The second point begins at the old position
        // again, so the start is stamped twice and the indexes below skip one.
        ASSERT_EQ(brush.pendingStamps.size(), 1 + c.centres.size());
        for (size_t i = 0; i < c.centres.size(); ++i) {
            const BOX_2D& stamp = brush.pendingStamps[i + 1];
            EXPECT_NEAR(CentreOf(stamp).x, c.centres[i], 1e-9);
            EXPECT_NEAR(stamp.x1 - stamp.x0, c.tipInches * kUnits, 1e-9);
        }
        // The points as given are kept apart from the stamps derived from them.
        EXPECT_EQ(brush.points.size(), 2u);
        EXPECT_NEAR(brush.stampBounds.x1, c.distance + c.tipInches * kUnits / 2.0, 1e-9);
    }
}

TEST(Brush, SettingTheSameTipKeepsItAndAnotherRebuildsIt) {
    CQZ_MivoObjectShapeFreehandBrush brush;
    EXPECT_NEAR(brush.tipSize, 96.0 * kUnits, 1e-9);
    ASSERT_TRUE(brush.SetBrush(0, 0.25));
    const BEZIER_PATH* tip = brush.tip.get();
    EXPECT_TRUE(brush.SetBrush(0, 0.25));
    // Comparing addresses shows that the tip was kept, not replaced by an equal one.
    EXPECT_EQ(brush.tip.get(), tip);
    EXPECT_TRUE(brush.SetBrush(1, 0.25));
    EXPECT_NE(brush.tip.get(), tip);
    EXPECT_EQ(brush.tip->nodes.size(), 5u);  // the closed square
}

TEST(Brush, RoundTipsPaintCirclesAndOtherKindsSquares) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        draw_test::DrawCanvas canvas(100, 100, DRAW_SURFACE_MASK);
        CQZ_MivoObjectShapeFreehandBrush brush;
        // The tip covers 30..70 both ways. The pixel (32, 32) is about 25.5 from the centre, past
        // the circle's radius of 20 but inside the square, and (75, 50) is outside both.
        brush.SetBrush(kind, 40.0 / kUnits);
        brush.AddPoint(50.0 / kUnits, 50.0 / kUnits);
        // The stamps are painted with whatever source the context has, so an opaque one is set
        // first.
        cairo_set_source_rgb(canvas.surface.context, 0, 0, 0);
        brush.DrawPendingStamps(&canvas.surface);
        EXPECT_TRUE(brush.pendingStamps.empty());
        EXPECT_EQ(brush.paintedStamps.size(), 1u);
        EXPECT_EQ(canvas.Alpha(50, 50), 255);
        EXPECT_EQ(canvas.Alpha(32, 32), kind == 0 ? 0 : 255);  // inside the box, off the circle
        EXPECT_EQ(canvas.Alpha(75, 50), 0);
    }
}

TEST(Brush, OnlyPaintedStampsAreTraced) {
    RecordingTracer tracer;
    CQZ_MivoObjectShapeFreehandBrush brush;
    brush.SetBrush(1, 20.0 / kUnits);
    EXPECT_EQ(brush.BuildResult(), nullptr);  // nothing stamped
    brush.AddPoint(1.0, 1.0);
    brush.AddPoint(1.5, 1.0);
    // Points alone are not enough: until the stamps have been through DrawPendingStamps there is
    // nothing to build from.
    EXPECT_EQ(brush.BuildResult(), nullptr);  // stamps still pending
    brush.DrawPendingStamps(nullptr);
    // This stamp widens the stamp bounds, and so the bitmap, although it is not inked.
    brush.AddPoint(3.0, 1.0);  // pending again: not part of the result
    std::unique_ptr<CQZ_MivoObjectShape> result(brush.BuildResult());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(tracer.bits, 8);
    EXPECT_TRUE(tracer.anyByteIsInk);
    // One pixel per unit with a 10-unit margin around all stamps (86..298 by
    // 86..106); only the painted ones (86..154) are inked.
    EXPECT_EQ(tracer.width, 232);
    // The sizes are 298 - 86 + 20 = 232 and 106 - 86 + 20 = 40. The stride may be larger than the
    // width because bitmap rows can be padded.
    EXPECT_EQ(tracer.height, 40);
    EXPECT_GE(tracer.stride, tracer.width);
    object_test::ExpectBox(result->bounds, 86.0, 86.0, 154.0, 106.0, 1.0);
}

TEST(Brush, HugeStrokesAreTracedAtAReducedScale) {
    // 400 inches is 38,400 units: wider than cairo's 32,767-pixel limit at one
    // pixel per unit. The diagonal case exceeds the pixel budget instead.
    struct Case {
        // With a tip of 192 units and the margins, the first stroke would need 38,612 pixels
        // across. The second needs 19,412 each way, which fits the side limit but comes to about
        // 377 million pixels.
        double toX, toY;  // inches
    } cases[] = {{400.0, 0.0}, {200.0, 200.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toX);
        RecordingTracer tracer;
        CQZ_MivoObjectShapeFreehandBrush brush;
        brush.SetBrush(1, 2.0);
        brush.AddPoint(0.0, 0.0);
        brush.AddPoint(c.toX, c.toY);
        brush.DrawPendingStamps(nullptr);
        std::unique_ptr<CQZ_MivoObjectShape> result(brush.BuildResult());
        ASSERT_NE(result, nullptr);
        EXPECT_LE(tracer.width, CQZ_MivoObjectShapeFreehandStamped::kTraceMaxSide);
        EXPECT_LE(tracer.height, CQZ_MivoObjectShapeFreehandStamped::kTraceMaxSide);
        // The slight allowance leaves room for sides that are rounded to whole pixels.
        EXPECT_LE(double(tracer.width) * tracer.height,
                  CQZ_MivoObjectShapeFreehandStamped::kTraceMaxPixels * 1.001);
        // Scaled back: the traced box covers the stamps within a few
        // reduced-scale pixels.
        const BOX_2D& stamps = brush.stampBounds;
        // Units covered by one pixel of the reduced bitmap; the 20 is the margin of 10 on both
        // sides.
        const double pixel = (stamps.x1 - stamps.x0 + 20.0) / tracer.width;
        object_test::ExpectBox(result->bounds, stamps.x0, stamps.y0, stamps.x1, stamps.y1,
                               2.0 * pixel);
    }
}

TEST(Brush, WithoutATracerAStrokeOfManyStampsGivesNoResult) {
    CQZ_MivoObjectShapeFreehandBrush brush;
    brush.SetBrush(0, 0.1);
    brush.AddPoint(0.0, 0.0);
    brush.AddPoint(1.0, 0.0);
    brush.DrawPendingStamps(nullptr);
    // No tracer is in scope here. Several stamps need one to become an outline, so the result is
    // null, unlike the single stamp, which does without.
    EXPECT_EQ(brush.BuildResult(), nullptr);
}

TEST(Eraser, LeavesItsStampsAsThePathUnlessItFills) {
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        draw_test::DrawCanvas canvas(100, 100, DRAW_SURFACE_MASK);
        CQZ_MivoObjectShapeFreehandErase eraser;
        EXPECT_FALSE(eraser.fill);
        eraser.SetEraser(0, 30.0 / kUnits, fill);
        eraser.AddPoint(50.0 / kUnits, 50.0 / kUnits);
        eraser.DrawPendingStamps(&canvas.surface);
        // When it does not fill, the eraser leaves the stamps as the current path of the cairo
        // context for the caller to use, and no pixel changes. Filling consumes the path, so no
        // current point remains. The stamp counts as painted either way.
        EXPECT_EQ(cairo_has_current_point(canvas.surface.context) != 0, !fill);
        EXPECT_EQ(canvas.Alpha(50, 50), fill ? 255 : 0);
        EXPECT_EQ(eraser.paintedStamps.size(), 1u);
    }
}

TEST(Lasso, ClosesItsPointsIntoAPolygon) {
    struct Case {
        std::vector<POINT_2D> points;  // inches
        size_t nodes;
    } cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}}, 4},                // a closing line is added
        {{{0, 0}, {1, 0}, {1, 1}, {0.00005, 0}}, 4},  // snapped onto the start
        {{{0, 0}, {0.5, 0.001}, {1, 0}, {1, 1}}, 4},  // the middle point lies within 1 unit
    };
    // In the second case the last point is 0.0048 units from the start, so it becomes the closing
    // node instead of getting another after it. In the third the middle point is 0.096 units off
    // the straight line and is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        CQZ_MivoObjectShapeFreehandLasso lasso;
        for (const POINT_2D& p : c.points) lasso.AddPoint(p.x, p.y);
        std::unique_ptr<CQZ_MivoObjectShape> result(lasso.BuildResult());
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->outline.paths.size(), 1u);
        const BEZIER_PATH& path = *result->outline.paths[0];
        EXPECT_NE(path.closed, 0);
        ASSERT_EQ(path.nodes.size(), c.nodes);
        // Compared exactly, as the last node has to coincide with the first and not just come near
        // it.
        EXPECT_EQ(path.nodes.back()->x, path.nodes.front()->x);
        EXPECT_EQ(path.nodes.back()->y, path.nodes.front()->y);
        EXPECT_NEAR(result->bounds.x1, 96.0, 1e-9);
    }
    CQZ_MivoObjectShapeFreehandLasso empty;
    std::unique_ptr<CQZ_MivoObjectShape> nothing(empty.BuildResult());
    // An empty lasso gives a shape without paths, where the brush and the pencil return null.
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->outline.paths.empty());
}

TEST(Pencil, SimplifiesThenFitsAnOpenCurve) {
    RecordingFitter fitter;
    CQZ_MivoObjectShapeFreehand pencil;
    // Eleven points from (0, 0) to (96, 48) in units, all on one line. With the corner at (96, 96)
    // that leaves three for the fitter.
    for (int i = 0; i <= 10; ++i) pencil.AddPoint(i * 0.1, i * 0.05);  // one straight line
    pencil.AddPoint(1.0, 1.0);
    std::unique_ptr<CQZ_MivoObjectShape> result(pencil.BuildResult());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(fitter.tolerance, 20.0);
    ASSERT_EQ(fitter.points.size(), 3u);  // the collinear run collapses to its ends
    EXPECT_NEAR(fitter.points[1].x, 96.0, 1e-9);
    EXPECT_NEAR(fitter.points[1].y, 48.0, 1e-9);
    ASSERT_EQ(result->outline.paths.size(), 1u);
    const BEZIER_PATH& path = *result->outline.paths[0];
    EXPECT_EQ(path.closed, 0);
    // One start node and then three for each cubic: 1 + 2 * 3 = 7.
    EXPECT_EQ(path.nodes.size(), 7u);  // the fitter's two cubics
    EXPECT_NEAR(result->bounds.y1, 96.0, 1e-9);
    // BuildResult works on a simplified copy, so the stroke can go on and be built again.
    EXPECT_EQ(pencil.points.size(), 12u);  // kept
}

TEST(Pencil, WithoutAFitterKeepsTheSimplifiedPolyline) {
    CQZ_MivoObjectShapeFreehand pencil;
    EXPECT_EQ(pencil.BuildResult(), nullptr);  // no point: no stroke
    // A single point gives a path of one node. The points added next extend the same stroke, so
    // the second result has three nodes, all kept because they form a corner.
    pencil.AddPoint(0.5, 0.5);
    std::unique_ptr<CQZ_MivoObjectShape> dot(pencil.BuildResult());
    ASSERT_NE(dot, nullptr);
    ASSERT_EQ(dot->outline.paths.size(), 1u);
    EXPECT_EQ(dot->outline.paths[0]->nodes.size(), 1u);
    pencil.AddPoint(1.0, 0.5);
    pencil.AddPoint(1.0, 1.0);
    std::unique_ptr<CQZ_MivoObjectShape> corner(pencil.BuildResult());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->outline.paths[0]->nodes.size(), 3u);
    // Like the fitted curve, the polyline stays open; closing is left to the lasso.
    EXPECT_EQ(corner->outline.paths[0]->closed, 0);
}

}  // namespace
