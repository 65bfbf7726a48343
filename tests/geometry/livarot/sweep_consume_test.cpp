// A conversion that consumes its source (SourceUse::Consume) lets the source's points go once
// they are sorted and leaves the source empty: its result must be the one a conversion that
// keeps the source makes, bit for bit and in the same order, under every rule, on the path
// that decides by carried windings and on the one that sweeps again walking the faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "sweep_inputs.h"
#include "test_outlines.h"

using namespace livarot;

namespace {

// The result as the conversion left it: every point and edge in order, with back data.
void expectSameResult(const Shape& kept, const Shape& consumed) {
    ASSERT_EQ(kept.pointCount(), consumed.pointCount());
    ASSERT_EQ(kept.edgeCount(), consumed.edgeCount());
    for (int p = 0; p < kept.pointCount(); ++p) {
        const ShapePoint& a = kept.points[static_cast<size_t>(p)];
        const ShapePoint& b = consumed.points[static_cast<size_t>(p)];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.firstEdge == b.firstEdge &&
                    a.lastEdge == b.lastEdge && a.inDegree == b.inDegree &&
                    a.outDegree == b.outDegree)
            << "point " << p;
    }
    for (int e = 0; e < kept.edgeCount(); ++e) {
        const ShapeEdge& a = kept.edges[static_cast<size_t>(e)];
        const ShapeEdge& b = consumed.edges[static_cast<size_t>(e)];
        ASSERT_TRUE(a.start == b.start && a.end == b.end && a.dx == b.dx && a.dy == b.dy &&
                    a.nextAtStart == b.nextAtStart && a.prevAtStart == b.prevAtStart &&
                    a.nextAtEnd == b.nextAtEnd && a.prevAtEnd == b.prevAtEnd)
            << "edge " << e;
    }
    ASSERT_EQ(kept.backDataOn, consumed.backDataOn);
    for (int e = 0; kept.backDataOn && e < kept.edgeCount(); ++e) {
        const EdgeBackData& a = kept.backData[static_cast<size_t>(e)];
        const EdgeBackData& b = consumed.backData[static_cast<size_t>(e)];
        ASSERT_TRUE(a.pathIndex == b.pathIndex && a.pieceIndex == b.pieceIndex &&
                    a.startParameter == b.startParameter && a.endParameter == b.endParameter)
            << "back data of edge " << e;
    }
}

// A raw graph to convert, built twice alike (one copy is kept, the other consumed): a
// polyline's edges, or the offset of the polyline cleaned (the sweep's largest temporary
// source). Origins: the polyline remembers its pieces, so the result carries back data.
struct Input {
    const char* name;
    void (*append)(Path&);
    double tolerance;
    bool origins;
    double offset;  // 0: the polyline's own edges
    ShapeJoin join;

    void build(Shape& raw) const {
        Path path;
        append(path);
        origins ? path.FlattenWithOrigins(tolerance) : path.Flatten(tolerance);
        if (offset == 0.0) {
            path.AddEdgesToShape(&raw);
            return;
        }
        Shape edges, clean;
        path.AddEdgesToShape(&edges);
        clean.ConvertToShape(&edges, FillRule::OddEven);
        raw.MakeOffset(&clean, offset, join, 160.0);
    }
};

const Input kInputs[] = {
    {"stars", [](Path& p) { sweep_inputs::AppendStars(p, 40); }, 0.05, false, 0.0, {}},
    {"dense", [](Path& p) { sweep_inputs::AppendDenseSubGrid(p, 60, 7); }, 0.05, false, 0.0, {}},
    {"glyphs with origins",
     [](Path& p) {
         sweep_inputs::AppendGlyphRows(p, 12);
         test_outlines::AddRectangle(p, 0, 0, 40, 40);
         test_outlines::AddRectangle(p, 0, 0, 40, 40);
     },
     0.05,
     true,
     0.0,
     {}},
    {"stars miter offset", [](Path& p) { sweep_inputs::AppendStars(p, 24); }, 0.05, false, 3.0,
     ShapeJoin::Miter},
    {"rings inward round offset", [](Path& p) { sweep_inputs::AppendWavyRings(p, 300); }, 0.1,
     false, -1.5, ShapeJoin::Round},
    {"circles offset with origins",
     [](Path& p) {
         for (int k = 0; k < 6; ++k) {
             test_outlines::AddCircle(p, 30.0 * k, 10.0 * k, 4.0 + 3.0 * k);
         }
     },
     0.05, true, 3.0, ShapeJoin::Straight},
};

