// Typing into a long text: the time of one keystroke (one glyph typed in the
// middle of the text and the relayout that follows, then its backspace) for
// texts of 100, 1,000 and 10,000 characters, beside HarfBuzz shaping one line
// of the same text (the floor). A keystroke lays out again only what it
// changes, so its time should hardly grow with the length of the text.
//
// The text alone times the layout; the page times what a keystroke into the
// selected text of a page costs the model: the typed glyph's outline loaded
// from the font, the page putting it into the text (naming the text, sizing
// the caret, showing the layer) and the backspace.
//
// Whole texts built at once: typed letter by letter at the end (in one line
// and in lines of 60), built in one glyph batch, and imported as one SVG
// <text>, of 1,000 to 100,000 letters, each giving its cost per letter.
#include <benchmark/benchmark.h>
#include <hb.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_types.h"
#include "model/text/font_cache.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"

namespace {

const char16_t kSample[] = u"The quick brown fox jumps over the lazy dog. ";

// The sample's line of 60 characters.
std::u16string SampleLine() {
    const std::u16string sample(kSample);
    std::u16string line;
    while (line.size() < 60) line += sample;
    line.resize(60);
    return line;
}

std::unique_ptr<CQZ_MivoObjectGlyph> Load(const FONT_INFO& font, char16_t code) {
    GLYPH_LOAD_REQUEST request;
    request.font = &font;
    request.code = code;
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return nullptr;
    return glyph;
}

// A text of `length` characters in lines of 60 (59 and a new line).
void Fill(CQZ_MivoObjectGroupText& text, const FONT_INFO& font, int length) {
    const std::u16string sample(kSample);
    for (int i = 0; i < length; ++i) {
        const char16_t code = (i + 1) % 60 == 0 ? u'\n' : sample[i % sample.size()];
        text.InsertTypedGlyph(Load(font, code).release(), nullptr, 0);
    }
}

constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads the benchmarks' font; a machine without it skips the benchmark.
bool LoadBenchFont(FONT_INFO& font, benchmark::State& state) {
    CQZ_FilePath file;
    file.SetPathUtf8(kFontFile);
    if (font.LoadFromFile(file)) return true;
    state.SkipWithError("no font file");
    return false;
}

// The glyph typed and taken back by backspace: kept out of line so that a
// profile can count this alone.
[[gnu::noinline]] void Keystroke(CQZ_MivoObjectGroupText& text, CQZ_MivoObjectGlyph* glyph) {
    text.InsertTypedGlyph(glyph, nullptr, 0);
    text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
}

// A page holding one selected text of `length` characters.
struct TEXT_PAGE {
    TEXT_PAGE(const FONT_INFO& font, int length) {
        InstallSelectionSetFactory();
        page = std::make_unique<PAGE_DATA>(&document);
        document.currentPage = page.get();
        for (int i = 0; i < std::max(length, 1); ++i) {
            const char16_t code = (i + 1) % 60 == 0 ? u'\n' : kSample[i % (std::size(kSample) - 1)];
            page->AddObject(Load(font, code).release(), ADD_OBJECT_NEXT_LAYER_COLOR, nullptr);
        }
        text = dynamic_cast<CQZ_MivoObjectGroupText*>(page->root->children.front());
    }
    ~TEXT_PAGE() { document.currentPage = nullptr; }
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
    CQZ_MivoObjectGroupText* text = nullptr;
};

// A keystroke as the page takes it: the glyph loaded, typed into the
// selected text, then taken back by backspace.
[[gnu::noinline]] void PageKeystroke(TEXT_PAGE& page, const FONT_INFO& font) {
    page.page->AddObject(Load(font, u'x').release(), ADD_OBJECT_NEXT_LAYER_COLOR, nullptr);
    page.text->DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
}

// One keystroke at the cursor (typed, then taken back by backspace) in a
// text of `length` characters, timed alone.
void TypeAt(benchmark::State& state, int length, int cursor) {
    FONT_INFO font;
    if (!LoadBenchFont(font, state)) return;
    CQZ_MivoObjectGroupText text;
    Fill(text, font, length);
    for (auto _ : state) {
        state.PauseTiming();
        CQZ_MivoObjectGlyph* glyph = Load(font, u'x').release();
        text.SetCursor(cursor);
        state.ResumeTiming();
        Keystroke(text, glyph);
    }
    state.SetComplexityN(length);
    state.SetLabel("per keystroke (type and backspace)");
    GlobalFontFaceCache().Clear();
}

// In the middle of the text: at 100 characters that is near the end of the
// first line, so fewer glyphs follow the typed one on its line than at the
// longer lengths.
void BM_TypeIntoLongText(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    TypeAt(state, length, length / 2);
}
BENCHMARK(BM_TypeIntoLongText)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// Column 20 of the full line before the middle one.
int SameColumnCursor(int length) {
    constexpr int kLine = 60, kColumn = 20;
    return std::max(length / kLine / 2 - 1, 0) * kLine + kColumn;
}

// At the same column of a full line near the middle (40 glyphs follow the
// typed one on its line at every length): only the length of the text
// differs.
void BM_TypeIntoLongTextSameColumn(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    TypeAt(state, length, SameColumnCursor(length));
}
BENCHMARK(BM_TypeIntoLongTextSameColumn)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A keystroke into the selected text of a page at the same column as above,
// the typed glyph's loading included.
void BM_TypeIntoPageText(benchmark::State& state) {
    FONT_INFO font;
    if (!LoadBenchFont(font, state)) return;
    const int length = static_cast<int>(state.range(0));
    const int cursor = SameColumnCursor(length);
    {
        TEXT_PAGE page(font, length);
        for (auto _ : state) {
            state.PauseTiming();
            page.text->SetCursor(std::min(cursor, page.text->GlyphCount()));
            state.ResumeTiming();
            PageKeystroke(page, font);
        }
    }
    state.SetComplexityN(length);
    state.SetLabel("per keystroke on a page (load, type and backspace)");
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_TypeIntoPageText)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// The per-letter benchmarks: one run each at 1,000, 10,000 and 100,000
// letters, timed in milliseconds.
void OneRunAtEachLength(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Types `length` letters (the letter at each place from `letterAt`) at the
// end of a new text, one keystroke after another (or, `batched`, in one
// glyph batch), and gives the microseconds per letter in the state's counter.
template <typename LetterAt>
void TypeLetters(benchmark::State& state, LetterAt letterAt, bool batched = false) {
    FONT_INFO font;
    if (!LoadBenchFont(font, state)) return;
    const int length = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<CQZ_MivoObjectGlyph>> glyphs;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        glyphs.clear();
        for (int i = 0; i < length; ++i) glyphs.push_back(Load(font, letterAt(i)));
        auto text = std::make_unique<CQZ_MivoObjectGroupText>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            std::optional<TEXT_GLYPH_BATCH> batch;
            if (batched) batch.emplace(*text);
            for (auto& glyph : glyphs) text->InsertTypedGlyph(glyph.release(), nullptr, 0);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        text.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_letter"] = seconds * 1e6 / double(state.iterations()) / length;
    GlobalFontFaceCache().Clear();
}

// A whole text put in letter by letter into one line without a break, as an
// import or a paste of a long caption builds it (in one glyph batch): 1,000,
// 10,000 and 100,000 letters. The counter gives the microseconds per letter,
// which should not grow with the length (within 2x from the shortest to the
// longest).
void BM_BuildOneLongLine(benchmark::State& state) {
    const std::u16string sample(kSample);
    TypeLetters(state, [&](int i) { return sample[i % sample.size()]; }, true);
}
BENCHMARK(BM_BuildOneLongLine)->Apply(OneRunAtEachLength);

// A whole text typed letter by letter at its end without a glyph batch, as
// the text tool takes keystrokes, into one line without a break: 1,000,
// 10,000 and 100,000 letters. The counter gives the microseconds per letter:
// a letter at the end of the line extends what is kept of it, so the cost
// should not grow with its length (within 2x from the shortest to the
// longest).
void BM_TypeOneLongLine(benchmark::State& state) {
    const std::u16string sample(kSample);
    TypeLetters(state, [&](int i) { return sample[i % sample.size()]; });
}
BENCHMARK(BM_TypeOneLongLine)->Apply(OneRunAtEachLength);

// A whole text typed letter by letter at its end without a glyph batch, as
// users type it: a new line after every 59 letters (lines of 60 like the
// other texts here), 1,000, 10,000 and 100,000 letters. Each keystroke lays
// out only the last line, so the counter (microseconds per letter) should
// not grow with the length.
void BM_TypeManyLines(benchmark::State& state) {
    const std::u16string sample(kSample);
    TypeLetters(state,
                [&](int i) { return (i + 1) % 60 == 0 ? u'\n' : sample[i % sample.size()]; });
}
BENCHMARK(BM_TypeManyLines)->Apply(OneRunAtEachLength);

// One SVG <text> of 1,000, 10,000 and 100,000 letters in the benchmarks'
// face at 24 px through the SVG importer, as an import or a paste of SVG
// text builds it (the glyphs loaded, put in, sized and placed). The counter
// gives the microseconds per letter (within 2x from the shortest to the
// longest).
void BM_ImportOneLongText(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    std::string letters;
    const std::u16string sample(kSample);
    for (int i = 0; i < length; ++i)
        letters.push_back(static_cast<char>(sample[i % sample.size()]));
    // SVG drops a space at the end of a text.
    letters.back() = '.';
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<text x='10' y='40' font-family='DejaVu Sans' font-size='24'>" +
        letters + "</text></svg>";
    // The importer finds its faces in the current documents' font cache.
    FONT_CACHE fonts;
    if (!EnumerateSystemFonts(fonts.allFonts)) {
        state.SkipWithError("no fonts");
        return;
    }
    FONT_CACHE* const saved = g_currentFontCache;
    g_currentFontCache = &fonts;
    double seconds = 0;
    std::size_t glyphCount = 0;
    for (auto _ : state) {
        CQZ_MivoObjectImporterSvg importer;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CQZ_MivoObject> design(
            importer.ImportMemory(svg.data(), static_cast<int>(svg.size()), 0));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glyphCount = 0;
        const auto count = [&glyphCount](auto& self, const CQZ_MivoObject* o) -> void {
            if (o->type == OBJECT_TYPE_GLYPH) ++glyphCount;
            for (const CQZ_MivoObject* child : o->children) self(self, child);
        };
        if (design != nullptr) count(count, design.get());
        state.PauseTiming();
        design.reset();
        state.ResumeTiming();
    }
    g_currentFontCache = saved;
    if (glyphCount != static_cast<std::size_t>(length)) {
        state.SkipWithError(("the import made " + std::to_string(glyphCount) + " glyphs").c_str());
        return;
    }
    state.counters["us_per_letter"] = seconds * 1e6 / double(state.iterations()) / length;
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_ImportOneLongText)->Apply(OneRunAtEachLength);

// HarfBuzz shaping the line, kept out of line like the keystrokes.
[[gnu::noinline]] void ShapeLine(hb_font_t* font, hb_buffer_t* buffer, const std::u16string& line) {
    hb_buffer_reset(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(line.data()),
                        static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
}

// The floor: HarfBuzz shaping one line of the sample (60 characters) in the
// same font, as a layout that reshapes only the edited line would.
void BM_HarfBuzzShapeOneLine(benchmark::State& state) {
    hb_blob_t* blob = hb_blob_create_from_file(kFontFile);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    const std::u16string line = SampleLine();
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) ShapeLine(font, buffer, line);
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}
BENCHMARK(BM_HarfBuzzShapeOneLine)->Unit(benchmark::kMicrosecond);

// The goals side by side, timed in one run: a keystroke at the same column
// of a text of 10,000 characters against one of 100 (within 2x), and against
// HarfBuzz shaping the edited line (within 2x), for the text alone and for a
// keystroke on a page. Counters: the microseconds of each and the ratios.
double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Seconds per round of `timed`, each round readied untimed by `ready`.
template <typename Ready, typename Timed>
double SecondsPerRound(int rounds, Ready&& ready, Timed&& timed) {
    std::chrono::steady_clock::duration spent{};
    for (int r = 0; r < rounds; ++r) {
        ready();
        const auto start = std::chrono::steady_clock::now();
        timed();
        spent += std::chrono::steady_clock::now() - start;
    }
    return Seconds(spent) / rounds;
}

double KeystrokeSeconds(const FONT_INFO& font, int length, int rounds) {
    CQZ_MivoObjectGroupText text;
    Fill(text, font, length);
    const int cursor = SameColumnCursor(length);
    CQZ_MivoObjectGlyph* glyph = nullptr;
    return SecondsPerRound(
        rounds,
        [&] {
            glyph = Load(font, u'x').release();
            text.SetCursor(std::min(cursor, text.GlyphCount()));
        },
        [&] { Keystroke(text, glyph); });
}

double PageKeystrokeSeconds(const FONT_INFO& font, int length, int rounds) {
    TEXT_PAGE page(font, length);
    const int cursor = SameColumnCursor(length);
    return SecondsPerRound(
        rounds, [&] { page.text->SetCursor(std::min(cursor, page.text->GlyphCount())); },
        [&] { PageKeystroke(page, font); });
}

// Seconds per round of HarfBuzz shaping each line in turn.
double ShapeLinesSeconds(const std::vector<std::u16string>& lines, int rounds) {
    hb_blob_t* blob = hb_blob_create_from_file(kFontFile);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (const std::u16string& line : lines) ShapeLine(font, buffer, line);
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start) / rounds;
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return seconds;
}

void BM_KeystrokeGoals(benchmark::State& state) {
    FONT_INFO font;
    if (!LoadBenchFont(font, state)) return;
    constexpr int kRounds = 20000;
    // A timed keystroke is two edits, the glyph typed and its backspace, and
    // a layout that shapes the edited line shapes it after each: the floor
    // shapes the line with the glyph typed and the line as it was.
    const std::u16string line = SampleLine();
    std::u16string typed = line;
    typed.insert(20, 1, u'x');
    double at100 = 0.0, at10000 = 0.0, page100 = 0.0, page10000 = 0.0, shape = 0.0, edits = 0.0;
    for (auto _ : state) {
        at100 = KeystrokeSeconds(font, 100, kRounds);
        at10000 = KeystrokeSeconds(font, 10000, kRounds);
        page100 = PageKeystrokeSeconds(font, 100, kRounds);
        page10000 = PageKeystrokeSeconds(font, 10000, kRounds);
        shape = ShapeLinesSeconds({line}, kRounds);
        edits = ShapeLinesSeconds({typed, line}, kRounds);
    }
    state.counters["us_at_100"] = at100 * 1e6;
    state.counters["us_at_10000"] = at10000 * 1e6;
    state.counters["us_harfbuzz_line"] = shape * 1e6;
    state.counters["us_harfbuzz_both_edits"] = edits * 1e6;
    state.counters["ratio_10000_to_100"] = at10000 / at100;
    state.counters["ratio_10000_to_harfbuzz"] = at10000 / edits;
    state.counters["us_page_at_100"] = page100 * 1e6;
    state.counters["us_page_at_10000"] = page10000 * 1e6;
    state.counters["ratio_page_10000_to_100"] = page10000 / page100;
    state.counters["ratio_page_10000_to_harfbuzz"] = page10000 / edits;
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_KeystrokeGoals)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
