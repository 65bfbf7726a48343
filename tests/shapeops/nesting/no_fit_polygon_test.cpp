// No-fit polygons: the worked examples (the bin's inner NFP, a part as wide
// as the bin, two squares), the cache keys and the pair list, and random
// convex and concave pairs checked against GEOS: every reference point
// strictly inside an outer NFP makes the parts overlap, every point outside
// does not; every point inside an inner NFP keeps the part in the bin.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "shapeops/nesting/nest_predicates.h"
#include "shapeops/nesting/no_fit_polygon.h"
#include "tests/shapeops/nesting/geos_reference.h"
#include "tests/shapeops/nesting/nest_test_support.h"

namespace nest_tests {
namespace {

using geos_reference::Geos;

NFP_LIST OnlyEntry(NFP_CACHE& cache, const NFP_KEY& key) {
    auto found = cache.find(key.ToString());
    if (found == cache.end()) return {};
    return std::move(found->second);
}

void ExpectRing(const NEST_POLYGON& polygon, std::vector<POINT_2D> want) {
    const std::vector<POINT_2D> got = PointsOf(polygon);
    ASSERT_EQ(got.size(), want.size());
    // Same ring, whichever point comes first.
    std::size_t shift = 0;
    while (shift < got.size() && !(std::fabs(got[shift].x - want[0].x) < 1e-9 &&
                                   std::fabs(got[shift].y - want[0].y) < 1e-9)) {
        ++shift;
    }
    ASSERT_LT(shift, got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[(i + shift) % got.size()].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[(i + shift) % got.size()].y, want[i].y, 1e-9);
    }
}

TEST(NoFitPolygon, KeysTruncateTheRotations) {
    EXPECT_EQ((NFP_KEY{-1, 3, true, 0.0, 90.0}.ToString()),
              "A:-1,B:3,inside:1,Arotation:0,Brotation:90");
    EXPECT_EQ((NFP_KEY{-1, 3, true, 0.0, 90.0}.ToString()),
              (NFP_KEY{-1, 3, true, 0.0, 90.7}.ToString()));
    EXPECT_EQ((NFP_KEY{2, 5, false, 270.2, -0.9}.ToString()),
              "A:2,B:5,inside:0,Arotation:270,Brotation:0");
}

TEST(NoFitPolygon, TheBinsInnerNfpAndAPartAsWideAsTheBin) {
    auto bin = PolygonOf({{0, 0}, {960, 0}, {960, 480}, {0, 480}});
    bin->id = kNestBinId;
    struct CASE {
        const char* name;
        std::vector<POINT_2D> part;
        std::vector<POINT_2D> want;  // empty: does not fit
    };
    const CASE cases[] = {
        {"a 96 square", Square(0, 0, 96), {{0, 0}, {864, 0}, {864, 384}, {0, 384}}},
        // The reference is the part's first point, wherever the part lies.
        {"a square away from the origin",
         Square(500, 300, 96),
         {{0, 0}, {864, 0}, {864, 384}, {0, 384}}},
        {"a square whose first point is not its corner",
         {{548, 300}, {596, 300}, {596, 396}, {500, 396}, {500, 300}},
         {{48, 0}, {912, 0}, {912, 384}, {48, 384}}},
        {"exactly as wide as the bin",
         {{0, 0}, {960, 0}, {960, 10}, {0, 10}},
         {{0, 0}, {0, 0}, {0, 470}, {0, 470}}},
        {"wider than the bin", {{0, 0}, {960.5, 0}, {960.5, 10}, {0, 10}}, {}},
        {"higher than the bin", Square(0, 0, 481), {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = PolygonOf(c.part);
        part->id = 0;
        NFP_CACHE cache;
        std::atomic<bool> stop{false};
        ComputeNfps({NFP_PAIR{bin.get(), part.get(), NFP_KEY{kNestBinId, 0, true, 0, 0}}}, cache,
                    stop);
        // Computed even when the part does not fit: the key is there.
        ASSERT_EQ(cache.size(), 1u);
        NFP_LIST nfp = OnlyEntry(cache, NFP_KEY{kNestBinId, 0, true, 0, 0});
        if (c.want.empty()) {
            EXPECT_TRUE(nfp.empty());
            continue;
        }
        ASSERT_EQ(nfp.size(), 1u);
        ExpectRing(*nfp[0], c.want);
        EXPECT_LE(nfp[0]->PolygonArea(), 0.0);
    }
}

TEST(NoFitPolygon, TwoSquaresGiveASquareOfTheSummedSide) {
    for (double s : {10.0, 96.0}) {
        for (double t : {5.0, 96.0, 40.5}) {
            SCOPED_TRACE("s " + std::to_string(s) + " t " + std::to_string(t));
            auto a = PolygonOf(Square(100, 50, s));
            auto b = PolygonOf(Square(0, 0, t));
            NFP_LIST nfp = MinkowskiDifferenceNfp(*a, *b);
            ASSERT_EQ(nfp.size(), 1u);
            double minX, minY, maxX, maxY;
            nfp[0]->GetBounds(minX, minY, maxX, maxY);
            EXPECT_NEAR(maxX - minX, s + t, 1e-9);
            EXPECT_NEAR(maxY - minY, s + t, 1e-9);
            // B's first point touches A's left side at x 100 - t.
            EXPECT_NEAR(minX, 100 - t, 1e-9);
            EXPECT_NEAR(std::fabs(nfp[0]->PolygonArea()), (s + t) * (s + t), 1e-6);
            EXPECT_TRUE(nfp[0]->IsRectangle());

            // The orbit traces the same square around A.
            auto orbitA = PolygonOf(Square(100, 50, s));
            auto orbitB = PolygonOf(Square(0, 0, t));
            NFP_LIST orbit = OrbitNfp(*orbitA, *orbitB, false);
            ASSERT_EQ(orbit.size(), 1u);
            orbit[0]->GetBounds(minX, minY, maxX, maxY);
            EXPECT_NEAR(maxX - minX, s + t, 1e-9);
            EXPECT_NEAR(maxY - minY, s + t, 1e-9);
            EXPECT_NEAR(std::fabs(orbit[0]->PolygonArea()), (s + t) * (s + t), 1e-6);
        }
    }
}

TEST(NoFitPolygon, PairListCarriesCachedKeysAndTheStopFlagEndsTheStage) {
    auto bin = PolygonOf({{0, 0}, {960, 0}, {960, 480}, {0, 480}});
    bin->id = kNestBinId;
    std::vector<std::unique_ptr<NEST_POLYGON>> parts;
    std::vector<const NEST_POLYGON*> order;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(PolygonOf(Square(0, 0, 50 + 10 * i)));
        parts.back()->id = i;
        order.push_back(parts.back().get());
    }
    const std::vector<double> rotations{0, 90, 180};
    NFP_CACHE cache;
    std::vector<NFP_PAIR> pairs = BuildNfpPairs(order, rotations, bin.get(), cache);
    // Per part its inner NFP, then the outer ones with the parts before it.
    std::vector<std::string> keys;
    for (const NFP_PAIR& pair : pairs) keys.push_back(pair.key.ToString());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "A:-1,B:0,inside:1,Arotation:0,Brotation:0",
                        "A:-1,B:1,inside:1,Arotation:0,Brotation:90",
                        "A:0,B:1,inside:0,Arotation:0,Brotation:90",
                        "A:-1,B:2,inside:1,Arotation:0,Brotation:180",
                        "A:0,B:2,inside:0,Arotation:0,Brotation:180",
                        "A:1,B:2,inside:0,Arotation:90,Brotation:180",
                    }));
    std::atomic<bool> stop{false};
    ComputeNfps(pairs, cache, stop);
    EXPECT_EQ(cache.size(), 6u);

    // A new order of two of them: nothing left to compute, and only the
    // keys of this order stay.
    const std::vector<const NEST_POLYGON*> shorter{order[0], order[1]};
    pairs = BuildNfpPairs(shorter, rotations, bin.get(), cache);
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(cache.size(), 3u);

    // The stop flag ends the stage before the next pair.
    NFP_CACHE fresh;
    pairs = BuildNfpPairs(order, rotations, bin.get(), fresh);
    stop = true;
    ComputeNfps(pairs, fresh, stop);
    EXPECT_TRUE(fresh.empty());
}

