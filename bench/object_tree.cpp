// Transforming and bounding designs of 10,000, 100,000 and 1,000,000
// objects: a page root with 10, 100 or 1,000 layers of 10 groups, each group
// holding 99 rectangles. The time per edited leaf should not grow with the
// design.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "editing/undo/page_layer_items.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "bench/shape_document.h"

namespace {

constexpr int kGroupsPerLayer = 10;
constexpr int kShapesPerGroup = 99;
constexpr int kObjectsPerLayer = 1 + kGroupsPerLayer * (1 + kShapesPerGroup);

struct Design {
    std::unique_ptr<CQZ_MivoObjectRoot> root = std::make_unique<CQZ_MivoObjectRoot>();
    std::vector<CQZ_MivoObject*> leaves;
    int objects = 0;

    explicit Design(int layers) : objects(layers * kObjectsPerLayer) {
        leaves.reserve(static_cast<size_t>(layers) * kGroupsPerLayer * kShapesPerGroup);
        for (int l = 0; l < layers; ++l) {
            auto* layer = new CQZ_MivoObjectGroup;
            for (int g = 0; g < kGroupsPerLayer; ++g) {
                auto* group = new CQZ_MivoObjectGroup;
                for (int s = 0; s < kShapesPerGroup; ++s) {
                    auto* shape = new CQZ_MivoObjectShape;
                    const double x = s * 12.0;
                    const double y = (l * kGroupsPerLayer + g) * 12.0;
                    shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
                    group->AddChild(shape);
                    leaves.push_back(shape);
                }
                layer->AddChild(group);
            }
            root->AddChild(layer);
        }
    }
};

// Every leaf moves without touching its parents; the bounds of the whole
// tree are brought up to date once at the end.
void BM_TranslateLeavesThenRefresh(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    double step = 1.0;
    for (auto _ : state) {
        for (CQZ_MivoObject* leaf : design.leaves) {
            leaf->Translate(step, 0.0, TRANSFORM_COMMIT | TRANSFORM_NO_PARENT_UPDATE);
        }
        design.root->RefreshBoundsFromChildren();
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * design.objects);
}
BENCHMARK(BM_TranslateLeavesThenRefresh)->Arg(100)->Unit(benchmark::kMillisecond);

// Every leaf rotates about its own centre and its ancestors follow at once,
// as an edit of each object would.
// Reported per edited leaf (ns_per_leaf).
void BM_RotateEachLeaf(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    double angle = 15.0;
    for (auto _ : state) {
        for (CQZ_MivoObject* leaf : design.leaves) {
            leaf->SetRotation(angle);
        }
        angle = angle == 15.0 ? 30.0 : 15.0;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(design.leaves.size()));
    state.counters["ns_per_leaf"] =
        benchmark::Counter(static_cast<double>(state.iterations() * design.leaves.size()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RotateEachLeaf)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The bounds of the whole tree from its leaves' outlines.
void BM_UpdateBoundsFromChildren(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        design.root->UpdateBoundsFromChildren(true);
        benchmark::DoNotOptimize(design.root->bounds);
    }
    state.SetItemsProcessed(state.iterations() * design.objects);
}
BENCHMARK(BM_UpdateBoundsFromChildren)->Arg(100)->Unit(benchmark::kMillisecond);

// Picking the bottom-most rectangle through every layer and group.
void BM_FindObjectAt(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(design.root->FindObjectAt(1e6, 1e6, 0.0, 0.0));
    }
    state.SetItemsProcessed(state.iterations() * design.objects);
}
BENCHMARK(BM_FindObjectAt)->Arg(100)->Unit(benchmark::kMillisecond);

// Adding N rectangles one by one to a layer of a page: the cost per add
// should not grow with the layer (10,000 and 100,000 adds).
void BM_AddObjectsOneByOne(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto root = std::make_unique<CQZ_MivoObjectRoot>();
        auto* layer = new CQZ_MivoObjectGroup;
        root->AddChild(layer);
        const std::vector<CQZ_MivoObject*> shapes = MakeRectangles(count);
        state.ResumeTiming();
        for (CQZ_MivoObject* shape : shapes) {
            layer->AddChild(shape);
        }
        benchmark::DoNotOptimize(root->bounds);
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddObjectsOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The seconds of adding `count` rectangles as new layers of a page, each as
// an undoable add does it: the page takes the next layer colour and the undo
// record notes the new layer's place among its siblings.
double SecondsToAddLayers(int count) {
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    const std::vector<CQZ_MivoObject*> shapes = MakeRectangles(count);
    std::vector<std::unique_ptr<CQZ_UndoActionItem_Mivo_AddLayer>> records;
    records.reserve(shapes.size());
    const auto start = std::chrono::steady_clock::now();
    for (CQZ_MivoObject* shape : shapes) {
        page->AddObject(shape, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr);
        records.push_back(std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(shape));
    }
    benchmark::DoNotOptimize(page->root->bounds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AddLayersToPage(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        seconds = SecondsToAddLayers(static_cast<int>(state.range(0)));
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddLayersToPage)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The goal side by side: 100,000 adds within 12 times the time of 10,000,
// the best of three rounds of each, for layers of a page and for children
// of one layer.
double SecondsToAddChildren(int count) {
    auto root = std::make_unique<CQZ_MivoObjectRoot>();
    auto* layer = new CQZ_MivoObjectGroup;
    root->AddChild(layer);
    const std::vector<CQZ_MivoObject*> shapes = MakeRectangles(count);
    const auto start = std::chrono::steady_clock::now();
    for (CQZ_MivoObject* shape : shapes) layer->AddChild(shape);
    benchmark::DoNotOptimize(root->bounds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Add>
double BestOfThree(Add add, int count) {
    double best = add(count);
    for (int round = 1; round < 3; ++round) best = std::min(best, add(count));
    return best;
}

void BM_AddGoals(benchmark::State& state) {
    double layers10k = 0.0, layers100k = 0.0, children10k = 0.0, children100k = 0.0;
    for (auto _ : state) {
        layers10k = BestOfThree(SecondsToAddLayers, 10000);
        layers100k = BestOfThree(SecondsToAddLayers, 100000);
        children10k = BestOfThree(SecondsToAddChildren, 10000);
        children100k = BestOfThree(SecondsToAddChildren, 100000);
    }
    state.counters["layers_ms_10000"] = layers10k * 1e3;
    state.counters["layers_ms_100000"] = layers100k * 1e3;
    state.counters["layers_ratio"] = layers100k / layers10k;
    state.counters["children_ms_10000"] = children10k * 1e3;
    state.counters["children_ms_100000"] = children100k * 1e3;
    state.counters["children_ratio"] = children100k / children10k;
}
BENCHMARK(BM_AddGoals)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
