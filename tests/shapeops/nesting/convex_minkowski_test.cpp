// The edge-by-edge Minkowski sum of convex rings: exactly the convex hull of
// every sum of a point of one and a point of the other, and within Clipper's
// rounding of its own sum (the outer ring of its union), whatever the rings'
// orientation, first point, repeated or collinear points and size of
// coordinates; rings that are not convex are refused.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "shapeops/nesting/convex_minkowski.h"

namespace nest_tests {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Clipper's sum as the nesting took it before: its ring of largest area.
Path ClipperSum(const Path& a, const Path& b) {
    Paths sum;
    ClipperLib::MinkowskiSum(a, b, sum, true);
    Path outer;
    double outerArea = 0.0;
    for (const Path& ring : sum) {
        const double area = ClipperLib::Area(ring);
        if (outer.empty() || area > outerArea) {
            outer = ring;
            outerArea = area;
        }
    }
    return outer;
}

std::string Text(const Path& ring) {
    std::string text;
    for (const IntPoint& p : ring)
        text += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    return text;
}

Path Scaled(Path ring, cInt factor) {
    for (IntPoint& p : ring) {
        p.X *= factor;
        p.Y *= factor;
    }
    return ring;
}

Path Reversed(Path ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// Whether `ring` is the convex hull of `points` by the hull's definition:
// counter-clockwise with a strict turn at every corner, every corner one of
// the points, every point inside or on it.
bool IsHullOf(const Path& ring, const Path& points, std::string& why) {
    const auto cross = [](const IntPoint& o, const IntPoint& p, const IntPoint& q) {
        return static_cast<__int128>(p.X - o.X) * static_cast<__int128>(q.Y - o.Y) -
               static_cast<__int128>(p.Y - o.Y) * static_cast<__int128>(q.X - o.X);
    };
    const std::size_t n = ring.size();
    if (n < 3) {
        why = "fewer than three corners";
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (cross(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) <= 0) {
            why = "no left turn at " + std::to_string(i + 1);
            return false;
        }
        if (std::find(points.begin(), points.end(), ring[i]) == points.end()) {
            why = "corner " + std::to_string(i) + " is none of the points";
            return false;
        }
    }
    // Turning left at every corner, it may still go round twice (a
    // pentagram): once round, it has one lowest corner (then leftmost).
    const auto below = [](const IntPoint& p, const IntPoint& q) {
        return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
    };
    int lowest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (below(ring[i], ring[(i + n - 1) % n]) && below(ring[i], ring[(i + 1) % n])) ++lowest;
    }
    if (lowest != 1) {
        why = "it goes round " + std::to_string(lowest) + " times";
        return false;
    }
    for (const IntPoint& p : points) {
        for (std::size_t i = 0; i < n; ++i) {
            if (cross(ring[i], ring[(i + 1) % n], p) < 0) {
                why = "a point lies outside edge " + std::to_string(i);
                return false;
            }
        }
    }
    return true;
}

// The sum by its definition: the hull of every pair's sum.
Path EveryPairsSum(const Path& a, const Path& b) {
    Path sums;
    for (const IntPoint& p : a) {
        for (const IntPoint& q : b) sums.emplace_back(p.X + q.X, p.Y + q.Y);
    }
    return sums;
}

// The hull of random points in a box of the side.
Path RandomConvexRing(std::mt19937& random, cInt side) {
    std::uniform_int_distribution<cInt> coordinate(-side, side);
    std::uniform_int_distribution<int> count(3, 40);
    Path points;
    for (int i = count(random); i > 0; --i)
        points.emplace_back(coordinate(random), coordinate(random));
    return ConvexHullOf(points);
}

double Perimeter(const Path& ring) {
    double length = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& q = ring[(i + 1) % ring.size()];
        length += std::hypot(static_cast<double>(q.X - p.X), static_cast<double>(q.Y - p.Y));
    }
    return length;
}

// The exact sum, and Clipper's within its rounding of the points where the
// edges of its union cross (at most a unit off the exact outline).
void ExpectTheSum(const Path& a, const Path& b) {
    Path sum;
    ASSERT_TRUE(ConvexMinkowskiSum(a, b, sum)) << Text(a) << " + " << Text(b);
    std::string why;
    EXPECT_TRUE(IsHullOf(sum, EveryPairsSum(a, b), why))
        << Text(a) << " + " << Text(b) << ": " << Text(sum) << ": " << why;
    const Path clipper = ClipperSum(a, b);
    EXPECT_NEAR(ClipperLib::Area(sum), ClipperLib::Area(clipper), Perimeter(sum))
        << Text(sum) << " beside Clipper's " << Text(clipper);
}

