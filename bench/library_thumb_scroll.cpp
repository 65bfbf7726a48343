// Scrolling the library's thumbnail grid over a folder of 5,000 designs one
// row at a time: each step renders the newly visible entries into the strip
// and stretches the visible rows onto the layer. The floor is cairo copying
// the same visible cells from a surface prepared beforehand. The aim is
// under 16 ms per step and within three times the floor.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

#include "library/browser/thumb_grid.h"
#include "library/browser/thumb_view_host.h"
#include "library/entries/design_entry.h"
#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"

namespace {

constexpr int kEntries = 5000;
constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 800;

// A design preview of a few shapes, as a small library design draws.
class ShapesEntry : public CQZ_MivoFileEntryMivo {
public:
    explicit ShapesEntry(int n) : n(n) { kind = MIVO_ENTRY_DESIGN; }
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT&, std::uint32_t) override {
        cairo_t* cr = surface->context;
        cairo_set_source_rgb(cr, (n % 7) / 7.0, 0.4, 0.6);
        cairo_arc(cr, 50, 50, 30 + n % 15, 0, 6.283);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 20, 20, 60, 60);
        cairo_stroke(cr);
        return true;
    }
    int n;
};

struct ScrollHost : CQZ_MivoThumbViewHost {
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    int GetScrollPosition() override { return scroll; }
    CQZ_MivoFileEntrySelection selection;
    int scroll = 0;
};

std::unique_ptr<CQZ_MivoFileEntryFolder> MakeFolder() {
    auto folder = std::make_unique<CQZ_MivoFileEntryFolder>(u"Designs");
    for (int i = 0; i < kEntries; ++i) folder->AddChild(new ShapesEntry(i), 0);
    return folder;
}

void BM_GridScrollStep(benchmark::State& state) {
    auto folder = MakeFolder();
    ScrollHost host;
    CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, THUMB_KIND_DESIGNS);
    grid.Initialize();
    grid.SetClientSize(kClientWidth, kClientHeight);
    grid.SetFolder(folder.get());
    const int rowHeight = static_cast<int>(grid.Geometry().pitch);
    const int lastScroll = (grid.TotalRows() - 1) * rowHeight;
    for (auto _ : state) {
        host.scroll = host.scroll + rowHeight > lastScroll ? 0 : host.scroll + rowHeight;
        grid.Layout(false, false);
        benchmark::DoNotOptimize(grid.ScreenSurface()->surface);
    }
}
BENCHMARK(BM_GridScrollStep)->Unit(benchmark::kMillisecond);

// The floor: the visible cells copied from a prepared surface.
void BM_CairoVisibleCellsFloor(benchmark::State& state) {
    const THUMB_GRID_GEOMETRY g = ComputeThumbGridGeometry(1.0, kClientWidth, kClientHeight);
    const int visible = g.columns * g.visibleRows;
    cairo_surface_t* prepared =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, visible * 100, 100);
    cairo_t* pc = cairo_create(prepared);
    cairo_set_source_rgb(pc, 0.3, 0.5, 0.7);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_surface_t* target = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, kClientWidth + 80, g.gridHeight + 80);
    cairo_t* cr = cairo_create(target);
    int shift = 0;
    for (auto _ : state) {
        for (int k = 0; k < g.visibleRows; ++k) {
            cairo_save(cr);
            cairo_rectangle(cr, 2, 2 + k * 100, g.columns * 100, 100);
            cairo_clip(cr);
            cairo_set_source_surface(cr, prepared, 2 - (k * g.columns) * 100.0 - shift,
                                     2 + k * 100);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        shift = (shift + 1) % 2;
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(target);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(prepared);
}
BENCHMARK(BM_CairoVisibleCellsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