const FillRule kRules[] = {FillRule::OddEven, FillRule::Positive, FillRule::KeepEdges,
                           FillRule::KeepFirstOrigin};

// How the conversion runs: deciding by carried windings, giving up after a few lines and
// sweeping again (the consumed source's points come back for that), or walking at once.
struct Mode {
    const char* name;
    bool decide;
    int giveUpPastEdges;
};

const Mode kModes[] = {
    {"deciding", true, -1},
    {"giving up at once", true, 0},
    {"giving up midway", true, 200},
    {"walking", false, -1},
};

TEST(SweepConsume, ConsumedSourceGivesTheKeptSourcesResult) {
    for (const Input& input : kInputs) {
        for (FillRule rule : kRules) {
            for (const Mode& mode : kModes) {
                SCOPED_TRACE(std::string(input.name) + ", rule " +
                             std::to_string(static_cast<int>(rule)) + ", " + mode.name);
                Shape keptSource, consumedSource, kept, consumed;
                input.build(keptSource);
                input.build(consumedSource);
                const int sourceEdges = keptSource.edgeCount();
                ASSERT_GT(sourceEdges, 100);
                for (Shape* s : {&kept, &consumed}) {
                    s->decideByCarriedWindings = mode.decide;
                    s->giveUpPastEdges = mode.giveUpPastEdges;
                }
                ASSERT_EQ(kept.ConvertToShape(&keptSource, rule), SHAPE_OK);
                ASSERT_EQ(consumed.ConvertToShape(&consumedSource, rule, SourceUse::Consume),
                          SHAPE_OK);
                ASSERT_GT(kept.edgeCount(), 0);
                expectSameResult(kept, consumed);
                // The kept source keeps its graph; the consumed one is left empty, with no
                // work records.
                EXPECT_GT(keptSource.pointCount(), 0);
                EXPECT_EQ(keptSource.edgeCount(), sourceEdges);
                EXPECT_EQ(consumedSource.pointCount(), 0);
                EXPECT_EQ(consumedSource.edgeCount(), 0);
                EXPECT_FALSE(consumedSource.pointDataOn);
                EXPECT_FALSE(consumedSource.edgeGeometryOn);
                EXPECT_FALSE(consumedSource.edgeSweepOn);
            }
        }
    }
}

// A result's edges as a set: each by the coordinates of its ends, sorted.
std::vector<std::array<double, 4>> edgeEnds(const Shape& s) {
    std::vector<std::array<double, 4>> ends;
    for (const ShapeEdge& e : s.edges) {
        const ShapePoint& a = s.points[static_cast<size_t>(e.start)];
        const ShapePoint& b = s.points[static_cast<size_t>(e.end)];
        ends.push_back({a.x, a.y, b.x, b.y});
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}

TEST(SweepConsume, GivingUpSweepsAgainToTheWalksEdges) {
    // The second sweep (which a consumed source's points come back for) makes the edges the
    // walk over the whole arrangement makes (the second sweep's source comes sorted already,
    // which may change which of two merged duplicates is kept, but not where the edges run).
    for (const Input& input : kInputs) {
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            SCOPED_TRACE(std::string(input.name) + ", rule " +
                         std::to_string(static_cast<int>(rule)));
            Shape walkedSource, againSource, walked, again;
            input.build(walkedSource);
            input.build(againSource);
            walked.decideByCarriedWindings = false;
            again.giveUpPastEdges = 100;
            ASSERT_EQ(walked.ConvertToShape(&walkedSource, rule), SHAPE_OK);
            ASSERT_EQ(again.ConvertToShape(&againSource, rule, SourceUse::Consume), SHAPE_OK);
            ASSERT_GT(walked.edgeCount(), 0);
            EXPECT_EQ(edgeEnds(walked), edgeEnds(again));
        }
    }
}

