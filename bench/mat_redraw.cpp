// Redrawing the mat view of a 1920 x 1080 window over a page of filled
// paths: the full redraw (the cached mat background under the objects, the
// rulers composed) and the redraw after a scroll (the background drawn
// again), beside cairo filling the same paths straight into a surface of the
// same size (the floor). Prints the time per frame of each and the ratio to
// the floor, for 1,000 and 10,000 paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mat_bench_host.h"
#include "random_shapes.h"
#include "real_time_reporter.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/render/cairo_outline.h"
#include "model/render/render_flags.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kMatInches = 12.0;

// A deterministic mix of rectangles, circles and stars, filled in their own
// colours and opacities, without strokes, spread over the mat.
void FillPage(PAGE_DATA& page, int count) {
    BenchRandom random;
    auto next = [&random](double range) { return random.Next(range); };
    const double side = kMatInches * 96;
    for (int i = 0; i < count; ++i) {
        auto* shape = new CQZ_MivoObjectShape;
        const double x = next(side - 60.0), y = next(side - 60.0);
        const double size = 8.0 + next(50.0);
        CQZ_MivoPathList& outline = shape->outline;
        switch (i % 3) {
            case 0: outline.AddRectangle(BOX_2D{x, y, x + size, y + size * 0.6}); break;
            case 1: outline.AddCircle(BOX_2D{x, y, x + size, y + size})->Close(); break;
            default: AddStarOutline(outline, x, y, size); break;
        }
        shape->EditFillColor()->SetRgb(next(1.0), next(1.0), next(1.0));
        shape->fillAlpha = 0.5 + next(0.5);
        shape->strokeType = 0;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        page.AddObject(shape, ADD_OBJECT_NONE, nullptr);
    }
}

// A document with one page of the paths, shown by a view of the window's size.
struct MatScene {
    explicit MatScene(int count) {
        document.matWidth = document.matHeight = static_cast<int32_t>(kMatInches * 1000);
        document.orientation = MAT_HORIZONTAL;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        FillPage(*document.currentPage, count);
        host.document = &document;
        host.view = &view;
        view.OnSize(kWidth, kHeight);
        view.SetCutArea(kMatInches, kMatInches, MAT_SIZE_NONE);
        view.SetMatSize(kMatInches, kMatInches, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
    }
    PROJECT_DOCUMENT document;
    MatBenchHost host;
    CQZ_MivoControlMatUI view{&host};
};

void BM_FullRedraw(benchmark::State& state) {
    MatScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.view.RedrawView(MAT_REDRAW_NONE);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FullRedraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollRedraw(benchmark::State& state) {
    MatScene scene(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        scene.view.scrollX = (step % 2) * 40;
        scene.view.scrollY = (step % 2) * 30;
        ++step;
        scene.view.OnScroll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScrollRedraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same outlines as ready cairo paths, filled in the same
// colours under the same transform into a surface of the window's size.
void BM_CairoFloor(benchmark::State& state) {
    MatScene scene(static_cast<int>(state.range(0)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    struct Filled {
        cairo_path_t* path;
        CQZ_Color colour;
        double alpha;
    };
    std::vector<Filled> paths;
    for (CQZ_MivoObject* object : scene.document.currentPage->root->children) {
        for (BEZIER_PATH* path : object->GetPathList(PATH_LIST_STYLE)->paths) {
            AddDrawnNodesToCairo(cr, *path);
            if (path->closed != 0) cairo_close_path(cr);
        }
        paths.push_back({cairo_copy_path(cr), object->FillColor(), object->fillAlpha});
        cairo_new_path(cr);
    }
    const CQZ_MivoControlMatUI& view = scene.view;
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, view.matOriginX - view.scrollX, view.matOriginY - view.scrollY);
        for (const Filled& filled : paths) {
            cairo_append_path(cr, filled.path);
            cairo_set_source_rgba(cr, filled.colour.red, filled.colour.green, filled.colour.blue,
                                  filled.alpha * GetDisplayOpacity());
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_surface_flush(surface);
    }
    for (Filled& filled : paths) cairo_path_destroy(filled.path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CairoFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const int count : {1000, 10000}) {
        const std::string suffix = "/" + std::to_string(count) + "/real_time";
        const double full = reporter.TimeOf("BM_FullRedraw" + suffix);
        const double scroll = reporter.TimeOf("BM_ScrollRedraw" + suffix);
        const double floor = reporter.TimeOf("BM_CairoFloor" + suffix);
        if (full < 0 || scroll < 0 || floor <= 0) continue;
        std::printf(
            "%d paths at %dx%d: full redraw %.2f ms (%.2fx the floor), after a scroll %.2f ms "
            "(%.2fx), cairo floor %.2f ms\n",
            count, kWidth, kHeight, full, full / floor, scroll, scroll / floor, floor);
    }
    return 0;
}
