// Preparing a page for cutting: weld pairs of overlapping circles, crop the
// ones that cross the cutting area, over grids of growing size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cutter/paths/cut_path_processor.h"
#include "tests/cutter/paths/shapes.h"

namespace {

// n circles of radius 0.2 inch in rows of 50, in overlapping pairs; the first
// 40 of a row carry the weld flag, and the pairs from x = 11.7 on cross the
// right edge of the cutting area.
std::vector<std::unique_ptr<CQZ_MivoObjectShape>> CircleGrid(int n) {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> circles;
    for (int i = 0; i < n; ++i) {
        const int column = i % 50, row = i / 50;
        const double x = 0.5 + (column / 2) * 0.7 + (column % 2) * 0.24;
        auto circle = MakeCircle(x, 0.5 + row * 0.5, 0.2);
        if (column < 40) circle->SetWeld(1);
        circles.push_back(std::move(circle));
    }
    return circles;
}

void BM_ProcessCutPaths(benchmark::State& state) {
    const auto circles = CircleGrid(static_cast<int>(state.range(0)));
    std::vector<CQZ_MivoObject*> objects;
    for (const auto& circle : circles) objects.push_back(circle.get());
    CUT_PATH_PROCESSOR processor;
    for (auto _ : state) {
        DestroyCutPathProcessor(processor);
        AddCutPathObjects(processor, objects);
        ProcessCutPaths(processor, CUT_PATH_OPTIONS{});
        benchmark::DoNotOptimize(processor.results.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProcessCutPaths)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
