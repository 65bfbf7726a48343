// Outline re-fitting through the Livarot engine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/livarot_object.h"
#include "model/kinds/shape.h"
#include "model/object/style_types.h"
#include "shapeops/simplify_outlines.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// The largest distance between the outline's curve and the circle.
double WorstDistanceFromCircle(const CQZ_MivoObject& object, double r) {
    // The circle must be centred on the origin, as hypot(p.x, p.y) measures from there. Deviations
    // inside and outside count alike: (30, 40) against r = 50.3 gives 0.3. An outline without
    // paths gives 0, so callers check the path count first.
    double worst = 0;
    for (const BEZIER_PATH* path : object.outline.paths) {
        std::vector<POINT_2D> samples;
        // Samples the curve instead of reading nodes, because anchors can sit on the circle while
        // the cubic between them strays.
        path->FlattenInto(samples, 0.05, 1.0, true);
        for (const POINT_2D& p : samples)
            worst = std::fmax(worst, std::fabs(std::hypot(p.x, p.y) - r));
    }
    return worst;
}

int CubicCount(const CQZ_MivoObject& object) {
    int controls = 0;
    for (const BEZIER_PATH* path : object.outline.paths) {
        for (const PATH_NODE* node : path->nodes) controls += node->IsControl();
    }
    // A cubic has two control nodes and a straight segment none, so 8 controls mean 4 cubics.
    return controls / 2;
}

TEST(SimplifyOutlines, ACircleOf400SegmentsBecomesAFewCubicsWithinTheTolerance) {
    const double r = 100;
    // The chords of 400 segments stay within r (1 - cos(pi / 400)), about
    // 0.003, of the circle.
    for (double tolerance : {0.1, 0.5}) {
        SCOPED_TRACE(tolerance);
        std::unique_ptr<CQZ_MivoObjectShape> circle(NewShape({PolygonPath(0, 0, r, 400)}));
        ASSERT_EQ(circle->outline.CountAnchorPoints(), 400);
        LIVAROT_SHAPE_SET set;
        // The refit replaces the outline of the circle itself, which is why the checks below read
        // the shape passed in.
        BuildLivarotShapes(set, {circle.get()}, tolerance, nullptr);
        ASSERT_EQ(set.targets.size(), 1u);
        // Asserted rather than expected, since front() on an empty list would be undefined.
        ASSERT_EQ(circle->outline.paths.size(), 1u);
        EXPECT_TRUE(circle->outline.paths.front()->closed);
        EXPECT_GT(CubicCount(*circle), 0);
        EXPECT_LE(circle->outline.CountAnchorPoints(), 17);
        // The extra 0.01 leaves room for the polygon's own gap of about 0.003 to the circle and
        // for sampling error.
        EXPECT_LE(WorstDistanceFromCircle(*circle, r), tolerance + 0.01);
        FreeLivarotShapes(set);
    }
}

TEST(SimplifyOutlines, ARectangleKeepsItsFourCorners) {
    std::unique_ptr<CQZ_MivoObjectShape> rectangle(NewShape({RectanglePath(0, 0, 200, 100)}));
    RefitObjectOutlines({rectangle.get()}, 0.1);
    ASSERT_EQ(rectangle->outline.paths.size(), 1u);
    const BEZIER_PATH* path = rectangle->outline.paths.front();
    EXPECT_TRUE(path->closed);
    const POINT_2D corners[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // Each corner is searched among all nodes, so the refitted path may start at any corner and
    // run either way.
    for (const POINT_2D& corner : corners) {
        bool found = false;
        for (const PATH_NODE* node : path->nodes) {
            // Control nodes are excluded: a handle close to a corner does not prove that the
            // outline passes through it.
            found |= !node->IsControl() && std::hypot(node->x - corner.x, node->y - corner.y) < 0.1;
        }
        EXPECT_TRUE(found) << corner.x << ", " << corner.y;
    }
    // Nothing bulges out of the rectangle.
    std::vector<POINT_2D> samples;
    path->FlattenInto(samples, 0.05, 1.0, true);
    for (const POINT_2D& p : samples) {
        EXPECT_GE(p.x, -0.1);
        EXPECT_LE(p.x, 200.1);
        EXPECT_GE(p.y, -0.1);
        EXPECT_LE(p.y, 100.1);
    }
}

TEST(SimplifyOutlines, ZeroToleranceActsAsAHundredthAndReRunsReplaceTheCopies) {
    std::unique_ptr<CQZ_MivoObjectShape> a(NewShape({PolygonPath(0, 0, 50, 300)}));
    std::unique_ptr<CQZ_MivoObjectShape> b(NewShape({PolygonPath(0, 0, 50, 300)}));
    LIVAROT_SHAPE_SET set;
    // Both calls share one set and start from equal polygons. The second call must replace the
    // first one's records, leaving one copy and one pair aimed at b, while a keeps its refitted
    // outline for the node count comparison.
    BuildLivarotShapes(set, {a.get()}, 0.0, nullptr);
    BuildLivarotShapes(set, {b.get()}, 0.01, nullptr);
    EXPECT_EQ(set.copies.size(), 1u);
    EXPECT_EQ(set.pairs.size(), 1u);
    EXPECT_EQ(set.pairs[0]->target, b.get());
    EXPECT_EQ(a->outline.CountNodes(), b->outline.CountNodes());
}

TEST(SimplifyOutlines, BlackoutLosesItsHoleAndIdsFollowTheCopy) {
    std::unique_ptr<CQZ_MivoObjectShape> ring(
        NewShape({PolygonPath(0, 0, 80, 200), PolygonPath(0, 0, 30, 200)}));
    ring->outline.ClassifyHoles();
    ring->SetStyle(STYLE_BLACKOUT, false);
    ring->EditZIds() = {4, 7};
    std::unique_ptr<CQZ_MivoObjectLivarot> copy(MakeLivarotCopy(ring.get(), 0.1));
    ASSERT_NE(copy, nullptr);
    // The source has two concentric paths, of radius 80 and 30. Under the blackout style just one
    // may remain in the copy.
    EXPECT_EQ(copy->outline.paths.size(), 1u);
    EXPECT_EQ(copy->ZIds(), (std::vector<std::uint32_t>{4, 7}));
    // A null source gives a null copy.
    EXPECT_EQ(MakeLivarotCopy(nullptr, 0.1), nullptr);
}

TEST(SimplifyOutlines, GroupsAreWalkedToTheirLeaves) {
    auto* first = NewShape({PolygonPath(0, 0, 50, 300)});
    auto* second = NewShape({PolygonPath(200, 0, 50, 300)});
    CQZ_MivoObjectGroup group;
    group.AddChild(first);
    group.AddChild(second);
    // The group is passed rather than its children, so a count of 600 shows that the anchors of
    // both leaves are found through it.
    const int before = CountOutlineAnchors({&group});
    EXPECT_EQ(before, 2 * 300);
    LIVAROT_SHAPE_SET set;
    BuildLivarotShapes(set, {&group}, 0.1, nullptr);
    // The targets are the leaves in child order, without the group itself.
    EXPECT_EQ(set.targets, (std::vector<CQZ_MivoObject*>{first, second}));
    // The limit is 600 / 10, so both refitted circles together must have fewer than 60 anchors.
    EXPECT_LT(CountOutlineAnchors({&group}), before / 10);
}

}  // namespace
