// The cut order sorter pouring small jobs into the real command builder:
// every outline arrives as one cut path, curves are cut into the expected
// number of chords, and every chord end lies on the curve as an independent
// flattener (cairo's) sees it.
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cutter/settings/tool_data.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "tests/cutter/sort/sorter_fixture.h"
#include "tests/device/commands/command_dump.h"

using namespace sorter_test;

namespace {

// Control distance of a quarter circle as a cubic.
constexpr double kQuarter = 0.5522847498;

// The shared source of job and expectation: CirclePath builds the outline from it, CairoFlattened
// the reference line and QuarterChords the count, so all three must describe the same cubics.
struct CIRCLE {
    double cx, cy, radius;
};

// A closed circle of four cubic quarters starting at its rightmost point.
BEZIER_PATH* CirclePath(const CIRCLE& c) {
    auto* path = new BEZIER_PATH;
    const double k = kQuarter * c.radius;
    const double r = c.radius;
    // The quarters run from the rightmost point through greatest y, leftmost and least y. The last
    // one ends exactly on the start, so Close has no gap to bridge with an extra segment.
    path->MoveTo(c.cx + r, c.cy);
    path->CurveTo(c.cx + r, c.cy + k, c.cx + k, c.cy + r, c.cx, c.cy + r);
    path->CurveTo(c.cx - k, c.cy + r, c.cx - r, c.cy + k, c.cx - r, c.cy);
    path->CurveTo(c.cx - r, c.cy - k, c.cx - k, c.cy - r, c.cx, c.cy - r);
    path->CurveTo(c.cx + k, c.cy - r, c.cx + r, c.cy - k, c.cx + r, c.cy);
    path->Close();
    return path;
}

// Three sides are drawn and Close supplies the fourth. The path starts at the corner of least x
// and y, so a cut that begins at a top corner must have moved the start.
BEZIER_PATH* SquarePath(double x0, double y0, double side) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x0 + side, y0);
    path->LineTo(x0 + side, y0 + side);
    path->LineTo(x0, y0 + side);
    path->Close();
    return path;
}

// The circle as cairo flattens it at a hundredth of a unit.
std::vector<CUT_POINT> CairoFlattened(const CIRCLE& c) {
    // Nothing is painted; the surface exists only because a cairo context needs one, so a single
    // pixel will do.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    // Has to come before the flat copy, which flattens with the tolerance in force at that moment.
    // A hundredth keeps the reference's own error far below the one unit the test allows.
    cairo_set_tolerance(cr, 0.01);
    const double k = kQuarter * c.radius;
    const double r = c.radius;
    cairo_move_to(cr, c.cx + r, c.cy);
    cairo_curve_to(cr, c.cx + r, c.cy + k, c.cx + k, c.cy + r, c.cx, c.cy + r);
    cairo_curve_to(cr, c.cx - k, c.cy + r, c.cx - r, c.cy + k, c.cx - r, c.cy);
    cairo_curve_to(cr, c.cx - r, c.cy - k, c.cx - k, c.cy - r, c.cx, c.cy - r);
    cairo_curve_to(cr, c.cx + k, c.cy - r, c.cx + r, c.cy - k, c.cx + r, c.cy);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    std::vector<CUT_POINT> points;
    // Cairo stores each element as a header followed by its points, and the header's length counts
    // both. A line is thus two entries long, with its end point at i + 1.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& header = flat->data[i];
        if (header.header.type == CAIRO_PATH_MOVE_TO || header.header.type == CAIRO_PATH_LINE_TO)
            points.push_back(CUT_POINT{flat->data[i + 1].point.x, flat->data[i + 1].point.y, 0, 0});
    }
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return points;
}

// Takes the smallest distance to any segment. A line of fewer than two points gives infinity, so
// an empty reference fails the comparison instead of passing it.
double DistanceToPolyline(const CUT_POINT& p, const std::vector<CUT_POINT>& line) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double dx = line[i].x - line[i - 1].x;
        const double dy = line[i].y - line[i - 1].y;
        const double lengthSquared = dx * dx + dy * dy;
        // A repeated point makes a segment of no length; t = 0 avoids the division by zero and
        // measures to that point.
        double t = lengthSquared > 0
                       ? ((p.x - line[i - 1].x) * dx + (p.y - line[i - 1].y) * dy) / lengthSquared
                       : 0;
        // Keeps the nearest point on the segment itself. From (0,0) to (10,0), the point (13,4)
        // has t = 1.3, cut to 1, and a distance of 5, not the 4 to the endless line.
        t = std::fmax(0, std::fmin(1, t));
        best = std::fmin(
            best, std::hypot(p.x - (line[i - 1].x + t * dx), p.y - (line[i - 1].y + t * dy)));
    }
    return best;
}

