// Offsets of wavy rings, every join, in interleaved rounds within one process:
// - ours: the offset operation, a fresh one per run (the source flattened to
//   polygons, made simple, cleaned with CleanPolygons at 1.415 units, offset,
//   turned back into a shape; no re-fit);
// - Clipper: the same steps on the same shape inside its timing: the ring's
//   nodes taken as integer points, made simple by an even-odd union,
//   cleaned with CleanPolygons at 1.415 units, offset into a tree, its
//   contours turned into a shape's straight paths;
// - GEOS: its buffer of the same polygon (built outside the timing).
// The first round is the cold one and is reported apart (*_cold_ms); the
// counters give each side's median over the warm rounds and the ratio of ours
// to Clipper's (the aim is 1.3 or less), and the ratio of the two results'
// even-odd areas (1 when both grew the ring alike). A line fill at 0.01-inch spacing
// over a 12-inch square gives its time.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/line_fill.h"
#include "shapeops/object_offset.h"
#include "warm_timing.h"

namespace {

constexpr double kDistance = 9.6;
constexpr double kMiterLimit = 8.0;

CQZ_MivoObjectShape* ShapeOf(std::vector<BEZIER_PATH*> paths) {
    auto* shape = new CQZ_MivoObjectShape;
    for (BEZIER_PATH* path : paths) shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// One ring of `nodes` nodes whose radius waves.
CQZ_MivoObjectShape* WavyRing(int nodes) {
    auto* path = new BEZIER_PATH;
    for (int k = 0; k < nodes; ++k) {
        const double a = 2 * M_PI * k / nodes;
        const double r = 600 + 40 * std::sin(a * 60);
        const double x = 700 + r * std::cos(a), y = 700 + r * std::sin(a);
        if (k == 0) {
            path->MoveTo(x, y);
        } else {
            path->LineTo(x, y);
        }
    }
    path->Close();
    return ShapeOf({path});
}

// The shape's straight paths as integer points at the bridge's scale (the
// ring has no curves: its nodes are its points).
ClipperLib::Paths PeerFlatten(const CQZ_MivoObjectShape& shape) {
    ClipperLib::Paths polygons;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        ClipperLib::Path points;
        points.reserve(path->nodes.size());
        for (const PATH_NODE* node : path->nodes)
            points.push_back({ClipperLib::cInt(std::llround(node->x * kClipperBridgeScale)),
                              ClipperLib::cInt(std::llround(node->y * kClipperBridgeScale))});
        polygons.push_back(std::move(points));
    }
    return polygons;
}

// The Clipper side of one offset, from the shape to a new shape.
CQZ_MivoObjectShape* PeerOffset(const CQZ_MivoObjectShape& ring, ClipperLib::JoinType join) {
    ClipperLib::Clipper simplifier;
    simplifier.AddPaths(PeerFlatten(ring), ClipperLib::ptSubject, true);
    ClipperLib::Paths simple;
    simplifier.Execute(ClipperLib::ctUnion, simple, ClipperLib::pftEvenOdd,
                       ClipperLib::pftEvenOdd);
    ClipperLib::CleanPolygons(simple, 1.415);
    ClipperLib::ClipperOffset offsetter(kMiterLimit, 0.25);
    offsetter.AddPaths(simple, join, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    offsetter.Execute(tree, kDistance * kClipperBridgeScale);
    ClipperLib::Paths contours;
    ClipperLib::ClosedPathsFromPolyTree(tree, contours);
    std::vector<BEZIER_PATH*> paths;
    for (const ClipperLib::Path& contour : contours) {
        auto* path = new BEZIER_PATH;
        path->MoveTo(contour[0].X / kClipperBridgeScale, contour[0].Y / kClipperBridgeScale);
        for (std::size_t i = 1; i < contour.size(); ++i)
            path->LineTo(contour[i].X / kClipperBridgeScale, contour[i].Y / kClipperBridgeScale);
        path->Close();
        paths.push_back(path);
    }
    return ShapeOf(std::move(paths));
}

// A result's even-odd area in square units; 0 for none.
double EvenOddArea(const CQZ_MivoObjectShape* shape) {
    if (shape == nullptr) return 0;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(PeerFlatten(*shape), ClipperLib::ptSubject, true);
    ClipperLib::Paths simple;
    clipper.Execute(ClipperLib::ctUnion, simple, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const ClipperLib::Path& contour : simple) area += ClipperLib::Area(contour);
    return std::fabs(area) / (kClipperBridgeScale * kClipperBridgeScale);
}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t geos, const ClipperLib::Path& polygon) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, polygon.size() + 1, 2);
    for (size_t i = 0; i <= polygon.size(); ++i) {
        const ClipperLib::IntPoint& p = polygon[i % polygon.size()];
        GEOSCoordSeq_setXY_r(geos, sequence, i, p.X / 100.0, p.Y / 100.0);
    }
    return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, sequence), nullptr, 0);
}

