// What the sweep conversion leaves in memory: the result holds its own edges and no more, and
// a large conversion gives its work buffers back instead of keeping them for the next one.
#include <gtest/gtest.h>

#include <cstddef>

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

TEST(SweepMemory, LargeConversionsGiveTheirWorkBuffersBack) {
    // Rings of 40,000 edges: megabytes of work arrays.
    for (FillRule rule : {FillRule::OddEven, FillRule::Positive, FillRule::KeepEdges}) {
        SCOPED_TRACE(static_cast<int>(rule));
        ReleaseSweepMemory();
        size_t sourceBytes = 0;
        {
            Path path;
            sweep_inputs::AppendWavyRings(path, 20000);
            path.Flatten(0.05);
            Shape raw, result;
            path.AddEdgesToShape(&raw);
            sourceBytes = graphBytes(raw);
            ASSERT_EQ(result.ConvertToShape(&raw, rule), SHAPE_OK);
        }
        // Both shapes are gone, with the work arrays of the sweep: what is kept for the next
        // sweep is small beside even the source's own points and edges.
        EXPECT_LT(SpareSweepMemory() * 4, sourceBytes)
            << SpareSweepMemory() << " bytes kept, source " << sourceBytes;
    }
    // A small conversion still keeps its buffers for the next one.
    ReleaseSweepMemory();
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
