// Transforming and bounding a design of 100,000 objects: a page root with
// 100 layers of 10 groups, each group holding 99 rectangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

namespace {

constexpr int kLayers = 100;
constexpr int kGroupsPerLayer = 10;
constexpr int kShapesPerGroup = 99;
constexpr int kObjects = kLayers * (1 + kGroupsPerLayer * (1 + kShapesPerGroup));

struct Design {
    std::unique_ptr<CQZ_MivoObjectRoot> root = std::make_unique<CQZ_MivoObjectRoot>();
    std::vector<CQZ_MivoObject*> leaves;

    Design() {
        leaves.reserve(kLayers * kGroupsPerLayer * kShapesPerGroup);
        for (int l = 0; l < kLayers; ++l) {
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
    Design design;
    double step = 1.0;
    for (auto _ : state) {
        for (CQZ_MivoObject* leaf : design.leaves) {
            leaf->Translate(step, 0.0, TRANSFORM_COMMIT | TRANSFORM_NO_PARENT_UPDATE);
        }
        design.root->RefreshBoundsFromChildren();
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TranslateLeavesThenRefresh)->Unit(benchmark::kMillisecond);

// Every leaf rotates about its own centre and its ancestors follow at once,
// as an edit of each object would.
void BM_RotateEachLeaf(benchmark::State& state) {
    Design design;
    for (auto _ : state) {
        for (CQZ_MivoObject* leaf : design.leaves) {
            leaf->SetRotation(15.0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RotateEachLeaf)->Unit(benchmark::kMillisecond);

// The bounds of the whole tree from its leaves' outlines.
void BM_UpdateBoundsFromChildren(benchmark::State& state) {
    Design design;
    for (auto _ : state) {
        design.root->UpdateBoundsFromChildren(true);
        benchmark::DoNotOptimize(design.root->bounds);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UpdateBoundsFromChildren)->Unit(benchmark::kMillisecond);

// Picking the bottom-most rectangle through every layer and group.
void BM_FindObjectAt(benchmark::State& state) {
    Design design;
    for (auto _ : state) {
        benchmark::DoNotOptimize(design.root->FindObjectAt(1e6, 1e6, 0.0, 0.0));
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FindObjectAt)->Unit(benchmark::kMillisecond);

}  // namespace
