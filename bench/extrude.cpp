// The 3D extrude of a 50-glyph text: MakeExtrusion over the glyph outlines
// (sweep, paint, trace, unite) beside tracing the same painted silhouettes
// alone, which is the floor. Both report the time per leaf.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "shapeops/effects/fx_extrude.h"

namespace {

// Times building extruded bodies from one shared set of glyph shapes. Text makes the shapes once
// and keeps ownership, and Leaves lends out plain pointers to them, so both runs work on the same
// outlines with the same Settings. The floor run calls the maker's steps one by one and leaves all
// but the last outside the timed loop. Both runs end in ReportPerLeaf, which makes their figures
// comparable.
constexpr int kGlyphs = 50;
constexpr int kColumns = 10;

// 50 glyphs half an inch high in five rows, as detached shapes.
std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& Text() {
    // Built on the first call only; later benchmark runs reuse the shapes, so font loading is not
    // repeated.
    static std::vector<std::unique_ptr<CQZ_MivoObjectShape>> shapes = [] {
        std::vector<std::unique_ptr<CQZ_MivoObjectShape>> made;
        CQZ_FilePath file;
        file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        FONT_INFO font;
        font.LoadFromFile(file);
        GLYPH_LOAD_REQUEST request;
        request.font = &font;
        for (int i = 0; i < kGlyphs; ++i) {
            CQZ_MivoObjectGlyph glyph;
            request.code = static_cast<char16_t>(u'A' + i % 26);
            // A glyph that fails to load is skipped, so there may be fewer than kGlyphs shapes;
            // the runs count what they really hold.
            if (!LoadGlyphOutline(glyph, request)) continue;
            auto shape = std::make_unique<CQZ_MivoObjectShape>();
            shape->outline.CopyFrom(glyph.GetPathList(PATH_LIST_ALL), CLONE_RESET_STORED);
            MATRIX_3X3 m = MATRIX_3X3::Identity();
            m.Scale(0.5, 0.5);
            // Glyph 23 sits in column 3, row 2, so it moves by 48 + 144 = 192 both across and
            // down.
            m.Translate(48.0 + 48.0 * (i % kColumns), 48.0 + 72.0 * (i / kColumns));
            shape->outline.BakeMatrix(m);
            made.push_back(std::move(shape));
        }
        GlobalFontFaceCache().Clear();
        return made;
    }();
    return shapes;
}

std::vector<CQZ_MivoObject*> Leaves() {
    std::vector<CQZ_MivoObject*> leaves;
    for (auto& shape : Text()) leaves.push_back(shape.get());
    return leaves;
}

EXTRUDE_SETTINGS Settings() {
    EXTRUDE_SETTINGS settings;
    settings.offsetX = 0.2;
    settings.offsetY = 0.2;
    settings.depth = 0.5;
    return settings;
}

void ReportPerLeaf(benchmark::State& state, std::size_t leaves) {
    state.counters["leaves"] = static_cast<double>(leaves);
    // The counter is multiplied by the iterations, divided by the time and then inverted: 50
    // leaves over 10 iterations in 2 s give 2 / 500 = 0.004 s per leaf.
    state.counters["s_per_leaf"] =
        benchmark::Counter(static_cast<double>(leaves),
                           benchmark::Counter::kIsIterationInvariantRate |
                               benchmark::Counter::kInvert);
}

void BM_ExtrudeText(benchmark::State& state) {
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    CQZ_MivoFxExtrudeMaker maker;
    for (auto _ : state) {
        // The returned body is owned here, so freeing it is part of the timed work, as it is in
        // the floor.
        std::unique_ptr<CQZ_MivoObject> body(maker.MakeExtrusion(leaves, Settings()));
        benchmark::DoNotOptimize(body.get());
    }
    ReportPerLeaf(state, leaves.size());
}

// The floor: the silhouettes painted once, only their tracing timed.
void BM_TraceSilhouettesFloor(benchmark::State& state) {
    const EXTRUDE_SETTINGS settings = Settings();
    std::vector<EXTRUDE_RASTER> rasters;
    for (CQZ_MivoObject* leaf : Leaves()) {
        CQZ_MivoTranslateCurve_Extrude translator;
        CQZ_MivoFxExtrudeMaker::SetUpTranslator(translator, settings);
        if (!translator.TranslateObject(leaf)) continue;
        rasters.emplace_back();
        // The raster is filled in place; a failed one is removed again, so the per-leaf time
        // divides by traced silhouettes only.
        if (!CQZ_MivoFxExtrudeMaker::RenderSilhouette(translator, rasters.back()))
            rasters.pop_back();
    }
    for (auto _ : state) {
        for (const EXTRUDE_RASTER& raster : rasters) {
            std::unique_ptr<CQZ_MivoObject> body(CQZ_MivoFxExtrudeMaker::TraceSilhouette(raster));
            benchmark::DoNotOptimize(body.get());
        }
    }
    ReportPerLeaf(state, rasters.size());
}

BENCHMARK(BM_ExtrudeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceSilhouettesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