// --- Random pairs against GEOS -------------------------------------------------------

// A star-shaped polygon about (cx, cy): radii drawn between inner and outer
// at evenly spread angles, so concave when inner < outer.
std::vector<POINT_2D> RandomStar(std::mt19937& random, double cx, double cy, double inner,
                                 double outer, int count) {
    std::uniform_real_distribution<double> radius(inner, outer);
    std::vector<POINT_2D> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        const double r = radius(random);
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// A shape of the outline with a small round hole in its middle.
std::unique_ptr<CQZ_MivoObjectShape> ShapeWithHole(const std::vector<POINT_2D>& ring, double cx,
                                                   double cy) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i) path->LineTo(ring[i].x, ring[i].y);
    path->Close();
    shape->outline.AddPath(path);
    shape->outline.AddCircle(BOX_2D{cx - 3, cy - 3, cx + 3, cy + 3});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct NFP_SAMPLE_COUNTS {
    int inside = 0;
    int outside = 0;
};

// Samples reference points over the NFP's box (grown) and checks each one
// well away from the NFP's boundary: inside means overlap, outside none.
NFP_SAMPLE_COUNTS CheckOuterNfp(Geos& geos, const NEST_POLYGON& a, const NEST_POLYGON& b,
                                const NEST_POLYGON& nfp, std::mt19937& random) {
    NFP_SAMPLE_COUNTS counts;
    Geos::Geometry polygonA = geos.Polygon(PointsOf(a));
    Geos::Geometry region = geos.Polygon(PointsOf(nfp));
    const std::vector<POINT_2D> pointsB = PointsOf(b);
    double minX, minY, maxX, maxY;
    nfp.GetBounds(minX, minY, maxX, maxY);
    std::uniform_real_distribution<double> x(minX - 20, maxX + 20), y(minY - 20, maxY + 20);
    // The integer grid of the conversions moves edges by up to 0.1; a
    // point half a unit from the boundary is decided either way.
    constexpr double kMargin = 0.5;
    for (int n = 0; n < 200; ++n) {
        const POINT_2D p{x(random), y(random)};
        if (geos.BoundaryDistance(region.get(), p.x, p.y) < kMargin) continue;
        const int inside = PointInPolygon(p, nfp);
        Geos::Geometry placed = geos.Polygon(pointsB, {}, p.x - pointsB[0].x, p.y - pointsB[0].y);
        const double overlap = geos.IntersectionArea(polygonA.get(), placed.get());
        if (inside == 1) {
            ++counts.inside;
            EXPECT_GT(overlap, 1e-3) << "reference (" << p.x << ", " << p.y << ")";
        } else {
            ++counts.outside;
            EXPECT_LT(overlap, 1e-6) << "reference (" << p.x << ", " << p.y << ")";
        }
    }
    return counts;
}

