// The shape tools' outlines: polygon and star vertices, the block arrow, the
// spiral's steps and radii, and the caps on typed counts.
#include "tools/shape/shape_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/math/point_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The anchors of a path; a closed path's repeated start is left out.
std::vector<POINT_2D> Anchors(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    for (const PATH_NODE* node : path.nodes) {
        // Nodes of any other kind are passed over, so the counts the tests compare are corners of
        // the outline, not nodes of the path.
        if (node->kind == NODE_ANCHOR) points.push_back(POINT_2D{node->x, node->y});
    }
    // The size test keeps a closed path with a single anchor from being compared with itself and
    // emptied. The distance is tested too, so a closed path that does not repeat its start keeps
    // its last corner.
    if (path.closed && points.size() > 1 &&
        std::hypot(points.back().x - points.front().x, points.back().y - points.front().y) < 1e-9) {
        points.pop_back();
    }
    return points;
}

// The circle is one inch, or 96 units, across, so its centre coordinates and its radius are all
// 48. With 8 corners, k = 2 stands at 90 degrees and must be (48, 96), the bottom of the circle
// because y points down.
TEST(ShapeOutlines, RegularPolygonsLieOnTheOneInchCircleFromThePositiveXAxis) {
    for (int corners : {3, 5, 8, 50}) {
        SCOPED_TRACE(corners);
        CQZ_MivoPathList list;
        AddPolygonOutline(list, corners);
        // An ASSERT, because the lines below index paths[0] and must not run on an empty list.
        ASSERT_EQ(list.paths.size(), 1u);
        EXPECT_TRUE(list.paths[0]->closed);
        const std::vector<POINT_2D> points = Anchors(*list.paths[0]);
        ASSERT_EQ(points.size(), static_cast<size_t>(corners));
        for (int k = 0; k < corners; ++k) {
            const double angle = 2 * kPi * k / corners;
            EXPECT_NEAR(points[k].x, 48 + 48 * std::cos(angle), 1e-9);
            EXPECT_NEAR(points[k].y, 48 + 48 * std::sin(angle), 1e-9);
        }
    }
}

