// Typing cost: loading one glyph (outline, metrics, cell and layout values)
// from a font file through the face cache and from an installed font through
// the platform's outlines.
#include <benchmark/benchmark.h>

#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"

namespace {

void LoadAlphabet(benchmark::State& state, FONT_INFO& font) {
    GLYPH_LOAD_REQUEST request;
    request.font = &font;
    for (auto _ : state) {
        for (char16_t code = u'A'; code <= u'z'; ++code) {
            CQZ_MivoObjectGlyph glyph;
            request.code = code;
            benchmark::DoNotOptimize(LoadGlyphOutline(glyph, request));
        }
    }
    state.SetItemsProcessed(state.iterations() * (u'z' - u'A' + 1));
}

void BM_LoadGlyphsFromFontFile(benchmark::State& state) {
    CQZ_FilePath file;
    file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FONT_INFO font;
    font.LoadFromFile(file);
    LoadAlphabet(state, font);
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_LoadGlyphsFromFontFile)->Unit(benchmark::kMillisecond);

void BM_LoadGlyphsFromInstalledFont(benchmark::State& state) {
    FONT_INFO font;
    font.CreateByName(u"DejaVu Sans");
    LoadAlphabet(state, font);
}
BENCHMARK(BM_LoadGlyphsFromInstalledFont)->Unit(benchmark::kMillisecond);

}  // namespace