// The chords of a quarter circle: its length by fine sampling over the
// resolution (30 at most below 300 units), at least 3.
int QuarterChords(double radius, int resolution) {
    double length = 0;
    POINT_2D prev{radius, 0};
    const double k = kQuarter * radius;
    for (int i = 1; i <= 10000; ++i) {
        const double t = i / 10000.0;
        const double u = 1 - t;
        // The cubic from (radius, 0) to (0, radius) written out by hand, so that the count does
        // not lean on the geometry code under test. The four quarters are equally long, so one
        // stands for all.
        POINT_2D p{u * u * u * radius + 3 * u * u * t * radius + 3 * u * t * t * k,
                   3 * u * u * t * k + 3 * u * t * t * radius + t * t * t * radius};
        length += std::hypot(p.x - prev.x, p.y - prev.y);
        prev = p;
    }
    double s = resolution;
    if (length < 300 && s > 30) s = 30;
    // Radius 100 has a quarter about 157 long: a resolution of 50 is cut to 30 and gives 5 chords.
    // Radius 20, about 31 long, would give 1 and is raised to 3.
    return std::max(3, static_cast<int>(length / s));
}

// A document, a cutter and a sorter wired together for one job. Add every object first, then call
// Run.
struct SortedJob {
    SortedJob() {
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = 12000;
        document.matHeight = 12000;
        InitCutObjectSorter(sorter, &document, &cutter);
    }
    // The sorter holds plain pointers to the document, the cutter and the objects. This body runs
    // before any member is destroyed, so all of them still exist while the sorter is taken down.
    ~SortedJob() { DestroyCutObjectSorter(sorter); }

    void Add(std::vector<BEZIER_PATH*> paths) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        for (BEZIER_PATH* path : paths) shape->outline.AddPath(path);
        auto toolData = std::make_unique<CQZ_MivoCutterSettingsToolData>(0, TOOL_HOLDER_BLADE,
                                                                         &cutter.settings);
        // With no offset and no overcut the cut path's output is just the chord ends, which the
        // exact point counts and texts of the tests rely on.
        toolData->bladeOffset = 0;
        toolData->overcut = 0;
        shape->SetToolData(std::move(toolData));
        // The sorter gets its plain pointer before the move below; afterwards shape is null and
        // would put a null into the sorter's list.
        sorter.objects.push_back(shape.get());
        objects.push_back(std::move(shape));
    }

    // The cut paths the builder holds after the sorted job.
    std::vector<const CQZ_MivoHpglCommandCutPath*> Run(CQZ_MivoHpglDeviceCommandBuilder& builder) {
        SortCutObjects(sorter, SORT_MODE_ROWS_UP, SORT_NONE);
        builder.Reset();
        EmitSortedCutObjects(sorter, &cutter, &builder);
        std::vector<const CQZ_MivoHpglCommandCutPath*> paths;
        for (const CQZ_MivoCommandBase* command : builder.GetCommandList().commands) {
            if (command->GetType() == HPGL_COMMAND_CUT_PATH)
                paths.push_back(static_cast<const CQZ_MivoHpglCommandCutPath*>(command));
        }
        return paths;
    }

    PROJECT_DOCUMENT document;
    TestCutter cutter;
    CUT_OBJECT_SORTER sorter;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
};

}  // namespace