// A star of n points has 2n vertices, spaced pi / n apart, with the outer ones at even indices.
// For {5, 0.5}, vertex 1 lies at 36 degrees with radius 24 and vertex 2 at 72 degrees with radius
// 48.
TEST(ShapeOutlines, StarsAlternateOuterAndInnerRadius) {
    struct Case {
        int points;
        double ratio;
    } cases[] = {{5, 0.5}, {3, 0.25}, {12, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        CQZ_MivoPathList list;
        AddStarOutline(list, c.points, c.ratio);
        ASSERT_EQ(list.paths.size(), 1u);
        const std::vector<POINT_2D> vertices = Anchors(*list.paths[0]);
        ASSERT_EQ(vertices.size(), static_cast<size_t>(2 * c.points));
        for (size_t k = 0; k < vertices.size(); ++k) {
            const double radius = Distance(vertices[k], POINT_2D{48, 48});
            EXPECT_NEAR(radius, k % 2 == 0 ? 48 : 48 * c.ratio, 1e-9) << k;
            const double angle = std::atan2(vertices[k].y - 48, vertices[k].x - 48);
            // atan2 yields at most pi while the expected angle runs on towards 2 pi, so whole
            // turns have to be dropped. For 5 points, vertex 9 is expected at 324 degrees and
            // measured as -36; the remainder of the difference is 0.
            EXPECT_NEAR(std::remainder(angle - kPi * k / c.points, 2 * kPi), 0, 1e-9) << k;
        }
    }
}

TEST(ShapeOutlines, CountsOfZeroOrLessBuildNothingAndHugeCountsAreCapped) {
    for (int count : {0, -3}) {
        CQZ_MivoPathList polygon, star;
        AddPolygonOutline(polygon, count);
        AddStarOutline(star, count, 0.5);
        EXPECT_TRUE(polygon.paths.empty()) << count;
        EXPECT_TRUE(star.paths.empty()) << count;
    }
    // A typed count of a billion would take all memory: it builds the
    // options bar's largest count.
    CQZ_MivoPathList polygon, star;
    AddPolygonOutline(polygon, 1000000000);
    AddStarOutline(star, 1000000000, 0.5);
    ASSERT_EQ(polygon.paths.size(), 1u);
    ASSERT_EQ(star.paths.size(), 1u);
    EXPECT_EQ(Anchors(*polygon.paths[0]).size(), static_cast<size_t>(kShapeMaxCorners));
    // The cap applies to the star's points, not its vertices, so the outline holds twice as many
    // anchors as the capped polygon.
    EXPECT_EQ(Anchors(*star.paths[0]).size(), static_cast<size_t>(2 * kShapeMaxCorners));
}

// The tip sits at the press (x0, y0) and the arrow is centred on x0, not on the middle of the
// dragged box. The horizontal drag only sets the head's width, unless a fixed width replaces it.
TEST(ShapeOutlines, ArrowTipHeadAndShaftFollowTheBoxAndTheOptions) {
    struct Case {
        const char* name;
        ARROW_SHAPE_OPTIONS options;
        double x0, y0, x1, y1;
        double width, head, shaft;  // inches
    };
    ARROW_SHAPE_OPTIONS defaults;
    ARROW_SHAPE_OPTIONS absolute;
    absolute.fixedWidth = true;
    absolute.width = 2;
    absolute.headMode = 0;
    absolute.headLength = 0.5;
    absolute.shaftMode = 0;
    absolute.shaftWidth = 0.25;
    // With the defaults the head takes 30% of the dragged height and the shaft 50% of the width:
    // the first box is 2 by 4, giving 1.2 and 1. Dragged up, the height is -2, so the head length
    // is -0.6 and the head opens downwards from the tip. The absolute case drags only 0.5 across,
    // yet its width stays 2.
    const Case cases[] = {
        {"percent", defaults, 1, 1, 3, 5, 2, 1.2, 1},
        {"absolute", absolute, 1, 1, 1.5, 4, 2, 0.5, 0.25},
        {"dragged up", defaults, 2, 4, 3, 2, 1, -0.6, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoPathList list;
        AddArrowOutline(list, c.x0, c.y0, c.x1, c.y1, c.options);
        ASSERT_EQ(list.paths.size(), 1u);
        EXPECT_TRUE(list.paths[0]->closed);
        const std::vector<POINT_2D> points = Anchors(*list.paths[0]);
        const double u = 96;
        // The order is part of the check: tip, head corner at +x, then down that side of the shaft
        // to its end, and back up the other side to the head corner at -x.
        const std::vector<POINT_2D> expected = {
            {c.x0 * u, c.y0 * u},
            {(c.x0 + c.width / 2) * u, (c.y0 + c.head) * u},
            {(c.x0 + c.shaft / 2) * u, (c.y0 + c.head) * u},
            {(c.x0 + c.shaft / 2) * u, c.y1 * u},
            {(c.x0 - c.shaft / 2) * u, c.y1 * u},
            {(c.x0 - c.shaft / 2) * u, (c.y0 + c.head) * u},
            {(c.x0 - c.width / 2) * u, (c.y0 + c.head) * u},
        };
        ASSERT_EQ(points.size(), expected.size());
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_NEAR(points[k].x, expected[k].x, 1e-9) << k;
            EXPECT_NEAR(points[k].y, expected[k].y, 1e-9) << k;
        }
    }
}

TEST(ShapeOutlines, AnArrowWithoutShaftLengthIsTheHeadAlone) {
    ARROW_SHAPE_OPTIONS options;
    options.headMode = 0;
    options.headLength = 2;  // exactly the dragged height
    CQZ_MivoPathList list;
    AddArrowOutline(list, 1, 1, 2, 3, options);
    ASSERT_EQ(list.paths.size(), 1u);
    const std::vector<POINT_2D> points = Anchors(*list.paths[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].y, 3 * 96, 1e-9);
    EXPECT_NEAR(points[2].x, 0.5 * 96, 1e-9);
}

// The step count is turns times 360, fractions included: 2.5 turns make 900 steps.
TEST(ShapeOutlines, ArchimedeanSpiralTakesOneStepPerDegree) {
    struct Case {
        double turns;
        std::int64_t steps;
    } cases[] = {{3, 1080}, {1, 360}, {2.5, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        SPIRAL_SHAPE_OPTIONS options;
        options.turns = c.turns;
        CQZ_MivoPathList list;
        const SPIRAL_BUILD build = AddSpiralOutline(list, 2, 2, 3, 2, options);
        EXPECT_EQ(build.steps, c.steps);
        EXPECT_EQ(build.points, c.steps);  // inner radius 0: every step adds a point
        ASSERT_EQ(list.paths.size(), 1u);
        EXPECT_FALSE(list.paths[0]->closed);
        EXPECT_EQ(static_cast<std::int64_t>(list.paths[0]->nodes.size()), c.steps);
        // The radius grows by R / N per step and reaches R at the last step.
        const POINT_2D centre{192, 192};
        const BEZIER_PATH& path = *list.paths[0];
        // Each point is placed before its step's growth, so the first lies at the centre and the
        // last one step short of the outer radius. For 1080 steps that is 96 * 1079 / 1080, about
        // 95.91.
        EXPECT_NEAR(Distance(POINT_2D{path.nodes.back()->x, path.nodes.back()->y}, centre),
                    96.0 * (c.steps - 1) / c.steps, 1e-6);
    }
}

TEST(ShapeOutlines, SpiralStartsTowardsThePointerAndTurnsAsAsked) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        SPIRAL_SHAPE_OPTIONS options;
        options.clockwise = clockwise;
        CQZ_MivoPathList list;
        AddSpiralOutline(list, 0, 0, 1, 0, options);
        ASSERT_EQ(list.paths.size(), 1u);
        const BEZIER_PATH& path = *list.paths[0];
        // The second point lies towards the pointer (+x), turned one degree:
        // clockwise on screen (y down) goes towards +y.
        const PATH_NODE* second = path.nodes[1];
        EXPECT_GT(second->x, 0);
        EXPECT_NEAR(std::atan2(second->y, second->x), (clockwise ? 1 : -1) * kPi / 180, 1e-9);
    }
}

