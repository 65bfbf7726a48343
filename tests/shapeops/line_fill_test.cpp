// Line fills of a 10-inch square (and a circle): the lines' directions,
// spacings and ends for every kind; the spacing adjustment; the settings'
// copy and comparison; and settings read from a project file that would
// draw without end build nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/group/group.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/shape.h"
#include "model/services/model_services.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/kept_attachments.h"
#include "shapeops/line_fill.h"
#include "shapeops/shape_operation_services.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kInch = 96.0;

struct SEGMENT {
    POINT_2D a, b;
    double Angle() const {
        double degrees = std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / M_PI;
        degrees = std::fmod(degrees + 360.0, 180.0);
        return degrees > 179.5 ? 0.0 : degrees;
    }
};

std::vector<SEGMENT> SegmentsOf(const CQZ_MivoObject& shape) {
    std::vector<SEGMENT> out;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        for (size_t i = 1; i < path->nodes.size(); ++i) {
            out.push_back({path->nodes[i - 1]->Position(), path->nodes[i]->Position()});
        }
    }
    return out;
}

LINE_FILL_SETTINGS Settings(int kind, double spacing, double angle) {
    LINE_FILL_SETTINGS settings;
    settings.kind = kind;
    settings.spacing = spacing;
    settings.angle = angle;
    settings.crosshatch = 0;
    settings.alternate = 0;
    settings.keepOutline = 0;
    return settings;
}

class LineFillTest : public ::testing::Test {
protected:
    std::unique_ptr<CQZ_MivoObjectShape> square{NewShape({RectanglePath(0, 0, 960, 960)})};
};

// Spacing 1 at angle 0: horizontal lines an inch apart across the square,
// none on its top or bottom edge.
TEST_F(LineFillTest, ParallelLinesAreEvenlySpacedInsideTheSquare) {
    LINE_FILL_SETTINGS settings = Settings(LINE_FILL_PARALLEL, 1.0, 0.0);
    std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
    ASSERT_NE(fill, nullptr);
    std::vector<double> ys;
    for (const SEGMENT& segment : SegmentsOf(*fill)) {
        EXPECT_NEAR(segment.a.y, segment.b.y, 1e-6);
        EXPECT_NEAR(std::fabs(segment.b.x - segment.a.x), 960.0, 0.5);
        EXPECT_GT(segment.a.y, 0.5);
        EXPECT_LT(segment.a.y, 959.5);
        ys.push_back(segment.a.y);
    }
    std::sort(ys.begin(), ys.end());
    ASSERT_GE(ys.size(), 9u);
    // A line within a unit of an edge moves a unit inside it.
    for (size_t i = 1; i < ys.size(); ++i) {
        const bool end = i == 1 || i + 1 == ys.size();
        EXPECT_NEAR(ys[i] - ys[i - 1], kInch, end ? 2.0 : 1e-6);
    }
    // The fill colour draws the lines; the object loses its fill.
    EXPECT_EQ(square->fillType, 0);
    EXPECT_EQ(fill->owner, square.get());
    EXPECT_EQ(settings.boundsRight, 960.0);
}

TEST_F(LineFillTest, CrossHatchDirectionsAndAlternateZigzag) {
    struct CASE {
        int crosshatch;
        std::set<int> angles;
    };
    for (const CASE& c : {CASE{1, {0, 90}}, CASE{2, {0, 60, 120}}}) {
        SCOPED_TRACE(c.crosshatch);
        LINE_FILL_SETTINGS settings = Settings(LINE_FILL_PARALLEL, 1.0, 0.0);
        settings.crosshatch = c.crosshatch;
        std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
        ASSERT_NE(fill, nullptr);
        std::set<int> angles;
        for (const SEGMENT& segment : SegmentsOf(*fill)) {
            angles.insert(static_cast<int>(std::lround(segment.Angle())) % 180);
        }
        EXPECT_EQ(angles, c.angles);
    }
    LINE_FILL_SETTINGS settings = Settings(LINE_FILL_PARALLEL, 1.0, 0.0);
    settings.alternate = 1;
    std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
    ASSERT_NE(fill, nullptr);
    // One back-and-forth path: its lines (cut apart where the turns leave
    // the square) run left and right in turn.
    std::vector<SEGMENT> segments = SegmentsOf(*fill);
    std::sort(segments.begin(), segments.end(),
              [](const SEGMENT& a, const SEGMENT& b) { return a.a.y < b.a.y; });
    ASSERT_GE(segments.size(), 9u);
    for (size_t i = 1; i < segments.size(); ++i) {
        EXPECT_NE(segments[i].b.x > segments[i].a.x, segments[i - 1].b.x > segments[i - 1].a.x);
    }
}

