// Offset and curve refitting of large outlines, beside Clipper's offset of
// the same polygons.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "tests/geometry/livarot/test_outlines.h"

using namespace livarot;

namespace {

// A wavy ring of n vertices around (500, 500) with a smaller ring inside as
// a hole, flattened and cleaned.
std::unique_ptr<Shape> WavyRings(int n) {
    Path path;
    for (double radius : {400.0, 200.0}) {
        for (int i = 0; i < n; ++i) {
            double a = 2 * M_PI * i / n;
            double r = radius * (1 + 0.08 * std::sin(a * 37) + 0.03 * std::sin(a * 211));
            double x = 500 + r * std::cos(a), y = 500 + r * std::sin(a);
            if (i == 0) {
                path.AddMoveTo(x, y);
            } else {
                path.AddLineTo(x, y);
            }
        }
        path.AddClose();
    }
    path.Flatten(0.1);
    Shape raw;
    path.AddEdgesToShape(&raw);
    auto clean = std::make_unique<Shape>();
    clean->ConvertToShape(&raw, FillRule::OddEven);
    return clean;
}

void BM_LivarotOffsetGraph(benchmark::State& state) {
    auto clean = WavyRings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Shape raw;
        raw.MakeOffset(clean.get(), 3.0, static_cast<ShapeJoin>(state.range(1)), 160.0);
        benchmark::DoNotOptimize(raw.edgeCount());
    }
    state.SetItemsProcessed(state.iterations() * clean->edgeCount());
}
BENCHMARK(BM_LivarotOffsetGraph)
    ->ArgsProduct({{2000, 20000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_LivarotOffsetCleaned(benchmark::State& state) {
    auto clean = WavyRings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Shape raw;
        raw.MakeOffset(clean.get(), 3.0, static_cast<ShapeJoin>(state.range(1)), 160.0);
        Shape result;
        result.ConvertToShape(&raw, FillRule::Positive);
        benchmark::DoNotOptimize(result.edgeCount());
    }
    state.SetItemsProcessed(state.iterations() * clean->edgeCount());
}
BENCHMARK(BM_LivarotOffsetCleaned)
    ->ArgsProduct({{2000, 20000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_ClipperOffset(benchmark::State& state) {
    auto clean = WavyRings(static_cast<int>(state.range(0)));
    Path contours;
    clean->ConvertToPath(&contours);
    ClipperLib::Paths paths;
    for (const PathDescr* d : contours.descriptions) {
        if (d->kind == PATH_DESCR_MOVETO) paths.emplace_back();
        if (d->kind == PATH_DESCR_MOVETO || d->kind == PATH_DESCR_LINETO)
            paths.back().emplace_back(std::llround(d->x * 1024), std::llround(d->y * 1024));
    }
    static const ClipperLib::JoinType joins[] = {ClipperLib::jtSquare, ClipperLib::jtRound,
                                                 ClipperLib::jtMiter};
    for (auto _ : state) {
        ClipperLib::ClipperOffset offset(160.0 / 3.0, 0.25 * 1024);
        offset.AddPaths(paths, joins[state.range(1)], ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, 3.0 * 1024);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * clean->edgeCount());
}
BENCHMARK(BM_ClipperOffset)->ArgsProduct({{2000, 20000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Refit of a long evenly flattened outline: circles and a wavy ring.
void BM_RefitCurves(benchmark::State& state) {
    Path source;
    for (int k = 0; k < 50; ++k) {
        test_outlines::AddCircle(source, 100 + 60 * (k % 10), 100 + 60 * (k / 10), 25);
    }
    const double step = static_cast<double>(state.range(0)) / 100.0;
    source.FlattenEvenly(step);
    for (auto _ : state) {
        Path path;
        path.polyline = source.polyline;
        path.FitCurvesToPolyline(step);
        benchmark::DoNotOptimize(path.descriptions.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.polyline.size()));
}
BENCHMARK(BM_RefitCurves)->Arg(20)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
