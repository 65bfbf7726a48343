// The rhinestone object: building from a source, single stones, copies,
// scaling and the stone outlines.
#include "model/kinds/rhinestone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"

namespace {

RHINESTONE_SETTINGS Defaults() {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    return settings;
}

std::unique_ptr<CQZ_MivoObjectShape> RectSource(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->UpdateBounds();
    return shape;
}

TEST(Rhinestone, BuildPlacesOneCirclePerStone) {
    auto source = RectSource(0.0, 0.0, 300.0, 200.0);
    source->EditFillColor()->SetRgb(0.1, 0.2, 0.3);
    RHINESTONE_SETTINGS settings = Defaults();
    CQZ_MivoObjectRhinestone stones;
    ASSERT_TRUE(stones.Build(source.get(), &settings));
    EXPECT_EQ(stones.owner, source.get());
    // Default stones are a pitch P = (3.2 + 2.0) mm = 19.65 units apart along
    // the path from the start (0, 0) round to it again. Round each corner the
    // walk creeps on in 0.1 steps until a stone lies P - 1.5 from the last in
    // a straight line; at the end the stone due 6.5 units before the first is
    // refused. 16 stones along the top, 10 down the right, 15 along the
    // bottom, 9 up the left (plus the first).
    EXPECT_EQ(stones.CountStones(), 50);
    const auto onLine = [&](bool vertical, double at) {
        int count = 0;
        for (const STONE_BOX& box : stones.stones) {
            if (std::fabs((vertical ? box.CenterX() : box.CenterY()) - at) < 1e-6) ++count;
        }
        return count;
    };
    EXPECT_EQ(onLine(false, 0.0), 16);
    EXPECT_EQ(onLine(true, 300.0), 10);
    EXPECT_EQ(onLine(false, 200.0), 15);
    EXPECT_EQ(onLine(true, 0.0), 10);
    EXPECT_EQ(stones.CountFirstStones(), stones.CountStones());
    ASSERT_EQ(stones.outline.paths.size(), stones.stones.size());
    EXPECT_EQ(stones.FillColor().red, 0.1);
    EXPECT_EQ(stones.FillColor().blue, 0.3);
    EXPECT_FALSE(stones.CanBeCut());

    // Each outline is the closed circle inscribed in its stone's box, begun at
    // the box's left middle point.
    for (std::size_t i = 0; i < stones.stones.size(); ++i) {
        const STONE_BOX& box = stones.stones[i];
        const BEZIER_PATH* path = stones.outline.paths[i];
        EXPECT_TRUE(path->closed);
        EXPECT_NEAR(path->nodes.front()->x, box.x0, 1e-9);
        EXPECT_NEAR(path->nodes.front()->y, box.CenterY(), 1e-9);
    }
    // The stones lie on the rectangle's outline.
    for (const STONE_BOX& box : stones.stones) {
        double x = box.CenterX(), y = box.CenterY();
        bool onEdge = std::fabs(x) < 1e-6 || std::fabs(x - 300.0) < 1e-6 || std::fabs(y) < 1e-6 ||
                      std::fabs(y - 200.0) < 1e-6;
        EXPECT_TRUE(onEdge) << x << ", " << y;
    }
}

TEST(Rhinestone, FillModeFillsTheArea) {
    auto source = RectSource(0.0, 0.0, 300.0, 300.0);
    RHINESTONE_SETTINGS settings = Defaults();
    settings.fill = 1;
    CQZ_MivoObjectRhinestone stones;
    ASSERT_TRUE(stones.Build(source.get(), &settings));
    int perSide = static_cast<int>(300.0 / stones.metrics.pitch) + 1;
    EXPECT_EQ(stones.CountStones(), perSide * perSide);
    EXPECT_EQ(stones.settings.fillStoneSize, settings.stoneSize);
}

TEST(Rhinestone, BuildRefusesMissingSourcesSettingsAndPaths) {
    RHINESTONE_SETTINGS settings = Defaults();
    auto source = RectSource(0.0, 0.0, 100.0, 100.0);
    CQZ_MivoObjectShape empty;
    CQZ_MivoObjectRhinestone stones;
    EXPECT_FALSE(stones.Build(nullptr, &settings));
    EXPECT_FALSE(stones.Build(source.get(), nullptr));
    ASSERT_TRUE(stones.Build(source.get(), &settings));
    EXPECT_FALSE(stones.Build(&empty, &settings));
    EXPECT_EQ(stones.CountStones(), 0);
    EXPECT_TRUE(stones.outline.paths.empty());
}

TEST(Rhinestone, RebuildUsesTheStoredSourceButACloneHasNone) {
    auto source = RectSource(0.0, 0.0, 200.0, 200.0);
    RHINESTONE_SETTINGS settings = Defaults();
    CQZ_MivoObjectRhinestone stones;
    ASSERT_TRUE(stones.Build(source.get(), &settings));
    int count = stones.CountStones();

    stones.settings.spacing = 4.0;
    ASSERT_TRUE(stones.RebuildStones(REBUILD_NONE));
    EXPECT_LT(stones.CountStones(), count);
    // Moving only keeps the stones as they are, whatever the settings say.
    const int fewer = stones.CountStones();
    stones.settings.spacing = settings.spacing;
    EXPECT_TRUE(stones.RebuildStones(REBUILD_STONES_MOVE_ONLY));
    EXPECT_EQ(stones.CountStones(), fewer);
    stones.settings.spacing = 4.0;

    std::unique_ptr<CQZ_MivoObject> copy(stones.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    auto* clone = dynamic_cast<CQZ_MivoObjectRhinestone*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->CountStones(), stones.CountStones());
    EXPECT_EQ(clone->outline.paths.size(), stones.outline.paths.size());
    EXPECT_EQ(clone->settings.spacing, 4.0);
    EXPECT_NE(clone->id, stones.id);
    // No source to build from: the clone keeps what it has.
    EXPECT_FALSE(clone->RebuildStones(REBUILD_NONE));
    EXPECT_EQ(clone->CountStones(), stones.CountStones());
    CQZ_MivoObjectRhinestone fresh;
    EXPECT_FALSE(fresh.RebuildStones(REBUILD_NONE));
    EXPECT_EQ(fresh.CountStones(), 0);
}

TEST(Rhinestone, SingleStoneSitsAtThePosition) {
    CQZ_MivoObjectRhinestone stone;
    stone.SetRhinestoneSettings(nullptr);
    EXPECT_EQ(stone.CountStones(), 0);
    auto source = RectSource(96.0, 192.0, 120.0, 210.0);
    RHINESTONE_SETTINGS settings = Defaults();
    ASSERT_TRUE(stone.Build(source.get(), &settings));  // somewhere to stand
    ASSERT_TRUE(stone.SetPosition(1.0, 2.0));
    ASSERT_TRUE(stone.SetRhinestoneSettings(&settings));
    ASSERT_EQ(stone.CountStones(), 1);
    EXPECT_TRUE(stone.single);
    EXPECT_NEAR(stone.stones[0].x0, 96.0, 1e-9);
    EXPECT_NEAR(stone.stones[0].y0, 192.0, 1e-9);
    double left = 0.0, top = 0.0;
    stone.GetPosition(left, top);
    EXPECT_NEAR(left, 1.0, 1e-9);
    EXPECT_NEAR(top, 2.0, 1e-9);
}

TEST(Rhinestone, ScalingIsUniformByTheFactorFarthestFromOne) {
    struct Case {
        double sx, sy, expected;
    } cases[] = {{2.0, 1.5, 2.0}, {0.5, 1.2, 0.5}, {1.1, 0.7, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        auto source = RectSource(0.0, 0.0, 100.0, 100.0);
        RHINESTONE_SETTINGS settings = Defaults();
        CQZ_MivoObjectRhinestone stones;
        ASSERT_TRUE(stones.Build(source.get(), &settings));
        double width = stones.GetWidth(), height = stones.GetHeight();
        stones.Scale(c.sx, c.sy, TRANSFORM_COMMIT);
        EXPECT_NEAR(stones.GetWidth(), width * c.expected, 1e-6);
        EXPECT_NEAR(stones.GetHeight(), height * c.expected, 1e-6);
    }
}

TEST(Rhinestone, PolygonOutlinesHaveSixteenSegments) {
    STONE_BOX box{0.0, 0.0, 20.0, 20.0};
    std::unique_ptr<BEZIER_PATH> curves(MakeStonePath(box, false));
    std::unique_ptr<BEZIER_PATH> polygon(MakeStonePath(box, true));
    EXPECT_EQ(polygon->nodes.size(), 17u);
    EXPECT_EQ(curves->nodes.size(), 13u);  // start, then three nodes per quarter
    for (const PATH_NODE* node : polygon->nodes) {
        EXPECT_NEAR(std::hypot(node->x - 10.0, node->y - 10.0), 10.0, 0.01);
    }
}

}  // namespace
