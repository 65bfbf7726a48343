// Bending a page of text: Apply of every vector effect over the same 2,000
// glyph outlines (flattened as the effects collect them), beside the identity
// translator on the same entries, which is the floor. Each run reports the
// number of nodes written.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "shapeops/effects/fx_formula.h"
#include "shapeops/effects/fx_projection.h"

namespace {

constexpr int kGlyphs = 2000;
// Glyph i sits in column i % 50 and row i / 50, so 2,000 glyphs fill 40 rows.
constexpr int kColumns = 50;
// 12-point glyphs on a letter page (inches).
const BOX_2D kPage{0.5, 0.5, 8.0, 10.5};

// The glyph outlines laid out in rows, as detached shapes.
std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& PageOfText() {
    // Built on the first call and kept for the rest of the process, so the benchmarks share the
    // same shapes and font loading stays out of their timed loops.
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
            // The codes cycle through 58 values, 'A' (65) to 'z' (122), which takes in the six
            // punctuation marks between 'Z' and 'a'; i = 58 starts again at 'A'.
            request.code = static_cast<char16_t>(u'A' + i % 58);
            // A glyph that fails to load is skipped without a retry, so the page can hold fewer
            // than kGlyphs shapes, and its cell stays empty because positions follow i.
            if (!LoadGlyphOutline(glyph, request)) continue;
            auto shape = std::make_unique<CQZ_MivoObjectShape>();
            shape->outline.CopyFrom(glyph.GetPathList(PATH_LIST_ALL), CLONE_RESET_STORED);
            // Glyph outlines come at 1 inch; bring them to 12 points.
            MATRIX_3X3 m = MATRIX_3X3::Identity();
            m.Scale(1.0 / 6.0, 1.0 / 6.0);
            // For i = 51, column 1 and row 1 give the offsets 62 and 68.
            m.Translate(48.0 + 14.0 * (i % kColumns), 48.0 + 20.0 * (i / kColumns));
            shape->outline.BakeMatrix(m);
            made.push_back(std::move(shape));
        }
        // This has to come before the return, while font, a local of this initializer, still
        // exists.
        GlobalFontFaceCache().Clear();
        return made;
    }();
    return shapes;
}

// Hands out the plain base translator, so Apply does its usual walk and writing without an
// effect's own bending. The translator is a member and lives as long as the effect.
class IdentityFx : public CQZ_MivoFx {
    CQZ_MivoTranslateCurve translator_;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator_; }
};

// The caller sets the effect's settings first. Collecting, and the flattening it does, happens
// once before the timed loop; each iteration then repeats Apply on the same entries.
template <typename Fx>
void BendPage(benchmark::State& state, Fx& fx) {
    for (auto& shape : PageOfText()) fx.CollectLeaves(shape.get(), FX_SOURCE_FLATTEN);
    fx.sourceBounds = kPage;
    long nodes = 0;
    for (auto _ : state) {
        fx.Apply();
        // Reset on each pass, so the counter gives the nodes of one Apply, not a sum over the
        // iterations. The counting is timed too, for the identity floor as for the effects.
        nodes = 0;
        for (const auto& entry : fx.Entries()) {
            // An entry without a result adds nothing to the count.
            if (entry->result != nullptr) nodes += entry->result->CountNodes();
        }
    }
    state.counters["entries"] = static_cast<double>(fx.EntryCount());
    state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_Identity(benchmark::State& state) {
    IdentityFx fx;
    BendPage(state, fx);
}
BENCHMARK(BM_Identity)->Unit(benchmark::kMillisecond);

void BM_3dRotate(benchmark::State& state) {
    CQZ_MivoFx3dRotate fx;
    fx.settings.rotationX = 20;
    fx.settings.rotationY = 30;
    fx.settings.perspective = 50;
    BendPage(state, fx);
}
BENCHMARK(BM_3dRotate)->Unit(benchmark::kMillisecond);

void BM_Perspective(benchmark::State& state) {
    CQZ_MivoFxPerspective fx;
    fx.settings.angleY = 40;
    BendPage(state, fx);
}
BENCHMARK(BM_Perspective)->Unit(benchmark::kMillisecond);

void BM_TitleCrawl(benchmark::State& state) {
    CQZ_MivoFxTitleCrawl fx;
    fx.settings.height = 12;
    BendPage(state, fx);
}
BENCHMARK(BM_TitleCrawl)->Unit(benchmark::kMillisecond);

void BM_BarrelDistortion(benchmark::State& state) {
    CQZ_MivoFxBarrelDistortion fx;
    fx.settings.strength = 50;
    BendPage(state, fx);
}
BENCHMARK(BM_BarrelDistortion)->Unit(benchmark::kMillisecond);

void BM_SphericalMap(benchmark::State& state) {
    CQZ_MivoFxSphericalMap fx;
    fx.settings.strength = 50;
    BendPage(state, fx);
}
BENCHMARK(BM_SphericalMap)->Unit(benchmark::kMillisecond);

// Runs with the effect's default settings, so a change to those defaults shifts this timing.
void BM_Wave(benchmark::State& state) {
    CQZ_MivoFxWave fx;
    BendPage(state, fx);
}
BENCHMARK(BM_Wave)->Unit(benchmark::kMillisecond);

void BM_TunaCan(benchmark::State& state) {
    CQZ_MivoFxTunaCan fx;
    fx.settings.diameter = 8;
    BendPage(state, fx);
}
BENCHMARK(BM_TunaCan)->Unit(benchmark::kMillisecond);

void BM_RandomEdge(benchmark::State& state) {
    CQZ_MivoFxRandomEdge fx;
    BendPage(state, fx);
}
BENCHMARK(BM_RandomEdge)->Unit(benchmark::kMillisecond);

}  // namespace
