// Join Paths on open pieces: the end tolerance, the order of the cases that
// join a piece at either end, and the ring two pieces close into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "model/document/root.h"
#include "shapeops/object_segment_join.h"
#include "tests/shapeops/flattened_outline.h"
#include "tests/shapeops/shapeops_test_support.h"

namespace {

// Runs the join and unjoin operations on small sets of lines and arcs and checks which objects,
// nodes and end points remain. The tests build shapes with one open path each, put them into a
// layer, hand an operation the pieces or the whole layer, and only then run it. The first two
// tests use tables of straight pieces with exact expected ends. The last shuffles and reverses a
// drawing and compares the joined rings, through GEOS, with the same drawing flattened before the
// shuffle.
struct JOIN_LINE {
    double x0, y0, x1, y1;  // internal units
};

CQZ_MivoObjectShape* JoinPiece(const JOIN_LINE& line) {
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
        std::vector<JOIN_LINE> pieces;
        size_t objectsLeft;
        size_t nodes;  // of the first object's path
        bool closed;
        // For a ring both are the same point, because the closed path repeats its start as its
        // last node.
        POINT_2D first, last;
    };
    // Each joint merges two end nodes into one: three pieces have six ends, and two joints leave 4
    // nodes. The gaps of 0.79 and 0.8 enclose the tolerance from both sides. In the last case the
    // second piece is turned to run from 0 to 10 and goes before the first, so the result keeps
    // the first piece's direction, 0 to 20.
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
        CQZ_MivoObjectGroupFolder layer;
        CQZ_MivoObjectUtilsPathSegmentJoin operation;
        for (const JOIN_LINE& line : c.pieces) {
            CQZ_MivoObjectShape* piece = JoinPiece(line);
            ASSERT_TRUE(layer.AddChild(piece));
            // The pieces go in one by one in table order, which decides which piece is "the other"
            // in the labels.
            operation.AddObject(piece, LEAVES_ALL);
        }
        operation.JoinSegments();
        // Stops the test on a wrong count, so the front() below is never taken from an empty
        // layer.
        ASSERT_EQ(layer.children.size(), c.objectsLeft);
        const BEZIER_PATH& path = *layer.children.front()->outline.paths.front();
        EXPECT_EQ(path.nodes.size(), c.nodes);
        EXPECT_EQ(path.closed != 0, c.closed);
        // Only the outer ends are compared; where the shared node lands when two ends were 0.5 or
        // 0.79 apart is left open.
        EXPECT_DOUBLE_EQ(path.nodes.front()->x, c.first.x);
        EXPECT_DOUBLE_EQ(path.nodes.front()->y, c.first.y);
        EXPECT_DOUBLE_EQ(path.nodes.back()->x, c.last.x);
        EXPECT_DOUBLE_EQ(path.nodes.back()->y, c.last.y);
    }
}

// The two pieces meet at (10, 0), so a join would merge them. Here the layer is handed over as one
// object, and the results must be its own children in the same order, with the first piece's two
// nodes untouched.
TEST(JoinSegments, UnjoinOnlyNamesThePieces) {
    CQZ_MivoObjectGroupFolder layer;
    CQZ_MivoObjectUtilsPathSegmentUnjoin operation;
    for (const JOIN_LINE& line : {JOIN_LINE{0, 0, 10, 0}, JOIN_LINE{10, 0, 20, 0}}) {
        CQZ_MivoObjectShape* piece = JoinPiece(line);
        ASSERT_TRUE(layer.AddChild(piece));
    }
    operation.AddObject(&layer, LEAVES_ALL);
    EXPECT_EQ(operation.CollectResults(), layer.children);
    EXPECT_EQ(layer.children.size(), 2u);
    EXPECT_EQ(layer.children[0]->outline.paths.front()->nodes.size(), 2u);
}

// One entity of a drawing: a line or a circular arc (a cubic per quarter at
// most), each its own object as a drawing import makes them.
struct DRAWING_ENTITY {
    // Selects which fields count: the four line coordinates when false, the centre, radius and
    // angles when true. The table fills the others with zeros.
    bool arc;
    double x0, y0, x1, y1;     // a line's ends
    double cx, cy, r, a0, a1;  // an arc's centre, radius and angles (radians)
};

