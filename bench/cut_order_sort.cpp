// The cut order sorter on large jobs: a grid of rings (an outline and its
// hole each) inside one frame, 10,000 and 100,000 paths, sorted with the
// project defaults (inner paths first, roller bands of 3 inches, rows from
// the origin) and with the paths of each object kept together. The
// complexity line fits the times to n log n (30,000 paths add a middle point).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/sort/cut_object_sorter.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"

namespace {

class BenchCutter : public CQZ_MivoCutter {
public:
    BenchCutter() { AddModel(&settings); }
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    CQZ_MivoCutterSettings settings{this, u"Bench"};
};

constexpr double kPitch = 30.0;  // internal units between ring centres

struct RingJob {
    explicit RingJob(int paths) {
        const int rings = (paths - 1) / 2;
        const int side = static_cast<int>(std::ceil(std::sqrt(rings)));
        const double extent = side * kPitch + 20.0;
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = document.matHeight =
            static_cast<std::int32_t>(std::ceil(extent / 96.0) * 1000.0) + 1000;
        auto frame = std::make_unique<CQZ_MivoObjectShape>();
        frame->outline.AddRectangle(BOX_2D{0.0, 0.0, extent, extent});
        objects.push_back(std::move(frame));
        for (int i = 0; i < rings; ++i) {
            // Rows alternate their direction so neighbours in the list are
            // not always neighbours on the mat.
            const int row = i / side;
            const int column = (row % 2 == 0) ? i % side : side - 1 - i % side;
            const double x = 10.0 + column * kPitch;
            const double y = 10.0 + row * kPitch;
            auto ring = std::make_unique<CQZ_MivoObjectShape>();
            ring->outline.AddCircle(BOX_2D{x, y, x + 24.0, y + 24.0});
            ring->outline.AddRectangle(BOX_2D{x + 8.0, y + 8.0, x + 16.0, y + 16.0});
            ring->paintOrder = i;
            objects.push_back(std::move(ring));
        }
    }

    PROJECT_DOCUMENT document;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
};

void BM_SortCutOrder(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    RingJob job(paths);
    BenchCutter cutter;
    CUT_OBJECT_SORTER sorter;
    InitCutObjectSorter(sorter, &job.document, &cutter);
    for (const auto& object : job.objects) sorter.objects.push_back(object.get());
    CUT_ORDER_SETTINGS settings;
    settings.keepCompoundPaths = state.range(1) != 0 ? 1 : 0;
    int mode = 0;
    CUT_SORT_FLAGS flags = SORT_NONE;
    GetCutSortDirection(sorter, settings, mode, flags);
    // One untimed sort first: the allocator's first growth is not the sorter's.
    SortCutObjects(sorter, mode, flags);
    for (auto _ : state) {
        SortCutObjects(sorter, mode, flags);
        benchmark::DoNotOptimize(sorter.mainList.Count());
    }
    // Everything nests in the frame: one entry at the top.
    state.counters["top_entries"] = static_cast<double>(sorter.mainList.Count());
    state.SetComplexityN(paths);
    state.SetItemsProcessed(state.iterations() * paths);
    DestroyCutObjectSorter(sorter);
}
BENCHMARK(BM_SortCutOrder)
    ->ArgNames({"paths", "compound"})
    ->Args({10001, 0})
    ->Args({30001, 0})
    ->Args({100001, 0})
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCutOrder)
    ->ArgNames({"paths", "compound"})
    ->Args({10001, 1})
    ->Args({30001, 1})
    ->Args({100001, 1})
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
