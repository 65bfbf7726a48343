// What a path's nodes settle about its test polyline must hold of the
// polyline the containment tests really flatten, whatever the path: every
// point inside the cover, some point on or beyond each side of the reach.
// A pair the bounds turn down must be one the containment test turns down,
// and what hole classification leaves in a memo is what the path gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/path/enclosure_bounds.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_test_support.h"

namespace {

// A closed path of lines and cubics around (cx, cy): segments from a few
// hundredths (well inside the flattening's merge distance, so their ends
// are dropped) to many units long, handles that overshoot the anchors.
PathPtr RandomClosedPath(std::mt19937& random, double cx, double cy, double size) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> count(3, 12);
    PathPtr path = std::make_unique<BEZIER_PATH>();
    const int anchors = count(random);
    double angle = 0.0;
    const auto around = [&](double a, double r) {
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    const auto start = around(0.0, size);
    path->MoveTo(start.first, start.second);
    std::pair<double, double> last = start;
    for (int i = 1; i <= anchors; ++i) {
        angle = 2.0 * 3.141592653589793 * i / anchors;
        std::pair<double, double> end =
            i == anchors ? start : around(angle, size * (0.3 + unit(random)));
        if (unit(random) < 0.3) {
            // A tiny step first, which the flattening drops.
            const double dx = 0.45 * (2.0 * unit(random) - 1.0);
            const double dy = 0.45 * (2.0 * unit(random) - 1.0);
            path->LineTo(last.first + dx, last.second + dy);
        }
        if (unit(random) < 0.5) {
            path->LineTo(end.first, end.second);
        } else {
            const double reach = size * 1.5;
            path->CurveTo(last.first + reach * (unit(random) - 0.5),
                          last.second + reach * (unit(random) - 0.5),
                          end.first + reach * (unit(random) - 0.5),
                          end.second + reach * (unit(random) - 0.5), end.first, end.second);
        }
        last = end;
    }
    path->closed = 1;
    path->RecomputeBounds();
    return path;
}

void ExpectBoundsHoldOfTheTestPolyline(const BEZIER_PATH& path) {
    const ENCLOSURE_BOUNDS bounds = MeasureEnclosureBounds(path);
    ASSERT_TRUE(bounds.usable);
    std::vector<POINT_2D> polyline;
    path.FlattenForHitTests(polyline);
    ASSERT_FALSE(polyline.empty());
    double lowX = INFINITY, lowY = INFINITY, highX = -INFINITY, highY = -INFINITY;
    for (const POINT_2D& p : polyline) {
        EXPECT_TRUE(p.x >= bounds.cover.x0 && p.x <= bounds.cover.x1 && p.y >= bounds.cover.y0 &&
                    p.y <= bounds.cover.y1)
            << p.x << "," << p.y;
        lowX = std::min(lowX, p.x);
        lowY = std::min(lowY, p.y);
        highX = std::max(highX, p.x);
        highY = std::max(highY, p.y);
    }
    EXPECT_LE(lowX, bounds.reach.x0);
    EXPECT_LE(lowY, bounds.reach.y0);
    EXPECT_GE(highX, bounds.reach.x1);
    EXPECT_GE(highY, bounds.reach.y1);
}

PathPtr Closed(const std::vector<std::pair<double, double>>& points) {
    PathPtr path = PolylinePath(points);
    path->closed = 1;
    path->RecomputeBounds();
    return path;
}

}  // namespace

TEST(EnclosureBounds, HoldOfTheTestPolylineOfRandomPaths) {
    std::mt19937 random(2024);
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        const double size = i % 2 == 0 ? 3.0 : 60.0;
        PathPtr path = RandomClosedPath(random, 1000.0 * (i % 7), -400.0 * (i % 3), size);
        ExpectBoundsHoldOfTheTestPolyline(*path);
    }
}

TEST(EnclosureBounds, AnEndTheFlatteningDropsAndAHandleBeyondTheAnchors) {
    // The corner at (10.4, 5.2) lies within the merge distance of (10, 5)
    // and is dropped: the reach may not claim x = 10.4.
    PathPtr dropped = Closed({{0, 0}, {10, 0}, {10, 5}, {10.4, 5.2}, {10, 10}, {0, 10}, {0, 0}});
    ExpectBoundsHoldOfTheTestPolyline(*dropped);
    std::vector<POINT_2D> polyline;
    dropped->FlattenForHitTests(polyline);
    for (const POINT_2D& p : polyline) EXPECT_LT(p.x, 10.4);
    // A cubic whose samples pass far beyond its anchors' box.
    PathPtr bulge = std::make_unique<BEZIER_PATH>();
    bulge->MoveTo(0, 0);
    bulge->CurveTo(0, 80, 40, 80, 40, 0);
    bulge->LineTo(0, 0);
    bulge->closed = 1;
    bulge->RecomputeBounds();
    ExpectBoundsHoldOfTheTestPolyline(*bulge);
    EXPECT_GT(MeasureEnclosureBounds(*bulge).cover.y1, 50.0);
}

