// The SVG reader on the desktop wallpapers (240 to 380 KB) and on the SVG 1.1
// reference documents, beside xmlwf parsing the same files in the same run:
// expat's parse alone is the floor, and the reader aims within twice it.
// Also FinishImport on 10,000 shapes of which half lie inside the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "importexport/framework/importer.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SvgFilesUnder(const char* folder, std::uintmax_t minimumSize) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        if (it->file_size() < minimumSize) continue;
        files.push_back(fs::canonical(it->path()).string());
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

const std::vector<std::string>& Wallpapers() {
    static const std::vector<std::string> files = SvgFilesUnder("/usr/share/desktop-base", 200000);
    return files;
}

const std::vector<std::string>& ReferenceDocuments() {
    static const std::vector<std::string> files =
        SvgFilesUnder("/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1", 0);
    return files;
}

std::uintmax_t TotalBytes(const std::vector<std::string>& files) {
    std::uintmax_t total = 0;
    for (const std::string& file : files) total += fs::file_size(file);
    return total;
}

// Reading and rendering every file with callbacks that do nothing.
void ReadAll(benchmark::State& state, const std::vector<std::string>& files) {
    if (files.empty()) {
        state.SkipWithError("the files are not installed (desktop-base, librsvg2-tests)");
        return;
    }
    for (auto _ : state) {
        for (const std::string& file : files) {
            qzsvgparser::CQZ_SvgParser parser;
            CQZ_FilePath path;
            path.SetPathUtf8(file);
            benchmark::DoNotOptimize(parser.SvgParserParseFile(path));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(files)));
}

// xmlwf over the same files in one process start (which costs a few
// milliseconds of its own).
void XmlwfAll(benchmark::State& state, const std::vector<std::string>& files) {
    if (files.empty() || std::system("command -v xmlwf >/dev/null 2>&1") != 0) {
        state.SkipWithError("xmlwf (package expat) or the files are not installed");
        return;
    }
    std::string command = "xmlwf";
    for (const std::string& file : files) command += " '" + file + "'";
    command += " >/dev/null 2>&1";
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(files)));
}

void BM_SvgReaderWallpapers(benchmark::State& state) {
    ReadAll(state, Wallpapers());
}
void BM_XmlwfWallpapers(benchmark::State& state) {
    XmlwfAll(state, Wallpapers());
}
void BM_SvgReaderReferenceDocuments(benchmark::State& state) {
    ReadAll(state, ReferenceDocuments());
}
void BM_XmlwfReferenceDocuments(benchmark::State& state) {
    XmlwfAll(state, ReferenceDocuments());
}
BENCHMARK(BM_SvgReaderWallpapers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlwfWallpapers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgReaderReferenceDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlwfReferenceDocuments)->Unit(benchmark::kMillisecond);

// One path of sixteen million segments, as large as a file may inflate to.
void BM_SvgReaderLongPath(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / "zv-bench-svg-long-path.svg";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr) {
            state.SkipWithError("cannot write the temporary file");
            return;
        }
        std::fputs("<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0", out);
        for (int i = 0; i < (16 << 20) - 32; ++i) std::fputs(" 1 1", out);
        std::fputs("'/></svg>", out);
        std::fclose(out);
    }
    for (auto _ : state) {
        qzsvgparser::CQZ_SvgParser parser;
        CQZ_FilePath path;
        path.SetPathUtf8(file.string());
        benchmark::DoNotOptimize(parser.SvgParserParseFile(path));
    }
    fs::remove(file);
}
BENCHMARK(BM_SvgReaderLongPath)->Unit(benchmark::kMillisecond)->Iterations(1);

class BenchImporter : public CQZ_MivoObjectImporter {};

// 5,000 squares in a row, each with a smaller square inside: 5,000 merges.
// Only FinishImport is timed, not building or freeing the group.
void BM_FinishImport10000Shapes(benchmark::State& state) {
    for (auto _ : state) {
        CQZ_MivoObjectGroup group;
        for (int i = 0; i < 5000; ++i) {
            const double x = i * 20.0;
            auto* outer = new CQZ_MivoObjectShape;
            outer->outline.AddRectangle(BOX_2D{x, 0, x + 10, 10});
            outer->UpdatePathBounds();
            group.AddChild(outer);
            auto* inner = new CQZ_MivoObjectShape;
            inner->outline.AddRectangle(BOX_2D{x + 2, 2, x + 8, 8});
            inner->UpdatePathBounds();
            group.AddChild(inner);
        }
        BenchImporter importer;
        const auto start = std::chrono::steady_clock::now();
        importer.FinishImport(&group);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (group.children.size() != 5000) state.SkipWithError("the merges went wrong");
    }
}
BENCHMARK(BM_FinishImport10000Shapes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
