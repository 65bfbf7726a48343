#include "geometry/livarot/cubic_fit.h"
#include "geometry/livarot/path.h"
#include "tests/geometry/livarot/test_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace livarot;
using test_outlines::AddCircle;

namespace {

struct P {
    double x, y;
};

void SetPolyline(Path& path, const std::vector<P>& pts, std::vector<bool> starts = {}) {
    path.polyline.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
        bool start = i == 0 || (i < starts.size() && starts[i]);
        path.AppendVertex(pts[i].x, pts[i].y, start);
    }
}

std::vector<int> Kinds(const Path& path) {
    std::vector<int> kinds;
    for (const PathDescr* d : path.descriptions) kinds.push_back(d->kind);
    return kinds;
}

double SegmentDistance(P p, P a, P b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Samples of the fitted descriptions: every line and cubic, 40 points each.
std::vector<P> SampleDescriptions(const Path& path) {
    std::vector<P> out;
    P cur{0, 0}, start{0, 0};
    for (const PathDescr* d : path.descriptions) {
        if (d->kind == PATH_DESCR_MOVETO) {
            cur = start = {d->x, d->y};
            out.push_back(cur);
        } else if (d->kind == PATH_DESCR_LINETO || d->kind == PATH_DESCR_CUBICTO) {
            P c1 = cur, c2{d->x, d->y};
            if (d->kind == PATH_DESCR_CUBICTO) {
                auto* c = static_cast<const PathDescrCubicTo*>(d);
                c1 = {cur.x + c->startTangentX / 3, cur.y + c->startTangentY / 3};
                c2 = {d->x - c->endTangentX / 3, d->y - c->endTangentY / 3};
            }
            for (int i = 1; i <= 40; ++i) {
                double t = i / 40.0, s = 1 - t;
                double a = s * s * s, b = 3 * t * s * s, c = 3 * t * t * s, e = t * t * t;
                if (d->kind == PATH_DESCR_LINETO) a = s, b = c = 0, e = t;
                out.push_back({a * cur.x + b * c1.x + c * c2.x + e * d->x,
                               a * cur.y + b * c1.y + c * c2.y + e * d->y});
            }
            cur = {d->x, d->y};
        }
    }
    return out;
}

// Largest distance from any point of a to the polyline b, looked up through a
// grid of cells of the given size: a point with no segment in its own or a
// neighbouring cell counts as one cell away, which is enough to fail a bound
// below the cell size.
double DirectedDistance(const std::vector<P>& a, const std::vector<P>& b, double cell) {
    std::map<std::pair<long, long>, std::vector<size_t>> grid;
    auto key = [cell](double v) { return static_cast<long>(std::floor(v / cell)); };
    for (size_t i = 0; i + 1 < b.size(); ++i) {
        for (long gx = key(std::min(b[i].x, b[i + 1].x)); gx <= key(std::max(b[i].x, b[i + 1].x));
             ++gx)
            for (long gy = key(std::min(b[i].y, b[i + 1].y));
                 gy <= key(std::max(b[i].y, b[i + 1].y)); ++gy)
                grid[{gx, gy}].push_back(i);
    }
    double worst = 0;
    for (P p : a) {
        double best = cell;
        for (long gx = key(p.x) - 1; gx <= key(p.x) + 1; ++gx)
            for (long gy = key(p.y) - 1; gy <= key(p.y) + 1; ++gy) {
                auto it = grid.find({gx, gy});
                if (it == grid.end()) continue;
                for (size_t i : it->second)
                    best = std::min(best, SegmentDistance(p, b[i], b[i + 1]));
            }
        worst = std::max(worst, best);
    }
    return worst;
}

}  // namespace

