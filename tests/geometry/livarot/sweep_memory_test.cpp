// What the sweep conversion leaves in memory: the result holds its own edges and no more, and
// a conversion keeps its work buffers for the next one within a bounded budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "sweep_inputs.h"

using namespace livarot;

namespace {

// Bytes of the point and edge arrays a shape holds (room included).
size_t graphBytes(const Shape& s) {
    return s.points.capacity() * sizeof(ShapePoint) + s.edges.capacity() * sizeof(ShapeEdge);
}

struct Input {
    const char* name;
    void (*build)(Path&);
    FillRule rule;
};

// Inputs whose conversions make far more edges than the rule keeps.
const Input kInputs[] = {
    {"stars odd-even", [](Path& p) { sweep_inputs::AppendStars(p, 300); }, FillRule::OddEven},
    {"stars positive", [](Path& p) { sweep_inputs::AppendStars(p, 300); }, FillRule::Positive},
    {"dense positive", [](Path& p) { sweep_inputs::AppendDenseSubGrid(p, 300, 5); },
     FillRule::Positive},
    {"rings odd-even", [](Path& p) { sweep_inputs::AppendWavyRings(p, 2000); }, FillRule::OddEven},
};

TEST(SweepMemory, ResultHoldsOnlyRoomForWhatTheRuleKept) {
    for (const Input& input : kInputs) {
        SCOPED_TRACE(input.name);
        Path path;
        input.build(path);
        path.Flatten(0.05);
        Shape raw, result;
        path.AddEdgesToShape(&raw);
        ASSERT_EQ(result.ConvertToShape(&raw, input.rule), SHAPE_OK);
        ASSERT_GT(result.edgeCount(), 0);
        // Room for at most half as many edges again as it has (the growth step of the arrays).
        EXPECT_LE(result.edges.capacity(), result.edges.size() * 3 / 2 + 16);
        EXPECT_LE(result.points.capacity(), result.points.size() * 3 / 2 + 16);
        // No work records stay on either side.
        for (const Shape* s : {&raw, &result}) {
            EXPECT_FALSE(s->pointDataOn);
            EXPECT_FALSE(s->edgeGeometryOn);
            EXPECT_FALSE(s->edgeSweepOn);
            EXPECT_FALSE(s->edgeWindingOn);
            EXPECT_FALSE(s->edgeResultOn);
            EXPECT_FALSE(s->pointResultOn);
        }
    }
}

TEST(SweepMemory, RulesThatDropEdgesKeepNoPointWithoutEdges) {
    // Decided line by line, the points of the pieces the rule dropped leave the result with
    // them (also while the sweep runs, so that they never pile up); the edges are those of the
    // conversion that walks the whole arrangement.
    for (const Input& input : kInputs) {
        SCOPED_TRACE(input.name);
        Path path;
        input.build(path);
        path.Flatten(0.05);
        Shape raw, result, walked;
        path.AddEdgesToShape(&raw);
        walked.decideByCarriedWindings = false;
        ASSERT_EQ(result.ConvertToShape(&raw, input.rule), SHAPE_OK);
        ASSERT_EQ(walked.ConvertToShape(&raw, input.rule), SHAPE_OK);
        ASSERT_GT(result.edgeCount(), 0);
        int lone = 0;
        for (const ShapePoint& p : result.points) {
            lone += p.inDegree + p.outDegree == 0 ? 1 : 0;
        }
        EXPECT_EQ(lone, 0);
        ASSERT_EQ(result.edgeCount(), walked.edgeCount());
        std::vector<std::array<double, 4>> ends[2];
        for (int k = 0; k < 2; ++k) {
            const Shape& s = k == 0 ? result : walked;
            for (const ShapeEdge& e : s.edges) {
                ends[k].push_back({s.points[e.start].x, s.points[e.start].y, s.points[e.end].x,
                                   s.points[e.end].y});
            }
            std::sort(ends[k].begin(), ends[k].end());
        }
        EXPECT_EQ(ends[0], ends[1]);
    }
}

TEST(SweepMemory, OffsetGraphsHoldLittleUnusedRoom) {
    // The raw offset is the source of the sweep that cleans it: room it does not use lies
    // beside that sweep's work arrays.
    Shape clean;
    ASSERT_EQ(sweep_inputs::CleanStarsAndRings(clean, 40, 200), SHAPE_OK);
    for (double distance : {3.0, -0.5}) {
        for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
            SCOPED_TRACE(std::to_string(distance) + " join " +
                         std::to_string(static_cast<int>(join)));
            Shape offset;
            offset.MakeOffset(&clean, distance, join, 160.0);
            ASSERT_GT(offset.edgeCount(), clean.edgeCount());
            EXPECT_LE(offset.edges.capacity(), offset.edges.size() * 9 / 8 + 16);
            EXPECT_LE(offset.points.capacity(), offset.points.size() * 9 / 8 + 16);
        }
    }
}

TEST(SweepMemory, LargeConversionsKeepBoundedWorkBuffersForTheNext) {
    // Rings of 40,000 edges: megabytes of work arrays, kept for the next clean-up (fresh
    // memory would cost a page fault per page), within the thread's budget.
    constexpr size_t kBudget = size_t{64} << 20;
    auto convert = [](FillRule rule) {
        Path path;
        sweep_inputs::AppendWavyRings(path, 20000);
        path.Flatten(0.05);
        Shape raw, result;
        path.AddEdgesToShape(&raw);
        EXPECT_EQ(result.ConvertToShape(&raw, rule), SHAPE_OK);
        return graphBytes(raw);
    };
    for (FillRule rule : {FillRule::OddEven, FillRule::Positive, FillRule::KeepEdges}) {
        SCOPED_TRACE(static_cast<int>(rule));
        ReleaseSweepMemory();
        const size_t sourceBytes = convert(rule);
        const size_t keptAfterFirst = SpareSweepMemory();
        EXPECT_GT(keptAfterFirst, sourceBytes / 4);
        EXPECT_LE(keptAfterFirst, kBudget);
        // The same work again takes the kept buffers instead of piling up more.
        convert(rule);
        convert(rule);
        EXPECT_LE(SpareSweepMemory(), keptAfterFirst + keptAfterFirst / 2);
        EXPECT_LE(SpareSweepMemory(), kBudget);
    }
    // Giving them back leaves nothing kept.
    ReleaseSweepMemory();
    EXPECT_EQ(SpareSweepMemory(), 0u);
    // A small conversion still keeps its buffers for the next one.
    {
        Path path;
        sweep_inputs::AppendStars(path, 2);
        path.Flatten(0.05);
        Shape raw, result;
        path.AddEdgesToShape(&raw);
        ASSERT_EQ(result.ConvertToShape(&raw, FillRule::OddEven), SHAPE_OK);
    }
    EXPECT_GT(SpareSweepMemory(), 0u);
    ReleaseSweepMemory();
    EXPECT_EQ(SpareSweepMemory(), 0u);
}

}  // namespace
