// Hulls: how finely outlines are sampled, the convex hull closing a notch
// that the concave hull follows, one hull around a group, and that every
// outline point of a star, an L shape and a text lies in its hull (GEOS).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/text/group_text.h"
#include "shapeops/object_hull.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/nesting/geos_reference.h"

namespace {

using geos_reference::Geos;

// Polygon builds closed outlines that go to CQZ_MivoObjectUtilsHull through AddObject, and the
// tests measure the shape that ConvexHull or ConcaveHull returns. RingOf turns that shape back
// into plain corners, which AreaOf or GEOS then checks. The hull object gathers its samples in
// points during a hull call, so the tests read points only after one. Each returned shape is held
// by a unique_ptr, while source objects go in as raw pointers and must stay alive through the
// call. Polygon reads ring[0] unchecked, so a ring needs at least one point.
std::unique_ptr<CQZ_MivoObjectShape> Polygon(const std::vector<POINT_2D>& ring) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i) path->LineTo(ring[i].x, ring[i].y);
    path->Close();
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Reads the first path only, and at(0) throws if there is none. A last node exactly equal to the
// first is dropped, so a closed square comes back as 4 corners, not 5.
std::vector<POINT_2D> RingOf(const CQZ_MivoObjectShape& shape) {
    std::vector<POINT_2D> ring;
    for (PATH_NODE* node : shape.outline.paths.at(0)->nodes) ring.push_back({node->x, node->y});
    if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y) {
        ring.pop_back();
    }
    return ring;
}

// Sums signed trapezoids over the edges; j starts at the last corner so the closing edge counts
// too. A 10 by 10 square from (0, 0) sums to -200, giving 100. The absolute value makes the
// winding irrelevant, and an empty ring gives 0 because the loop never runs.
double AreaOf(const std::vector<POINT_2D>& ring) {
    double area = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        area += (ring[j].x + ring[i].x) * (ring[j].y - ring[i].y);
    }
    return std::fabs(area) / 2;
}

const std::vector<POINT_2D> kLShape{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};

