// Join Paths on open pieces: the end tolerance, the order of the cases that
// join a piece at either end, and the ring two pieces close into.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "tools/shapeops/object_segment_join.h"

namespace {

// Direction counts: the first point is the start of the piece and the second its end, and the join
// cases differ in which of these meet.
struct LINE {
    double x0, y0, x1, y1;  // internal units
};

// Builds an open path of two nodes, the smallest piece that can be joined at either end.
CQZ_MivoObjectShape* Piece(const LINE& line) {
    auto* shape = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(line.x0, line.y0);
    path->LineTo(line.x1, line.y1);
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

TEST(JoinSegments, JoinsPiecesWhoseEndsMeetWithinTheTolerance) {
    struct CASE {
        const char* label;
        std::vector<LINE> pieces;
        // Children left in the layer. A piece that has been joined to another no longer counts.
        size_t objectsLeft;
        size_t nodes;  // of the first object's path
        bool closed;
        POINT_2D first, last;
    };
    // Ends that meet share one node, so two pieces give 2 + 2 - 1 = 3 nodes and the chain of three
    // gives 4. The limit itself is excluded: 0.8 stays apart, 0.79 joins. The ring runs (0, 0),
    // (10, 0), (0, 0), so its last node repeats the first.
    const CASE cases[] = {
        {"a chain, the last 0.5 off",
         {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10.5, 0, 10}},
         1,
         4,
         false,
         {0, 0},
         {0, 10}},
        {"0.8 apart in x is apart",
         {{0, 0, 10, 0}, {10.8, 0, 20, 0}},
         2,
         2,
         false,
         {0, 0},
         {10, 0}},
        {"0.79 apart joins", {{0, 0, 10, 0}, {10.79, 0, 20, 0}}, 1, 3, false, {0, 0}, {20, 0}},
        {"start meets the other's end",
         {{10, 0, 20, 0}, {0, 0, 10, 0}},
         1,
         3,
         false,
         {0, 0},
         {20, 0}},
        {"drawn the same way: a ring", {{0, 0, 10, 0}, {0, 0, 10, 0}}, 1, 3, true, {0, 0}, {0, 0}},
        {"starts meet: the other reversed in front",
         {{10, 0, 20, 0}, {10, 0, 0, 0}},
         1,
         3,
         false,
         {0, 0},
         {20, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared before the operation, so it is destroyed after it; the operation is handed the
        // layer's children.
        CQZ_MivoObjectGroupFolder layer;
        CQZ_MivoObjectUtilsPathSegmentJoin operation;
        for (const LINE& line : c.pieces) {
            CQZ_MivoObjectShape* piece = Piece(line);
            ASSERT_TRUE(layer.AddChild(piece));
            // Pieces are added in the order of the table, and the expected first and last points
            // belong to that order.
            operation.AddObject(piece, LEAVES_ALL);
        }
        operation.JoinSegments();
        // Fatal, because the next line takes the front child and needs it to exist.
        ASSERT_EQ(layer.children.size(), c.objectsLeft);
        const BEZIER_PATH& path = *layer.children.front()->outline.paths.front();
        EXPECT_EQ(path.nodes.size(), c.nodes);
        EXPECT_EQ(path.closed != 0, c.closed);
        EXPECT_DOUBLE_EQ(path.nodes.front()->x, c.first.x);
        EXPECT_DOUBLE_EQ(path.nodes.front()->y, c.first.y);
        EXPECT_DOUBLE_EQ(path.nodes.back()->x, c.last.x);
        EXPECT_DOUBLE_EQ(path.nodes.back()->y, c.last.y);
    }
}

TEST(JoinSegments, UnjoinOnlyNamesThePieces) {
    CQZ_MivoObjectGroupFolder layer;
    CQZ_MivoObjectUtilsPathSegmentUnjoin operation;
    // The two pieces meet at (10, 0), so a join would have merged them.
    for (const LINE& line : {LINE{0, 0, 10, 0}, LINE{10, 0, 20, 0}}) {
        CQZ_MivoObjectShape* piece = Piece(line);
        ASSERT_TRUE(layer.AddChild(piece));
    }
    // Takes the layer itself here, not each piece; the results must still be its children, in the
    // same order.
    operation.AddObject(&layer, LEAVES_ALL);
    EXPECT_EQ(operation.CollectResults(), layer.children);
    EXPECT_EQ(layer.children.size(), 2u);
    // The path keeps its own two nodes, where a join would have left three.
    EXPECT_EQ(layer.children[0]->outline.paths.front()->nodes.size(), 2u);
}

}  // namespace
