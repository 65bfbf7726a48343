#include "model/kinds/node_edit_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/kinds/shape.h"
#include "path_text_fake.h"

namespace {

// Node positions in the order the path holds them.
std::vector<POINT_2D> Positions(const BEZIER_PATH& path) {
    std::vector<POINT_2D> out;
    for (const PATH_NODE* node : path.nodes) {
        out.push_back({node->x, node->y});
    }
    return out;
}

void ExpectAt(const PATH_NODE* node, double x, double y) {
    EXPECT_NEAR(node->x, x, 1e-9);
    EXPECT_NEAR(node->y, y, 1e-9);
    EXPECT_NEAR(node->storedX, x, 1e-9);
    EXPECT_NEAR(node->storedY, y, 1e-9);
}

// An object with one path of two cubics: anchors a0 (0, 0), a1 (40, 0),
// a2 (80, 0); nodes a0 h h a1 h h a2.
struct TwoCurvePath {
    TwoCurvePath() : path(new BEZIER_PATH) {
        path->MoveTo(0, 0);
        path->CurveTo(10, 20, 30, 20, 40, 0);
        path->CurveTo(50, -20, 70, -20, 80, 0);
        shape.outline.AddPath(path);
    }
    PATH_NODE* Node(size_t index) { return path->nodes[index]; }

    CQZ_MivoObjectShape shape;
    BEZIER_PATH* path;
    NODE_EDIT_STATE state;
};

struct TwoCurves : ::testing::Test, TwoCurvePath {};

TEST_F(TwoCurves, AHandleSelectsTheAnchorItBelongsTo) {
    state.SelectNode(&shape, Node(1), path, NODE_SELECT_NONE);  // first handle of the first curve
    state.SelectNode(&shape, Node(2), path, NODE_SELECT_NONE);  // second handle: the curve's end
    ASSERT_EQ(state.selection.size(), 2u);
    EXPECT_EQ(state.selection[0]->anchor, Node(0));
    EXPECT_EQ(state.selection[0]->handle, Node(1));
    EXPECT_EQ(state.selection[1]->anchor, Node(3));
    EXPECT_EQ(state.selection[1]->handle, Node(2));
    EXPECT_EQ(state.selection[1]->object, &shape);
    EXPECT_EQ(state.selection[1]->path, path);
    EXPECT_TRUE(Node(0)->selected);
    EXPECT_TRUE(Node(3)->selected);

    // Rectangle selection takes anchors only.
    state.SelectNode(&shape, Node(4), path, NODE_SELECT_ANCHORS_ONLY);
    EXPECT_EQ(state.selection.size(), 2u);
}

TEST_F(TwoCurves, SelectingAgainTogglesOnlyWithTheFlag) {
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_NONE);
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_NONE);
    ASSERT_EQ(state.selection.size(), 1u);
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_TOGGLE);
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(Node(3)->selected);

    state.SelectNode(nullptr, Node(3), path, NODE_SELECT_NONE);
    state.SelectNode(&shape, nullptr, path, NODE_SELECT_NONE);
    EXPECT_TRUE(state.selection.empty());
}

TEST(NodeEditState, AHandleWithoutAnAnchorBesideItSelectsNothing) {
    BEZIER_PATH handles;
    handles.AppendNode(new PATH_NODE(0, 0, NODE_CONTROL));
    handles.AppendNode(new PATH_NODE(5, 0, NODE_CONTROL));
    CQZ_MivoObjectShape shape;
    NODE_EDIT_STATE state;
    state.SelectNode(&shape, handles.nodes[0], &handles, NODE_SELECT_NONE);
    EXPECT_TRUE(state.selection.empty());
}

TEST_F(TwoCurves, ClearingUnmarksTheAnchorsAndKeepsTheDragSegment) {
    SEGMENT_DRAG grabbed;
    grabbed.hit = SEGMENT_HIT{1, Node(0), Node(3), Node(1), Node(2), 20.0, 15.0};
    grabbed.capturedCurve = std::make_unique<CUBIC_SNAPSHOT>();
    state.SetDragRecord(&shape, &grabbed);
    state.SelectNode(&shape, Node(0), path, NODE_SELECT_NONE);
    state.SelectNode(&shape, Node(6), path, NODE_SELECT_NONE);
    state.ClearSelection();
    EXPECT_TRUE(state.selection.empty());
    EXPECT_FALSE(Node(0)->selected);
    EXPECT_FALSE(Node(6)->selected);

    ASSERT_NE(state.dragSegment, nullptr);
    EXPECT_EQ(state.dragObject, &shape);
    EXPECT_EQ(state.dragSegment->hit.start, Node(0));
    EXPECT_EQ(state.dragSegment->hit.end, Node(3));
    EXPECT_EQ(state.dragSegment->hit.x, 20.0);
    EXPECT_EQ(state.dragSegment->capturedCurve, nullptr);  // the copy's buffer starts empty

    state.SetDragRecord(&shape, nullptr);
    EXPECT_EQ(state.dragSegment, nullptr);
    EXPECT_EQ(state.dragObject, nullptr);
}

