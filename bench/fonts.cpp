// The font layer's start-up and per-text costs: listing the installed
// families (once at start-up), finding the face of an installed font and
// measuring it (for every text that uses one), and opening a font file
// through the face cache.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/text/font_cache.h"
#include "model/text/font_face_cache.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/system_fonts.h"

namespace {

void BM_EnumerateFontFamilies(benchmark::State& state) {
    std::vector<platform::FONT_FAMILY_INFO> families;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::EnumerateFontFamilies(families));
    }
    state.counters["families"] = static_cast<double>(families.size());
}
BENCHMARK(BM_EnumerateFontFamilies)->Unit(benchmark::kMillisecond);

void BM_EnumerateSystemFonts(benchmark::State& state) {
    for (auto _ : state) {
        FONT_LIST list;
        benchmark::DoNotOptimize(EnumerateSystemFonts(list));
        FONT_CACHE::SortAndRemoveDuplicates(list);
    }
}
BENCHMARK(BM_EnumerateSystemFonts)->Unit(benchmark::kMillisecond);

void BM_MatchAliasedFamily(benchmark::State& state) {
    platform::FONT_FACE_REQUEST request;
    request.family = u"Arial";
    request.weight = platform::FW_BOLD;
    platform::FONT_FACE_LOCATION location;
    for (auto _ : state) benchmark::DoNotOptimize(platform::MatchFontFace(request, location));
}
BENCHMARK(BM_MatchAliasedFamily)->Unit(benchmark::kMicrosecond);

void BM_InstalledFontMetrics(benchmark::State& state) {
    FONT_INFO font;
    font.CreateByName(u"Liberation Sans");
    font.ResetSize();
    FONT_METRICS metrics;
    for (auto _ : state) benchmark::DoNotOptimize(font.GetMetrics(metrics, nullptr));
}
BENCHMARK(BM_InstalledFontMetrics)->Unit(benchmark::kMicrosecond);

void BM_FontFileThroughFaceCache(benchmark::State& state) {
    CQZ_FilePath file;
    file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (auto _ : state) {
        FONT_INFO font;
        benchmark::DoNotOptimize(font.LoadFromFile(file));
        if (state.range(0) == 0) GlobalFontFaceCache().Clear();  // a cold open each time
    }
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_FontFileThroughFaceCache)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