// Spacing 3 over a height of 10: mode 0 widens to 10/3 (the smaller
// change), mode 1 may only narrow: 2.5.
TEST_F(LineFillTest, SpacingAdjustment) {
    LINE_FILL_SETTINGS settings = Settings(LINE_FILL_PARALLEL, 3.0, 0.0);
    settings.adjustSpacing = 1;
    settings.adjustTolerance = 50;
    settings.adjustMode = 0;
    EXPECT_NEAR(AdjustedLineFillSpacing(settings, 10.0, 3.0), 10.0 / 3.0, 1e-9);
    settings.adjustMode = 1;
    EXPECT_NEAR(AdjustedLineFillSpacing(settings, 10.0, 3.0), 2.5, 1e-9);
    settings.adjustSpacing = 0;
    EXPECT_EQ(AdjustedLineFillSpacing(settings, 10.0, 3.0), 3.0);
}

// Contours are insets one spacing apart until the square is used up; rays
// at 90 degrees from the centre are four; gradient lines and circles widen
// by the steps from the first step on.
TEST_F(LineFillTest, ContoursRaysAndGradients) {
    {
        LINE_FILL_SETTINGS settings = Settings(LINE_FILL_CONTOURS, 1.0, 0.0);
        std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
        ASSERT_NE(fill, nullptr);
        std::vector<double> lefts;
        for (const BEZIER_PATH* path : fill->outline.paths) {
            double left = 1e9;
            for (const PATH_NODE* node : path->nodes) left = std::min(left, node->x);
            lefts.push_back(left);
        }
        std::sort(lefts.begin(), lefts.end());
        ASSERT_EQ(lefts.size(), 4u);  // at 1, 2, 3 and 4 inches; 5 swallows it
        for (size_t i = 0; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i], kInch * (i + 1), 0.1);
    }
    {
        LINE_FILL_SETTINGS settings = Settings(LINE_FILL_RAYS, 1.0, 90.0);
        settings.origin = LINE_FILL_ORIGIN_CENTER;
        std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
        ASSERT_NE(fill, nullptr);
        std::vector<SEGMENT> rays = SegmentsOf(*fill);
        ASSERT_EQ(rays.size(), 4u);
        for (const SEGMENT& ray : rays) {
            EXPECT_NEAR(std::hypot(ray.b.x - ray.a.x, ray.b.y - ray.a.y), 480.0, 0.5);
        }
    }
    {
        LINE_FILL_SETTINGS settings = Settings(LINE_FILL_GRADIENT_LINES, 1.0, 0.0);
        settings.gradientStart = 0.5;
        settings.gradientGrowth = 30.0;
        settings.gradientLength = 10.0;
        std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, square.get(), nullptr));
        ASSERT_NE(fill, nullptr);
        std::vector<double> ys;
        for (const SEGMENT& segment : SegmentsOf(*fill)) {
            EXPECT_NEAR(segment.a.y, segment.b.y, 1e-6);
            ys.push_back(960.0 - segment.a.y);
        }
        std::sort(ys.begin(), ys.end());
        ASSERT_GE(ys.size(), 3u);
        // A line on the start edge, the next at the first step, then ever
        // wider gaps.
        EXPECT_NEAR(ys[0], 0.0, 0.5);
        EXPECT_NEAR(ys[1], 0.5 * kInch, 0.5);
        for (size_t i = 2; i < ys.size(); ++i) {
            EXPECT_GE(ys[i] - ys[i - 1], ys[i - 1] - (i >= 2 ? ys[i - 2] : 0.0) - 0.5);
        }
        // Gradient steps add up to the length.
        double total = 0.0;
        for (double step : settings.gradientSteps) total += step;
        EXPECT_GE(total, 10.0 * kInch);
    }
    {
        std::unique_ptr<CQZ_MivoObjectShape> disc(NewShape({CirclePath(480, 480, 480)}));
        LINE_FILL_SETTINGS settings = Settings(LINE_FILL_GRADIENT_CIRCLES, 1.0, 0.0);
        settings.origin = LINE_FILL_ORIGIN_CENTER;
        settings.gradientStart = 1.0;
        settings.gradientGrowth = 0.0;
        settings.gradientLength = 4.0;
        std::unique_ptr<CQZ_MivoObjectShape> fill(BuildLineFill(settings, disc.get(), nullptr));
        ASSERT_NE(fill, nullptr);
        std::set<long> radii;
        for (const BEZIER_PATH* path : fill->outline.paths) {
            for (const PATH_NODE* node : path->nodes) {
                radii.insert(std::lround(std::hypot(node->x - 480, node->y - 480) / kInch));
            }
        }
        EXPECT_EQ(radii, (std::set<long>{1, 2, 3, 4}));
    }
}

