// Stone placement: pitches, walks, even spacing, fills and the grid.
#include "model/kinds/stone_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

STONE_METRICS DefaultMetrics() {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    return STONE_METRICS::FromSettings(settings);
}

// Measured in a straight line, while a walk counts its pitch along the path; the two differ at
// corners and on curves.
double CentreDistance(const STONE_BOX& a, const STONE_BOX& b) {
    return std::hypot(a.CenterX() - b.CenterX(), a.CenterY() - b.CenterY());
}

// A closed polygon of many points whose perimeter is the given length.
STONE_POLYLINE Circle(double perimeter, int points) {
    // The radius is worked out from the chord between neighbouring points, so the polygon's own
    // sides add up to the perimeter. Using perimeter / (2 * pi) would make the polyline slightly
    // too short.
    double segment = perimeter / points;
    double radius = segment / (2.0 * std::sin(kPi / points));
    STONE_POLYLINE line;
    for (int i = 0; i <= points; ++i) {
        // The modulo gives the last point the same angle as the first, so the polyline closes
        // exactly and not just to within rounding.
        double a = 2.0 * kPi * (i % points) / points;
        line.push_back(POINT_2D{500.0 + radius * std::cos(a), 500.0 + radius * std::sin(a)});
    }
    return line;
}

// The first corner is repeated at the end, which is how these polylines are closed. All squares
// wind the same way round.
STONE_POLYLINE Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// No two stones closer than the pitch allows.
void ExpectNoConflicts(const std::vector<STONE_BOX>& stones, const STONE_METRICS& m) {
    for (std::size_t i = 0; i < stones.size(); ++i) {
        for (std::size_t j = i + 1; j < stones.size(); ++j) {
            // Stones may come up to 1.5 units closer than the pitch, so with the default settings
            // 18.15 is still accepted. ASSERT leaves this helper at the first bad pair, but the
            // calling test runs on.
            ASSERT_GE(CentreDistance(stones[i], stones[j]), m.pitch - 1.5) << i << " " << j;
        }
    }
}

TEST(StonePlacement, DefaultSettingsGiveThePitch) {
    STONE_METRICS m = DefaultMetrics();
    // At 96 units per inch, the 3.2 mm stone is 3.2 * 96 / 25.4 = 12.0945 units and the 2.0 mm
    // spacing 7.5591. The pitch is their sum.
    EXPECT_NEAR(m.diameter, 12.0945, 1e-4);
    EXPECT_NEAR(m.gap, 7.5591, 1e-4);
    EXPECT_NEAR(m.pitch, 19.6535, 1e-4);
}

TEST(StonePlacement, OpenLineGetsOneStonePerPitchAndLeavesTheHalfPitch) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList stones(m);
    // The third argument is extra spacing on top of the pitch; zero walks at the plain pitch.
    // Stones fall at 0 to 10 pitches, which makes 11, and the last half pitch stays bare.
    WalkPolyline({{10.0, 20.0}, {10.0 + 10.5 * m.pitch, 20.0}}, m, 0.0, stones, nullptr);
    ASSERT_EQ(stones.Stones().size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(stones.Stones()[i].CenterX(), 10.0 + i * m.pitch, 1e-6);
        EXPECT_NEAR(stones.Stones()[i].CenterY(), 20.0, 1e-9);
        EXPECT_NEAR(stones.Stones()[i].x1 - stones.Stones()[i].x0, m.diameter, 1e-9);
    }
}

TEST(StonePlacement, CircleWithoutEvenSpacingLeavesALongLastGap) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList stones(m);
    WalkPolyline(Circle(40.5 * m.pitch, 2000), m, 0.0, stones, nullptr);
    const auto& s = stones.Stones();
    // A 41st stone would be due at 40 pitches, only half a pitch (9.8 units) before the first, and
    // is refused. The last one kept sits at 39 pitches, which leaves 1.5 pitches to close.
    ASSERT_EQ(s.size(), 40u);
    ExpectNoConflicts(s, m);
    // The closing gap spans about 1.5 pitches of arc.
    double chord = CentreDistance(s.back(), s.front());
    EXPECT_GT(chord, 1.4 * m.pitch);
}

TEST(StonePlacement, EvenSpacingSpreadsTheStonesRoundTheCircle) {
    STONE_METRICS m = DefaultMetrics();
    STONE_POLYLINE circle = Circle(40.5 * m.pitch, 2000);
    CQZ_StoneList none(m);
    // 40.5 pitches can be shared out as 40 slightly wider gaps or 41 slightly narrower ones.
    // Either way the change is about 0.25 units per gap, far inside the half pitch checked below.
    double extra = FindEvenSpacing(circle, m, 50, 0, none);
    EXPECT_NE(extra, 0.0);
    EXPECT_LE(std::fabs(extra), 0.5 * m.pitch);

    CQZ_StoneList stones(m);
    STONE_WALK_RESULT walk = WalkPolyline(circle, m, extra, stones, nullptr);
    // What remains of the path after the last stone should be one more full step, the pitch plus
    // the extra, so that the closing gap matches the others.
    EXPECT_LT(std::fabs(walk.pathLength - walk.placedSpacing - (extra + m.pitch)), 1.0);
    const auto& s = stones.Stones();
    double closing = CentreDistance(s.back(), s.front());
    double regular = CentreDistance(s[0], s[1]);
    EXPECT_NEAR(closing, regular, 1.0);
}

