// The Import chooser's panel previewing a 378 KB desktop wallpaper (the
// SVG imported with the real importer, then drawn by the object preview at
// the panel's size), beside rsvg-convert drawing the same file at that size
// in the same run. Prints both times and their ratio (ours / rsvg-convert);
// the aim is within 2. rsvg-convert's time includes starting its process.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "importexport/svg/svg_importer.h"
#include "platform/text/utf.h"
#include "platform/winsys/file_chooser.h"
#include "real_time_reporter.h"
#include "workspace/window/import_dialog.h"

extern char** environ;

namespace {

constexpr const char* kWallpaper =
    "/usr/share/desktop-base/joy-inksplat-theme/wallpaper/contents/images/1600x1200.svg";

void BM_ImportPanelPreview(benchmark::State& state) {
    if (!std::filesystem::exists(kWallpaper)) {
        state.SkipWithError("desktop-base is not installed");
        return;
    }
    InstallSvgImporter();
    ImportPreviewOn() = true;
    const std::u16string file = platform::Utf8ToUtf16(kWallpaper);
    cairo_surface_t* panel = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, platform::kFilePreviewSize, platform::kFilePreviewSize);
    {
        CQZ_MivoImportDialog check(nullptr);
        check.PreviewPath(file, panel);
        if (check.previewGroups.empty()) {
            state.SkipWithError("the wallpaper did not import");
            cairo_surface_destroy(panel);
            return;
        }
    }
    for (auto _ : state) {
        // A fresh chooser each time: the panel imports the file again.
        CQZ_MivoImportDialog dialog(nullptr);
        dialog.PreviewPath(file, panel);
        benchmark::DoNotOptimize(dialog.sizeText);
    }
    cairo_surface_destroy(panel);
}
BENCHMARK(BM_ImportPanelPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RsvgConvertAtPanelSize(benchmark::State& state) {
    const std::string png =
        (std::filesystem::temp_directory_path() / "zv-bench-import-preview.png").string();
    const std::string side = std::to_string(platform::kFilePreviewSize);
    std::vector<std::string> words = {"rsvg-convert", "-w", side, "-h", side, "-a",
                                      "-o",           png,  kWallpaper};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        int status = -1;
        if (posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("rsvg-convert failed (librsvg2-bin, desktop-base)");
            break;
        }
    }
    std::filesystem::remove(png);
}
BENCHMARK(BM_RsvgConvertAtPanelSize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.milliseconds.find("BM_ImportPanelPreview/real_time");
    const auto rsvg = reporter.milliseconds.find("BM_RsvgConvertAtPanelSize/real_time");
    if (ours != reporter.milliseconds.end() && rsvg != reporter.milliseconds.end()) {
        std::printf("panel preview of a 378 KB SVG: ours %.1f ms, rsvg-convert %.1f ms, ratio %.2f\n",
                    ours->second, rsvg->second, ours->second / rsvg->second);
    }
    return 0;
}