TEST_F(TwoCurves, AnAnchorTakesItsHandlesAlong) {
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_NONE);
    state.MoveSelectedNodes(1.0, 0.5);  // inches: 96 by 48 units
    ExpectAt(Node(3), 136, 48);
    ExpectAt(Node(2), 126, 68);
    ExpectAt(Node(4), 146, 28);
    ExpectAt(Node(0), 0, 0);
    ExpectAt(Node(6), 80, 0);
    EXPECT_NEAR(path->bounds.x1, 146.0, 1e-9);  // the path's box follows
    EXPECT_GT(path->curveBounds.x1, 130.0);
    EXPECT_EQ(shape.bounds.x1, path->curveBounds.x1);  // and the object's
}

TEST(NodeEditState, HandleMovesFollowTheNodeType) {
    // The second handle of the first curve (30, 20) is dragged to (30, 40);
    // its anchor (40, 0) has the opposite handle (50, -20).
    struct Case {
        int nodeType;
        double x, y;  // where the opposite handle ends
    };
    const double awayLength = std::hypot(10.0, 40.0);  // |anchor - moved handle|
    const double oldLength = std::hypot(10.0, 20.0);   // |opposite - anchor| before
    const Case cases[] = {
        {NODE_SYMMETRIC, 50, -40},  // mirrored through the anchor
        {NODE_SMOOTH, 40 + 10 / awayLength * oldLength, -40 / awayLength * oldLength},
        {NODE_CORNER, 50, -20},  // left alone
        {NODE_CUSP, 50, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeType);
        TwoCurvePath curves;
        curves.Node(3)->nodeType = c.nodeType;
        curves.state.SelectNode(&curves.shape, curves.Node(2), curves.path, NODE_SELECT_NONE);
        curves.state.MoveSelectedNodes(0.0, 20.0 / 96.0);
        ExpectAt(curves.Node(2), 30, 40);
        ExpectAt(curves.Node(3), 40, 0);
        ExpectAt(curves.Node(4), c.x, c.y);
    }
}

TEST_F(TwoCurves, AHandleDraggedOntoItsAnchorLeavesTheOppositeOne) {
    Node(3)->nodeType = NODE_SYMMETRIC;
    state.SelectNode(&shape, Node(2), path, NODE_SELECT_NONE);
    state.MoveSelectedNodes(10.0 / 96.0, -20.0 / 96.0);
    ExpectAt(Node(2), 40, 0);
    ExpectAt(Node(4), 50, -20);
}

TEST_F(TwoCurves, SettingNodeTypesCountsTheChanges) {
    EXPECT_EQ(state.SetSelectedNodeType(NODE_SMOOTH), 0);  // nothing selected
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_NONE);
    EXPECT_EQ(state.SetSelectedNodeType(NODE_SYMMETRIC), 1);
    EXPECT_EQ(Node(3)->nodeType, NODE_SYMMETRIC);
}

TEST_F(TwoCurves, ResettingMakesPlainNodesWithShownHandles) {
    Node(3)->nodeType = NODE_SMOOTH;
    Node(2)->visible = 0;
    Node(4)->visible = 0;
    Node(0)->nodeType = NODE_SYMMETRIC;
    Node(6)->nodeType = NODE_SYMMETRIC;
    Node(1)->visible = 0;
    state.SelectNode(&shape, Node(3), path, NODE_SELECT_NONE);
    state.SelectNode(&shape, Node(6), path, NODE_SELECT_NONE);  // an end stands for both ends
    EXPECT_EQ(state.ResetSelectedNodeTypes(), 2);
    EXPECT_EQ(Node(3)->nodeType, NODE_CUSP);
    EXPECT_TRUE(Node(2)->visible);
    EXPECT_TRUE(Node(4)->visible);
    EXPECT_EQ(Node(0)->nodeType, NODE_CUSP);
    EXPECT_EQ(Node(6)->nodeType, NODE_CUSP);
    EXPECT_TRUE(Node(1)->visible);
}

// A closed square of four corners; five nodes with the closing one.
struct ClosedSquare : ::testing::Test {
    void SetUp() override {
        path = new BEZIER_PATH;
        path->MoveTo(0, 0);
        path->LineTo(100, 0);
        path->LineTo(100, 100);
        path->LineTo(0, 100);
        path->Close();
        shape->outline.AddPath(path);
    }
    void TearDown() override { delete shape; }

    CQZ_MivoObjectShape* shape = new CQZ_MivoObjectShape;
    BEZIER_PATH* path = nullptr;
    NODE_EDIT_STATE state;
};

TEST_F(ClosedSquare, TheEndsOfAClosedPathMoveAsOnePoint) {
    ASSERT_EQ(path->nodes.size(), 5u);
    state.SelectNode(shape, path->nodes.front(), path, NODE_SELECT_NONE);
    state.MoveSelectedNodes(-0.25, 0.125);
    ExpectAt(path->nodes.front(), -24, 12);
    ExpectAt(path->nodes.back(), -24, 12);
    state.ClearSelection();

    state.SelectNode(shape, path->nodes.back(), path, NODE_SELECT_NONE);
    state.MoveSelectedNodes(0.25, -0.125);
    ExpectAt(path->nodes.front(), 0, 0);
    ExpectAt(path->nodes.back(), 0, 0);
}