TEST(StonePlacement, AdjustDirectionsLimitTheExtraSpacing) {
    STONE_METRICS m = DefaultMetrics();
    STONE_POLYLINE circle = Circle(40.5 * m.pitch, 2000);
    CQZ_StoneList none(m);
    // Only the sign is checked here: a result of zero, meaning no change to the pitch, passes in
    // both directions.
    EXPECT_LE(FindEvenSpacing(circle, m, 50, 1, none), 0.0);  // "m": tighten only
    EXPECT_GE(FindEvenSpacing(circle, m, 50, 2, none), 0.0);  // "p": loosen only
    EXPECT_EQ(FindEvenSpacing(circle, m, 50, 7, none), 0.0);  // unknown: nothing tried
}

TEST(StonePlacement, SharpCornerRefusesStonesTooCloseInAStraightLine) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList stones(m);
    // A hairpin: out and almost straight back.
    WalkPolyline({{0.0, 0.0}, {5.5 * m.pitch, 0.0}, {0.0, 8.0}}, m, 0.0, stones, nullptr);
    ExpectNoConflicts(stones.Stones(), m);
    // Six stones fit on the way out, at 0 to 5 pitches. A point on the way back is at most half a
    // pitch (9.8) along and 8 across from one of them, so at most 12.7 away. That is under the
    // 18.15 allowed, and every stone there is refused.
    EXPECT_EQ(stones.Stones().size(), 6u);  // the way back passes the first stones
}

TEST(StonePlacement, SquareFillHasElevenRowsOfElevenStones) {
    STONE_METRICS m = DefaultMetrics();
    double side = 10.5 * m.pitch;
    CQZ_StoneList stones(m);
    FillRegion({Square(100.0, 200.0, side)}, m, stones);
    const auto& s = stones.Stones();
    ASSERT_EQ(s.size(), 121u);
    for (int row = 0; row < 11; ++row) {
        SCOPED_TRACE(row);
        // Rows start and end 2 units inside the square, and the height between is split into ten
        // equal steps. Columns reach from edge to edge, so their ten steps are each 1.05 pitches.
        double y = 200.0 + 2.0 + row * (side - 4.0) / 10.0;
        for (int column = 0; column < 11; ++column) {
            // Stones are stored row by row, each from left to right. The index relies on that
            // order and on the count asserted above.
            const STONE_BOX& stone = s[row * 11 + column];
            EXPECT_NEAR(stone.CenterY(), y, 0.01);
            EXPECT_NEAR(stone.CenterX(), 100.0 + column * 1.05 * m.pitch, 0.02);
        }
    }
    EXPECT_NEAR(s[11].CenterY() - s[0].CenterY(), 1.05 * m.pitch - 0.4, 0.01);
}

TEST(StonePlacement, FillLeavesHolesEmpty) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList stones(m);
    // Both squares wind the same way, so the inner one must become a hole by lying inside the
    // other, not by its direction.
    FillRegion({Square(0.0, 0.0, 400.0), Square(100.0, 100.0, 200.0)}, m, stones);
    ASSERT_GT(stones.Stones().size(), 100u);
    for (const STONE_BOX& stone : stones.Stones()) {
        // The half unit of margin allows stones that sit on the hole's edge.
        bool inHole = stone.CenterX() > 100.5 && stone.CenterX() < 299.5 &&
                      stone.CenterY() > 100.5 && stone.CenterY() < 299.5;
        EXPECT_FALSE(inHole) << stone.CenterX() << ", " << stone.CenterY();
    }
    ExpectNoConflicts(stones.Stones(), m);
}

TEST(StonePlacement, FlatRegionGetsOneRowInsteadOfDividingByZero) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList stones(m);
    // The region is 10 units high, less than one pitch, so it has room for a single row, placed in
    // the middle at y = 5. Sharing the height among the gaps between rows would divide by zero
    // here.
    FillRegion({{{0.0, 0.0}, {200.0, 0.0}, {200.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}}, m, stones);
    ASSERT_FALSE(stones.Stones().empty());
    for (const STONE_BOX& stone : stones.Stones()) {
        EXPECT_NEAR(stone.CenterY(), 5.0, 1e-9);
    }
}

TEST(StonePlacement, GridAnswersAsThePairwiseTest) {
    STONE_METRICS m = DefaultMetrics();
    CQZ_StoneList grid(m);
    std::vector<POINT_2D> kept;
    std::mt19937 random(7);
    // The range crosses zero, so negative coordinates are tested too. Far fewer than 3000 stones
    // fit in the area at this distance, so many of the later tries must conflict.
    std::uniform_real_distribution<double> coordinate(-300.0, 300.0);
    for (int i = 0; i < 3000; ++i) {
        double x = coordinate(random), y = coordinate(random);
        bool pairwise = false;
        for (const POINT_2D& p : kept) {
            double d = std::hypot(p.x - x, p.y - y);
            // With the default pitch a distance of 18 conflicts (18 - 19.65 is below -1.5) and 19
            // does not.
            pairwise = pairwise || (d - m.pitch < -1.5 && m.gap > d - m.diameter);
        }
        ASSERT_EQ(grid.Conflicts(x, y), pairwise) << i;
        // A point goes into both the grid and the plain list or into neither, so the next answers
        // are compared over the same stones.
        if (!pairwise) {
            grid.Add(x, y);
            kept.push_back(POINT_2D{x, y});
        }
    }
}

