// Drawing N rectangles one after another on a page, as the program does for
// each new shape: the page takes it as its new top layer, the selection
// becomes that shape and is put in paint order (what the align, clip and
// duplicate commands ask for). 1,000, 10,000 and 100,000 adds; the closing
// lines give the time per add at each size and their ratio to the 1,000
// adds', which stays near 1 while the cost of an add does not grow with the
// page. Each size is timed over warm iterations on a fresh page; the first
// (cold) iteration of the process is reported apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/real_time_reporter.h"
#include "editing/selection/selection_set.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "bench/shape_document.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

// One shape after another: added on top, selected alone, sorted.
void AddAll(PAGE_DATA& page, SELECTION_SET& selection, const std::vector<CQZ_MivoObject*>& shapes) {
    for (CQZ_MivoObject* shape : shapes) {
        page.AddObject(shape, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr);
        selection.Clear();
        selection.Add(shape, false, false);
        selection.SortByPaintOrder();
    }
}

struct Fixture {
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    SELECTION_SET* selection = nullptr;
    std::vector<CQZ_MivoObject*> shapes;

    explicit Fixture(int count) : page(std::make_unique<PAGE_DATA>(&document)) {
        page->selection = std::make_unique<SELECTION_SET>(page.get());
        selection = static_cast<SELECTION_SET*>(page->selection.get());
        shapes = MakeRectangles(count);
        page->RenumberObjects();
    }
};

double coldMicrosecondsPerAdd = -1.0;

void BM_AddAndSelectOnPage(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<Fixture>(count);
        state.ResumeTiming();
        AddAll(*fixture->page, *fixture->selection, fixture->shapes);
        benchmark::DoNotOptimize(fixture->page->root->paintOrder);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddAndSelectOnPage)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

// The process's first 1,000 adds, before any benchmark warms the allocator
// and the code: timed once, apart from the warm iterations above.
void TimeColdAdds() {
    Fixture fixture(kSizes[0]);
    const auto start = std::chrono::steady_clock::now();
    AddAll(*fixture.page, *fixture.selection, fixture.shapes);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    coldMicrosecondsPerAdd = spent.count() / kSizes[0];
}

}  // namespace

int main(int argc, char** argv) {
    TimeColdAdds();
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\ncold: the first %d adds of the process, %.3f us per add\n", kSizes[0],
                coldMicrosecondsPerAdd);
    const double first = reporter.TimeOf("BM_AddAndSelectOnPage/1000");
    for (int size : kSizes) {
        const double milliseconds =
            reporter.TimeOf("BM_AddAndSelectOnPage/" + std::to_string(size));
        if (milliseconds < 0 || first <= 0) continue;
        const double perAdd = milliseconds * 1000.0 / size;
        std::printf("%7d adds: %.3f us per add, %.2fx the per-add time of 1,000 adds\n", size,
                    perAdd, perAdd / (first * 1000.0 / kSizes[0]));
    }
    return 0;
}
