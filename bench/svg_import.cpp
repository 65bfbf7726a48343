// The SVG importer on the desktop wallpapers, beside rsvg-convert rendering
// the same files to PNG at 96 dpi in the same run. The importer builds the
// design objects only; it aims at no more than rsvg-convert's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& ImportWallpapers() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        std::error_code error;
        for (fs::recursive_directory_iterator it("/usr/share/desktop-base", error), end;
             !error && it != end; it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".svg" &&
                it->file_size() >= 200000)
                out.push_back(fs::canonical(it->path()).string());
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return files;
}

void BM_SvgImportWallpapers(benchmark::State& state) {
    const auto& files = ImportWallpapers();
    if (files.empty()) {
        state.SkipWithError("desktop-base is not installed");
        return;
    }
    for (auto _ : state) {
        for (const std::string& file : files) {
            CQZ_FilePath path;
            path.SetPathUtf8(file);
            CQZ_MivoObjectImporterSvg importer;
            std::unique_ptr<CQZ_MivoObject> result(importer.ImportFile(path, 0x48));
            benchmark::DoNotOptimize(result.get());
        }
    }
}
BENCHMARK(BM_SvgImportWallpapers)->Unit(benchmark::kMillisecond);

// One process per file, as a user would run it.
void BM_RsvgConvertWallpapers(benchmark::State& state) {
    const auto& files = ImportWallpapers();
    if (files.empty() || std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        state.SkipWithError("rsvg-convert (librsvg2-bin) or desktop-base is not installed");
        return;
    }
    const fs::path png = fs::temp_directory_path() / "zv-bench-svg-import.png";
    for (auto _ : state) {
        for (const std::string& file : files) {
            const std::string command = "rsvg-convert --dpi-x 96 --dpi-y 96 -o '" + png.string() +
                                        "' '" + file + "' >/dev/null 2>&1";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    fs::remove(png);
}
BENCHMARK(BM_RsvgConvertWallpapers)->Unit(benchmark::kMillisecond);

}  // namespace
