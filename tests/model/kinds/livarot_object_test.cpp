/*
 * Checks how outlines are turned into livarot paths, cleaned, simplified, offset and turned back
 * into outlines. Squares, a circle and a lasso stroke go in through Init or SimplifyFrom, and the
 * results are mostly judged by area, by points inside or outside, and by bounds within a
 * tolerance. Offsets have an order: Init keeps a path, OffsetShape works from it, and
 * ShapeToOutline turns the grown shape into an outline again. Two tests call the static
 * conversions directly to look at single cubics.
 */
#include "model/kinds/livarot_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/kinds/freehand.h"
#include "model/object/object_test_support.h"

namespace {

// Sums cross products around the nodes, with the modulo joining the last to the first, so a unit
// square gives 1 or -1 depending on its direction. Control points count as corners, which makes
// the area exact for straight-sided paths only. An empty path gives 0.
double SignedArea(const BEZIER_PATH& path) {
    double area = 0.0;
    const auto& nodes = path.nodes;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const PATH_NODE* a = nodes[i];
        const PATH_NODE* b = nodes[(i + 1) % nodes.size()];
        area += a->x * b->y - b->x * a->y;
    }
    return area / 2.0;
}

// Even-odd over every path of the outline.
bool InsideOutline(const CQZ_MivoPathList& outline, double x, double y) {
    int crossings = 0;
    for (const BEZIER_PATH* path : outline.paths) {
        // Each path adds at most one, so a point in a hole lies in two paths and counts as
        // outside, provided the hole is still a path of its own.
        crossings += IsPointInsideEvenOdd(path->nodes, x, y) ? 1 : 0;
    }
    return crossings % 2 == 1;
}

// Control points count as nodes too. An outline without nodes gives 1e300, which no tolerance
// accepts.
double DistanceToNearestNode(const CQZ_MivoPathList& outline, double x, double y) {
    double best = 1e300;
    for (const BEZIER_PATH* path : outline.paths) {
        for (const PATH_NODE* node : path->nodes) {
            best = std::fmin(best, std::hypot(node->x - x, node->y - y));
        }
    }
    return best;
}

std::unique_ptr<CQZ_MivoObjectShape> Square(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

TEST(LivarotObject, AFigureEightStrokeComesOutAsTwoCleanLoops) {
    // A lasso drawn as a figure eight crosses itself at (48, 48).
    CQZ_MivoObjectShapeFreehandLasso lasso;
    // The points are in inches, so 1 becomes 96 units. The first and third segments are the
    // diagonals, and closing the stroke adds the left side.
    for (POINT_2D p : {POINT_2D{0, 0}, {1, 1}, {1, 0}, {0, 1}}) lasso.AddPoint(p.x, p.y);
    std::unique_ptr<CQZ_MivoObjectShape> stroke(lasso.BuildResult());
    ASSERT_NE(stroke, nullptr);

    CQZ_MivoObjectLivarot cleaned;
    ASSERT_TRUE(cleaned.Init(stroke.get(), LIVAROT_INIT_NONE));
    ASSERT_NE(cleaned.shape, nullptr);
    ASSERT_NE(cleaned.path, nullptr);
    ASSERT_EQ(cleaned.outline.paths.size(), 2u);
    for (const BEZIER_PATH* loop : cleaned.outline.paths) {
        EXPECT_NE(loop->closed, 0);
        // Each loop is a triangle with a side of 96 and a height of 48, so 2304 square units. The
        // absolute value is taken because the direction of a loop does not matter here.
        EXPECT_NEAR(std::fabs(SignedArea(*loop)), 96.0 * 48.0 / 2.0, 0.5);
    }
    struct Probe {
        double x, y;
        bool inside;
    } probes[] = {{20, 48, true}, {76, 48, true}, {48, 20, false}, {48, 76, false}};
    // The loops lie left and right of the crossing, so the points above and below it are outside.
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(InsideOutline(cleaned.outline, p.x, p.y), p.inside);
    }
    EXPECT_NEAR(cleaned.bounds.x0, 0.0, 0.1);
    EXPECT_NEAR(cleaned.bounds.x1, 96.0, 0.1);
}

