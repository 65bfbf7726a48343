// The layers list over a page of 10,000 objects: rendering the rows in view
// (each drawn with its icons, swatch, thumbnail and name; the rows are taken
// from the page again only after it changed) beside cairo filling the same
// row rectangles and drawing the same names into a surface of the same size
// (the floor). Aim: within three times the floor.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "panels/layers/layers_list.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kViewWidth = 300;
constexpr int kVisibleRows = 20;

// The list over the benchmark's page, at a fixed size and without a window.
class BenchList : public CQZ_MivoControlLayersUI {
public:
    explicit BenchList(PAGE_DATA* shown) : CQZ_MivoControlLayersUI(nullptr), page(shown) {}
    PAGE_DATA* CurrentPage() override { return page; }
    int ClientWidth() override { return kViewWidth; }
    int ClientHeight() override { return kVisibleRows * kLayerRowHeight; }
    PAGE_DATA* page;
};

struct LIST_SETUP {
    PROJECT_DOCUMENT document;
    bool ready = false;
};

LIST_SETUP& Setup() {
    static LIST_SETUP setup;
    if (setup.ready) return setup;
    setup.document.pages.push_back(std::make_unique<PAGE_DATA>(&setup.document));
    PAGE_DATA* page = setup.document.pages.back().get();
    setup.document.currentPage = page;
    // The objects as layers of their own, so that every one is a row.
    std::vector<std::unique_ptr<CQZ_MivoObject>> shapes;
    for (int i = 0; i < kObjects; ++i) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        const double x = (i % 100) * 12.0 + 0.1;
        const double y = (i / 100) * 12.0 + 0.3;
        shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
        shape->name = CQZ_String(u"Rectangle");
        shapes.push_back(std::move(shape));
    }
    page->root->AppendChildren(std::move(shapes));
    setup.ready = page->root->children.size() == kObjects;
    return setup;
}

void LayersListRender(benchmark::State& state) {
    LIST_SETUP& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("no page");
        return;
    }
    BenchList list(setup.document.currentPage);
    list.Initialize();
    for (auto _ : state) {
        list.Render();
        benchmark::DoNotOptimize(list.baseSurface.surface);
    }
    state.counters["rows"] = static_cast<double>(list.rows.size());
}
BENCHMARK(LayersListRender)->Unit(benchmark::kMicrosecond);

// The walk a render adds after the page changed: the rows rebuilt alone.
void LayersListRows(benchmark::State& state) {
    LIST_SETUP& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("no page");
        return;
    }
    std::vector<CQZ_MivoObject*> rows;
    for (auto _ : state) {
        BuildLayerRows(setup.document.currentPage, rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(LayersListRows)->Unit(benchmark::kMicrosecond);

// The floor: the same rectangles filled and the same names drawn.
void LayersListFloor(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth,
                                                          kVisibleRows * kLayerRowHeight);
    const std::string name = "Rectangle";
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 50 / 255.0, 50 / 255.0, 50 / 255.0);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10.0);
        for (int row = 0; row < kVisibleRows; ++row) {
            const double top = row * kLayerRowHeight;
            cairo_set_source_rgb(cr, 200 / 255.0, 200 / 255.0, 200 / 255.0);
            cairo_rectangle(cr, 0, top, kViewWidth, kLayerRowHeight);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, 126, top + kLayerRowHeight - 12);
            cairo_show_text(cr, name.c_str());
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(LayersListFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
