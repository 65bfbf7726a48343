// Blade compensation on random closed outlines: without offset and overcut
// the points go out as they came in (started at the top point); with an
// offset r no point strays further than r + 4 from the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "tests/device/commands/command_dump.h"

using namespace command_test;

namespace {

using Outline = std::vector<std::pair<double, double>>;

// A star-shaped outline of 3 to 40 whole-unit corners around (500, 500),
// neighbours more than a unit apart; the last point repeats the first.
Outline RandomOutline(std::mt19937& random) {
    std::uniform_int_distribution<int> count(3, 40);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> radius(5, 400);
    std::vector<double> angles(static_cast<std::size_t>(count(random)));
    for (double& a : angles) a = angle(random);
    std::sort(angles.begin(), angles.end());
    Outline outline;
    for (double a : angles) {
        const double r = radius(random);
        const std::pair<double, double> p{std::round(500 + r * std::cos(a)),
                                          std::round(500 + r * std::sin(a))};
        if (!outline.empty() && std::fabs(p.first - outline.back().first) <= 1 &&
            std::fabs(p.second - outline.back().second) <= 1)
            continue;
        outline.push_back(p);
    }
    while (outline.size() > 1 && std::fabs(outline.back().first - outline[0].first) <= 1 &&
           std::fabs(outline.back().second - outline[0].second) <= 1)
        outline.pop_back();
    outline.push_back(outline[0]);
    return outline;
}

double DistanceToOutline(const CUT_POINT& p, const Outline& outline) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const double ax = outline[i - 1].first, ay = outline[i - 1].second;
        const double dx = outline[i].first - ax, dy = outline[i].second - ay;
        const double lengthSquared = dx * dx + dy * dy;
        double t = lengthSquared > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / lengthSquared : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy)));
    }
    return best;
}

struct Job {
    Job() : settings(nullptr, u"Test"), builder(&settings) {}
    const CQZ_MivoHpglCommandCutPath& Cut(const Outline& outline, double r, double overcut) {
        builder.Reset();
        toolData = MakeToolData(&settings, r, overcut);
        builder.SetToolData(toolData.get());
        builder.MoveTo(outline[0].first, outline[0].second);
        Polyline(builder, outline);
        builder.EndPath(true);
        const auto& commands = builder.GetCommandList().commands;
        EXPECT_EQ(commands.back()->GetType(), HPGL_COMMAND_CUT_PATH);
        return *static_cast<const CQZ_MivoHpglCommandCutPath*>(commands.back());
    }
    CQZ_MivoCutterSettings settings;
    CQZ_MivoHpglDeviceCommandBuilder builder;
    std::unique_ptr<CQZ_MivoCutterSettingsToolData> toolData;
};

}  // namespace

TEST(BladeCompensationProperty, WithoutOffsetAndOvercutTheOutlineGoesOutAsItCameIn) {
    std::mt19937 random(93);
    Job job;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Outline outline = RandomOutline(random);
        const auto& path = job.Cut(outline, 0, 0);
        // The same corners, started at the first one of greatest y.
        const std::size_t corners = outline.size() - 1;
        std::size_t top = 0;
        for (std::size_t i = 1; i < corners; ++i)
            if (outline[i].second > outline[top].second) top = i;
        ASSERT_EQ(path.outputPoints.size(), corners + 1);
        for (std::size_t i = 0; i <= corners; ++i) {
            const auto& expected = outline[(top + i) % corners];
            EXPECT_EQ(path.outputPoints[i].x, expected.first);
            EXPECT_EQ(path.outputPoints[i].y, expected.second);
        }
        // Only the outline's own Move: no lead-in without an offset.
        EXPECT_EQ(job.builder.GetCommandCount(), 3);
        // The points were handed over, not copied: a job holds them once.
        EXPECT_TRUE(path.inputPoints.empty());
        EXPECT_EQ(path.outputPoints.capacity(), path.outputPoints.size());
    }
}

TEST(BladeCompensationProperty, WithOffsetEveryPointStaysWithinTheOffsetAndItsRunOn) {
    std::mt19937 random(1993);
    std::uniform_real_distribution<double> offset(0.5, 60);
    std::uniform_real_distribution<double> overcut(-20, 300);
    Job job;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Outline outline = RandomOutline(random);
        const double r = offset(random);
        const auto& path = job.Cut(outline, r, overcut(random));
        ASSERT_GE(path.outputPoints.size(), outline.size());
        for (const CUT_POINT& p : path.outputPoints)
            ASSERT_LE(DistanceToOutline(p, outline), r + 4 + 1e-9) << p.x << "," << p.y;
        // The first output point is r ahead of the start, the top point.
        const CUT_POINT& start = path.inputPoints[0];
        EXPECT_NEAR(std::hypot(path.outputPoints[0].x - start.x, path.outputPoints[0].y - start.y),
                    r, 1e-9);
        for (const auto& corner : outline) EXPECT_LE(corner.second, start.y);
    }
}