TEST(ConvexMinkowskiSum, GivesTheSumOfConvexRings) {
    const Path square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Path triangle{{0, 0}, {-50, 80}, {-90, -10}};
    const Path hexagon{{30, 0}, {15, 26}, {-15, 26}, {-30, 0}, {-15, -26}, {15, -26}};
    struct CASE {
        const char* name;
        Path a, b;
    };
    const CASE cases[] = {
        {"two squares", square, Scaled(square, 3)},
        {"a square and a triangle", square, triangle},
        {"clockwise rings", Reversed(hexagon), Reversed(triangle)},
        {"one of each orientation", hexagon, Reversed(square)},
        {"first points not the lowest",
         {{100, 100}, {0, 100}, {0, 0}, {100, 0}},
         {{15, 26}, {-15, 26}, {-30, 0}, {-15, -26}, {15, -26}, {30, 0}}},
        {"parallel edges in both", square, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}},
        {"repeated and collinear points",
         {{0, 0}, {0, 0}, {50, 0}, {100, 0}, {100, 100}, {100, 100}, {0, 100}, {0, 50}},
         hexagon},
        {"a thin sliver", {{0, 0}, {1000, 1}, {0, 2}}, triangle},
        {"coordinates near the range", Scaled(square, cInt{1} << 52),
         Scaled(hexagon, cInt{1} << 50)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheSum(c.a, c.b);
    }
}

TEST(ConvexMinkowskiSum, GivesTheSumOfRandomHulls) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const cInt side = round % 3 == 0 ? 40 : 5000;
        const Path a = RandomConvexRing(random, side);
        Path b = RandomConvexRing(random, side);
        if (round % 2 == 1) b = Reversed(b);
        if (a.size() < 3 || b.size() < 3) continue;
        ExpectTheSum(a, b);
    }
}

TEST(ConvexMinkowskiSum, HullsHoldEveryPointAndKeepTheFirstCorner) {
    struct CASE {
        const char* name;
        Path points;
        IntPoint first;  // the hull's first corner
    };
    const CASE cases[] = {
        {"a square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0}},
        {"a clockwise square from a corner", {{100, 100}, {100, 0}, {0, 0}, {0, 100}}, {100, 100}},
        {"a notch at a corner, as a grown outline leaves it",
         {{44328, 1076},
          {44302, 1066},
          {43070, 667},
          {43070, -667},
          {44320, -1075},
          {44340, -1076},
          {44349, -1079},
          {44374, -1056},
          {45132, 0},
          {44349, 1079},
          {44339, 1076}},
         {44328, 1076}},
        {"a first point inside", {{50, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0}},
        {"repeated and collinear points",
         {{0, 0}, {0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}, {0, 100}},
         {0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const Path hull = ConvexHullOf(c.points);
        std::string why;
        EXPECT_TRUE(IsHullOf(hull, c.points, why)) << Text(hull) << ": " << why;
        ASSERT_FALSE(hull.empty());
        EXPECT_EQ(hull.front(), c.first);
        EXPECT_TRUE(IsConvexRing(hull));
    }
    EXPECT_LT(ConvexHullOf({{0, 0}, {50, 50}, {100, 100}}).size(), 3u);
}

TEST(ConvexMinkowskiSum, RefusesRingsThatAreNotConvex) {
    const Path square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct CASE {
        const char* name;
        Path ring;
    };
    const CASE cases[] = {
        {"an L", {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}},
        // Every turn to the left, yet it goes round twice.
        {"a pentagram", {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}}},
        {"a bow tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
        {"points on a line", {{0, 0}, {50, 50}, {100, 100}}},
        {"two points", {{0, 0}, {100, 0}}},
        {"one point repeated", {{5, 5}, {5, 5}, {5, 5}}},
        {"nothing", {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsConvexRing(c.ring));
        Path sum{{1, 2}};
        EXPECT_FALSE(ConvexMinkowskiSum(c.ring, square, sum));
        EXPECT_FALSE(ConvexMinkowskiSum(square, c.ring, sum));
        EXPECT_EQ(sum, (Path{{1, 2}}));
    }
    EXPECT_TRUE(IsConvexRing(square));
    EXPECT_TRUE(IsConvexRing(Reversed(square)));
}

}  // namespace
}  // namespace nest_tests
