#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "geometry/livarot/affine_matrix.h"
#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "support/decimal_comma_locale.h"

using namespace livarot;

namespace {

TEST(PathBuilding, SubpathRulesOfTheBuilders) {
    Path p;
    // A line or cubic with no open subpath becomes a MoveTo to its end.
    EXPECT_EQ(p.AddCubicTo(5, 6, 1, 1, 2, 2), 0);
    EXPECT_EQ(p.descriptions[0]->kind, PATH_DESCR_MOVETO);
    EXPECT_EQ(p.descriptions[0]->x, 5);
    EXPECT_EQ(p.AddLineTo(7, 8), 1);
    EXPECT_EQ(p.AddClose(), 2);
    EXPECT_EQ(p.AddClose(), -1);
    EXPECT_EQ(p.AddLineTo(1, 1), 3);
    EXPECT_EQ(p.descriptions[3]->kind, PATH_DESCR_MOVETO);
    EXPECT_EQ(p.AddMoveTo(2, 2), 4);
    EXPECT_EQ(p.descriptions.size(), 5u);

    p.AppendVertex(1, 1, true);
    p.ClearDescriptions();
    EXPECT_TRUE(p.descriptions.empty());
    EXPECT_EQ(p.polyline.size(), 1u);
    EXPECT_EQ(p.AddClose(), -1);
}

TEST(PathBuilding, AppendVertexSkipsRepeatsAndStoresOriginsOnlyWithOrigins) {
    Path p;
    EXPECT_EQ(p.AppendVertex(1, 2, true), 0);
    EXPECT_EQ(p.AppendVertex(1, 2, false), -1);
    EXPECT_EQ(p.AppendVertex(1, 2, true), 1);
    EXPECT_EQ(p.AppendVertexWithOrigin(3, 4, 7, 0.5, false), 2);
    EXPECT_EQ(p.polyline[2].originDescr, -1);
    EXPECT_EQ(p.polyline[2].originT, 0.0);
    EXPECT_EQ(p.polyline[1].kind, POLYLINE_SUBPATH_START);
    p.hasOrigins = true;
    p.AppendVertexWithOrigin(5, 6, 7, 0.5, false);
    EXPECT_EQ(p.polyline[3].originDescr, 7);
    EXPECT_EQ(p.polyline[3].originT, 0.5);
}

TEST(PathDescriptions, TransformCloneAndText) {
    // The text form is the same in a decimal-comma locale.
    const testing_support::DecimalCommaLocale userLocale;
    PathDescrCubicTo c(1, 2, 3, 4, 5, 6);
    AffineMatrix translate;
    translate.e = 10;
    translate.f = 20;
    c.Transform(translate);
    EXPECT_EQ(c.x, 11);
    EXPECT_EQ(c.y, 22);
    EXPECT_EQ(c.startTangentX, 3);
    EXPECT_EQ(c.endTangentY, 6);
    AffineMatrix swapAxes{0, 1, 1, 0, 0, 0};
    c.Transform(swapAxes);
    EXPECT_EQ(c.x, 22);
    EXPECT_EQ(c.startTangentX, 4);
    EXPECT_EQ(c.startTangentY, 3);

    std::unique_ptr<PathDescr> clone(c.Clone());
    EXPECT_EQ(clone->kind, PATH_DESCR_CUBICTO);
    std::ostringstream out;
    clone->WriteText(out);
    PathDescrMoveTo(1.5, 2).WriteText(out);
    PathDescrLineTo(3, 4).WriteText(out);
    PathDescrClose().WriteText(out);
    EXPECT_EQ(out.str(), "  c 22 11 4 3 6 5   m 1.5 2  l 3 4");
}

TEST(AffineInverse, IdentityTranslationSingularAndRoundTrip) {
    const AffineMatrix id = InvertAffineMatrix(AffineMatrix{});
    EXPECT_EQ(id.a, 1);
    EXPECT_EQ(id.d, 1);
    EXPECT_EQ(id.e, 0);
    const AffineMatrix t = InvertAffineMatrix(AffineMatrix{1, 0, 0, 1, 3, 4});
    EXPECT_EQ(t.e, -3);
    EXPECT_EQ(t.f, -4);
    const AffineMatrix s = InvertAffineMatrix(AffineMatrix{1e-10, 0, 0, 1e-9, 5, 5});
    EXPECT_EQ(s.a, 1);
    EXPECT_EQ(s.e, 0);
    const AffineMatrix m{2, 1, -1, 3, 7, -2};
    const AffineMatrix inv = InvertAffineMatrix(m);
    // (m then inv) maps points back.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 5.0}, {-3.0, 2.0}}) {
        const double mx = m.a * x + m.c * y + m.e, my = m.b * x + m.d * y + m.f;
        EXPECT_NEAR(inv.a * mx + inv.c * my + inv.e, x, 1e-12);
        EXPECT_NEAR(inv.b * mx + inv.d * my + inv.f, y, 1e-12);
    }
}

