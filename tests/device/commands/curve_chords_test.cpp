// How many chords a curve of a cut path gets: floor of its sampled length
// over the curve resolution (30 at most below a length of 300), never fewer
// than three. Short curves are counted without sampling their length; the
// count must be the one the sampled length gives, on either side of every
// threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/math/cubic_segment.h"
#include "tests/device/commands/command_dump.h"

namespace {

struct CURVE {
    double x[4], y[4];
};

// The points of the curve's chords by the sampled length, as the cut path
// keeps them: each chord end further than one unit on an axis from the last.
std::vector<CUT_POINT> ExpectedPoints(const CURVE& c, double resolution) {
    CUBIC_SEGMENT curve{{c.x[0], c.y[0]}, {c.x[1], c.y[1]}, {c.x[2], c.y[2]}, {c.x[3], c.y[3]}, 0};
    const double length = ApproximateCubicLength(curve);
    if (length < 300 && resolution > 30) resolution = 30;
    const double chords = std::floor(length / resolution);
    const int n = !(chords >= 3) ? 3 : static_cast<int>(chords);
    std::vector<CUT_POINT> points{CUT_POINT{c.x[0], c.y[0], 0, 0}};
    double t = 1.0 / n;
    for (int i = 0; i < n; ++i) {
        POINT_2D p;
        EvaluateCubicAt(curve, static_cast<float>(t), p);
        const CUT_POINT& last = points.back();
        if (std::fabs(p.x - last.x) > 1 || std::fabs(p.y - last.y) > 1)
            points.push_back(CUT_POINT{p.x, p.y, 0, 0});
        t = std::min(t + 1.0 / n, 1.0);
    }
    return points;
}

std::string Text(const std::vector<CUT_POINT>& points) {
    std::string text = std::to_string(points.size()) + ":";
    for (const CUT_POINT& p : points) text += " " + command_test::PointText(p);
    return text;
}

// A straight curve along x of the given length, handles at thirds.
CURVE Straight(double length) {
    return {{0, length / 3, 2 * length / 3, length}, {0, 0, 0, 0}};
}

// A curve whose handles stand far out: its control polygon is much longer
// than the curve.
CURVE Arched(double width, double height) {
    return {{0, 0, width, width}, {0, height, height, 0}};
}

void ExpectChords(const CURVE& c, std::int32_t curveResolution, const std::string& name) {
    SCOPED_TRACE(name + ", resolution setting " + std::to_string(curveResolution));
    CQZ_MivoCutterSettings settings(nullptr, u"Test");
    settings.curveResolution = curveResolution;
    CQZ_MivoHpglDeviceCommandBuilder builder(&settings);
    CQZ_MivoHpglCommandCutPath path;
    path.owner = &builder.GetCommandList();
    path.AddCurve(c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[3], c.y[3]);
    EXPECT_EQ(Text(path.inputPoints), Text(ExpectedPoints(c, settings.GetCurveResolutionValue())));
}

TEST(CurveChords, CountsOnEitherSideOfTheThresholds) {
    const struct {
        const char* name;
        CURVE curve;
    } cases[] = {
        {"straight, just under four short chords", Straight(119.99)},
        {"straight, four short chords", Straight(120)},
        {"straight, just over four short chords", Straight(120.01)},
        {"straight, under four fine chords", Straight(79.99)},
        {"straight, four fine chords", Straight(80.01)},
        {"straight, just under the short length", Straight(299.99)},
        {"straight, the short length", Straight(300)},
        {"straight, long", Straight(1234.5)},
        {"tiny", Straight(4)},
        {"arched: a long polygon, a short curve", Arched(60, 80)},
        {"arched: polygon and curve either side of four chords", Arched(40, 70)},
        {"arched, long", Arched(400, 500)},
        {"a loop", {{0, 150, -50, 100}, {0, 100, 100, 0}}},
        {"a point", {{5, 5, 5, 5}, {7, 7, 7, 7}}},
    };
    for (const auto& c : cases)
        for (const std::int32_t resolution : {0, 1, 2}) ExpectChords(c.curve, resolution, c.name);
}

TEST(CurveChords, RandomCurvesOfEverySize) {
    std::mt19937 random(209);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 3000; ++i) {
        const double size = std::pow(10.0, 0.5 + 2.5 * (unit(random) + 1) / 2);
        CURVE c{};
        for (int k = 0; k < 4; ++k) {
            c.x[k] = 5000 + size * unit(random);
            c.y[k] = 5000 + size * unit(random);
        }
        ExpectChords(c, i % 3, "curve " + std::to_string(i));
        if (HasFailure()) break;
    }
}

}  // namespace
