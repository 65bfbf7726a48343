// Placement of an order with hand-made caches: the first part's corner,
// the tie between right of and below, a part larger than the bin, a missing
// outer NFP, the empty order and the stop flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "shapeops/nesting/nest_placer.h"
#include "shapeops/nesting/no_fit_polygon.h"
#include "tests/shapeops/nesting/nest_test_support.h"

namespace {

using nest_tests::PolygonOf;
using nest_tests::Square;

// A bin, parts numbered 0, 1, ... and the cache the NFP stage fills for
// them in this order.
struct PLACER_FIXTURE {
    std::unique_ptr<NEST_POLYGON> bin;
    std::vector<std::unique_ptr<NEST_POLYGON>> parts;
    NFP_CACHE cache;

    PLACER_FIXTURE(double binWidth, double binHeight, const std::vector<double>& sides) {
        bin = PolygonOf(Square(0, 0, 1));
        bin->polygon->clear();
        for (const POINT_2D& p :
             std::vector<POINT_2D>{{0, 0}, {binWidth, 0}, {binWidth, binHeight}, {0, binHeight}}) {
            bin->AppendPoint(p.x, p.y);
        }
        bin->RefreshBounds();
        bin->id = kNestBinId;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            // Parts away from the origin, as outlines on a page are.
            parts.push_back(PolygonOf(Square(300 + 10.0 * i, 200, sides[i])));
            parts.back()->id = static_cast<std::int32_t>(i);
        }
        std::vector<const NEST_POLYGON*> order;
        for (const auto& part : parts) order.push_back(part.get());
        const std::vector<NFP_PAIR> pairs =
            BuildNfpPairs(order, std::vector<double>(parts.size(), 0.0), bin.get(), cache);
        ComputeNfps(pairs, cache, std::atomic<bool>{false});
    }

    std::unique_ptr<std::vector<NEST_RESULT>> Place(const std::atomic<bool>* stop = nullptr) {
        std::vector<NEST_POLYGON*> order;
        std::vector<std::int32_t> ids;
        for (const auto& part : parts) {
            order.push_back(part.get());
            ids.push_back(part->id);
        }
        NEST_PLACER placer;
        placer.Init(bin.get(), std::vector<double>(parts.size(), 0.0), ids, order, &cache, stop);
        return placer.PlaceParts(order);
    }
};

TEST(NestPlacer, FirstPartGoesToTheBinsCorner) {
    PLACER_FIXTURE fixture(200, 100, {40});
    const auto results = fixture.Place();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->size(), 1u);
    const NEST_RESULT& result = results->front();
    EXPECT_DOUBLE_EQ(result.binArea, 20000);
    ASSERT_EQ(result.placements.size(), 1u);
    ASSERT_TRUE(result.placements[0].has_value());
    // The square's first point (300, 200) moves to (0, 0).
    EXPECT_DOUBLE_EQ(result.placements[0]->x, -300);
    EXPECT_DOUBLE_EQ(result.placements[0]->y, -200);
    EXPECT_EQ(result.placements[0]->id, 0);
}

TEST(NestPlacer, SecondSquareGoesWhereTheBoxStaysNarrowest) {
    struct CASE {
        const char* name;
        double binWidth, binHeight;
        double wantX, wantY;  // of the second square's corner
        double wantWidth;     // of the box around both
    };
    // Right of the first: 2 * 80 + 40 = 200; below: 2 * 40 + 80 = 160.
    const CASE cases[] = {{"below in a high bin", 200, 200, 0, 40, 40},
                          {"right of it in a flat bin", 200, 50, 40, 0, 80}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PLACER_FIXTURE fixture(c.binWidth, c.binHeight, {40, 40});
        const auto results = fixture.Place();
        ASSERT_NE(results, nullptr);
        const NEST_RESULT& result = results->front();
        ASSERT_EQ(result.placements.size(), 2u);
        ASSERT_TRUE(result.placements[1].has_value());
        EXPECT_NEAR(result.placements[1]->x + 310, c.wantX, 1e-6);
        EXPECT_NEAR(result.placements[1]->y + 200, c.wantY, 1e-6);
        EXPECT_FALSE(result.placements[1]->combinedNfp.empty());
        EXPECT_DOUBLE_EQ(result.fitness, 1 + 2 * 2 + c.wantWidth / (c.binWidth * c.binHeight));
    }
}

TEST(NestPlacer, APartLargerThanTheBinIsPassedOver) {
    {
        SCOPED_TRACE("in the middle");
        PLACER_FIXTURE fixture(100, 100, {40, 150, 40});
        const auto results = fixture.Place();
        ASSERT_NE(results, nullptr);
        const NEST_RESULT& result = results->front();
        ASSERT_EQ(result.placements.size(), 2u);
        EXPECT_EQ(result.placements[0]->id, 0);
        EXPECT_EQ(result.placements[1]->id, 2);
        EXPECT_EQ(result.parts.size(), 3u);
    }
    {
        // The first part gets no position: with no NFP to avoid yet, the
        // next ones still go into the bin.
        SCOPED_TRACE("first");
        PLACER_FIXTURE fixture(100, 100, {150, 40, 40});
        const auto results = fixture.Place();
        ASSERT_NE(results, nullptr);
        const NEST_RESULT& result = results->front();
        ASSERT_EQ(result.placements.size(), 3u);
        EXPECT_FALSE(result.placements[0].has_value());
        ASSERT_TRUE(result.placements[1].has_value());
        ASSERT_TRUE(result.placements[2].has_value());
        // Both squares' corners within the bin, one beside the other.
        const double x1 = result.placements[1]->x + 310, y1 = result.placements[1]->y + 200;
        const double x2 = result.placements[2]->x + 320, y2 = result.placements[2]->y + 200;
        for (double v : {x1, y1, x2, y2}) {
            EXPECT_GE(v, -1e-6);
            EXPECT_LE(v, 60 + 1e-6);
        }
        EXPECT_GE(std::max(std::fabs(x1 - x2), std::fabs(y1 - y2)), 40 - 1e-6);
    }
}

TEST(NestPlacer, APartWithoutItsOuterNfpIsSkipped) {
    PLACER_FIXTURE fixture(200, 200, {40, 40, 40});
    // The NFP of part 2 around part 0 is missing.
    ASSERT_EQ(fixture.cache.erase(NFP_KEY{0, 2, false, 0, 0}.ToString()), 1u);
    const auto results = fixture.Place();
    ASSERT_NE(results, nullptr);
    const NEST_RESULT& result = results->front();
    ASSERT_EQ(result.placements.size(), 2u);
    EXPECT_EQ(result.placements[1]->id, 1);
}

TEST(NestPlacer, EmptyOrderAndMissingBin) {
    PLACER_FIXTURE fixture(200, 200, {});
    const auto results = fixture.Place();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->front().placements.empty());
    EXPECT_EQ(results->front().fitness, 0.0);

    NEST_PLACER noBin;
    noBin.Init(nullptr, {}, {}, {}, &fixture.cache);
    EXPECT_EQ(noBin.PlaceParts({}), nullptr);
}

TEST(NestPlacer, AStopFlagLeavesTheRestUnplaced) {
    PLACER_FIXTURE fixture(200, 200, {40, 40, 40});
    const std::atomic<bool> stop{true};
    const auto results = fixture.Place(&stop);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->front().placements.empty());
}

}  // namespace
