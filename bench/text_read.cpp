// Reading a version 5 project of one straight text of 10,000 and of 45,000
// bare glyphs: a read lays the text out once, so the larger takes about 4.5
// times the smaller (each showing of every glyph per glyph read made it 20
// times, and minutes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

std::filesystem::path BenchFile(int glyphs) {
    const char* base = std::getenv("TMPDIR");
    return std::filesystem::path(base && *base ? base : "/tmp") /
           ("zv-bench-text-" + std::to_string(::getpid()) + "-" + std::to_string(glyphs) +
            ".mesk5");
}

// One text of `glyphs` glyphs of 22 bytes each.
void WriteTextProject(const std::filesystem::path& file, int glyphs) {
    std::ofstream out(file, std::ios::binary);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><vandrel version_major="1" version_minor="31"><mivo5_data mat_wu="12000" mat_hu="12000"><pages current="0"><page id="1" name="Page 1"><objects><group_folder id="1" name="Layer 1"><objects>
<group_text id="2"><transform a="1"/>)";
    for (int i = 0; i < glyphs; ++i) out << R"(<glyph glyph_id="65"/>)";
    out << R"(</group_text>
</objects></group_folder></objects></page></pages></mivo5_data></vandrel></xml>
)";
}

void BM_ReadText(benchmark::State& state) {
    const int glyphs = static_cast<int>(state.range(0));
    const auto file = BenchFile(glyphs);
    WriteTextProject(file, glyphs);
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    for (auto _ : state) {
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskV5 reader;
        if (!reader.Read(path, &document, MESK_READ_NONE) || document.pages.empty() ||
            document.pages[0]->root->children.empty() ||
            document.pages[0]->root->children[0]->children.empty() ||
            document.pages[0]->root->children[0]->children[0]->children.size() !=
                std::size_t(glyphs)) {
            state.SkipWithError("the text did not read back");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.SetItemsProcessed(state.iterations() * glyphs);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadText)->Arg(10000)->Arg(45000)->Unit(benchmark::kMillisecond);

}  // namespace
