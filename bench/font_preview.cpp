// Opening Font Preview over every installed font: the first screenful of
// the grid (600 x 400 pixels: the first batch of per-font copies of the
// text and the cells in view) and the whole grid, beside cairo drawing the
// same sample text in each of those fonts into one surface (the floor).
// Aim: the first screenful within twice its floor, whatever the number of
// installed fonts.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "appcontrols/fonts/font_preview_grid.h"
#include "model/text/font_cache.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"

namespace {

constexpr int kViewWidth = 600;
constexpr int kViewHeight = 400;
constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct PREVIEW_SETUP {
    FONT_LIST fonts;
    FONT_INFO font;
    CQZ_MivoObjectGroupText text;
    bool ready = false;
};

PREVIEW_SETUP& Setup() {
    static PREVIEW_SETUP setup;
    if (setup.ready) return setup;
    EnumerateSystemFonts(setup.fonts);
    FONT_CACHE::SortAndRemoveDuplicates(setup.fonts);
    CQZ_FilePath file;
    file.SetPathUtf8(kFontFile);
    if (!setup.font.LoadFromFile(file)) return setup;
    for (const char16_t code : std::u16string(u"Abc")) {
        GLYPH_LOAD_REQUEST request;
        request.font = &setup.font;
        request.code = code;
        auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
        if (LoadGlyphOutline(*glyph, request))
            setup.text.InsertTypedGlyph(glyph.release(), nullptr, 0);
    }
    setup.ready = setup.text.GlyphCount() == 3 && !setup.fonts.empty();
    return setup;
}

// Opens the grid at the view's size; `whole` draws every row at once.
void OpenGrid(benchmark::State& state, bool whole) {
    PREVIEW_SETUP& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("no fonts");
        return;
    }
    int cells = 0;
    for (auto _ : state) {
        CQZ_MivoControlFontPreview grid(&setup.fonts, nullptr);
        grid.width = kViewWidth;
        grid.height = kViewHeight;
        grid.ResizeSurface(kViewWidth, kViewHeight);
        grid.SetSample(&setup.text);
        if (whole) {
            grid.height = grid.contentHeight;
            grid.ResizeSurface(kViewWidth, grid.height);
            grid.RenderGrid(0);
        }
        const int rows = (grid.height + 2 * (grid.layout.cellHeight + grid.layout.gapY)) /
                             (grid.layout.cellHeight + grid.layout.gapY) +
                         1;
        cells = std::min(grid.CellCount(), rows * grid.columns);
        benchmark::DoNotOptimize(grid.surface.surface);
    }
    state.counters["fonts"] = static_cast<double>(setup.fonts.size());
    state.counters["cells drawn"] = cells;
}

void BM_FontPreviewFirstScreenful(benchmark::State& state) {
    OpenGrid(state, false);
}
BENCHMARK(BM_FontPreviewFirstScreenful)->Unit(benchmark::kMillisecond);

// The first batch of copies alone (no surface: nothing is drawn).
void BM_FontPreviewFirstCopies(benchmark::State& state) {
    PREVIEW_SETUP& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("no fonts");
        return;
    }
    for (auto _ : state) {
        CQZ_MivoControlFontPreview grid(&setup.fonts, nullptr);
        grid.SetSample(&setup.text);
        benchmark::DoNotOptimize(grid.samples.data());
    }
    state.counters["copies"] = std::min<double>(kFontPreviewBatch, setup.fonts.size());
}
BENCHMARK(BM_FontPreviewFirstCopies)->Unit(benchmark::kMillisecond);

void BM_FontPreviewWholeGrid(benchmark::State& state) {
    OpenGrid(state, true);
}
BENCHMARK(BM_FontPreviewWholeGrid)->Unit(benchmark::kMillisecond);

// The floor: cairo (through fontconfig and FreeType) drawing "Abc" and the
// font's name in each of the first `count` fonts into one surface. Cairo
// keeps its faces from run to run, so after the first run the floor draws
// with faces already open.
void DrawFontsAlone(benchmark::State& state, std::size_t count) {
    PREVIEW_SETUP& setup = Setup();
    if (!setup.ready) {
        state.SkipWithError("no fonts");
        return;
    }
    count = std::min(count, setup.fonts.size());
    std::vector<std::string> families;
    for (std::size_t f = 0; f < count; ++f) {
        const std::u16string face(platform::LogFontFaceName(setup.fonts[f]->logFont));
        families.emplace_back(face.begin(), face.end());  // the installed names are ASCII here
    }
    for (auto _ : state) {
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth, kViewHeight);
        cairo_t* cr = cairo_create(surface);
        for (std::size_t f = 0; f < count; ++f) {
            const double x = 10.0 + static_cast<double>(f % 3) * 166.0;
            const double y = 60.0 + static_cast<double>(f / 3 % 5) * 78.0;
            cairo_select_font_face(cr, families[f].c_str(), CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 40.0);
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, "Abc");
            cairo_set_font_size(cr, 13.0);
            cairo_move_to(cr, x, y + 14.0);
            cairo_show_text(cr, families[f].c_str());
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.counters["fonts"] = static_cast<double>(count);
}

// The first screenful shows 7 rows of 3 cells (5 in view and 2 more drawn).
void BM_FloorFirstScreenfulFonts(benchmark::State& state) {
    DrawFontsAlone(state, 21);
}
BENCHMARK(BM_FloorFirstScreenfulFonts)->Unit(benchmark::kMillisecond);

void BM_FloorEveryFont(benchmark::State& state) {
    DrawFontsAlone(state, ~std::size_t{0});
}
BENCHMARK(BM_FloorEveryFont)->Unit(benchmark::kMillisecond);

}  // namespace