TEST(SweepConsume, ConsumedShapeServesAgainAsASource) {
    // Once emptied by a consuming conversion (here one that swept twice, its points brought
    // back on the grid in between), a shape filled anew converts as a fresh one does: its
    // new coordinates are rounded, not taken as on the grid.
    Shape reused, scratch, fresh, fromReused, fromFresh;
    kInputs[0].build(reused);
    scratch.giveUpPastEdges = 0;
    ASSERT_EQ(scratch.ConvertToShape(&reused, FillRule::Positive, SourceUse::Consume), SHAPE_OK);
    ASSERT_EQ(reused.pointCount(), 0);
    for (Shape* s : {&reused, &fresh}) {
        // Negative coordinates off the grid: rounding moves them toward zero.
        const int a = s->AddPoint(-10.013, -3.3);
        const int b = s->AddPoint(-0.01, -3.3);
        const int c = s->AddPoint(-5.017, -9.71);
        s->AddEdge(a, b);
        s->AddEdge(b, c);
        s->AddEdge(c, a);
    }
    ASSERT_EQ(fromReused.ConvertToShape(&reused, FillRule::Positive), SHAPE_OK);
    ASSERT_EQ(fromFresh.ConvertToShape(&fresh, FillRule::Positive), SHAPE_OK);
    ASSERT_EQ(fromFresh.edgeCount(), 3);
    expectSameResult(fromFresh, fromReused);
}

}  // namespace

TEST(SweepConsume, PointsWithoutEdgesAreSkippedAlike) {
    // A consumed source's points without edges are told by their first edge alone (their
    // degrees are gone with them): the sweep passes over the same points either way.
    auto build = [](Shape& s) {
        s.AddPoint(-4.21, 7.5);  // without edges, first and between the others
        for (int k = 0; k < 40; ++k) {
            const double x = 7.0 * k, y = 3.0 * (k % 5);
            const int a = s.AddPoint(x, y);
            const int b = s.AddPoint(x + 9.3, y + 1.7);
            s.AddPoint(x + 4.0, y + 6.1);  // without edges, inside the triangle's rows
            const int c = s.AddPoint(x + 2.2, y + 8.9);
            // Every other triangle turns the other way, so that each rule keeps some.
            const int second = k % 2 == 0 ? b : c, third = k % 2 == 0 ? c : b;
            s.AddEdge(a, second);
            s.AddEdge(second, third);
            s.AddEdge(third, a);
        }
        s.AddPoint(500.0, -20.0);  // without edges, last
    };
    for (const Mode& mode : kModes) {
        for (FillRule rule : kRules) {
            SCOPED_TRACE(std::string(mode.name) + ", rule " +
                         std::to_string(static_cast<int>(rule)));
            Shape keptSource, consumedSource, kept, consumed;
            build(keptSource);
            build(consumedSource);
            for (Shape* s : {&kept, &consumed}) {
                s->decideByCarriedWindings = mode.decide;
                s->giveUpPastEdges = mode.giveUpPastEdges;
            }
            ASSERT_EQ(kept.ConvertToShape(&keptSource, rule), SHAPE_OK);
            ASSERT_EQ(consumed.ConvertToShape(&consumedSource, rule, SourceUse::Consume), SHAPE_OK);
            ASSERT_GT(kept.edgeCount(), 0);
            expectSameResult(kept, consumed);
        }
    }
}