TEST(StonePlacement, ZeroSizedStonesStillEndTheWalk) {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    // With no size and no spacing the pitch is zero: a step of one pitch would never advance, and
    // no distance is small enough to conflict. Even spacing is on so that its search has to end as
    // well.
    settings.stoneSize = 0.0;
    settings.spacing = 0.0;
    settings.evenSpacing = 1;
    CQZ_StoneList stones(STONE_METRICS::FromSettings(settings));
    PlaceStones({{{0.0, 0.0}, {10.0, 0.0}}}, settings, stones);
    // About one stone per retry step, and the walk ends.
    EXPECT_GE(stones.Stones().size(), 100u);
    EXPECT_LE(stones.Stones().size(), 101u);
}

TEST(StonePlacement, SourcesAskingForMoreThanTheLimitStopThereAndCountTheRest) {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    const STONE_METRICS m = STONE_METRICS::FromSettings(settings);
    const double over = 5000.0;  // stones asked for beyond the limit
    const double limit = static_cast<double>(kMaxStonesPerDesign);
    // n stones need n - 1 pitches. The extra half pitch keeps rounding from adding or losing the
    // last one.
    const double lineLength = (limit + over - 1.0) * m.pitch + m.pitch / 2.0;
    // A square this many pitches wide has room for about the limit plus 20000 stones at one per
    // square pitch.
    const double side = (std::sqrt(limit + 20000.0)) * m.pitch;
    const struct {
        const char* name;
        std::vector<STONE_POLYLINE> source;
        bool fill;
        bool evenSpacing;
        double leftOut;  // about
    } cases[] = {
        {"line", {{{0.0, 0.0}, {lineLength, 0.0}}}, false, false, over},
        // The search would walk it many times over; the limit ends it anyway.
        {"line with even spacing", {{{0.0, 0.0}, {lineLength, 0.0}}}, false, true, over},
        {"two lines",
         {{{0.0, 0.0}, {lineLength, 0.0}}, {{0.0, 100.0}, {1000.0 * m.pitch, 100.0}}},
         false,
         false,
         over + 1000.0},
        {"filled square", {Square(0.0, 0.0, side)}, true, false, 20000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.fill = c.fill ? 1 : 0;
        settings.evenSpacing = c.evenSpacing ? 1 : 0;
        // Each case needs a new list, since the list holds the stones and the count of those left
        // out.
        CQZ_StoneList stones(m);
        PlaceStones(c.source, settings, stones);
        EXPECT_EQ(stones.Stones().size(), kMaxStonesPerDesign);
        EXPECT_NEAR(stones.leftOut, c.leftOut, 0.02 * c.leftOut);
        // Comparing every pair of a full design would take far too long; the last 200 stones,
        // where the limit cut in, make 19,900 pairs.
        ExpectNoConflicts({stones.Stones().end() - 200, stones.Stones().end()}, m);
    }
}

TEST(StonePlacement, RefusedTriesAlongARetracedPathEndWithinTheTries) {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    const STONE_METRICS m = STONE_METRICS::FromSettings(settings);
    // Out and back on itself: every try of the way back conflicts and moves
    // on by a tenth, some ten million tries for this length.
    const double far = 50000.0 * m.pitch;
    CQZ_StoneList stones(m);
    PlaceStones({{{0.0, 0.0}, {0.0, far}, {0.0, 0.0}}}, settings, stones);
    // The tries must be what ended the walk: the stones placed on the way out alone are counted
    // below, one at each of 0 to 50000 pitches.
    EXPECT_EQ(stones.triesLeft, 0u);
    EXPECT_EQ(stones.Stones().size(), 50001u);
    EXPECT_GT(stones.leftOut, 0.0);
    ExpectNoConflicts({stones.Stones().end() - 200, stones.Stones().end()}, m);
}

TEST(StonePlacement, SourcesWithinTheLimitLeaveNothingOut) {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    const STONE_METRICS m = STONE_METRICS::FromSettings(settings);
    // The outline alone takes about 400 stones (8000 units at 19.65 each) and the fill about ten
    // thousand, so both modes do real work without reaching a limit.
    for (int fill : {0, 1}) {
        SCOPED_TRACE(fill);
        settings.fill = static_cast<std::uint8_t>(fill);
        CQZ_StoneList stones(m);
        PlaceStones({Square(0.0, 0.0, 2000.0)}, settings, stones);
        EXPECT_GT(stones.Stones().size(), 100u);
        EXPECT_EQ(stones.leftOut, 0.0);
        EXPECT_GT(stones.triesLeft, 0u);
    }
}

}  // namespace