TEST(ObjectHull, SamplingStepFollowsTheOutlineSize) {
    struct CASE {
        const char* name;
        std::unique_ptr<CQZ_MivoObjectShape> shape;
        std::size_t wantPoints;
    };
    auto circle = std::make_unique<CQZ_MivoObjectShape>();
    circle->outline.AddCircle(BOX_2D{0, 0, 8, 8});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // A square of side 50 (2500 square units) every 5 units: 40 steps
    // around and the start point.
    CQZ_MivoObjectUtilsHull square;
    // The fractional offset makes truncation visible: 0.4 and 50.4 become 0 and 50, 0.7 and 50.7
    // likewise, so the side stays 50 and the area exactly 2500.
    auto squareShape = Polygon({{0.4, 0.7}, {50.4, 0.7}, {50.4, 50.7}, {0.4, 50.7}});
    square.AddObject(squareShape.get(), LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObjectShape> hull(square.ConvexHull());
    EXPECT_EQ(square.points.size(), 41u);
    ASSERT_NE(hull, nullptr);
    // Whole-unit corners (truncated).
    const std::vector<POINT_2D> ring = RingOf(*hull);
    // Samples along the sides must drop out, leaving just the corners of the 41 points.
    ASSERT_EQ(ring.size(), 4u);
    for (const POINT_2D& p : ring) {
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_EQ(p.y, std::trunc(p.y));
    }
    EXPECT_NEAR(AreaOf(ring), 2500.0, 1e-9);
    EXPECT_TRUE(hull->outline.paths[0]->closed);

    // A circle of diameter 8 (bounds area 64): every 2 units, about 25 / 2.
    CQZ_MivoObjectUtilsHull small;
    small.AddObject(circle.get(), LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObjectShape> smallHull(small.ConvexHull());
    EXPECT_GE(small.points.size(), 12u);
    EXPECT_LE(small.points.size(), 16u);

    // A second run collects every point again; the hull stays the same.
    std::unique_ptr<CQZ_MivoObjectShape> again(square.ConvexHull());
    EXPECT_EQ(square.points.size(), 82u);
    EXPECT_NEAR(AreaOf(RingOf(*again)), 2500.0, 1e-9);
}

TEST(ObjectHull, TheConvexHullClosesTheNotchTheConcaveHullFollows) {
    auto l = Polygon(kLShape);
    CQZ_MivoObjectUtilsHull convex;
    convex.AddObject(l.get(), LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObjectShape> convexHull(convex.ConvexHull());
    // Through the outer corners: the square less the triangle beyond the
    // line from (100, 20) to (20, 100).
    EXPECT_NEAR(AreaOf(RingOf(*convexHull)), 100 * 100 - 80.0 * 80 / 2, 1e-6);

    double areas[2];
    const int concavities[2] = {20, 90};
    for (int i = 0; i < 2; ++i) {
        CQZ_MivoObjectUtilsHull concave;
        concave.concavity = concavities[i];
        concave.AddObject(l.get(), LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObjectShape> hull(concave.ConcaveHull());
        // Leaves the test on failure, so the comparisons below never read an unset area.
        ASSERT_NE(hull, nullptr);
        areas[i] = AreaOf(RingOf(*hull));
    }
    const double lArea = 100 * 20 + 80 * 20;
    EXPECT_LT(areas[0], areas[1]);
    // The L covers 3600 and the convex hull 6800, so at concavity 20 the hull may add less than
    // half of the 3200 between them: it must stay under 5200.
    EXPECT_LT(areas[0] - lArea, 0.5 * (AreaOf(RingOf(*convexHull)) - lArea));
}

TEST(ObjectHull, AGroupOfTwoDistantShapesGetsOneHullAndNoOutlineNone) {
    CQZ_MivoObjectGroup group;
    // The unique_ptr lets go of the shape here, as the group takes it as a child.
    group.AddChild(Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).release());
    group.AddChild(Polygon({{500, 300}, {510, 300}, {510, 310}, {500, 310}}).release());
    CQZ_MivoObjectUtilsHull hull;
    hull.AddObject(&group, LEAVES_ALL);
    // The group is kept as a single source; its children are not listed separately.
    EXPECT_EQ(hull.sources.size(), 1u);
    std::unique_ptr<CQZ_MivoObjectShape> shape(hull.ConvexHull());
    ASSERT_NE(shape, nullptr);
    // The far edges 510 and 310 belong to the second square and the 0 to the first, so these
    // bounds need both children.
    const BOX_2D box = shape->outline.bounds;
    EXPECT_NEAR(box.x0, 0, 1e-9);
    EXPECT_NEAR(box.x1, 510, 1e-9);
    EXPECT_NEAR(box.y1, 310, 1e-9);

    CQZ_MivoObjectGroup empty;
    CQZ_MivoObjectUtilsHull none;
    none.AddObject(&empty, LEAVES_ALL);
    // With nothing to sample, both calls return null rather than an empty shape.
    EXPECT_EQ(none.ConvexHull(), nullptr);
    EXPECT_EQ(none.ConcaveHull(), nullptr);
}

class ObjectHullTextTest : public text_tests::TextTest {};

TEST_F(ObjectHullTextTest, EveryOutlinePointLiesInTheHull) {
    Geos geos;
    std::vector<POINT_2D> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 60 and 25 around (100, 100): i = 0
        // gives (160, 100), i = 1 about (120.2, 114.7). The result is five tips with notches
        // between them.
        const double r = i % 2 == 0 ? 60 : 25, a = std::numbers::pi * i / 5;
        star.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
    }
    auto starShape = Polygon(star);
    auto lShape = Polygon(kLShape);
    auto text = std::make_unique<CQZ_MivoObjectGroupText>();
    Type(*text, u"Hull");
    struct CASE {
        const char* name;
        CQZ_MivoObject* object;
    };
    const CASE cases[] = {{"star", starShape.get()}, {"L", lShape.get()}, {"text", text.get()}};
    for (const CASE& c : cases) {
        for (bool concave : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (concave ? " concave" : " convex"));
            // A new hull object for each pass, because points keeps growing over repeated runs.
            CQZ_MivoObjectUtilsHull hull;
            hull.concavity = 20;
            hull.AddObject(c.object, LEAVES_ALL);
            std::unique_ptr<CQZ_MivoObjectShape> shape(concave ? hull.ConcaveHull()
                                                               : hull.ConvexHull());
            ASSERT_NE(shape, nullptr);
            Geos::Geometry area = geos.Polygon(RingOf(*shape));
            // Checked before the buffer and cover tests, which need a valid polygon to mean
            // anything.
            ASSERT_TRUE(geos.IsValid(area.get()));
            // The convex hull truncates to whole units: a point may lie up
            // to one unit (diagonally 1.5) outside.
            Geos::Geometry grown = geos.Buffer(area.get(), concave ? 1e-6 : 1.5);
            // Misses are counted so that a failure reports one total instead of a message per
            // point. The points tested are the hull's own samples, not just the outline's nodes.
            std::size_t outside = 0;
            for (const POINT_2D* p : hull.points) {
                if (!geos.Covers(grown.get(), geos.Point(p->x, p->y).get())) ++outside;
            }
            EXPECT_EQ(outside, 0u) << "of " << hull.points.size();
        }
    }
}

}  // namespace