TEST(LivarotObject, BlackoutStylesLeaveTheirHolesOut) {
    // Style 0 keeps the hole as a second path, while 2 and 3 come out as the outer square alone,
    // filled at its centre.
    for (int style : {0, 2, 3}) {
        SCOPED_TRACE(style);
        auto source = Square(0, 0, 100, 100);
        source->outline.AddRectangle(BOX_2D{25, 25, 75, 75});
        source->outline.paths.back()->role = PATH_ROLE_HOLE;
        source->style = style;
        CQZ_MivoObjectLivarot cleaned;
        ASSERT_TRUE(cleaned.Init(source.get(), LIVAROT_INIT_NONE));
        const bool blackout = style != 0;
        EXPECT_EQ(cleaned.outline.paths.size(), blackout ? 1u : 2u);
        EXPECT_EQ(InsideOutline(cleaned.outline, 50, 50), blackout);
        // This point lies between the outer square and the hole, so it is inside for each style.
        EXPECT_TRUE(InsideOutline(cleaned.outline, 10, 50));
    }
}

TEST(LivarotObject, InitNeedsASourceWithAnOutline) {
    CQZ_MivoObjectLivarot object;
    EXPECT_FALSE(object.Init(nullptr, LIVAROT_INIT_NONE));
    CQZ_MivoObjectShape empty;
    EXPECT_FALSE(object.Init(&empty, LIVAROT_INIT_NONE));
    EXPECT_FALSE(object.ShapeToOutline(nullptr));
    // Without an earlier Init, OffsetShape still returns a shape, one with no edges, so the result
    // can be used without a null check.
    EXPECT_EQ(object.OffsetShape(5.0, livarot::ShapeJoin::Round)->edgeCount(),
              0);  // no kept path yet
}

