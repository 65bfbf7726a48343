// Flattening and measuring long paths: 100k segments alternating lines and
// cubics, as imported drawings and traced outlines produce.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "platform/core/pointer_vector.h"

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

void BM_FlattenInto(benchmark::State& state) {
    BEZIER_PATH* path = LongPath();
    const double step = static_cast<double>(state.range(0));
    std::vector<PATH_NODE*> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->FlattenInto(out, step, 1.0, true));
        DeleteAllPointers(out);
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
    delete path;
}
BENCHMARK(BM_FlattenInto)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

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
