/*
 * Checks how a list builds paths from drawing calls. Nodes gather in currentPath, which joins
 * paths only when it is ended, either directly or because another path or a whole shape starts.
 * The flags given to the ending call decide whether the path is closed, kept in the list or handed
 * to the caller. The shape tests then compare the finished outlines point by point, and
 * RecordingOwner counts how often the list reports new bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "path_list_support.h"

namespace {

// Leaves the handles out, so a curved shape can be compared by the points its outline passes
// through.
std::vector<std::pair<double, double>> Anchors(const BEZIER_PATH& path) {
    std::vector<std::pair<double, double>> out;
    for (const PATH_NODE* n : path.nodes) {
        if (!n->IsControl()) {
            out.emplace_back(n->x, n->y);
        }
    }
    return out;
}

TEST(PathListBuilder, LineToWithoutAPathStartsOne) {
    RecordingOwner owner;
    CQZ_MivoPathList list(&owner);
    list.LineTo(3, 4);
    ASSERT_NE(list.currentPath, nullptr);
    EXPECT_EQ(list.currentPath->nodes.size(), 1u);
    list.LineTo(5, 4);
    EXPECT_EQ(list.currentPath->nodes.size(), 2u);
    EXPECT_TRUE(list.paths.empty());
    BEZIER_PATH* stored = list.EndCurrentPath(END_PATH_DETECT_CLOSED);
    ASSERT_EQ(list.paths.size(), 1u);
    EXPECT_EQ(list.paths[0], stored);
    EXPECT_EQ(list.currentPath, nullptr);
    // LineTo twice reported nothing; the single report comes from storing the path.
    EXPECT_EQ(owner.updateBounds, 1);
    // With no path being built there is nothing to end, and the answer is null.
    EXPECT_EQ(list.EndCurrentPath(END_PATH_NONE), nullptr);
}

TEST(PathListBuilder, MoveToStoresThePreviousPath) {
    CQZ_MivoPathList list;
    list.MoveTo(1, 1, END_PATH_DETECT_CLOSED);
    list.MoveTo(9, 9, END_PATH_DETECT_CLOSED);
    ASSERT_EQ(list.paths.size(), 1u);
    EXPECT_EQ(list.paths[0]->closed, 1);  // its only node is both first and last
    EXPECT_EQ(list.currentPath->nodes[0]->x, 9);

    // Detached paths belong to the caller.
    BEZIER_PATH* detached = list.EndCurrentPath(END_PATH_DETACH);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(list.paths.size(), 1u);
    EXPECT_EQ(list.currentPath, nullptr);
    delete detached;

    // Clear deletes a path still being built.
    list.MoveTo(0, 0, END_PATH_NONE);
    list.LineTo(5, 5);
    list.Clear();
    EXPECT_EQ(list.currentPath, nullptr);
    EXPECT_TRUE(list.paths.empty());
}

TEST(PathListBuilder, AddNodeEndsAnEmptyPathFirst) {
    CQZ_MivoPathList list;
    list.currentPath = new BEZIER_PATH;
    list.AddNode(new PATH_NODE(2, 2, NODE_ANCHOR));
    EXPECT_EQ(list.paths.size(), 1u);  // the empty path went into the list
    EXPECT_TRUE(list.paths[0]->nodes.empty());
    list.AddNode(new PATH_NODE(4, 2, NODE_ANCHOR));
    EXPECT_EQ(list.currentPath->nodes.size(), 2u);
    // The flag applies to the path being ended, not to the one begun. That path runs from 2, 2 to
    // 4, 2, so its ends differ and END_PATH_CLOSE alone closes it.
    list.BeginPathWithNode(new PATH_NODE(7, 7, NODE_ANCHOR), END_PATH_CLOSE);
    EXPECT_EQ(list.paths.size(), 2u);
    EXPECT_EQ(list.paths[1]->closed, 1);
}

TEST(PathListBuilder, QuadToRaisesToACubic) {
    CQZ_MivoPathList list;
    list.QuadTo(3, 3, 6, 0);  // no current path: nothing
    EXPECT_EQ(list.currentPath, nullptr);
    list.MoveTo(0, 0, END_PATH_NONE);
    // Each cubic handle lies two thirds of the way from an end to the quadratic's handle: 0 + 2/3
    // x 3 = 2 from the start, and 6 - 2/3 x 3 = 4 from the end, both at height 2.
    list.QuadTo(3, 3, 6, 0);
    const auto& n = list.currentPath->nodes;
    ASSERT_EQ(n.size(), 4u);
    EXPECT_DOUBLE_EQ(n[1]->x, 2);
    EXPECT_DOUBLE_EQ(n[1]->y, 2);
    EXPECT_DOUBLE_EQ(n[2]->x, 4);
    EXPECT_DOUBLE_EQ(n[2]->y, 2);
    EXPECT_EQ(n[3]->x, 6);
}

TEST(PathListBuilder, RectangleIsClosedWithFiveAnchors) {
    RecordingOwner owner;
    CQZ_MivoPathList list(&owner);
    list.MoveTo(50, 50, END_PATH_NONE);
    list.LineTo(60, 50);
    list.AddRectangle(BOX_2D{0, 0, 10, 5});
    ASSERT_EQ(list.paths.size(), 2u);  // the open path was stored first
    const BEZIER_PATH& r = *list.paths[1];
    EXPECT_EQ(Anchors(r),
              (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    EXPECT_EQ(r.closed, 1);
    EXPECT_EQ(list.currentPath, nullptr);
    // One report for storing the open path and one for the rectangle.
    EXPECT_EQ(owner.updateBounds, 2);
}

TEST(PathListBuilder, RoundedRectangleClampsTheRadius) {
    CQZ_MivoPathList list;
    // A radius of 50 does not fit a height of 20, so it is cut to half the height.
    list.AddRoundedRectangle(BOX_2D{0, 0, 100, 20}, 50);
    const BEZIER_PATH& p = *list.paths[0];
    EXPECT_EQ(p.closed, 1);
    // ry = 10: the short sides are complete half circles (the side lines vanish).
    EXPECT_DOUBLE_EQ(p.nodes[0]->y, 10);
    EXPECT_DOUBLE_EQ(p.curveBounds.y0, 0);
    EXPECT_DOUBLE_EQ(p.curveBounds.y1, 20);
    EXPECT_DOUBLE_EQ(p.curveBounds.x0, 0);
    EXPECT_DOUBLE_EQ(p.curveBounds.x1, 100);

    // With radius 0 the corner handles must fall on the corners too, which is why the loop checks
    // all nodes and not just the anchors.
    list.AddRoundedRectangle(BOX_2D{0, 0, 10, 10}, 0);
    const BEZIER_PATH& sharp = *list.paths[1];
    for (const PATH_NODE* n : sharp.nodes) {
        const bool corner = (n->x == 0 || n->x == 10) && (n->y == 0 || n->y == 10);
        EXPECT_TRUE(corner) << n->x << "," << n->y;
    }
}

TEST(PathListBuilder, EllipseAndCircleExtremes) {
    CQZ_MivoPathList list;
    list.AddEllipse(BOX_2D{0, 0, 20, 10});
    // The outline starts at the middle of the left side and ends there again, so the first anchor
    // appears twice.
    EXPECT_EQ(Anchors(*list.paths[0]),
              (std::vector<std::pair<double, double>>{{0, 5}, {10, 0}, {20, 5}, {10, 10}, {0, 5}}));
    EXPECT_EQ(list.paths[0]->closed, 1);

    BEZIER_PATH* circle = list.AddCircle(BOX_2D{0, 0, 20, 10});
    EXPECT_EQ(list.paths[1], circle);
    // The box is not square: half its width, 10, is the radius, and the height only helps to place
    // the centre at 10, 5. The circle therefore runs from -5 to 15, beyond the box.
    EXPECT_EQ(Anchors(*circle), (std::vector<std::pair<double, double>>{
                                    {0, 5}, {10, -5}, {20, 5}, {10, 15}, {0, 5}}));
    EXPECT_EQ(circle->closed, 1);
}

}  // namespace