// The hole shortens the outline but not the count of steps: the default three turns still run
// through 1080 of them, and those inside the hole add no point.
TEST(ShapeOutlines, InnerRadiusLeavesAHole) {
    SPIRAL_SHAPE_OPTIONS options;
    options.innerRadius = 0.5;
    CQZ_MivoPathList list;
    const SPIRAL_BUILD build = AddSpiralOutline(list, 0, 0, 1, 0, options);
    EXPECT_EQ(build.steps, 1080);
    EXPECT_LT(build.points, build.steps);
    EXPECT_GT(build.points, 0);
    ASSERT_EQ(list.paths.size(), 1u);
    // A point is added when the radius after its step reaches the hole's.
    const double step = 96.0 / 1080;
    for (const PATH_NODE* node : list.paths[0]->nodes) {
        // A point may lie up to one step inside the hole's radius of 48, here 96 / 1080 or about
        // 0.089 units, because the radius is tested after the step has been added.
        EXPECT_GE(std::hypot(node->x, node->y) + step, 48 - 1e-9);
    }
}

// With a divergence the step count follows from when the radius passes the outer one, not from the
// turns. The whole spiral is then turned back by the steps left over after full circles: 400 steps
// would give a rotation of 40.
TEST(ShapeOutlines, DivergingSpiralEndsPastTheOuterRadiusAndIsTurned) {
    for (double divergence : {0.1, 2.0, 100.0}) {
        SCOPED_TRACE(divergence);
        SPIRAL_SHAPE_OPTIONS options;
        options.divergence = divergence;
        CQZ_MivoPathList list;
        const SPIRAL_BUILD build = AddSpiralOutline(list, 1, 1, 2, 1, options);
        ASSERT_EQ(list.paths.size(), 1u);
        EXPECT_EQ(build.rotation, static_cast<double>(build.steps % 360));
        const BEZIER_PATH& path = *list.paths[0];
        const POINT_2D centre{96, 96};
        // The last point is the first beyond the outer radius; the one
        // before it is still inside.
        const size_t n = path.nodes.size();
        // Both n - 2 and nodes[1] below need two nodes; with fewer, the unsigned subtraction would
        // wrap around.
        ASSERT_GE(n, 2u);
        EXPECT_GT(Distance(POINT_2D{path.nodes[n - 1]->x, path.nodes[n - 1]->y}, centre), 96);
        EXPECT_LE(Distance(POINT_2D{path.nodes[n - 2]->x, path.nodes[n - 2]->y}, centre), 96);
        // The turn: the second point lies at the rotation counter-clockwise on
        // screen from the pointer's direction, one degree clockwise further.
        const double angle = std::atan2(path.nodes[1]->y - 96, path.nodes[1]->x - 96);
        // Angles grow clockwise on screen because y points down, so the counter-clockwise rotation
        // enters with a minus sign. A rotation of 40 puts the second point at -39 degrees.
        const double expected = (-build.rotation + 1) * kPi / 180;
        EXPECT_NEAR(std::remainder(angle - expected, 2 * kPi), 0, 1e-6);
    }
}

TEST(ShapeOutlines, SpiralTurnsAreCappedAndNonsenseBuildsNothing) {
    SPIRAL_SHAPE_OPTIONS options;
    options.turns = 1e9;
    CQZ_MivoPathList list;
    EXPECT_EQ(AddSpiralOutline(list, 0, 0, 1, 0, options).steps,
              static_cast<std::int64_t>(kSpiralMaxTurns * 360));
    // NaN is listed because it compares false with everything, so a plain test for turns <= 0
    // would let it through. The list must stay without any path, not gain an empty one.
    for (double turns : {0.0, -2.0, std::nan("")}) {
        options.turns = turns;
        CQZ_MivoPathList empty;
        EXPECT_EQ(AddSpiralOutline(empty, 0, 0, 1, 0, options).steps, 0) << turns;
        EXPECT_TRUE(empty.paths.empty()) << turns;
    }
}

}  // namespace