TEST_F(LineFillTest, KeepOutlineAddsTheObjectsOutline) {
    LINE_FILL_SETTINGS settings = Settings(LINE_FILL_PARALLEL, 1.0, 0.0);
    std::unique_ptr<CQZ_MivoObjectShape> plain(BuildLineFill(settings, square.get(), nullptr));
    settings.keepOutline = 1;
    std::unique_ptr<CQZ_MivoObjectShape> kept(BuildLineFill(settings, square.get(), nullptr));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->outline.paths.size(), plain->outline.paths.size() + 1);
    EXPECT_TRUE(kept->outline.paths.back()->closed);
}

TEST(LineFillSettings, CopyAndCompare) {
    LINE_FILL_SETTINGS a;
    a.kind = LINE_FILL_RAYS;
    a.angle = 12.5;
    a.originX = 0.25;
    a.adjustTolerance = 20;
    a.gradientSteps = {1, 2, 3};
    LINE_FILL_SETTINGS b;
    CopyLineFillSettings(b, a);
    EXPECT_FALSE(CompareLineFillSettings(a, b));
    EXPECT_EQ(b.adjustTolerance, 20);
    EXPECT_TRUE(b.gradientSteps.empty());
    b.angle = 13.0;
    EXPECT_TRUE(CompareLineFillSettings(a, b));
    // A field the comparison leaves out.
    CopyLineFillSettings(b, a);
    b.reverse = 1;
    EXPECT_FALSE(CompareLineFillSettings(a, b));
    std::unique_ptr<CQZ_LineFillSettingsRecord> clone(a.Clone());
    CQZ_ShapeSelectionServices services;
    EXPECT_FALSE(services.CompareLineFillSettings(*clone, a));
}

// Values read from a project that would loop without end or divide by
// zero: the attachment builder makes nothing for them.
TEST(LineFillSettings, HostileFileValuesBuildNothing) {
    struct CASE {
        const char* label;
        void (*spoil)(MESK_LINE_FILL&);
    };
    const CASE kCases[] = {
        {"spacing 0", [](MESK_LINE_FILL& v) { v.kind = 3, v.spacing = 0.0; }},
        {"negative spacing", [](MESK_LINE_FILL& v) { v.kind = 3, v.spacing = -1.0; }},
        {"contours at spacing 0", [](MESK_LINE_FILL& v) { v.kind = 0, v.spacing = 0.0; }},
        {"first gradient step 0", [](MESK_LINE_FILL& v) { v.kind = 1, v.fds = 0.0, v.fdl = 5; }},
        {"circles from step 0", [](MESK_LINE_FILL& v) { v.kind = 2, v.fds = 0.0, v.fdl = 5; }},
        {"ray angle 1e-9", [](MESK_LINE_FILL& v) { v.kind = 4, v.angle = 1e-9; }},
        {"not a number", [](MESK_LINE_FILL& v) { v.kind = 3, v.spacing = NAN; }},
        {"cross hatch of millions", [](MESK_LINE_FILL& v) { v.kind = 3, v.crossHatch = 1 << 30; }},
        {"unknown kind", [](MESK_LINE_FILL& v) { v.kind = 9; }},
    };
    CQZ_ShapeAttachmentBuilder builder;
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CQZ_MivoObjectShape> square(NewShape({RectanglePath(0, 0, 960, 960)}));
        MESK_LINE_FILL read;
        read.spacing = 0.1;
        c.spoil(read);
        CQZ_MeskKeptLineFill record(read);
        EXPECT_EQ(builder.BuildLineFill(record, square.get(), nullptr), nullptr);
        // The object keeps its look.
        EXPECT_EQ(square->fillType, 1);
    }
    // A sound record read the same way builds.
    std::unique_ptr<CQZ_MivoObjectShape> square(NewShape({RectanglePath(0, 0, 960, 960)}));
    MESK_LINE_FILL read;
    read.spacing = 0.5;
    CQZ_MeskKeptLineFill record(read);
    EXPECT_NE(builder.BuildLineFill(record, square.get(), nullptr), nullptr);
}

}  // namespace

namespace {

// The selection's stone count looks through groups to every leaf's stones.
TEST(ShapeSelectionServices, StonesAreCountedThroughGroups) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    for (int stones : {3, 5}) {
        CQZ_MivoObjectShape* shape = NewShape({RectanglePath(0, 0, 96, 96)});
        auto rhinestones = std::make_unique<CQZ_MivoObjectRhinestone>();
        rhinestones->stones.assign(stones, STONE_BOX{0, 0, 1, 1});
        shape->EditRare().rhinestoneObject = std::move(rhinestones);
        group->AddChild(shape);
    }
    std::unique_ptr<CQZ_MivoObjectShape> plain(NewShape({RectanglePath(0, 0, 96, 96)}));
    CQZ_ShapeSelectionServices services;
    EXPECT_EQ(services.CountStones({group.get(), plain.get()}), 8);
    EXPECT_EQ(services.CountStones({plain.get()}), 0);
}

}  // namespace
