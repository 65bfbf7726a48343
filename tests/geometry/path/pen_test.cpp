#include <gtest/gtest.h>

#include "path_list_support.h"

namespace {

// A pen path as the tool makes it: added to the list, then made current.
BEZIER_PATH* StartPen(CQZ_MivoPathList& list, double x, double y) {
    auto* path = new BEZIER_PATH;
    path->PenStart(x, y);
    list.AddPath(path);
    list.currentPath = path;
    return path;
}

TEST(Pen, StartMakesFourNodesWithTheLastActive) {
    BEZIER_PATH path;
    path.PenStart(5, 5);
    ASSERT_EQ(path.nodes.size(), 4u);
    for (const PATH_NODE* n : path.nodes) {
        EXPECT_EQ(n->x, 5);
        EXPECT_EQ(n->storedY, 5);
    }
    EXPECT_EQ(path.nodes[0]->nodeType, NODE_SYMMETRIC);
    EXPECT_EQ(path.nodes[1]->kind, NODE_CONTROL);
    EXPECT_EQ(path.activeNode, path.nodes[3]);
    EXPECT_EQ(path.activeNode->selected, 1);
    EXPECT_EQ(path.bounds.x0, 5);
    EXPECT_EQ(path.curveBounds.y1, 5);
}

TEST(Pen, AddNodeMirrorsTheIncomingHandleOfASymmetricAnchor) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.PenAppendCurve(0, 0, 7, 10, 10, 10);  // incoming handle 3 to the left
    path.nodes.back()->nodeType = NODE_SYMMETRIC;
    path.PenAddNode(40, 40, false);
    ASSERT_EQ(path.nodes.size(), 7u);
    EXPECT_EQ(path.activeNode, path.nodes[3]);
    EXPECT_DOUBLE_EQ(path.nodes[4]->x, 13);
    EXPECT_DOUBLE_EQ(path.nodes[4]->y, 10);
    EXPECT_EQ(path.nodes[5]->x, 40);
    EXPECT_EQ(path.nodes[6]->nodeType, NODE_SYMMETRIC);

    // Committing drops the tentative segment and makes the node a cusp.
    path.PenAddNode(60, 60, true);
    ASSERT_EQ(path.nodes.size(), 7u);
    EXPECT_EQ(path.nodes[3]->nodeType, NODE_CUSP);
    EXPECT_EQ(path.nodes[3]->Next(), path.nodes[4]);
    EXPECT_DOUBLE_EQ(path.nodes[4]->x,
                     60);  // a cusp does not mirror: the handle starts at the click
    EXPECT_EQ(path.nodes[6]->x, 60);
}

TEST(Pen, FinishStepStraightensUndraggedSegmentsAndClosesNearTheStart) {
    CQZ_MivoPathList list;
    BEZIER_PATH* path = StartPen(list, 0, 0);
    path->PenMoveActiveNode(100, 0);
    EXPECT_EQ(path->nodes[2]->x, 100);              // its incoming handle came along
    EXPECT_FALSE(list.PenFinishStep(false, true));  // four nodes: nothing to straighten
    path->PenAddNode(100, 100, false);              // seven nodes
    EXPECT_FALSE(list.PenFinishStep(false, true));
    // The first segment's handles lay on its anchors: it became a line.
    ASSERT_EQ(path->nodes.size(), 5u);
    EXPECT_EQ(path->nodes[1], path->activeNode);
    EXPECT_EQ(path->nodes[0]->Next(), path->activeNode);
    EXPECT_EQ(list.bounds.x1, 100);

    // Drawing continues to a point near the start: the path closes.
    path->PenAddNode(100, 100, true);
    path->activeNode = path->nodes.back();
    path->PenAddNode(5, 5, false);
    path->activeNode = path->nodes.back();
    EXPECT_TRUE(list.PenFinishStep(true, true));
    EXPECT_EQ(path->closed, 1);
    EXPECT_EQ(path->activeNode, nullptr);
    EXPECT_EQ(list.currentPath, nullptr);
    EXPECT_EQ(path->nodes.back()->x, 0);  // the last anchor sits on the first
    EXPECT_EQ(path->nodes.back()->y, 0);
}

TEST(Pen, SixNodesNeverAutoClose) {
    BEZIER_PATH path;
    path.PenStart(0, 0);
    path.AppendNode(new PATH_NODE(1, 1, NODE_CONTROL));
    path.AppendNode(new PATH_NODE(2, 2, NODE_ANCHOR));
    EXPECT_EQ(path.PenFinishStep(true, true), path.activeNode);
    EXPECT_EQ(path.closed, 0);
}

TEST(Pen, FinishPathKeepsOrDropsTheTentativeSegment) {
    for (FINISH_PATH_FLAGS flags :
         {FINISH_PATH_KEEP_SEGMENT, FINISH_PATH_NONE, FINISH_PATH_CLOSE}) {
        RecordingOwner owner;
        CQZ_MivoPathList list(&owner);
        list.AddPath(NewSquare(-50, -50, 10));
        BEZIER_PATH* path = StartPen(list, 0, 0);
        path->PenMoveActiveNode(30, 0);
        path->PenAddNode(30, 30, false);
        list.FinishPath(flags);
        EXPECT_EQ(path->nodes.size(), flags == FINISH_PATH_KEEP_SEGMENT ? 7u
                                      : flags == FINISH_PATH_NONE       ? 4u
                                                                        : 5u)
            << flags;
        EXPECT_EQ(path->activeNode, nullptr);
        EXPECT_EQ(path->closed, flags == FINISH_PATH_CLOSE ? 1 : 0);
        EXPECT_EQ(list.currentPath, nullptr);
        EXPECT_EQ(list.paths.size(), 2u);
        EXPECT_EQ(list.bounds.x0, -50);  // the other path still counts
        EXPECT_GE(owner.updateBounds, 1);
    }
}

TEST(Pen, ContinuePathAtTheStartReversesThePath) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{0, 0}, {10, 0}, {20, 5}}, false));
    BEZIER_PATH* path = list.paths[0];
    PATH_NODE* first = path->nodes[0];
    ASSERT_TRUE(list.ContinuePathAt(path, first, true));
    EXPECT_EQ(list.currentPath, path);
    EXPECT_EQ(path->nodes[2], first);
    EXPECT_EQ(path->activeNode, first);
    EXPECT_EQ(first->selected, 1);
    EXPECT_EQ(path->nodes.size(), 6u);  // a new segment starts at the node
    // A node the path does not hold is refused.
    PATH_NODE loose(0, 0, NODE_ANCHOR);
    EXPECT_FALSE(list.ContinuePathAt(path, &loose, false));
    EXPECT_FALSE(list.ContinuePathAt(nullptr, path->nodes[0], false));
}

}  // namespace
