// The raw offset graph and curve refitting of large outlines (the cleaned offset beside
// Clipper's is in livarot_versus_clipper.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "tests/geometry/livarot/sweep_inputs.h"
#include "tests/geometry/livarot/test_outlines.h"

using namespace livarot;

namespace {

// Wavy rings of n vertices, flattened and cleaned.
std::unique_ptr<Shape> WavyRings(int n) {
    Path path;
    sweep_inputs::AppendWavyRings(path, n);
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
