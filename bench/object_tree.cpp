// Transforming and bounding designs of 10,000, 100,000 and 1,000,000
// objects: a page root with 10, 100 or 1,000 layers of 10 groups, each group
// holding 99 rectangles. The time per edited leaf should not grow with the
// design.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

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
        std::vector<CQZ_MivoObject*> shapes;
        shapes.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            const double x = (i % 100) * 12.0;
            const double y = (i / 100) * 12.0;
            shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
            shapes.push_back(shape);
        }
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

}  // namespace