TEST(NoFitPolygon, RandomPairsOverlapExactlyInsideTheirOuterNfp) {
    Geos geos;
    std::mt19937 random(1234);
    NFP_SAMPLE_COUNTS total;
    struct KIND {
        const char* name;
        double inner;  // radius range as a share of the outer radius
        int points;
    };
    const KIND kinds[] = {{"convex", 1.0, 24}, {"concave", 0.75, 9}};
    for (const KIND& kind : kinds) {
        for (int trial = 0; trial < 4; ++trial) {
            for (double rotation : {0.0, 90.0, 180.0, 270.0}) {
                SCOPED_TRACE(std::string(kind.name) + " trial " + std::to_string(trial) +
                             " rotation " + std::to_string(rotation));
                const double ra = 40 + 10 * trial, rb = 25 + 5 * trial;
                auto shapeA = ShapeWithHole(
                    RandomStar(random, 200, 150, ra * kind.inner, ra, kind.points), 200, 150);
                auto shapeB = ShapeWithHole(
                    RandomStar(random, 30, 40, rb * kind.inner, rb, kind.points), 30, 40);
                NEST_POLYGON a, b;
                ASSERT_TRUE(a.SetFromObject(shapeA.get(), 0.05));
                ASSERT_TRUE(b.SetFromObject(shapeB.get(), 0.05));
                a.id = 0;
                b.id = 1;
                NFP_CACHE cache;
                std::atomic<bool> stop{false};
                const NFP_KEY key{0, 1, false, 90.0 * trial, rotation};
                ComputeNfps({NFP_PAIR{&a, &b, key}}, cache, stop);
                NFP_LIST nfp = OnlyEntry(cache, key);
                ASSERT_EQ(nfp.size(), 1u);
                EXPECT_LE(nfp[0]->PolygonArea(), 0.0);
                auto turnedA = a.RotatedCopy(key.aRotation);
                auto turnedB = b.RotatedCopy(key.bRotation);
                const NFP_SAMPLE_COUNTS counts =
                    CheckOuterNfp(geos, *turnedA, *turnedB, *nfp[0], random);
                total.inside += counts.inside;
                total.outside += counts.outside;
            }
        }
    }
    // Both sides were sampled well.
    EXPECT_GT(total.inside, 1000);
    EXPECT_GT(total.outside, 1000);
}