TEST_F(ClosedSquare, DeletingDownToOnePointRemovesThePathAndReportsTheObject) {
    for (size_t i = 1; i <= 3; ++i) {
        state.SelectNode(shape, path->nodes[i], path, NODE_SELECT_NONE);
    }
    std::vector<CQZ_MivoObject*> emptied;
    std::map<BEZIER_PATH*, CQZ_MivoObject*> edited;
    state.DeleteSelectedNodes(emptied, &edited);
    EXPECT_TRUE(shape->outline.paths.empty());
    ASSERT_EQ(emptied.size(), 1u);
    EXPECT_EQ(emptied.front(), shape);
    EXPECT_TRUE(edited.empty());  // the path is gone, so it maps to nothing
    EXPECT_TRUE(state.selection.empty());
}

TEST(NodeEditState, DeletingKeepsPathsWithTwoAnchorsLeft) {
    auto polyline = [](std::initializer_list<POINT_2D> corners) {
        auto* path = new BEZIER_PATH;
        bool first = true;
        for (const POINT_2D& p : corners) {
            first ? path->MoveTo(p.x, p.y) : path->LineTo(p.x, p.y);
            first = false;
        }
        return path;
    };
    CQZ_MivoObjectShape one, two;
    BEZIER_PATH* kept = polyline({{0, 0}, {10, 0}, {20, 0}});
    one.outline.AddPath(kept);
    BEZIER_PATH* lost = polyline({{0, 0}, {10, 0}, {20, 0}});
    BEZIER_PATH* other = polyline({{0, 50}, {10, 50}});
    two.outline.AddPath(lost);
    two.outline.AddPath(other);

    NODE_EDIT_STATE state;
    state.SelectNode(&one, kept->nodes[1], kept, NODE_SELECT_NONE);
    state.SelectNode(&two, lost->nodes[0], lost, NODE_SELECT_NONE);
    state.SelectNode(&two, lost->nodes[2], lost, NODE_SELECT_NONE);
    std::vector<CQZ_MivoObject*> emptied;
    std::map<BEZIER_PATH*, CQZ_MivoObject*> edited;
    state.DeleteSelectedNodes(emptied, &edited);

    EXPECT_TRUE(emptied.empty());  // each object keeps a path
    ASSERT_EQ(one.outline.paths.size(), 1u);
    EXPECT_EQ(Positions(*kept), (std::vector<POINT_2D>{{0, 0}, {20, 0}}));
    ASSERT_EQ(two.outline.paths.size(), 1u);
    EXPECT_EQ(two.outline.paths.front(), other);
    EXPECT_EQ(edited, (std::map<BEZIER_PATH*, CQZ_MivoObject*>{{kept, &one}}));
    EXPECT_FALSE(kept->nodes[0]->selected);
}

TEST(NodeEditState, EditedStylesBecomeTheOutline) {
    CQZ_MivoObjectShape shape;
    shape.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    shape.style = 1;
    shape.EditRare().styleObject = std::make_unique<CQZ_MivoObjectShape>();
    shape.Rare().styleObject->outline.AddRectangle(BOX_2D{-2, -2, 12, 12});
    NODE_EDIT_STATE state;
    BEZIER_PATH* path = shape.outline.paths.front();
    state.SelectNode(&shape, path->nodes[0], path, NODE_SELECT_NONE);
    state.SelectNode(&shape, path->nodes[1], path, NODE_SELECT_NONE);
    state.ClearSelection();  // the old nodes go with the outline
    state.SelectNode(&shape, path->nodes[0], path, NODE_SELECT_NONE);
    state.ApplyEditedStyles();
    state.Free();
    EXPECT_EQ(shape.style, 0);
    EXPECT_EQ(shape.Rare().styleObject, nullptr);
    ASSERT_EQ(shape.outline.paths.size(), 1u);
    EXPECT_EQ(shape.outline.paths.front()->bounds.x0, -2.0);
}

TEST(NodeEditState, EditingThePathOfAGroupPathLaysTheTextOutAgain) {
    CQZ_MivoObjectGroupPath group;
    auto* shape = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(100, 0);
    shape->outline.AddPath(path);
    auto* text = new kinds_test::RecordingPathText;
    group.AddChild(shape);
    group.AddChild(text);
    ASSERT_TRUE(shape->MakePathObject(false));
    shape->Rare().pathObject->textObject = text;
    text->EditRare().pathPartner = shape->Rare().pathObject.get();

    NODE_EDIT_STATE state;
    state.SelectNode(shape, path->nodes[1], path, NODE_SELECT_NONE);
    state.MoveSelectedNodes(0.0, 1.0);
    const BEZIER_PATH* copy = shape->Rare().pathObject->outline.paths.front();
    EXPECT_EQ(copy->nodes.back()->y, 96.0);  // the polyline follows the edit
    EXPECT_GE(text->relayouts, 1);
    state.ClearSelection();
}

}  // namespace
