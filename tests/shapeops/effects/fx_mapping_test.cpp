// The effects' point mappings and settings against their worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "shapeops/effects/fx_formula.h"
#include "shapeops/effects/fx_projection.h"

namespace {

// Feeds single points through the effects' translators, and odd values into their settings, and
// compares the results with numbers worked out by hand. Most tests first place a translator on a
// box given in inches, which fixes its centre in internal units (96 to the inch), and then call
// MapPoint. Some translators read their strength or settings through a pointer to a local
// variable, so changing that variable alters the next mapping, and the order of assignments and
// checks within a test matters.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bounds in inches; the centre follows as the effects set it.
template <typename Translator>
void Place(Translator& translator, const BOX_2D& box) {
    // ComputeCenter works from the bounds, so they are set first: (1, 1)-(3, 2) has its middle at
    // (2, 1.5) inches, which is (192, 144) units.
    translator.bounds = box;
    translator.ComputeCenter();
}

struct MAP_CASE {
    const char* label;
    double x, y;
    double expectX, expectY;
};

template <typename Translator>
void ExpectMaps(Translator& translator, const MAP_CASE& c, double tolerance = 1e-9) {
    SCOPED_TRACE(c.label);
    double x = 0.0, y = 0.0;
    translator.MapPoint(c.x, c.y, x, y);
    EXPECT_NEAR(x, c.expectX, tolerance);
    EXPECT_NEAR(y, c.expectY, tolerance);
}

// A box 2 x 1 inches at (1, 1): centre (192, 144) internal units.
const BOX_2D kWideBox{1.0, 1.0, 3.0, 2.0};

TEST(ProjectionMappingTest, ThreeDRotateAtZeroYHalfTurnAndZQuarterTurn) {
    CQZ_MivoTranslateCurve_3dRotate rotate;
    Place(rotate, kWideBox);
    ExpectMaps(rotate, {"all zero: identity", 250, 100, 250, 100});
    rotate.rotationY = 180;
    // The point lies 58 right of the centre, so its mirror image is at 192 - 58 = 134.
    ExpectMaps(rotate, {"Y 180 mirrors about the vertical centre line", 250, 100, 134, 100});
    // The Y turn is taken back so that the next case shows Z alone.
    rotate.rotationY = 0;
    rotate.rotationZ = 90;
    // The offset (58, -44) turns into (44, 58), that is (-dy, dx), which gives (192 + 44, 144 +
    // 58).
    ExpectMaps(rotate, {"Z 90: a quarter turn about the centre", 250, 100, 236, 202});
}

TEST(ProjectionMappingTest, PerspectiveShrinksTheSideTurnedAway) {
    CQZ_MivoTranslateCurve_3dRotate rotate;
    Place(rotate, kWideBox);
    rotate.rotationY = 60;
    rotate.perspective = 100;
    double nearX = 0, nearY = 0, farX = 0, farY = 0;
    // Y 60 sends +dx towards the viewer (z' < 0) and -dx away.
    rotate.MapPoint(192 + 48, 144 + 40, nearX, nearY);
    rotate.MapPoint(192 - 48, 144 + 40, farX, farY);
    // Both points keep 48 x cos 60 = 24 of their sideways offset before the division by depth. The
    // far one then shrinks to 24 x 96 / 137.57 = 16.7, while the near one grows.
    EXPECT_GT(std::fabs(nearX - 192), std::fabs(farX - 192));
    EXPECT_GT(std::fabs(nearY - 144), std::fabs(farY - 144));
    // d = half the size (96): the far point at z' = 41.57 is scaled by 96 / 137.57.
    const double z = 48 * std::sin(std::numbers::pi / 3);
    EXPECT_NEAR(farY - 144, 40 * 96 / (96 + z), 1e-9);

    rotate.perspective = 250;
    // The limit is applied while mapping and written back to the field, so 250 reads as 100 only
    // after this call.
    rotate.MapPoint(200, 150, nearX, nearY);
    EXPECT_EQ(rotate.perspective, 100.0);

    CQZ_MivoTranslateCurve_Perspective flat;
    Place(flat, kWideBox);
    flat.angleY = 60;
    // Only the cosine acts: 48 x cos 60 = 24 across, and the 6 units below the centre stay 6.
    ExpectMaps(flat, {"flat perspective: no division by depth", 192 + 48, 150, 192 + 24, 150});
}

// Both offsets from the centre are scaled by k / (k + dy). At dy = -96 that is -288 / -384 = 0.75,
// so (40, -96) becomes (30, -72); at dy = 96 it is 1.5, so (40, 96) becomes (60, 144).
TEST(ProjectionMappingTest, TitleCrawlKeepsTheMiddleRowAndNarrowsTheTop) {
    CQZ_MivoTranslateCurve_StarWars crawl;
    Place(crawl, kWideBox);
    // k = tan(-45 deg) x 96 x 3 = -288.
    const MAP_CASE cases[] = {
        {"middle row unchanged", 100, 144, 100, 144},
        {"a point 96 above the centre", 192 + 40, 144 - 96, 192 + 30, 144 - 72},
        {"a point 96 below the centre", 192 + 40, 144 + 96, 192 + 60, 144 + 144},
    };
    for (const MAP_CASE& c : cases) ExpectMaps(crawl, c);
    double x = 0, y = 0;
    // Here k + dy is -288 + 288, zero or a rounding remainder of it, so the result may be
    // infinite, NaN or merely enormous; the check accepts each of these.
    crawl.MapPoint(192 + 10, 144 + 288, x, y);
    // The pole lies 288 below the centre: what comes out there is beyond
    // anything the translator writes.
    EXPECT_FALSE(std::isfinite(x) && std::fabs(x) <= CQZ_MivoTranslateCurve::kMaxCoordinate);
}

TEST(ProjectionMappingTest, AnglesAreWrappedAsTheSettingsSay) {
    struct CASE {
        const char* label;
        double value;
        double crawl;     // SetAngle
        double rotation;  // SetRotationY and SetRotationZ
    };
    // The two columns differ only at a full turn: the crawl and can angles fold 360 and -360 to 0,
    // the rotations keep them. Beyond that both take the remainder with its sign, so -725 gives
    // -5, and NaN becomes 0.
    const CASE cases[] = {
        {"360", 360, 0, 360},
        {"-360", -360, 0, -360},
        {"-725", -725, -5, -5},
        {"725", 725, 5, 5},
        {"-45", -45, -45, -45},
        {"NaN", kNaN, 0, 0},
        {"1e300", 1e300, std::fmod(1e300, 360.0), std::fmod(1e300, 360.0)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoFxTitleCrawlSettings crawl;
        // The setter reports success even for NaN and 1e300, since it stores a usable angle
        // instead of refusing the value.
        EXPECT_TRUE(crawl.SetAngle(c.value));
        EXPECT_EQ(crawl.angle, c.crawl);
        CQZ_MivoFxTunaCanSettings can;
        can.SetAngle(c.value);
        EXPECT_EQ(can.angle, c.crawl);
        CQZ_MivoFx3dRotateSettings rotate;
        EXPECT_TRUE(rotate.SetRotationY(c.value));
        EXPECT_TRUE(rotate.SetRotationZ(c.value));
        EXPECT_EQ(rotate.rotationY, c.rotation);
        EXPECT_EQ(rotate.rotationZ, c.rotation);
    }
}

TEST(FormulaMappingTest, BarrelPullsInTheMiddlesOfTheSides) {
    // A square of 192 units: v = 97, A = 95 at strength 100.
    const BOX_2D square{0.0, 0.0, 2.0, 2.0};
    int strength = 100;
    // The translator keeps the address of strength, so the assignments below take effect without
    // building it anew; the variable has to outlive it.
    CQZ_MivoTranslateCurve_BarrelDistortion barrel(&strength);
    Place(barrel, square);
    const MAP_CASE pinched[] = {
        {"middle of the top edge moves down 95", 96, 0, 96, 95},
        {"middle of the left edge moves right 95", 0, 96, 95, 96},
        {"top-left corner stays", 0, 0, 0, 0},
        {"bottom-right corner stays", 192, 192, 192, 192},
        {"centre stays", 96, 96, 96, 96},
    };
    for (const MAP_CASE& c : pinched) ExpectMaps(barrel, c);
    strength = 0;
    ExpectMaps(barrel, {"strength 0 moves nothing", 30, 170, 30, 170});
    strength = -100;
    ExpectMaps(barrel, {"negative: middles stay", 96, 0, 96, 0});
    // The sign swaps the roles: at -100 the corner moves in by 95 both ways, and the middle of the
    // edge, which moved at +100, stays.
    ExpectMaps(barrel, {"negative: the ends are pulled in", 0, 0, 95, 95});
    strength = 100;
    // A straight line has no height: nothing divides by it.
    const BOX_2D line{0.0, 1.0, 2.0, 1.0};
    Place(barrel, line);
    double x = 0, y = 0;
    barrel.MapPoint(50, 96, x, y);
    EXPECT_EQ(x, 50.0);
    EXPECT_EQ(y, 96.0);

    int sphericalStrength = 100;
    CQZ_MivoTranslateCurve_SphericalMap spherical(&sphericalStrength);
    Place(spherical, square);
    spherical.MapPoint(50.7, 0.4, x, y);
    // The spherical map gives whole units, even for a fractional input such as 50.7.
    EXPECT_EQ(x, std::trunc(x));
    EXPECT_EQ(y, std::trunc(y));
}

TEST(FormulaMappingTest, WaveAndTunaCan) {
    CQZ_MivoTranslateCurve_Wave wave;
    Place(wave, kWideBox);
    wave.cycles = 1;
    wave.amplitude = 0.25;
    // One cycle spans one inch counted from x = 0, not from the box: 24 / 96 is a quarter cycle,
    // where the sine is 1, so y gains 0.25 x 96 = 24. At 72 the sine is -1.
    ExpectMaps(wave, {"a quarter inch from the origin moves down", 24, 500, 24, 524});
    ExpectMaps(wave, {"three quarters moves up", 72, 500, 72, 476});
    wave.cycles = 0;
    ExpectMaps(wave, {"cycles 0: no change", 24, 500, 24, 500});

    CQZ_MivoFxTunaCanSettings settings;
    settings.angle = 0;
    settings.diameter = 2.0;
    CQZ_MivoTranslateCurve_TunaCan can(&settings);
    Place(can, kWideBox);
    const double radius = 96.0;
    // The x offset is treated as arc length on a can of radius 96: a quarter of the circumference,
    // about 150.8, ends 96 to the right of the centre.
    const double quarter = 2.0 * std::numbers::pi * 96.0 / 4.0;
    ExpectMaps(can, {"the centre column keeps its x", 192, 100, 192, 100});
    ExpectMaps(can, {"a quarter round lands R to the right", 192 + quarter, 100, 192 + radius, 100},
               1e-3);
    settings.angle = -10;
    double x = 0, y = 0;
    can.MapPoint(192, 100, x, y);
    // A tilt of -10 degrees moves the centre column down by 96 x sin 10, about 16.7.
    EXPECT_NEAR(y, 100 + std::sin(10 * std::numbers::pi / 180) * radius, 1e-9);
}

TEST(FormulaMappingTest, RandomEdgeOffsetsStayInRangeAndRepeatWithTheSeed) {
    struct CASE {
        const char* label;
        double threshold;
        double low, high;  // offset range
    };
    const CASE cases[] = {
        {"threshold 10", 10, -3, 6},
        {"threshold 1", 1, -3, -3},
        {"threshold 0.5: no offset", 0.5, 0, 0},
        {"threshold 0: no offset", 0, 0, 0},
        {"NaN: no offset", kNaN, 0, 0},
        {"1e300: the generator's range", 1e300, -3, 32764},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        ClassicRandom random;
        random.seed = 42;
        CQZ_MivoTranslateCurve_Random translator;
        translator.random = &random;
        translator.threshold = c.threshold;
        // The extremes start the wrong way round so that the first offset replaces both.
        double lowSeen = 1e9, highSeen = -1e9;
        for (int i = 0; i < 2000; ++i) {
            double x = 0, y = 0;
            translator.MapPoint(100, 200, x, y);
            lowSeen = std::min({lowSeen, x - 100, y - 200});
            highSeen = std::max({highSeen, x - 100, y - 200});
        }
        EXPECT_GE(lowSeen, c.low);
        EXPECT_LE(highSeen, c.high);
        // A range of ten values is sure to show both ends in 2000 calls with this fixed seed, so
        // they must match exactly. The 1e300 range is too wide for that, and only its limits are
        // checked.
        if (c.high - c.low < 20) {
            EXPECT_EQ(lowSeen, c.low);
            EXPECT_EQ(highSeen, c.high);
        }
    }
    // The same seed gives the same offsets.
    ClassicRandom a, b;
    // Each translator draws from its own generator; with a shared one, every call would advance
    // the sequence for the other.
    a.seed = b.seed = 7;
    CQZ_MivoTranslateCurve_Random first, second;
    first.random = &a;
    second.random = &b;
    for (int i = 0; i < 10; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        first.MapPoint(0, 0, x1, y1);
        second.MapPoint(0, 0, x2, y2);
        EXPECT_EQ(x1, x2);
        EXPECT_EQ(y1, y2);
    }
}

}  // namespace
