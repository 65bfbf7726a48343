/*
 * Checks a single path and its nodes: the defaults of a fresh path, what each way of cloning
 * carries over, the walks between anchors and the showing and hiding of handles. The clone tests
 * share MixedPath, whose fields differ from the defaults so that a lost or wrongly copied value
 * shows up. Nodes have a current and a stored position, and much of the cloning behaviour turns on
 * which of the two is taken.
 */
#include <gtest/gtest.h>

#include "geometry/path/path_test_support.h"
#include "geometry/units.h"

namespace {

using P = std::pair<double, double>;

// Opaque white in RGB is also what Clone leaves on its copies, so these defaults matter beyond a
// new path.
TEST(PathModel, FreshPath) {
    BEZIER_PATH path;
    EXPECT_TRUE(path.nodes.empty());
    EXPECT_EQ(path.bounds.x0, 0);
    EXPECT_EQ(path.curveBounds.y1, 0);
    EXPECT_EQ(path.role, PATH_ROLE_UNSET);
    EXPECT_EQ(path.Colour().red, 1);
    EXPECT_EQ(path.Colour().blue, 1);
    EXPECT_EQ(path.Colour().black, 0);
    EXPECT_EQ(path.Colour().alpha, 1);
    EXPECT_EQ(path.Colour().model, COLOR_MODEL_RGB);
    EXPECT_EQ(path.spareValue, 1.0);
    EXPECT_EQ(path.ownerList, nullptr);
    EXPECT_EQ(path.referenceList, nullptr);
    EXPECT_EQ(path.activeNode, nullptr);
    EXPECT_EQ(path.FirstNode(), nullptr);
    EXPECT_EQ(path.LastAnchorNode(), nullptr);
    EXPECT_EQ(INTERNAL_UNITS_PER_INCH, 96.0);
}

// A path with a stored pair differing from the current one.
PathPtr MixedPath() {
    PathPtr path = std::make_unique<BEZIER_PATH>();
    path->MoveTo(0, 0);
    path->CurveTo(0, 10, 10, 10, 10, 0);
    path->LineTo(20, 0);
    for (PATH_NODE* n : path->nodes) {
        // Different offsets for x and y expose a mix-up of pairs or axes: the last node is at (20,
        // 0) and stored at (120, 200).
        n->storedX = n->x + 100;
        n->storedY = n->y + 200;
    }
    path->nodes[3]->nodeType = NODE_SMOOTH;
    path->role = PATH_ROLE_OUTER;
    path->closed = 1;
    path->pierce = 1;
    path->drawState = 7;
    CQZ_Color colour = path->Colour();
    colour.SetRgb(0.2, 0.4, 0.6);
    colour.model = COLOR_MODEL_CMYK;
    // Both the components and the model now differ from a fresh path's, so a clone's colour tells
    // whether it was copied.
    path->SetColour(colour);
    return path;
}

// Clone carries over nodes, role, flags and boxes but not the colour; a caller that needs the
// colour has to set it on the copy.
TEST(PathModel, CloneKeepsOrResetsStoredPairAndLeavesColourWhite) {
    PathPtr source = MixedPath();
    PathPtr keep(source->Clone(CLONE_NONE));
    ASSERT_TRUE(keep);
    ASSERT_EQ(keep->nodes.size(), 5u);
    EXPECT_TRUE(ChainIsConsistent(*keep));
    EXPECT_EQ(CurrentPoints(keep->nodes), CurrentPoints(source->nodes));
    EXPECT_EQ(keep->nodes[2]->storedX, 110);
    EXPECT_EQ(keep->nodes[2]->kind, NODE_CONTROL);
    EXPECT_EQ(keep->nodes[3]->nodeType, NODE_SMOOTH);
    EXPECT_EQ(keep->role, PATH_ROLE_OUTER);
    EXPECT_EQ(keep->closed, 1);
    EXPECT_EQ(keep->pierce, 1);
    EXPECT_EQ(keep->drawState, 7);
    EXPECT_EQ(keep->curveBounds.y1, source->curveBounds.y1);
    EXPECT_EQ(keep->Colour().red, 1);
    EXPECT_EQ(keep->Colour().model, COLOR_MODEL_RGB);

    PathPtr reset(source->Clone(CLONE_RESET_STORED));
    // The second handle is at (10, 10) and stored at (110, 210). The reset replaces the stored
    // pair with the current one.
    EXPECT_EQ(reset->nodes[2]->storedX, 10);
    EXPECT_EQ(reset->nodes[2]->storedY, 10);

    source->role = PATH_ROLE_HOLE;
    // Skipping a hole yields null, so callers using this flag must check the result.
    EXPECT_EQ(source->Clone(CLONE_SKIP_HOLE), nullptr);
    PathPtr hole(source->Clone(CLONE_NONE));
    EXPECT_TRUE(hole);
}

// The reverse of Clone in two respects: the colour is copied and the role is left unset.
TEST(PathModel, CloneStoredTakesStoredPositionsAndColour) {
    PathPtr source = MixedPath();
    PathPtr copy(source->CloneStored());
    ASSERT_EQ(copy->nodes.size(), 5u);
    EXPECT_TRUE(ChainIsConsistent(*copy));
    // The current (20, 0) is ignored; the stored (120, 200) becomes both the current and the
    // stored position.
    EXPECT_EQ(copy->nodes[4]->x, 120);
    EXPECT_EQ(copy->nodes[4]->y, 200);
    EXPECT_EQ(copy->nodes[4]->storedX, 120);
    EXPECT_EQ(copy->nodes[1]->kind, NODE_CONTROL);
    EXPECT_TRUE(copy->Colour().IsEqual(source->Colour()));
    EXPECT_EQ(copy->role, PATH_ROLE_UNSET);
    EXPECT_EQ(copy->closed, 1);
    // The box is taken over from the source and not worked out from the copied nodes, which reach
    // x = 120, so it does not describe them until it is recomputed.
    EXPECT_EQ(copy->bounds.x1, source->bounds.x1);

    BEZIER_PATH empty;
    empty.closed = 1;
    // With no nodes to compute it from, this box can reach the copy only by being copied.
    empty.bounds = BOX_2D{1, 2, 3, 4};
    PathPtr emptyCopy(empty.Clone(CLONE_NONE));
    EXPECT_TRUE(emptyCopy->nodes.empty());
    EXPECT_EQ(emptyCopy->closed, 1);
    EXPECT_EQ(emptyCopy->bounds.y1, 4);
}

// A copied node keeps its type but comes out unselected, visible and unlinked. The argument
// decides whether the stored position is kept (5) or reset to the current one (3).
TEST(PathModel, NodeCopyFlagsAndLinks) {
    PATH_NODE node(3, 4, NODE_CONTROL);
    node.storedX = 5;
    node.selected = 1;
    node.visible = 0;
    node.nodeType = NODE_CORNER;
    std::unique_ptr<PATH_NODE> copy(node.Copy(false));
    EXPECT_EQ(copy->storedX, 5);
    EXPECT_EQ(copy->selected, 0);
    EXPECT_EQ(copy->visible, 1);
    EXPECT_EQ(copy->nodeType, NODE_CORNER);
    EXPECT_EQ(copy->Prev(), nullptr);
    std::unique_ptr<PATH_NODE> reset(node.Copy(true));
    EXPECT_EQ(reset->storedX, 3);
}

TEST(PathModel, AnchorWalksAndAdjacentCurves) {
    BEZIER_PATH path;
    // With handles alone, both anchor searches must run off the end and return null.
    path.AppendNode(new PATH_NODE(0, 0, NODE_CONTROL));
    path.AppendNode(new PATH_NODE(1, 0, NODE_CONTROL));
    EXPECT_EQ(path.FirstAnchorNode(), nullptr);
    EXPECT_EQ(FindAnchorBackward(path.nodes[1]), nullptr);
    path.Clear();
    // Clear gives the array's memory back too, unlike DeletePointVector, which keeps it.
    EXPECT_EQ(path.nodes.capacity(), 0u);

    path.MoveTo(0, 0);
    path.LineTo(10, 0);
    path.CurveTo(10, 10, 20, 10, 20, 0);
    path.LineTo(30, 0);
    // A trailing handle makes the last node and the last anchor differ.
    path.AppendNode(new PATH_NODE(31, 0, NODE_CONTROL));
    // nodes: A0 A1 h h A4 A5 h
    const auto& n = path.nodes;
    EXPECT_EQ(path.FirstAnchorNode(), n[0]);
    EXPECT_EQ(path.LastAnchorNode(), n[5]);
    EXPECT_EQ(path.LastNode(), n[6]);
    EXPECT_EQ(FindAnchorBackward(n[3]), n[1]);
    EXPECT_EQ(FindAnchorForward(n[2]), n[4]);
    EXPECT_EQ(FindAnchorForward(n[6]), nullptr);
    // The search includes its starting node, so an anchor finds itself.
    EXPECT_EQ(FindAnchorForward(n[1]), n[1]);

    // Only an anchor with a handle right before or after it qualifies. The first anchor has just
    // another anchor beside it, and the handles themselves never count here.
    EXPECT_FALSE(n[0]->HasAdjacentCurve());
    EXPECT_TRUE(n[1]->HasAdjacentCurve());
    EXPECT_FALSE(n[2]->HasAdjacentCurve());
    EXPECT_FALSE(n[3]->HasAdjacentCurve());
    EXPECT_TRUE(n[4]->HasAdjacentCurve());

    BEZIER_PATH lines;
    lines.MoveTo(0, 0);
    lines.LineTo(1, 0);
    lines.LineTo(2, 0);
    EXPECT_FALSE(lines.nodes[1]->HasAdjacentCurve());
}

TEST(PathModel, SetTypeHidesAndShowsAdjacentHandles) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.CurveTo(0, 5, 5, 5, 5, 0);
    path.CurveTo(5, -5, 10, -5, 10, 0);
    // The nodes are A0 h1 h2 A3 h4 h5 A6, so this is the anchor joining the two curves.
    PATH_NODE* middle = path.nodes[3];
    middle->SetType(NODE_CORNER);
    EXPECT_EQ(middle->nodeType, NODE_CORNER);
    EXPECT_EQ(path.nodes[2]->visible, 0);
    EXPECT_EQ(path.nodes[4]->visible, 0);
    // Only the handles directly beside the anchor change; h1 belongs to the far end of the curve.
    EXPECT_EQ(path.nodes[1]->visible, 1);
    middle->SetType(NODE_SMOOTH);
    EXPECT_EQ(path.nodes[2]->visible, 1);
    EXPECT_EQ(path.nodes[4]->visible, 1);
}

TEST(PathModel, DeletePointVectorKeepsStorage) {
    // The nodes must come from new, since the vector only holds plain pointers and the call is
    // what disposes of them.
    std::vector<PATH_NODE*> array{new PATH_NODE(1, 1, NODE_ANCHOR),
                                  new PATH_NODE(2, 2, NODE_ANCHOR)};
    const size_t capacity = array.capacity();
    DeletePointVector(array);
    EXPECT_TRUE(array.empty());
    EXPECT_EQ(array.capacity(), capacity);
}

}  // namespace
