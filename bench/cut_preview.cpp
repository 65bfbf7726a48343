// The cut preview of an 800 x 600 control: a 10 x 10 grid of copies of a
// 5,000-path design (a full render and a render after a pan) and one copy of
// 1,000 paths, beside cairo filling and stroking the same paths, copy for
// copy, into a surface of that size (the floor). Prints the time per frame
// of each and the ratio to the floor.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutui/preview/cut_preview.h"
#include "cutui/preview/cut_preview_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/render/cairo_outline.h"
#include "random_shapes.h"
#include "real_time_reporter.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kDesignInches = 1.0;

// A host that keeps the position it is asked for.
class BenchScrollHost : public CQZ_ControlScrollView {
public:
    void UpdateScrollBars(int x, int y) override { SetScrollPosition(x, y); }
    void SetScrollPosition(int x, int y) override {
        storedX = x;
        storedY = y;
    }
    void GetScrollPosition(int& x, int& y) override {
        x = storedX;
        y = storedY;
    }
};

// A design of `count` small filled and stroked shapes inside one inch, in a
// grid of copies (across x down) on a 12 x 12 mat.
struct PreviewScene {
    PreviewScene(int count, int grid) {
        BenchRandom random;
        auto next = [&random](double range) { return random.Next(range); };
        const double side = kDesignInches * 96;
        for (int i = 0; i < count; ++i) {
            auto shape = std::make_unique<CQZ_MivoObjectShape>();
            const double size = 2.0 + next(8.0);
            const double x = next(side - size), y = next(side - size);
            CQZ_MivoPathList& outline = shape->outline;
            switch (i % 3) {
            case 0: outline.AddRectangle(BOX_2D{x, y, x + size, y + size * 0.6}); break;
            case 1: outline.AddCircle(BOX_2D{x, y, x + size, y + size})->Close(); break;
            default: AddStarOutline(outline, x, y, size); break;
            }
            shape->EditFillColor()->SetRgb(next(1.0), next(1.0), next(1.0));
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            shape->UpdateBounds();
            data.AddObject(shape.get());
            objects.push_back(std::move(shape));
        }
        document.matWidth = document.matHeight = 12000;
        document.orientation = MAT_VERTICAL;
        jobs.copiesEnabled = grid > 1;
        jobs.copiesAcross = jobs.copiesDown = grid;
        jobs.materialWidth = jobs.materialLength = 12.0;
        jobs.columnSpacing = jobs.rowSpacing = 0.1;
        data.SetJobList(&jobs);
        preview = std::make_unique<CQZ_MivoControlCutPreview>(&document);
        preview->ResizeSurface(kWidth, kHeight);
        preview->SetData(&data, false);
        preview->InitLayout();
        preview->SetHost(&host);
        // The grid grows right and down from the design, over the mat.
        preview->OriginCorner = 0;
    }
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobs;
    CQZ_MivoControlCutPreviewData data;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    BenchScrollHost host;
    std::unique_ptr<CQZ_MivoControlCutPreview> preview;
};

void BM_PreviewFull(benchmark::State& state) {
    PreviewScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.preview->Render(0);
        cairo_surface_flush(scene.preview->surface.surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1) * state.range(1));
}
BENCHMARK(BM_PreviewFull)
    ->Args({5000, 10})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PreviewPan(benchmark::State& state) {
    PreviewScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int step = 0;
    for (auto _ : state) {
        // A drag's move: the host scrolls and the preview renders again.
        scene.preview->ScrollContentTo((step % 2) * 40, (step % 2) * 30);
        ++step;
        cairo_surface_flush(scene.preview->surface.surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1) * state.range(1));
}
BENCHMARK(BM_PreviewPan)
    ->Args({5000, 10})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same outlines as ready cairo paths, filled in their colours
// and stroked 1 pixel wide under the preview's transform, once per copy.
void BM_CairoFloor(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(1));
    PreviewScene scene(static_cast<int>(state.range(0)), grid);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    struct Filled {
        cairo_path_t* path;
        CQZ_Color colour;
    };
    std::vector<Filled> paths;
    for (const auto& object : scene.objects) {
        for (BEZIER_PATH* path : object->GetPathList(PATH_LIST_STYLE)->paths) {
            AddDrawnNodesToCairo(cr, *path);
            if (path->closed != 0) cairo_close_path(cr);
        }
        paths.push_back({cairo_copy_path(cr), object->FillColor()});
        cairo_new_path(cr);
    }
    const CQZ_MivoControlCutPreview& preview = *scene.preview;
    const double step = (kDesignInches + 0.1) * 96;
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, preview.OriginX, preview.OriginY);
        cairo_scale(cr, preview.Zoom, preview.Zoom);
        for (int row = 0; row < grid; ++row) {
            for (int column = 0; column < grid; ++column) {
                cairo_save(cr);
                cairo_translate(cr, column * step, row * step);
                for (const Filled& filled : paths) {
                    cairo_append_path(cr, filled.path);
                    cairo_set_source_rgb(cr, filled.colour.red, filled.colour.green,
                                         filled.colour.blue);
                    cairo_fill_preserve(cr);
                    cairo_set_source_rgb(cr, 0, 0, 0);
                    cairo_set_line_width(cr, 1.0 / preview.Zoom);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }
        }
        cairo_restore(cr);
        cairo_surface_flush(surface);
    }
    for (Filled& filled : paths) cairo_path_destroy(filled.path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * state.range(0) * grid * grid);
}
BENCHMARK(BM_CairoFloor)
    ->Args({5000, 10})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [count, grid] : {std::pair{5000, 10}, std::pair{1000, 1}}) {
        const std::string suffix =
            "/" + std::to_string(count) + "/" + std::to_string(grid) + "/real_time";
        const double full = reporter.TimeOf("BM_PreviewFull" + suffix);
        const double pan = reporter.TimeOf("BM_PreviewPan" + suffix);
        const double floor = reporter.TimeOf("BM_CairoFloor" + suffix);
        if (full < 0 || pan < 0 || floor <= 0) continue;
        std::printf(
            "%d paths x %d copies at %dx%d: full render %.2f ms (%.2fx the floor), after a pan "
            "%.2f ms (%.2fx), cairo floor %.2f ms\n",
            count, grid * grid, kWidth, kHeight, full, full / floor, pan, pan / floor, floor);
    }
    return 0;
}
