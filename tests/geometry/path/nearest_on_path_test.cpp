/*
 * Checks the search of a path list for the node and the segment nearest to a point. Most tests
 * query a list holding one fixed shape, a line followed by a cubic, and compare the
 * PATH_POINT_SEARCH with values worked out by hand. The node and the segment are found
 * independently, so they can come from different paths. Flags on a node or path decide what takes
 * part in the search.
 */
#include "geometry/path/nearest_on_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/path/path_list.h"

namespace {

// A line from (0, 0) to (100, 0), then a cubic on to (200, 0) bulging up to
// y = -75 at its middle.
BEZIER_PATH* LineThenCubic() {
    // Gives five nodes: anchors at indices 0, 1 and 4, the cubic's handles at 2 and 3. The
    // middle's y is 0.75 * -100 = -75.
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(100, 0);
    path->CurveTo(100, -100, 200, -100, 200, 0);
    return path;
}

TEST(NearestOnPath, FindsTheNearestNodeAndSegmentWithItsParameter) {
    CQZ_MivoPathList list;
    list.AddPath(LineThenCubic());
    const BEZIER_PATH& path = *list.paths[0];
    PATH_NODE* start = path.nodes[0];
    PATH_NODE* middle = path.nodes[1];
    PATH_NODE* end = path.nodes[4];
    struct Case {
        double x, y;
        const PATH_NODE* node;
        double nodeDistance;
        const PATH_NODE* segmentStart;
        const PATH_NODE* segmentEnd;
        double t, segmentDistance;
    } cases[] = {
        {25, 3, start, std::hypot(25.0, 3.0), start, middle, 0.25, 3},
        {99, 2, middle, std::hypot(1.0, 2.0), start, middle, 0.99, 2},
        {150, -80, middle, std::hypot(50.0, 80.0), middle, end, 0.5, 5},
        {205, 0, end, 5, middle, end, 1.0, 5},
    };
    // For (150, -80) the cubic's middle (150, -75) is 5 away, while the anchors at x = 100 and x =
    // 200 tie; the earlier one is expected. (205, 0) lies past the end, so t stops at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PATH_POINT_SEARCH found;
        ASSERT_TRUE(FindNearestPointOnPath(list, c.x, c.y, found));
        EXPECT_EQ(found.node, c.node);
        EXPECT_NEAR(found.nodeDistance, c.nodeDistance, 1e-6);
        EXPECT_EQ(found.segmentStart, c.segmentStart);
        EXPECT_EQ(found.segmentEnd, c.segmentEnd);
        EXPECT_NEAR(found.t, c.t, 1e-6);
        EXPECT_NEAR(found.segmentDistance, c.segmentDistance, 1e-6);
        EXPECT_NEAR(found.distance, std::fmin(c.nodeDistance, c.segmentDistance), 1e-6);
    }
}

TEST(NearestOnPath, HandlesCountOnlyWhereDrawnAndThePensTrailingSegmentIsLeftOut) {
    CQZ_MivoPathList list;
    list.AddPath(LineThenCubic());
    BEZIER_PATH& path = *list.paths[0];
    PATH_NODE* handle = path.nodes[2];  // (100, -100)
    PATH_POINT_SEARCH found;
    ASSERT_TRUE(FindNearestPointOnPath(list, 101, -99, found));
    // The handle is only about 1.4 away, yet while hidden it may not be the answer.
    EXPECT_FALSE(found.node != nullptr && found.node->IsControl());
    handle->handleShown = 1;
    ASSERT_TRUE(FindNearestPointOnPath(list, 101, -99, found));
    EXPECT_EQ(found.node, handle);

    // With the trailing segment hidden only the line is searched.
    path.drawState |= kDrawStateTrailingHidden;
    ASSERT_TRUE(FindNearestPointOnPath(list, 150, -80, found));
    EXPECT_EQ(found.segmentStart, path.nodes[0]);
    EXPECT_EQ(found.node, path.nodes[1]);
}

// The node and the segment may lie on different paths: each comes with its own.
TEST(NearestOnPath, TheNodeAndTheSegmentComeWithTheirPaths) {
    CQZ_MivoPathList list;
    list.AddPath(LineThenCubic());
    auto* across = new BEZIER_PATH;  // a line under the first one's middle node
    across->MoveTo(60, 10);
    across->LineTo(140, 10);
    list.AddPath(across);
    PATH_POINT_SEARCH found;
    // From (100, 6) the first path's middle anchor is 6 away and the second path's line only 4,
    // though that line's own ends are about 40 away.
    ASSERT_TRUE(FindNearestPointOnPath(list, 100, 6, found));
    EXPECT_EQ(found.node, list.paths[0]->nodes[1]);
    EXPECT_EQ(found.nodePath, list.paths[0]);
    EXPECT_EQ(found.segmentStart, across->nodes[0]);
    EXPECT_EQ(found.path, across);
}

TEST(NearestOnPath, AnEmptyListFindsNothing) {
    CQZ_MivoPathList list;
    PATH_POINT_SEARCH found;
    // A distance left in the result beforehand must not make a failed search look like a hit.
    found.distance = 7;
    EXPECT_FALSE(FindNearestPointOnPath(list, 0, 0, found));
    EXPECT_FALSE(found.Found());
    // A path without nodes offers nothing to find, just like an empty list.
    list.AddPath(new BEZIER_PATH);
    EXPECT_FALSE(FindNearestPointOnPath(list, 0, 0, found));
}

}  // namespace
