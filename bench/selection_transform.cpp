// Selecting all of a page of 100,000 objects, moving the selection and
// rotating it about its centre, as the Select All command, the position
// fields and the rotate buttons do. Two pages: 100 layers of 10 groups of
// 99 rectangles (Select All lists the 100 layers), and 100,000 rectangles
// each a layer of its own, added to the selection one by one.
#include <benchmark/benchmark.h>

#include <memory>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

namespace {

constexpr int kLayers = 100;
constexpr int kGroupsPerLayer = 10;
constexpr int kShapesPerGroup = 99;
constexpr int kObjects = 100000;

CQZ_MivoObjectShape* NewRect(double x, double y) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct Page {
    Page() {
        InstallSelectionSetFactory();
        page = std::make_unique<PAGE_DATA>(&document);
    }
    SELECTION_SET& Selection() { return *GetPageSelection(page.get()); }

    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

// 100 layers x (1 + 10 groups x (1 + 99 rectangles)) = 100,000 objects.
void BuildLayeredPage(Page& p) {
    for (int l = 0; l < kLayers; ++l) {
        auto* layer = new CQZ_MivoObjectGroup;
        for (int g = 0; g < kGroupsPerLayer; ++g) {
            auto* group = new CQZ_MivoObjectGroup;
            for (int s = 0; s < kShapesPerGroup; ++s) {
                group->AddChild(NewRect(s * 12.0, (l * kGroupsPerLayer + g) * 12.0));
            }
            layer->AddChild(group);
        }
        p.page->AddObject(layer, ADD_OBJECT_NONE, nullptr);
    }
}

// Adding a layer brings the root's bounds up to date from all its layers,
// so 100,000 adds would cost 100,000 squared: the layers are linked in
// directly and the root's bounds taken once.
void BuildLoosePage(Page& p) {
    CQZ_MivoObjectRoot* root = p.page->root.get();
    root->children.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        CQZ_MivoObject* shape = NewRect((i % 300) * 12.0, (i / 300) * 12.0);
        shape->SetParent(root);
        shape->SetPage(p.page.get());
        root->children.push_back(shape);
    }
    root->TakeBoundsFromChildren();
}

// Move by an inch and back, and turn by 15 degrees about the centre.
void MoveAndRotate(SELECTION_SET& selection, double step) {
    double x = 0.0;
    double y = 0.0;
    selection.GetPosition(x, y);
    selection.MoveTo(x + step, y + step);
    selection.GetCenter(x, y);
    selection.SetPivot(x, y);
    selection.Rotate(15.0);
}

void BM_SelectAllLayersMoveRotate(benchmark::State& state) {
    Page p;
    BuildLayeredPage(p);
    double step = 1.0;
    for (auto _ : state) {
        p.page->SelectAll(true);
        MoveAndRotate(p.Selection(), step);
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SelectAllLayersMoveRotate)->Unit(benchmark::kMillisecond);

void BM_SelectEachLooseObjectMoveRotate(benchmark::State& state) {
    Page p;
    BuildLoosePage(p);
    double step = 1.0;
    for (auto _ : state) {
        SELECTION_SET& selection = p.Selection();
        selection.Clear();
        for (CQZ_MivoObject* layer : p.page->root->children) selection.Add(layer, false, false);
        MoveAndRotate(selection, step);
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SelectEachLooseObjectMoveRotate)->Unit(benchmark::kMillisecond);

}  // namespace
