// An offset sizes its graph by counting its corners first: the count must match what the
// corners then build, in every kind of join, or the graph grows and is copied after all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/livarot/offset_joins.h"
#include "geometry/livarot/shape.h"
#include "sweep_inputs.h"

using namespace livarot;

namespace {

POINT_2D direction(double degrees) {
    const double r = degrees * M_PI / 180.0;
    return POINT_2D{std::cos(r), std::sin(r)};
}

struct Corner {
    const char* name;
    double before, after;  // directions of the edges before and after the corner, in degrees
    double width, limit;
};

// Corners that take each branch of the joins on one side or the other: straight on, turning
// back, turning either way (an inner corner on one side, an outer one on the other), miters
// kept whole or cut at the limit, arcs wide and narrow or left out for ends close together.
const Corner kCorners[] = {
    {"straight on", 30, 30, 3, 160},
    {"turning back", 0, 180, 3, 160},
    {"right angle", 0, 90, 3, 160},
    {"right angle the other way", 0, -90, 3, 160},
    {"sharp turn, miter cut", 0, 170, 3, 4},
    {"sharp turn, miter whole", 0, 170, 3, 160},
    {"slight turn", 10, 14, 3, 160},
    {"slight turn, wide", 10, 14, 40, 160},
    {"narrow width", 0, 120, 0.3, 160},
    // Wide enough a turn for one step of an arc, but its ends too close to want one.
    {"turn of one arc step, ends close", 0, 46, 3, 160},
    {"near reversal", 0, 179.99, 3, 1},
};

TEST(OffsetJoins, CountingMakesWhatBuildingMakes) {
    for (const Corner& corner : kCorners) {
        for (OffsetSide side : {OffsetSide::Inward, OffsetSide::Outward}) {
            for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
                SCOPED_TRACE(std::string(corner.name) +
                             (side == OffsetSide::Inward ? " in" : " out") + " join " +
                             std::to_string(static_cast<int>(join)));
                const POINT_2D v{5.0, -2.0};
                const POINT_2D d1 = direction(corner.before), d2 = direction(corner.after);
                EdgeBackData back;
                back.pathIndex = 0;

                offset_joins::JoinCounter counter;
                int c1 = -1, c2 = -1;
                offset_joins::addJoin(counter, side, corner.width, join, v, d1, d2, corner.limit,
                                      back, c1, c2);

                Shape built;
                offset_joins::JoinBuilder builder(built);
                int b1 = -1, b2 = -1;
                offset_joins::addJoin(builder, side, corner.width, join, v, d1, d2, corner.limit,
                                      back, b1, b2);

                ASSERT_GT(built.pointCount(), 0);
                EXPECT_EQ(counter.points, built.pointCount());
                EXPECT_EQ(counter.edges, built.edgeCount());
                EXPECT_EQ(c1, b1);
                EXPECT_EQ(c2, b2);
            }
        }
    }
}

TEST(OffsetJoins, CountsReachEveryKindOfJoin) {
    // The table above is only worth its cases if they make joins of every size: a lone point,
    // one edge, the two edges of a corner point, the three of a cut miter and long arcs.
    bool seen[5] = {};
    for (const Corner& corner : kCorners) {
        for (OffsetSide side : {OffsetSide::Inward, OffsetSide::Outward}) {
            for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
                offset_joins::JoinCounter counter;
                int p1 = -1, p2 = -1;
                offset_joins::addJoin(counter, side, corner.width, join, POINT_2D{0, 0},
                                      direction(corner.before), direction(corner.after),
                                      corner.limit, EdgeBackData{}, p1, p2);
                seen[counter.edges < 4 ? counter.edges : 4] = true;
            }
        }
    }
    for (int edges = 0; edges < 5; ++edges) {
        EXPECT_TRUE(seen[edges]) << "no corner with " << edges << " join edges (4: more)";
    }
}

TEST(OffsetJoins, OffsetGraphsAreTakenAtTheirFinalSize) {
    // Counted right, the arrays are taken once at the size the graph ends with: a count over
    // what the corners make would leave room (one short is caught corner by corner above).
    Shape clean;
    ASSERT_EQ(sweep_inputs::CleanStarsAndRings(clean, 30, 100), SHAPE_OK);
    for (double distance : {3.0, -0.5, -4.0}) {
        for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
            for (double limit : {2.0, 160.0}) {
                SCOPED_TRACE(std::to_string(distance) + " join " +
                             std::to_string(static_cast<int>(join)) + " limit " +
                             std::to_string(limit));
                // No spare buffer of another size stands in for the arrays.
                ReleaseSweepMemory();
                Shape offset;
                offset.MakeOffset(&clean, distance, join, limit);
                ASSERT_GT(offset.edgeCount(), clean.edgeCount());
                EXPECT_EQ(offset.points.capacity(), offset.points.size());
                EXPECT_EQ(offset.edges.capacity(), offset.edges.size());
            }
        }
    }
}

}  // namespace
