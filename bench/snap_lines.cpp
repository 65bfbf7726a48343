// Snapping as a drag does it: building the snap lines of a page when the
// drag starts (1,000, 10,000 and 100,000 objects, centres included; the
// fitted complexity should read N lgN), and the nearest-line searches of the
// mouse moves (100,000 searches over the lines of 10,000 objects). Objects
// are scattered so that many share a position, as edges on a grid do.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "editing/snap/snap_lines.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"

namespace {

class AllOn : public CQZ_SnapSettingsService {
public:
    SNAP_SETTINGS GetSnapSettings() override {
        SNAP_SETTINGS settings;
        settings.snapToObjects = true;
        settings.snapToCenters = true;
        return settings;
    }
};

struct Page {
    explicit Page(int objects) {
        page = std::make_unique<PAGE_DATA>(&document);
        // Linked in directly: adding each layer would refresh the root's
        // bounds from every layer so far.
        CQZ_MivoObjectRoot* root = page->root.get();
        std::mt19937 random(1);
        std::uniform_int_distribution<int> cell(0, 999);
        root->children.reserve(objects);
        for (int i = 0; i < objects; ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            const double x = cell(random) * 4.0;
            const double y = cell(random) * 4.0;
            shape->outline.AddRectangle(BOX_2D{x, y, x + 8.0 * (1 + i % 5), y + 12.0});
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            shape->SetParent(root);
            shape->SetPage(page.get());
            root->children.push_back(shape);
        }
        root->TakeBoundsFromChildren();
    }

    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

void BM_BuildSnapLines(benchmark::State& state) {
    AllOn settings;
    SetSnapSettingsService(&settings);
    const int objects = static_cast<int>(state.range(0));
    Page p(objects);
    SNAP_LINES lines = SnapLinesOf(*p.page);
    for (auto _ : state) {
        lines.Clear();
        lines.Build(p.page.get());
        benchmark::DoNotOptimize(lines.Vertical().data());
    }
    state.SetComplexityN(objects);
    state.SetItemsProcessed(state.iterations() * objects);
    SetSnapSettingsService(nullptr);
}
BENCHMARK(BM_BuildSnapLines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_FindNearestLine(benchmark::State& state) {
    AllOn settings;
    SetSnapSettingsService(&settings);
    constexpr int kObjects = 10000;
    constexpr int kSearches = 100000;
    Page p(kObjects);
    SNAP_LINES lines = SnapLinesOf(*p.page);
    lines.Build(p.page.get());
    std::mt19937 random(2);
    std::uniform_int_distribution<int32_t> value(-100, 4200);
    std::vector<int32_t> values(kSearches);
    for (int32_t& v : values) v = value(random);
    for (auto _ : state) {
        int found = 0;
        for (int32_t v : values) {
            found += SNAP_LINES::FindNearest(lines.Vertical(), v, 10) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
    SetSnapSettingsService(nullptr);
}
BENCHMARK(BM_FindNearestLine)->Unit(benchmark::kMillisecond);

}  // namespace