TEST(EnclosureBounds, TurnDownNoPairTheContainmentTestAccepts) {
    std::mt19937 random(77);
    std::uniform_real_distribution<double> offset(-30.0, 30.0);
    std::uniform_real_distribution<double> scale(0.05, 1.2);
    int accepted = 0;
    int turnedDown = 0;
    for (int i = 0; i < 1200; ++i) {
        SCOPED_TRACE(i);
        PathPtr outer = RandomClosedPath(random, 0.0, 0.0, 40.0);
        PathPtr inner =
            RandomClosedPath(random, offset(random), offset(random), 40.0 * scale(random));
        const bool encloses = outer->EnclosesPath(*inner);
        const bool may =
            MayEncloseByBounds(MeasureEnclosureBounds(*outer), MeasureEnclosureBounds(*inner));
        if (encloses) {
            ++accepted;
            EXPECT_TRUE(may);
        }
        if (!may) ++turnedDown;
    }
    // Both kinds of pair came up.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(turnedDown, 500);
}

TEST(EnclosureBounds, NodesThatSettleNothingTurnDownNoPair) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PathPtr square = Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const ENCLOSURE_BOUNDS usable = MeasureEnclosureBounds(*square);
    ASSERT_TRUE(usable.usable);
    struct CASE {
        const char* what;
        std::vector<std::pair<double, double>> points;
    };
    const CASE cases[] = {
        {"no nodes", {}},
        {"a coordinate that is not a number", {{0, 0}, {nan, 5}, {5, 5}, {0, 0}}},
        {"an infinite coordinate", {{0, 0}, {INFINITY, 5}, {5, 5}, {0, 0}}},
        {"a huge coordinate", {{0, 0}, {1e200, 5}, {5, 5}, {0, 0}}},
        {"a coordinate too small to subtract safely", {{1e-200, 0}, {5, 5}, {0, 5}, {1e-200, 0}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PathPtr path = Closed(c.points);
        const ENCLOSURE_BOUNDS bounds = MeasureEnclosureBounds(*path);
        EXPECT_FALSE(bounds.usable);
        EXPECT_TRUE(MayEncloseByBounds(bounds, usable));
        EXPECT_TRUE(MayEncloseByBounds(usable, bounds));
    }
    // A path of handles only has no anchor to start a polyline from.
    PathPtr handles = std::make_unique<BEZIER_PATH>();
    handles->AppendNode(new PATH_NODE(1.0, 1.0, NODE_CONTROL));
    handles->AppendNode(new PATH_NODE(2.0, 1.0, NODE_CONTROL));
    EXPECT_FALSE(MeasureEnclosureBounds(*handles).usable);
    // Far apart, both usable: turned down both ways.
    PathPtr far = Closed({{500, 500}, {510, 500}, {510, 510}, {500, 500}});
    EXPECT_FALSE(MayEncloseByBounds(usable, MeasureEnclosureBounds(*far)));
    EXPECT_FALSE(MayEncloseByBounds(MeasureEnclosureBounds(*far), usable));
}

TEST(EnclosureMemo, HoleClassificationLeavesWhatItMadeOfEachPathOnce) {
    CQZ_MivoPathList list;
    BEZIER_PATH* outer = Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}).release();
    BEZIER_PATH* hole = Closed({{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}}).release();
    BEZIER_PATH* apart = Closed({{500, 0}, {510, 0}, {510, 10}, {500, 0}}).release();
    for (BEZIER_PATH* path : {outer, hole, apart}) list.AddPath(path);
    // Without a memo open nothing is kept anywhere.
    list.ClassifyHoles();
    EXPECT_EQ(ENCLOSURE_MEMO::Current(), nullptr);
    ENCLOSURE_MEMO memo;
    ASSERT_EQ(ENCLOSURE_MEMO::Current(), &memo);
    {
        // An inner memo is current while open and takes what is left in it.
        ENCLOSURE_MEMO inner;
        EXPECT_EQ(ENCLOSURE_MEMO::Current(), &inner);
    }
    EXPECT_EQ(ENCLOSURE_MEMO::Current(), &memo);
    list.ClassifyHoles();
    EXPECT_EQ(hole->role, PATH_ROLE_HOLE);
    for (const BEZIER_PATH* path : {outer, hole}) {
        ENCLOSURE_MEMO::KEPT kept;
        ASSERT_TRUE(memo.Take(path, kept));
        ASSERT_TRUE(kept.measured);
        const ENCLOSURE_BOUNDS measured = MeasureEnclosureBounds(*path);
        EXPECT_EQ(kept.bounds.usable, measured.usable);
        EXPECT_EQ(kept.bounds.cover.x0, measured.cover.x0);
        EXPECT_EQ(kept.bounds.reach.y1, measured.reach.y1);
        ASSERT_TRUE(kept.flattened);
        std::vector<POINT_2D> polyline;
        path->FlattenForHitTests(polyline);
        EXPECT_EQ(CurrentPoints(kept.polyline), CurrentPoints(polyline));
        // Taken once.
        EXPECT_FALSE(memo.Take(path, kept));
    }
    // The far path was never tested against another: nothing was made of it.
    ENCLOSURE_MEMO::KEPT none;
    EXPECT_FALSE(memo.Take(apart, none));
}