TEST(Flattening, PolylineIndicesAndSubpathStarts) {
    Path p;
    p.AddLineTo(0, 0);  // becomes the MoveTo
    p.AddLineTo(10, 0);
    p.AddLineTo(10, 10);
    p.AddLineTo(0, 0);
    p.AddClose();  // the start already equals the last vertex: nothing appended
    p.AddMoveTo(20, 20);
    p.AddLineTo(30, 20);
    p.Flatten(0.1);
    ASSERT_EQ(p.polyline.size(), 6u);
    EXPECT_EQ(p.polyline[0].kind, POLYLINE_SUBPATH_START);
    EXPECT_EQ(p.polyline[4].kind, POLYLINE_SUBPATH_START);
    const int expected[] = {0, 1, 2, 3, 3, 4, 5};
    for (size_t i = 0; i < p.descriptions.size(); ++i) {
        EXPECT_EQ(p.descriptions[i]->polylineIndex, expected[i]) << i;
    }
    EXPECT_FALSE(p.hasOrigins);

    // A path that begins with no MoveTo starts at (0, 0).
    Path q;
    q.descriptions.push_back(new PathDescrLineTo(4, 0));
    q.Flatten(0.1);
    ASSERT_EQ(q.polyline.size(), 2u);
    EXPECT_EQ(q.polyline[0].x, 0);
    EXPECT_EQ(q.polyline[1].x, 4);

    Path empty;
    empty.FlattenWithOrigins(0.1);
    EXPECT_TRUE(empty.hasOrigins);
    EXPECT_TRUE(empty.polyline.empty());
}

TEST(Flattening, CubicsAndOrigins) {
    Path p;
    p.AddMoveTo(0, 0);
    // Straight cubic: tangents along the chord.
    p.AddCubicTo(30, 0, 30, 0, 30, 0);
    // A quarter-circle-like arc.
    p.AddCubicTo(60, 30, 16.5, 0, 0, 16.5);
    p.Flatten(0.1);
    // The straight one gives no inner vertex.
    EXPECT_EQ(p.polyline[1].x, 30);
    EXPECT_GT(p.polyline.size(), 4u);
    for (const PolylineVertex& v : p.polyline) {
        EXPECT_EQ(v.originDescr, -1);
    }

    p.FlattenWithOrigins(0.1);
    EXPECT_TRUE(p.hasOrigins);
    EXPECT_EQ(p.polyline[0].originDescr, 0);
    EXPECT_EQ(p.polyline[1].originDescr, 1);
    EXPECT_EQ(p.polyline[1].originT, 1.0);
    double lastT = 0.0;
    for (size_t i = 2; i + 1 < p.polyline.size(); ++i) {
        EXPECT_EQ(p.polyline[i].originDescr, 2);
        EXPECT_GT(p.polyline[i].originT, lastT);
        lastT = p.polyline[i].originT;
    }
    EXPECT_EQ(p.polyline.back().originT, 1.0);

    // Short cubic with long tangents is still subdivided.
    Path loop;
    loop.AddMoveTo(0, 0);
    loop.AddCubicTo(0.001, 0, 30, 30, 30, -30);
    loop.Flatten(0.5);
    EXPECT_GT(loop.polyline.size(), 3u);
}

TEST(Flattening, EvenPieces) {
    Path p;
    p.AddMoveTo(0, 0);
    p.AddLineTo(3, 0);
    p.AddMoveTo(3, 0.000001);  // within 1e-5: the current point stays
    p.AddLineTo(3, 2);
    p.AddClose();
    p.FlattenEvenly(1.0);
    // Line of three steps: vertices at 1 and 2 and the end.
    EXPECT_EQ(p.polyline[1].x, 1);
    EXPECT_EQ(p.polyline[2].x, 2);
    EXPECT_EQ(p.polyline[3].x, 3);
    for (size_t i = 1; i < p.polyline.size(); ++i) {
        if (p.polyline[i].kind == POLYLINE_SUBPATH_START) {
            continue;
        }
        const double d = std::hypot(p.polyline[i].x - p.polyline[i - 1].x,
                                    p.polyline[i].y - p.polyline[i - 1].y);
        EXPECT_LE(d, 1.0 + 1e-9) << i;
    }
    // A straight cubic is still halved until its chords are at most four steps.
    Path c;
    c.AddMoveTo(0, 0);
    c.AddCubicTo(40, 0, 40, 0, 40, 0);
    c.FlattenEvenly(1.0);
    EXPECT_EQ(c.polyline.size(), 17u);

    // A zero or negative step must not hang.
    Path z;
    z.AddMoveTo(0, 0);
    z.AddLineTo(5, 0);
    z.AddClose();
    z.FlattenEvenly(0.0);
    EXPECT_EQ(z.polyline.size(), 3u);
    z.FlattenEvenly(-1.0);
    EXPECT_EQ(z.polyline.size(), 3u);
}