// state.range(0): nodes; state.range(1): join (0 square, 1 round, 2 miter).
void BM_OffsetWavyRing(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int join = static_cast<int>(state.range(1));
    std::unique_ptr<CQZ_MivoObjectShape> ring(WavyRing(nodes));
    ClipperLib::Paths closed, open;
    OFFSET_PARAMS params;
    ObjectToClipperPaths(ring.get(), closed, open, params);
    FreeOffsetParams(params);
    const ClipperLib::JoinType clipperJoin = join == 0   ? ClipperLib::jtSquare
                                             : join == 1 ? ClipperLib::jtRound
                                                         : ClipperLib::jtMiter;
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* area = GeosPolygon(geos, closed.front());
    const int geosJoin = join == 1   ? GEOSBUF_JOIN_ROUND
                         : join == 2 ? GEOSBUF_JOIN_MITRE
                                     : GEOSBUF_JOIN_BEVEL;
    std::vector<double> ours, clipper, reference;
    double oursArea = 0, clipperArea = 0;
    for (auto _ : state) {
        std::unique_ptr<CQZ_MivoObjectShape> oursGrown, clipperGrown;
        ours.push_back(Seconds([&] {
            CQZ_MivoObjectUtilsOffset offset;
            offset.AddObject(ring.get(), LEAVES_ALL);
            OFFSET_SETTINGS settings;
            settings.joinType = join;
            settings.distance = kDistance;
            settings.miterLimit = kMiterLimit;
            settings.refitResult = 0;
            oursGrown.reset(offset.OffsetPaths(settings));
        }));
        clipper.push_back(Seconds([&] { clipperGrown.reset(PeerOffset(*ring, clipperJoin)); }));
        oursArea = EvenOddArea(oursGrown.get());
        clipperArea = EvenOddArea(clipperGrown.get());
        reference.push_back(Seconds([&] {
            GEOSGeometry* grown = GEOSBufferWithStyle_r(geos, area, kDistance, 8, GEOSBUF_CAP_FLAT,
                                                        geosJoin, kMiterLimit);
            benchmark::DoNotOptimize(grown);
            GEOSGeom_destroy_r(geos, grown);
        }));
    }
    state.counters["nodes"] = nodes;
    ReportBeside(state, "clipper", ours, clipper);
    state.counters["area_ratio"] = clipperArea > 0 ? oursArea / clipperArea : 0;
    state.counters["geos_ms"] = WarmMedian(reference) * 1e3;
    GEOSGeom_destroy_r(geos, area);
    GEOS_finish_r(geos);
}
BENCHMARK(BM_OffsetWavyRing)
    ->ArgsProduct({{2000, 20000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// Parallel lines 0.01 inch apart over a 12 x 12 inch square.
void BM_LineFillFine(benchmark::State& state) {
    std::unique_ptr<CQZ_MivoObjectShape> square(ShapeOf({[] {
        auto* path = new BEZIER_PATH;
        path->MoveTo(0, 0);
        path->LineTo(1152, 0);
        path->LineTo(1152, 1152);
        path->LineTo(0, 1152);
        path->Close();
        return path;
    }()}));
    std::vector<double> times;
    size_t lines = 0;
    for (auto _ : state) {
        LINE_FILL_SETTINGS settings;
        settings.kind = LINE_FILL_PARALLEL;
        settings.spacing = 0.01;
        settings.angle = 30.0;
        settings.crosshatch = 0;
        times.push_back(Seconds([&] {
            std::unique_ptr<CQZ_MivoObjectShape> fill(
                BuildLineFill(settings, square.get(), nullptr));
            lines = fill != nullptr ? fill->outline.paths.size() : 0;
        }));
        square->fillType = 1;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["fill_ms"] = WarmMedian(times) * 1e3;
    state.counters["fill_cold_ms"] = times.front() * 1e3;
}
BENCHMARK(BM_LineFillFine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