TEST(FitCubic, SmallAndDegenerateRuns) {
    Path path;
    PathDescrCubicTo cubic(0, 0, 9, 9, 9, 9);
    CubicFitWork work;

    // Three vertices: always accepted, plain differences as tangents.
    SetPolyline(path, {{0, 0}, {1, 2}, {3, 3}});
    EXPECT_TRUE(path.TryFitCubic(0, 3, work, 1e-9, cubic));
    EXPECT_EQ(cubic.x, 3);
    EXPECT_EQ(cubic.startTangentX, 1);
    EXPECT_EQ(cubic.startTangentY, 2);
    EXPECT_EQ(cubic.endTangentX, 2);
    EXPECT_EQ(cubic.endTangentY, 1);

    // A run shorter than 1e-4: a straight cubic with zero tangents.
    SetPolyline(path, {{5, 5}, {5.00001, 5}, {5.00002, 5.00001}, {5.00003, 5}, {5.00004, 5.00002}});
    work = CubicFitWork{};
    EXPECT_TRUE(path.TryFitCubic(0, 5, work, 1e-9, cubic));
    EXPECT_EQ(cubic.startTangentX, 0);
    EXPECT_EQ(cubic.endTangentY, 0);
    EXPECT_EQ(cubic.x, 5.00004);

    // Four collinear, evenly spaced vertices: exact fit for any tolerance.
    SetPolyline(path, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    work = CubicFitWork{};
    EXPECT_TRUE(path.TryFitCubic(0, 4, work, 1e-6, cubic));
    EXPECT_NEAR(cubic.startTangentX, cubic.startTangentY, 1e-9);
    EXPECT_NEAR(cubic.endTangentX, cubic.endTangentY, 1e-9);
    EXPECT_GT(cubic.startTangentX, 0);
    EXPECT_EQ(work.count, 4);
    EXPECT_GE(work.capacity, 9);
}

TEST(FitCubic, TriesReuseLoadedVerticesAndRejectBadFits) {
    // A quarter circle sampled at 21 points: a cubic follows it closely.
    std::vector<P> arc;
    for (int i = 0; i <= 20; ++i) {
        double a = i * M_PI / 40;
        arc.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    arc.push_back({-5, 30});  // then a sharp kink
    Path path;
    SetPolyline(path, arc);
    PathDescrCubicTo cubic(0, 0, 0, 0, 0, 0);
    CubicFitWork work;
    EXPECT_TRUE(path.TryFitCubic(0, 11, work, 0.1, cubic));
    EXPECT_EQ(work.loaded, 11);
    EXPECT_TRUE(path.TryFitCubic(0, 21, work, 0.1, cubic));
    EXPECT_EQ(work.loaded, 21);
    EXPECT_NEAR(cubic.x, 0, 1e-12);
    EXPECT_NEAR(cubic.y, 10, 1e-12);
    // The start tangent points along the circle at (10, 0).
    EXPECT_NEAR(cubic.startTangentX / cubic.startTangentY, 0, 0.05);
    EXPECT_FALSE(path.TryFitCubic(0, 22, work, 0.1, cubic));
    // The refit of the accepted range restores a good cubic.
    path.RefitCubic(0, 21, 0.1, cubic);
    EXPECT_NEAR(cubic.y, 10, 1e-12);
    EXPECT_NEAR(cubic.startTangentX / cubic.startTangentY, 0, 0.05);
}

TEST(FitCubic, LongTriesAreJudgedByTheSumOfMisses) {
    // A zigzag of amplitude 0.1: every vertex misses the best cubic by about
    // 0.1. Up to 20 vertices the mean miss along the run is tested, beyond
    // that the plain sum, so the 21-vertex try fails where the 20-vertex passes.
    std::vector<P> zigzag;
    for (int i = 0; i < 21; ++i) zigzag.push_back({double(i), i % 2 ? 0.1 : -0.1});
    Path path;
    SetPolyline(path, zigzag);
    PathDescrCubicTo cubic(0, 0, 0, 0, 0, 0);
    for (auto [n, fits] : {std::pair{20, true}, std::pair{21, false}}) {
        CubicFitWork work;
        EXPECT_EQ(path.TryFitCubic(0, n, work, 0.2, cubic), fits) << n << " vertices";
    }
}

TEST(FitCubic, NewtonStepMovesTowardsTheNearestPoint) {
    // A straight cubic from (0,0) to (3,0) with evenly spaced controls: B(t) = (3t, 0).
    double t = RefineBezierParameter({1.5, 1.0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.2);
    EXPECT_NEAR(t, 0.5, 1e-12);
    // A flat derivative leaves t as it is.
    EXPECT_EQ(RefineBezierParameter({1, 1}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0.3), 0.3);
}

TEST(RefitCurves, RunStructure) {
    struct Case {
        std::vector<P> pts;
        std::vector<bool> starts;
        std::vector<int> kinds;
        P last;  // where the last piece ends
    };
    const int M = PATH_DESCR_MOVETO, L = PATH_DESCR_LINETO, C = PATH_DESCR_CUBICTO,
              Z = PATH_DESCR_CLOSE;
    std::vector<Case> cases = {
        {{{0, 0}, {4, 0}}, {}, {M, L}, {4, 0}},
        // A single-vertex run makes nothing, not even a MoveTo.
        {{{0, 0}, {5, 5}, {6, 6}}, {true, true, false}, {M, L}, {6, 6}},
        {{{0, 0}, {5, 5}, {6, 6}}, {true, false, true}, {M, L}, {5, 5}},
        // Evenly spaced straight run: one cubic.
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {}, {M, C}, {4, 0}},
        // A closed outline ends with a Close, an open one does not.
        {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {}, {M, C, C, Z}, {0, 0}},
        {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}}, {}, {M, C, C}, {0, 1}},
    };
    for (const Case& c : cases) {
        Path path;
        SetPolyline(path, c.pts, c.starts);
        path.FitCurvesToPolyline(1e-3);
        EXPECT_EQ(Kinds(path), c.kinds);
        // The last piece ends at the run's last vertex.
        const PathDescr* last = path.descriptions.back()->kind == Z
                                    ? path.descriptions[path.descriptions.size() - 2]
                                    : path.descriptions.back();
        EXPECT_EQ(last->x, c.last.x);
        EXPECT_EQ(last->y, c.last.y);
    }
    // A straight run's cubic has its tangents along the line.
    Path path;
    SetPolyline(path, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    path.FitCurvesToPolyline(1e-3);
    auto* cubic = static_cast<const PathDescrCubicTo*>(path.descriptions[1]);
    EXPECT_NEAR(cubic->startTangentY, 0, 1e-12);
    EXPECT_GT(cubic->startTangentX, 0);

    // Fewer than two vertices leave the descriptions untouched.
    Path small;
    small.AddMoveTo(7, 7);
    SetPolyline(small, {{1, 1}});
    small.FitCurvesToPolyline(1);
    ASSERT_EQ(small.descriptions.size(), 1u);
    EXPECT_EQ(small.descriptions[0]->x, 7);
    EXPECT_EQ(small.polyline.size(), 1u);
}

TEST(RefitCurves, FlattenedCircleBecomesFewCubics) {
    for (double r : {5.0, 50.0, 400.0}) {
        const double tolerance = 0.25;
        Path path;
        AddCircle(path, 100, 80, r);
        path.FlattenEvenly(tolerance);
        const size_t vertices = path.polyline.size();
        path.FitCurvesToPolyline(tolerance);
        std::vector<int> kinds = Kinds(path);
        size_t cubics = std::count(kinds.begin(), kinds.end(), PATH_DESCR_CUBICTO);
        EXPECT_EQ(kinds.front(), PATH_DESCR_MOVETO);
        EXPECT_EQ(kinds.back(), PATH_DESCR_CLOSE);
        EXPECT_GE(cubics, 1u);
        EXPECT_LE(cubics, 12u) << "r=" << r << " from " << vertices << " vertices";
        // Both ways: the fitted curve stays near the circle, and every part
        // of the circle is still covered by the fitted curve.
        std::vector<P> fitted = SampleDescriptions(path);
        double worst = 0;
        for (P p : fitted) worst = std::max(worst, std::fabs(std::hypot(p.x - 100, p.y - 80) - r));
        EXPECT_LE(worst, tolerance) << "r=" << r;
        std::vector<P> circle;
        for (int i = 0; i < 2000; ++i) {
            double a = i * 2 * M_PI / 2000;
            circle.push_back({100 + r * std::cos(a), 80 + r * std::sin(a)});
        }
        EXPECT_LE(DirectedDistance(circle, fitted, 4 * tolerance), tolerance) << "r=" << r;
    }
}

// Corners kept: a piece never runs across a vertex that turns by more than
// the corner angle, so a polygon's corners stay where they are, while a
// flattened circle (turning a little at every vertex) is still fitted.
TEST(RefitCurves, SharpTurnsStayCornersAndGentleOnesAreFitted) {
    const double corner = 10 * M_PI / 180;
    // A sliver of a bow-tie's lobe, its long sides in steps of one unit: a
    // cubic across its short side meets every vertex within the tolerance
    // and cuts the corners off between them.
    std::vector<P> sliver;
    for (int i = 0; i <= 30; ++i) sliver.push_back({60.0 - i, 0.5 + 0.25 * i / 30});
    for (int i = 0; i <= 30; ++i) sliver.push_back({30.0 + i, 0.25 + 0.25 * i / 30});
    const auto endsAt = [](const Path& path, P p) {
        return std::any_of(path.descriptions.begin(), path.descriptions.end(),
                           [p](const PathDescr* d) {
                               return d->kind != PATH_DESCR_CLOSE && d->x == p.x && d->y == p.y;
                           });
    };
    Path kept;
    SetPolyline(kept, sliver);
    kept.FitCurvesToPolyline(0.1, corner);
    EXPECT_TRUE(endsAt(kept, {30, 0.75}));
    EXPECT_TRUE(endsAt(kept, {30, 0.25}));
    EXPECT_EQ(Kinds(kept).back(), PATH_DESCR_CLOSE);
    Path cut;
    SetPolyline(cut, sliver);
    cut.FitCurvesToPolyline(0.1);
    EXPECT_FALSE(endsAt(cut, {30, 0.25})) << "without corners a cubic runs across one";

    Path circle;
    AddCircle(circle, 0, 0, 50);
    circle.FlattenEvenly(0.25);
    circle.FitCurvesToPolyline(0.25, corner);
    const std::vector<int> kinds = Kinds(circle);
    EXPECT_LE(std::count(kinds.begin(), kinds.end(), PATH_DESCR_CUBICTO), 12);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PATH_DESCR_LINETO), 0);
}

