// Typing into a long text: the time of one keystroke (one glyph typed in the
// middle of the text and the relayout that follows, then its backspace) for
// texts of 1,000 to 5,000 characters. A keystroke relays the whole text once,
// so the time per keystroke should grow linearly with the length (the
// complexity report), never quadratically.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"

namespace {

const char16_t kSample[] = u"The quick brown fox jumps over the lazy dog. ";

std::unique_ptr<CQZ_MivoObjectGlyph> Load(const FONT_INFO& font, char16_t code) {
    GLYPH_LOAD_REQUEST request;
    request.font = &font;
    request.code = code;
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return nullptr;
    return glyph;
}

// A text of `length` characters in lines of about 60.
void Fill(CQZ_MivoObjectGroupText& text, const FONT_INFO& font, int length) {
    const std::u16string sample(kSample);
    for (int i = 0; i < length; ++i) {
        const char16_t code = (i + 1) % 60 == 0 ? u'\n' : sample[i % sample.size()];
        text.InsertTypedGlyph(Load(font, code).release(), nullptr, 0);
    }
}

void BM_TypeIntoLongText(benchmark::State& state) {
    CQZ_FilePath file;
    file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FONT_INFO font;
    if (!font.LoadFromFile(file)) {
        state.SkipWithError("no font file");
        return;
    }
    const int length = static_cast<int>(state.range(0));
    CQZ_MivoObjectGroupText text;
    Fill(text, font, length);
    for (auto _ : state) {
        state.PauseTiming();
        CQZ_MivoObjectGlyph* glyph = Load(font, u'x').release();
        text.SetCursor(length / 2);
        state.ResumeTiming();
        text.InsertTypedGlyph(glyph, nullptr, 0);
        text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
    }
    state.SetComplexityN(length);
    state.SetLabel("per keystroke (type and backspace)");
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_TypeIntoLongText)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(4000)
    ->Arg(5000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