TEST(LivarotObject, InitFlagsChooseTheOutlineAndItsPositions) {
    // The square's current nodes lie 50 units right of its stored ones; an
    // attached lattice stands in for it in the effective outline.
    auto source = Square(0, 0, 100, 100);
    for (BEZIER_PATH* path : source->outline.paths) {
        for (PATH_NODE* node : path->nodes) node->x += 50;
    }
    // The lattice is attached for all three cases, so the first two also show that it is ignored
    // unless the effective outline is asked for.
    source->EditRare().latticeObject = Square(200, 200, 300, 300);
    struct Case {
        LIVAROT_INIT_FLAGS flags;
        BOX_2D expected;
    } cases[] = {
        {LIVAROT_INIT_NONE, {50, 0, 150, 100}},
        {LIVAROT_STORED_COORDINATES, {0, 0, 100, 100}},
        {LIVAROT_EFFECTIVE_OUTLINE, {200, 200, 300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CQZ_MivoObjectLivarot cleaned;
        ASSERT_TRUE(cleaned.Init(source.get(), c.flags));
        object_test::ExpectBox(cleaned.bounds, c.expected.x0, c.expected.y0, c.expected.x1,
                               c.expected.y1, 0.5);
    }
}

TEST(LivarotObject, StoredCoordinatesDropACubicCollapsedToADot) {
    BEZIER_PATH bezier;
    bezier.MoveTo(0, END_PATH_NONE);
    bezier.LineTo(10, 0);
    // The whole cubic stays within about 0.07 of its start at (10, 0). With stored coordinates it
    // is left out, so the move and the line remain; otherwise it is added as a third entry.
    bezier.CurveTo(10.05, 0.02, 10.03, 0.01, 10.05, 0.05);
    livarot::Path stored, current;
    CQZ_MivoObjectLivarot::AddBezierPath(stored, bezier, true);
    CQZ_MivoObjectLivarot::AddBezierPath(current, bezier, false);
    EXPECT_EQ(stored.descriptions.size(), 2u);
    ASSERT_EQ(current.descriptions.size(), 3u);
    const auto* cubic = static_cast<const livarot::PathDescrCubicTo*>(current.descriptions[2]);
    EXPECT_EQ(cubic->kind, livarot::PATH_DESCR_CUBICTO);
    EXPECT_NEAR(cubic->startTangentX, 3 * 0.05, 1e-12);  // 3 (C1 - P0)
    EXPECT_NEAR(cubic->endTangentY, 3 * 0.04, 1e-12);    // 3 (P3 - C2)
}

TEST(LivarotObject, CubicsOnTheirChordComeBackAsLines) {
    struct Case {
        double handleY;
        size_t nodes;
    } cases[] = {{0.005, 3}, {5.0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handleY);
        livarot::Path source;
        source.AddMoveTo(0, 0);
        // Handles (10, handleY) and (20, -0.005).
        source.AddCubicTo(30, 0, 30, 3 * c.handleY, 30, 0.015);
        source.AddLineTo(30, 30);
        source.AddClose();
        std::unique_ptr<BEZIER_PATH> bezier(CQZ_MivoObjectLivarot::LivarotPathToBezier(source));
        EXPECT_NE(bezier->closed, 0);
        // With handles 0.005 off the chord, the cubic becomes a line and leaves three nodes. With
        // a handle 5 off, it keeps two control nodes and makes five. The line back to the start
        // adds one more in both cases.
        ASSERT_EQ(bezier->nodes.size(), c.nodes + 1);  // with the closing line
        if (c.nodes == 5) {
            EXPECT_NEAR(bezier->nodes[1]->y, 5.0, 1e-12);
            EXPECT_NEAR(bezier->nodes[2]->x, 20.0, 1e-12);
        }
    }
}

TEST(LivarotObject, SimplifyingWithoutAToleranceUsesAHundredth) {
    CQZ_MivoObjectShape circle;
    circle.outline.AddCircle(BOX_2D{0, 0, 100, 100});
    circle.outline.paths.back()->Close();
    circle.ApplyIdentityPathTransform(TRANSFORM_NONE);
    auto simplify = [&](double tolerance) {
        auto object = std::make_unique<CQZ_MivoObjectLivarot>();
        EXPECT_TRUE(object->SimplifyFrom(&circle, tolerance));
        return object;
    };
    auto reference = simplify(0.01);
    ASSERT_EQ(reference->outline.paths.size(), 1u);
    const auto& expected = reference->outline.paths[0]->nodes;
    // Zero and negative tolerances must both be replaced by 0.01. The nodes are compared exactly
    // because the same computation has to run, not merely a similar one.
    for (double tolerance : {0.0, -3.0}) {
        SCOPED_TRACE(tolerance);
        auto object = simplify(tolerance);
        ASSERT_EQ(object->outline.paths.size(), 1u);
        const auto& nodes = object->outline.paths[0]->nodes;
        ASSERT_EQ(nodes.size(), expected.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->x, expected[i]->x);
            EXPECT_EQ(nodes[i]->y, expected[i]->y);
        }
    }
    auto coarse = simplify(2.0);
    EXPECT_LT(coarse->outline.paths[0]->nodes.size(), expected.size());
    for (const PATH_NODE* node : coarse->outline.paths[0]->nodes) {
        // Control points lie off the circle, so only nodes on the curve are measured. The limit of
        // 2.5 leaves some room above the tolerance of 2.
        if (!node->IsControl()) {
            EXPECT_NEAR(std::hypot(node->x - 50, node->y - 50), 50.0, 2.5);
        }
    }
    EXPECT_NEAR(coarse->bounds.x1, 100.0, 2.5);
}

TEST(LivarotObject, OffsetsGrowTheOutlineWithTheJoinAsked) {
    auto source = Square(0, 0, 100, 100);
    CQZ_MivoObjectLivarot base;
    ASSERT_TRUE(base.Init(source.get(), LIVAROT_STORED_COORDINATES));
    EXPECT_TRUE(base.storedCoordinates);
    struct Case {
        livarot::ShapeJoin join;
        bool sharpCorner;
    } cases[] = {{livarot::ShapeJoin::Straight, false},
                 {livarot::ShapeJoin::Round, false},
                 {livarot::ShapeJoin::Miter, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.join));
        // The three offsets are taken from the same base object, so OffsetShape must leave the
        // kept path as it was.
        std::unique_ptr<livarot::Shape> grown = base.OffsetShape(5.0, c.join);
        ASSERT_GT(grown->edgeCount(), 0);
        CQZ_MivoObjectLivarot result;
        ASSERT_TRUE(result.ShapeToOutline(grown.get()));
        // The bounds are the same for each join, since the straight sides move out by 5 whatever
        // happens at the corners.
        object_test::ExpectBox(result.bounds, -5.0, -5.0, 105.0, 105.0, 0.5);
        // Only a miter has a node at (-5, -5). A straight join cuts across from (-5, 0) to (0,
        // -5), and a round one passes about 2.07 away, as 5 * sqrt(2) - 5 shows.
        EXPECT_EQ(DistanceToNearestNode(result.outline, -5, -5) < 0.5, c.sharpCorner);
    }
}

}  // namespace