// The ring puts two circles into one object, the grid one into each. The radii reach from the
// minimum of three chords (20) through lengths under 300 to a quarter of about 942 units (600).
TEST(SortedCutJob, CirclesArriveAsChordsOnTheCurve) {
    const struct {
        const char* name;
        std::vector<std::vector<CIRCLE>> objects;  // the circles of each object
    } cases[] = {
        {"a ring", {{{2000, 2000, 600}, {2000, 2000, 300}}}},
        {"a grid of circles",
         {{{1000, 1000, 100}},
          {{1400, 1000, 150}},
          {{1800, 1000, 20}},
          {{1000, 1400, 250}},
          {{1400, 1400, 90}},
          {{1800, 1400, 120}}}},
    };
    for (int resolution = 0; resolution < 3; ++resolution) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", resolution " + std::to_string(resolution));
            SortedJob job;
            job.cutter.settings.curveResolution = resolution;
            std::vector<CIRCLE> circles;
            for (const auto& object : c.objects) {
                std::vector<BEZIER_PATH*> paths;
                for (const CIRCLE& circle : object) {
                    paths.push_back(CirclePath(circle));
                    circles.push_back(circle);
                }
                job.Add(paths);
            }
            CQZ_MivoHpglDeviceCommandBuilder builder(&job.cutter.settings);
            const auto paths = job.Run(builder);
            ASSERT_EQ(paths.size(), circles.size());
            std::vector<bool> seen(circles.size(), false);
            for (const CQZ_MivoHpglCommandCutPath* path : paths) {
                ASSERT_FALSE(path->outputPoints.empty());
                // The circle the path runs round: the one its first point lies on.
                const CUT_POINT& first = path->outputPoints.front();
                // The size of the list stands for "no circle matched". Within a case no two
                // circles touch or cross, so a first point can match only one; a new circle must
                // keep it that way.
                std::size_t found = circles.size();
                for (std::size_t i = 0; i < circles.size(); ++i) {
                    const CIRCLE& circle = circles[i];
                    if (std::fabs(std::hypot(first.x - circle.cx, first.y - circle.cy) -
                                  circle.radius) < 1)
                        found = i;
                }
                ASSERT_LT(found, circles.size());
                seen[found] = true;
                const CIRCLE& circle = circles[found];
                // The units of the three settings are spelled out here rather than read from the
                // settings object, so a change of its values shows up as a failure.
                const int resolutionUnits = resolution == 0 ? 50 : resolution == 1 ? 40 : 20;
                EXPECT_TRUE(path->closed);
                // One start point plus the end of each chord, the last repeating the start. Radius
                // 600 at 50 units gives 18 chords a quarter and 73 points.
                EXPECT_EQ(path->outputPoints.size(),
                          1u + 4u * static_cast<std::size_t>(
                                        QuarterChords(circle.radius, resolutionUnits)))
                    << "radius " << circle.radius;
                const std::vector<CUT_POINT> reference = CairoFlattened(circle);
                // Only chord ends are measured. A chord's middle may lie further off: five chords
                // a quarter at radius 100 leave it about 1.2 units inside the circle.
                for (const CUT_POINT& p : path->outputPoints)
                    EXPECT_LT(DistanceToPolyline(p, reference), 1.0) << p.x << "," << p.y;
            }
            // With as many paths as circles, every circle seen means each was cut exactly once.
            for (bool s : seen) EXPECT_TRUE(s);
        }
    }
}

TEST(SortedCutJob, NestedSquaresStartAtATopCornerCarryingThePassMark) {
    SortedJob job;
    job.Add({SquarePath(1000, 1000, 800)});
    job.Add({SquarePath(1200, 1200, 400)});
    job.Add({SquarePath(1300, 1300, 200)});
    CQZ_MivoHpglDeviceCommandBuilder builder(&job.cutter.settings);
    const auto paths = job.Run(builder);
    ASSERT_EQ(paths.size(), 3u);
    std::vector<std::string> texts;
    for (const auto* path : paths) texts.push_back(command_test::PointsText(path->outputPoints));
    // Each starts at a corner of greatest y, which takes over the first
    // pass's mark, and comes back to it.
    std::sort(texts.begin(), texts.end());
    // The square was drawn from 1300,1300 by way of 1500,1300 to 1500,1500, the first corner of
    // greatest y. The output keeps that direction from there, and the closing point carries no
    // mark.
    EXPECT_EQ(texts[0], " 1500,1500*1 1300,1500 1300,1300 1500,1300 1500,1500");
    EXPECT_EQ(texts[1], " 1600,1600*1 1200,1600 1200,1200 1600,1200 1600,1600");
    EXPECT_EQ(texts[2], " 1800,1800*1 1000,1800 1000,1000 1800,1000 1800,1800");
    double x0, y0, x1, y1;
    // The outer square alone sets the box, 1000 to 1000 + 800; one that also took in the origin
    // would begin at 0,0.
    builder.GetBounds(x0, y0, x1, y1);
    EXPECT_EQ(command_test::Number(x0) + "," + command_test::Number(y0) + "," +
                  command_test::Number(x1) + "," + command_test::Number(y1),
              "1000,1000,1800,1800");
}
