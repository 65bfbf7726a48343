// The line operations of the shape operations beside GEOS on the same lines,
// in interleaved rounds within one process: the knife and the symmetrical
// mirror across a wavy outline of 20,000 nodes (GEOS: the outline's line
// minus the cut, which splits it at the crossings), and the join of 20,000
// loose segments into one ring (GEOS: GEOSLineMerge). Each benchmark
// iteration is one round running both sides once; the counters give each
// side's median time and their ratio.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/root.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/knife.h"
#include "shapeops/object_segment_join.h"
#include "shapeops/symmetrical_mirror.h"

namespace {

constexpr int kOutlineNodes = 20000;
constexpr double kCentre = 960.0;  // internal units: the outline's centre, x and y
constexpr double kRadius = 480.0;

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The wavy ring's points: a circle with 40 waves, crossing any line through
// its centre about 80 times.
std::vector<POINT_2D> WavyPoints() {
    std::vector<POINT_2D> points;
    for (int i = 0; i < kOutlineNodes; ++i) {
        const double a = 2 * M_PI * i / kOutlineNodes;
        const double r = kRadius * (1 + 0.2 * std::sin(40 * a));
        points.push_back({kCentre + r * std::cos(a), kCentre + r * std::sin(a)});
    }
    return points;
}

CQZ_MivoObjectShape* WavyShape(const std::vector<POINT_2D>& points) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) path->LineTo(points[i].x, points[i].y);
    path->LineTo(points[0].x, points[0].y);
    path->Close();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

GEOSGeometry* GeosLine(GEOSContextHandle_t geos, const std::vector<POINT_2D>& points, bool ring) {
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(geos, static_cast<unsigned>(points.size() + (ring ? 1 : 0)), 2);
    for (size_t i = 0; i < points.size(); ++i)
        GEOSCoordSeq_setXY_r(geos, sequence, static_cast<unsigned>(i), points[i].x, points[i].y);
    if (ring) {
        GEOSCoordSeq_setXY_r(geos, sequence, static_cast<unsigned>(points.size()), points[0].x,
                             points[0].y);
    }
    return GEOSGeom_createLineString_r(geos, sequence);
}

void Report(benchmark::State& state, const std::vector<double>& ours,
            const std::vector<double>& reference) {
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["geos_ms"] = Median(reference) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(reference);
}

// The knife (mirror: false) or the mirror across the outline, on a fresh
// copy each round; GEOS splits the same line at the same cut.
void RunCut(benchmark::State& state, bool mirror) {
    const std::vector<POINT_2D> points = WavyPoints();
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* outline = GeosLine(geos, points, true);
    const std::vector<POINT_2D> cut = {{kCentre, kCentre - 2 * kRadius},
                                       {kCentre, kCentre + 2 * kRadius}};
    GEOSGeometry* cutLine = GeosLine(geos, cut, false);
    std::vector<double> ours, reference;
    for (auto _ : state) {
        CQZ_MivoObjectRoot root;
        auto* layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
        CQZ_MivoObjectShape* shape = WavyShape(points);
        layer->AddChild(shape);
        ours.push_back(Seconds([&] {
            if (mirror) {
                CQZ_MivoObjectUtilsSymmetricalMirror operation;
                operation.AddObject(shape, LEAVES_ALL);
                const POINT_2D axis{kCentre / INTERNAL_UNITS_PER_INCH,
                                    kCentre / INTERNAL_UNITS_PER_INCH};
                benchmark::DoNotOptimize(operation.Run(axis, axis, MIRROR_SETTINGS{}));
            } else {
                CQZ_MivoObjectUtilsKnife knife;
                knife.AddObject(shape, LEAVES_ALL);
                benchmark::DoNotOptimize(knife.Cut(
                    cut[0].x / INTERNAL_UNITS_PER_INCH, cut[0].y / INTERNAL_UNITS_PER_INCH,
                    cut[1].x / INTERNAL_UNITS_PER_INCH, cut[1].y / INTERNAL_UNITS_PER_INCH));
            }
        }));
        reference.push_back(Seconds([&] {
            GEOSGeometry* pieces = GEOSDifference_r(geos, outline, cutLine);
            benchmark::DoNotOptimize(pieces);
            GEOSGeom_destroy_r(geos, pieces);
        }));
    }
    state.counters["nodes"] = kOutlineNodes;
    Report(state, ours, reference);
    GEOSGeom_destroy_r(geos, outline);
    GEOSGeom_destroy_r(geos, cutLine);
    GEOS_finish_r(geos);
}

// The outline's 20,000 segments as a drawing gives them (every other one
// drawn backwards), one object each, joined into one ring.
void BM_JoinSegments(benchmark::State& state) {
    const std::vector<POINT_2D> points = WavyPoints();
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (size_t i = 0; i < points.size(); ++i) {
        lines.push_back(GeosLine(geos, {points[i], points[(i + 1) % points.size()]}, false));
    }
    GEOSGeometry* segments = GEOSGeom_createCollection_r(geos, GEOS_MULTILINESTRING, lines.data(),
                                                         static_cast<unsigned>(lines.size()));
    std::vector<double> ours, reference;
    for (auto _ : state) {
        CQZ_MivoObjectRoot root;
        auto* layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
        for (size_t i = 0; i < points.size(); ++i) {
            POINT_2D a = points[i], b = points[(i + 1) % points.size()];
            if (i % 2 == 1) std::swap(a, b);
            auto* path = new BEZIER_PATH;
            path->MoveTo(a.x, a.y);
            path->LineTo(b.x, b.y);
            auto* shape = new CQZ_MivoObjectShape;
            shape->outline.AddPath(path);
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            layer->AddChild(shape);
        }
        ours.push_back(Seconds([&] {
            CQZ_MivoObjectUtilsPathSegmentJoin join;
            join.AddObject(layer, LEAVES_ALL);
            join.JoinSegments();
        }));
        if (layer->children.size() != 1) state.SkipWithError("the segments did not join into one");
        reference.push_back(Seconds([&] {
            GEOSGeometry* merged = GEOSLineMerge_r(geos, segments);
            benchmark::DoNotOptimize(merged);
            GEOSGeom_destroy_r(geos, merged);
        }));
    }
    state.counters["segments"] = static_cast<double>(points.size());
    Report(state, ours, reference);
    GEOSGeom_destroy_r(geos, segments);
    GEOS_finish_r(geos);
}

void BM_KnifeWavyOutline(benchmark::State& state) {
    RunCut(state, false);
}
void BM_MirrorWavyOutline(benchmark::State& state) {
    RunCut(state, true);
}

}  // namespace

BENCHMARK(BM_KnifeWavyOutline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MirrorWavyOutline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JoinSegments)->Unit(benchmark::kMillisecond)->Iterations(5);