TEST(RefitCurves, LongFreehandStrokeStaysWithinTolerance) {
    // A wandering pen stroke with a little hand tremor, sampled every ~0.5 unit.
    std::vector<P> stroke;
    unsigned seed = 7;
    auto jitter = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return ((seed >> 9) % 1000) / 1000.0 - 0.5;
    };
    double x = 0, y = 0, heading = 0;
    for (int i = 0; i < 6000; ++i) {
        heading += 0.03 * std::sin(i * 0.011) + 0.02 * std::sin(i * 0.0037 + 1);
        x += 0.5 * std::cos(heading);
        y += 0.5 * std::sin(heading);
        stroke.push_back({x + 0.02 * jitter(), y + 0.02 * jitter()});
    }
    for (double tolerance : {0.5, 2.0}) {
        Path path;
        SetPolyline(path, stroke);
        path.FitCurvesToPolyline(tolerance);
        std::vector<int> kinds = Kinds(path);
        EXPECT_EQ(kinds.back(), PATH_DESCR_CUBICTO);  // open stroke: no Close
        EXPECT_LT(path.descriptions.size(), stroke.size() / 20);
        std::vector<P> fitted = SampleDescriptions(path);
        EXPECT_LE(DirectedDistance(stroke, fitted, 4 * tolerance), tolerance);
        EXPECT_LE(DirectedDistance(fitted, stroke, 4 * tolerance), tolerance);
    }
}
