// Flattening and measuring long paths: 100k segments alternating lines and
// cubics, as imported drawings and traced outlines produce. The cold runs
// flatten into a fresh vector each time (allocation and page faults
// included), the warm ones into a vector that keeps its storage; cairo's
// cairo_copy_path_flat on the same path at tolerance 0.5 is the floor.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "geometry/path/bezier_path.h"

namespace {

constexpr int kSegments = 100000;

BEZIER_PATH* LongPath() {
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    double x = 0;
    for (int i = 0; i < kSegments; ++i) {
        const double y = (i % 2 == 0) ? 20 : -20;
        if (i % 2 == 0) {
            path->LineTo(x + 10, y * 0.1);
        } else {
            path->CurveTo(x + 13, y, x + 17, -y, x + 20, 0);
        }
        x += 20;
    }
    return path;
}

void BM_FlattenIntoWarm(benchmark::State& state) {
    BEZIER_PATH* path = LongPath();
    const double step = static_cast<double>(state.range(0));
    std::vector<POINT_2D> out;
    path->FlattenInto(out, step, 1.0, true);
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(path->FlattenInto(out, step, 1.0, true));
    }
    state.counters["points"] = static_cast<double>(out.size());
    state.SetItemsProcessed(state.iterations() * kSegments);
    delete path;
}
BENCHMARK(BM_FlattenIntoWarm)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_FlattenIntoCold(benchmark::State& state) {
    BEZIER_PATH* path = LongPath();
    const double step = static_cast<double>(state.range(0));
    for (auto _ : state) {
        std::vector<POINT_2D> out;
        benchmark::DoNotOptimize(path->FlattenInto(out, step, 1.0, true));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    delete path;
}
BENCHMARK(BM_FlattenIntoCold)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The same segments through cairo's own flattening (tolerance 0.5 device
// units), as the floor.
void BM_CairoCopyPathFlat(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, 0.5);
    cairo_move_to(cr, 0, 0);
    double x = 0;
    for (int i = 0; i < kSegments; ++i) {
        const double y = (i % 2 == 0) ? 20 : -20;
        if (i % 2 == 0) {
            cairo_line_to(cr, x + 10, y * 0.1);
        } else {
            cairo_curve_to(cr, x + 13, y, x + 17, -y, x + 20, 0);
        }
        x += 20;
    }
    double points = 0;
    for (auto _ : state) {
        cairo_path_t* flat = cairo_copy_path_flat(cr);
        points = flat->num_data / 2.0;
        benchmark::DoNotOptimize(flat->data);
        cairo_path_destroy(flat);
    }
    state.counters["points"] = points;
    state.SetItemsProcessed(state.iterations() * kSegments);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoCopyPathFlat)->Unit(benchmark::kMillisecond);

void BM_GetLength(benchmark::State& state) {
    BEZIER_PATH* path = LongPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    delete path;
}
BENCHMARK(BM_GetLength)->Unit(benchmark::kMillisecond);

void BM_Resample(benchmark::State& state) {
    BEZIER_PATH* path = LongPath();
    for (auto _ : state) {
        BEZIER_PATH* copy = path->Resample(5.0, 1.0, true);
        benchmark::DoNotOptimize(copy);
        delete copy;
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    delete path;
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond);

}  // namespace
