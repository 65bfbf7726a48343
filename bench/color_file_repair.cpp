// Mending the repeated magenta attribute of a 4 MB colour file of CMYK
// entries, the size of the largest palettes older writers left.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/color/color_file_reading.h"

namespace {

std::string CmykEntries(std::size_t bytes) {
    std::string xml = "<palette>\n";
    while (xml.size() < bytes)
        xml += R"(<c m="cmyk" n="Ink" c="10" m="20" y="30" k="40"/>)"
               "\n";
    return xml + "</palette>\n";
}

void BM_RenameRepeatedMagenta(benchmark::State& state) {
    const std::string original = CmykEntries(4u << 20);
    for (auto _ : state) {
        std::string xml = original;
        ui_color::RenameRepeatedMagenta(xml);
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(original.size()));
}
BENCHMARK(BM_RenameRepeatedMagenta)->Unit(benchmark::kMillisecond);

}  // namespace