// Returns a new path that the caller must delete or hand to an outline. Reversing swaps a line's
// ends or an arc's angles, so the curve is the same but is drawn the other way.
BEZIER_PATH* EntityPath(const DRAWING_ENTITY& e, bool reversed) {
    auto* path = new BEZIER_PATH;
    if (!e.arc) {
        if (reversed) {
            path->MoveTo(e.x1, e.y1);
            path->LineTo(e.x0, e.y0);
        } else {
            path->MoveTo(e.x0, e.y0);
            path->LineTo(e.x1, e.y1);
        }
        return path;
    }
    const double from = reversed ? e.a1 : e.a0, to = reversed ? e.a0 : e.a1;
    // Counts quarter turns, rounded up. Taking off 1e-9 keeps a sweep a rounding error above a
    // quarter at one part instead of two; a half circle gives 2.
    const int parts = static_cast<int>(std::ceil(std::fabs(to - from) / (M_PI / 2) - 1e-9));
    // k is the handle length for radius 1, about 0.5523 for a quarter turn. A reversed arc has a
    // negative step, which makes k negative too, so the handles still point along the drawing
    // direction.
    const double step = (to - from) / parts, k = 4.0 / 3.0 * std::tan(step / 4);
    path->MoveTo(e.cx + e.r * std::cos(from), e.cy + e.r * std::sin(from));
    for (int i = 0; i < parts; ++i) {
        const double a = from + i * step, b = a + step;
        // The handles lie on the tangents at a and b, forward from the start and back from the
        // end, so neighbouring parts meet smoothly.
        path->CurveTo(e.cx + e.r * (std::cos(a) - k * std::sin(a)),
                      e.cy + e.r * (std::sin(a) + k * std::cos(a)),
                      e.cx + e.r * (std::cos(b) + k * std::sin(b)),
                      e.cy + e.r * (std::sin(b) - k * std::cos(b)), e.cx + e.r * std::cos(b),
                      e.cy + e.r * std::sin(b));
    }
    return path;
}

TEST(JoinSegments, ShuffledAndReversedLinesAndArcsCloseIntoRingsAcrossObjects) {
    // A rounded rectangle (four lines, four quarter arcs) and a circle of two
    // half arcs; the drawing rounds its end points a little.
    const double pi = M_PI;
    // Two ends are off on purpose: a line starts at x 180.3 where the arc ends at 180, and another
    // ends at y 20.4 where the arc starts at 20. Both gaps, 0.3 and 0.4, are within the tolerance
    // the first test pins down.
    std::vector<DRAWING_ENTITY> entities = {
        {false, 20, 0, 180, 0, 0, 0, 0, 0, 0},       {true, 0, 0, 0, 0, 180, 20, 20, -pi / 2, 0},
        {false, 200, 20, 200, 80, 0, 0, 0, 0, 0},    {true, 0, 0, 0, 0, 180, 80, 20, 0, pi / 2},
        {false, 180.3, 100, 20, 100, 0, 0, 0, 0, 0}, {true, 0, 0, 0, 0, 20, 80, 20, pi / 2, pi},
        {false, 0, 80, 0, 20.4, 0, 0, 0, 0, 0},      {true, 0, 0, 0, 0, 20, 20, 20, pi, 1.5 * pi},
        {true, 0, 0, 0, 0, 300, 50, 30, 0, pi},      {true, 0, 0, 0, 0, 300, 50, 30, pi, 2 * pi},
    };
    // The reference is flattened in the drawn order and direction, before any shuffle. No shape
    // takes these paths, so they are deleted here.
    std::vector<BEZIER_PATH*> whole;
    for (const DRAWING_ENTITY& e : entities) whole.push_back(EntityPath(e, false));
    shapeops_test::GEOS_ORACLE geos;
    shapeops_test::GEOS_ORACLE::Geometry expected = shapeops_test::FlatLinesOfPaths(geos, whole);
    for (BEZIER_PATH* path : whole) delete path;

    // A fixed seed keeps the generator's sequence the same from run to run. The rounds share it,
    // and each one shuffles the order the previous round left.
    std::mt19937 random(129);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::shuffle(entities.begin(), entities.end(), random);
        CQZ_MivoObjectRoot root;
        auto* layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
        for (size_t i = 0; i < entities.size(); ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            shape->outline.AddPath(EntityPath(entities[i], (random() & 1) != 0));
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            ASSERT_TRUE(layer->AddChild(shape));
        }
        CQZ_MivoObjectUtilsPathSegmentJoin join;
        join.AddObject(layer, LEAVES_ALL);
        join.JoinSegments();
        // Two rings in two objects; the emptied objects are gone.
        ASSERT_EQ(layer->children.size(), 2u);
        for (CQZ_MivoObject* object : layer->children) {
            ASSERT_EQ(object->outline.paths.size(), 1u);
            EXPECT_TRUE(object->outline.paths[0]->closed);
        }
        shapeops_test::GEOS_ORACLE::Geometry joined = shapeops_test::FlatLines(geos, *layer);
        // The joints may shift by the drawing's rounding, at most 0.4. The two gaps add up to 0.7,
        // which the length allowance of 1.0 covers.
        EXPECT_LT(shapeops_test::LinesApart(geos, joined.get(), expected.get()), 0.5);
        EXPECT_NEAR(geos.LengthOf(joined.get()), geos.LengthOf(expected.get()), 1.0);
    }
}

}  // namespace