TEST(NoFitPolygon, PointsInsideAnInnerNfpKeepThePartInTheBin) {
    Geos geos;
    std::mt19937 random(99);
    struct CASE {
        const char* name;
        std::vector<POINT_2D> bin;
        std::vector<POINT_2D> part;
    };
    const CASE cases[] = {
        // The rectangle shortcut.
        {"rectangular bin, star part",
         {{0, 0}, {300, 0}, {300, 200}, {0, 200}},
         RandomStar(random, 10, 10, 20, 30, 7)},
        // The orbit, inside an L-shaped bin.
        {"L-shaped bin, square part",
         {{0, 0}, {200, 0}, {200, 60}, {80, 60}, {80, 200}, {0, 200}},
         Square(5, 5, 30)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto bin = PolygonOf(c.bin);
        bin->id = kNestBinId;
        auto part = PolygonOf(c.part);
        part->id = 0;
        NFP_CACHE cache;
        std::atomic<bool> stop{false};
        for (double rotation : {0.0, 90.0, 180.0, 270.0}) {
            SCOPED_TRACE(rotation);
            const NFP_KEY key{kNestBinId, 0, true, 0.0, rotation};
            ComputeNfps({NFP_PAIR{bin.get(), part.get(), key}}, cache, stop);
            NFP_LIST nfp = OnlyEntry(cache, key);
            ASSERT_EQ(nfp.size(), 1u);
            ASSERT_GE(nfp[0]->PointCount(), 4u);
            auto turned = part->RotatedCopy(rotation);
            const std::vector<POINT_2D> pointsB = PointsOf(*turned);
            Geos::Geometry binArea = geos.Polygon(c.bin);
            Geos::Geometry region = geos.Polygon(PointsOf(*nfp[0]));
            EXPECT_TRUE(geos.IsValid(region.get()));
            double minX, minY, maxX, maxY;
            nfp[0]->GetBounds(minX, minY, maxX, maxY);
            std::uniform_real_distribution<double> x(minX - 30, maxX + 30), y(minY - 30, maxY + 30);
            int inside = 0;
            for (int n = 0; n < 300; ++n) {
                const POINT_2D p{x(random), y(random)};
                if (geos.BoundaryDistance(region.get(), p.x, p.y) < 1e-3) continue;
                Geos::Geometry placed =
                    geos.Polygon(pointsB, {}, p.x - pointsB[0].x, p.y - pointsB[0].y);
                const double outside = geos.DifferenceArea(placed.get(), binArea.get());
                if (PointInPolygon(p, *nfp[0]) == 1) {
                    ++inside;
                    EXPECT_LT(outside, 1e-6) << "reference (" << p.x << ", " << p.y << ")";
                }
            }
            EXPECT_GT(inside, 20);
        }
    }
}

}  // namespace
}  // namespace nest_tests