TEST(Flattening, EvenSubdivisionLimits) {
    // A cubic shorter than 0.01 with short tangents is flat and stays whole,
    // even when its chord is longer than four steps.
    Path shortCubic;
    shortCubic.AddMoveTo(0, 0);
    shortCubic.AddCubicTo(0.008, 0, 0.008, 0, 0.008, 0);
    shortCubic.FlattenEvenly(0.001);
    EXPECT_EQ(shortCubic.polyline.size(), 2u);

    // A step far too small for a segment must neither hang nor flood memory:
    // such a segment gets no pieces (s + 1 == s long before 1e20 is reached).
    Path huge;
    huge.AddMoveTo(0, 0);
    huge.AddLineTo(1e20, 0);
    huge.AddLineTo(1e20, 4);
    huge.FlattenEvenly(1.0);
    ASSERT_EQ(huge.polyline.size(), 6u);
    EXPECT_EQ(huge.polyline[1].x, 1e20);
    EXPECT_EQ(huge.polyline[2].y, 1);  // the short segment still gets its pieces
    EXPECT_EQ(huge.polyline[5].y, 4);
    EXPECT_EQ(huge.descriptions[2]->polylineIndex, 5);

    // Not-a-number input ends after the depth limit, not in a loop.
    Path nan;
    nan.AddMoveTo(0, 0);
    nan.AddCubicTo(std::nan(""), 1, 1, 1, 1, 1);
    nan.AddLineTo(5, 5);
    nan.FlattenEvenly(std::nan(""));
    EXPECT_LE(nan.polyline.size(), 2u + 255u + 1u);
    nan.Flatten(0.1);
    EXPECT_LE(nan.polyline.size(), 2u + 255u + 1u);
}

TEST(PathToShape, LoopsDroppedVerticesAndOrigins) {
    Path p;
    p.AppendVertex(0, 0, true);
    p.AppendVertex(10, 0, false);
    p.AppendVertex(10, 0.000001, false);  // dropped, stays an isolated point
    p.AppendVertex(10, 10, false);
    p.AppendVertex(0.000001, 0, false);  // closes: the last edge is re-ended on point 0
    p.AppendVertex(20, 20, true);        // open subpath: gets a closing edge
    p.AppendVertex(30, 20, false);
    p.AppendVertex(30, 30, false);
    p.AppendVertex(40, 40, true);  // a single vertex: no edge
    Shape s;
    p.AddEdgesToShape(&s);
    EXPECT_EQ(s.pointCount(), 9);
    EXPECT_EQ(s.edgeCount(), 6);
    EXPECT_TRUE(s.IsBalanced());
    EXPECT_EQ(s.points[2].inDegree + s.points[2].outDegree, 0);
    EXPECT_EQ(s.points[4].inDegree + s.points[4].outDegree, 0);
    EXPECT_EQ(s.edges[2].end, 0);
    EXPECT_EQ(s.edges[5].start, 7);
    EXPECT_EQ(s.edges[5].end, 5);
    EXPECT_FALSE(s.backDataOn);

    Path tiny;
    tiny.AppendVertex(1, 1, true);
    tiny.AddEdgesToShape(&s);
    EXPECT_EQ(s.pointCount(), 0);
    tiny.AddEdgesToShape(nullptr);

    Path o;
    o.AddMoveTo(0, 0);
    o.AddLineTo(10, 0);
    o.AddLineTo(10, 10);
    o.FlattenWithOrigins(0.1);
    o.AddEdgesToShape(&s);
    ASSERT_TRUE(s.backDataOn);
    ASSERT_EQ(s.edgeCount(), 3);
    EXPECT_EQ(s.backData[1].pieceIndex, 2);
    EXPECT_EQ(s.backData[1].startParameter, 0.0);
    EXPECT_EQ(s.backData[1].endParameter, 1.0);
    // Closing edge of an open subpath: the first vertex's description, 0 to 1.
    EXPECT_EQ(s.backData[2].pieceIndex, 0);
    EXPECT_EQ(s.backData[2].endParameter, 1.0);
}

}  // namespace
