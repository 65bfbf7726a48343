// SVG files imported and drawn to a PNG file, both sides in this process on
// the same files at the same pixel size, each file written the same way into
// the same folder:
// - ours: the SVG importer builds the design objects (pictures stored as the
//   image objects store them), they are placed on a page, and the page's PNG
//   export draws them and writes the file (the program's PNG writer, level 9,
//   through its safe write: a temporary file beside the target, flushed to
//   the disk and renamed over it);
// - librsvg: rsvg_handle_new_from_file reads the file, rsvg_handle_render_document
//   draws it on a cairo image surface, cairo_surface_write_to_png_stream
//   writes it (what rsvg-convert does, without its process start) through
//   the same safe write, so that both sides wait for the disk alike.
// The files: the 1920 x 1080 wallpaper of each desktop-base theme at 96 dpi,
// and every eighth Adwaita icon at eight times its size (128 pixels). Each
// benchmark times its first pass over the files apart (cold: fonts, caches
// and pages touched for the first time, counter cold_ms) and then warm passes;
// the closing lines print the warm and cold ratios of real time and the warm
// ratio of CPU time (the work without the waits for the disk). The aim: ours
// within 2x.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"
#include "platform/files/file_system.h"
#include "real_time_reporter.h"

namespace {

namespace fs = std::filesystem;

struct SvgBenchFile {
    std::string path;
    double zoom = 1;  // of the 96 dpi size
    int width = 0, height = 0;  // pixels drawn
};

// The file's size in pixels at 96 dpi as librsvg gives it; false when it has none.
bool NaturalSize(const std::string& path, double& width, double& height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        if (error) g_error_free(error);
        return false;
    }
    rsvg_handle_set_dpi(handle, 96);
    const bool known = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    g_object_unref(handle);
    return known && width >= 1 && height >= 1;
}

std::vector<SvgBenchFile> SizedFiles(const std::vector<std::string>& paths, double zoom) {
    std::vector<SvgBenchFile> files;
    for (const std::string& path : paths) {
        double w = 0, h = 0;
        if (!NaturalSize(path, w, h)) continue;
        files.push_back({path, zoom, int(std::lround(w * zoom)), int(std::lround(h * zoom))});
    }
    return files;
}

const std::vector<SvgBenchFile>& Wallpapers() {
    static const std::vector<SvgBenchFile> files = [] {
        std::vector<std::string> paths;
        std::error_code error;
        for (fs::directory_iterator it("/usr/share/desktop-base", error), end;
             !error && it != end; it.increment(error)) {
            const fs::path file = it->path() / "wallpaper/contents/images/1920x1080.svg";
            if (fs::exists(file)) paths.push_back(fs::canonical(file).string());
        }
        // The active theme is a link to one of the others.
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        return SizedFiles(paths, 1);
    }();
    return files;
}

const std::vector<SvgBenchFile>& Icons() {
    static const std::vector<SvgBenchFile> files = [] {
        std::vector<std::string> all;
        std::error_code error;
        for (fs::recursive_directory_iterator it("/usr/share/icons/Adwaita/scalable", error), end;
             !error && it != end; it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".svg")
                all.push_back(it->path().string());
        }
        std::sort(all.begin(), all.end());
        std::vector<std::string> every8th;
        for (std::size_t i = 0; i < all.size(); i += 8) every8th.push_back(all[i]);
        return SizedFiles(every8th, 8);
    }();
    return files;
}

// The program's fonts and a private asset folder for the stored pictures.
struct BenchSetting {
    BenchSetting() {
        EnumerateSystemFonts(fonts.allFonts);
        g_currentFontCache = &fonts;
        folder = fs::temp_directory_path() / ("zv-bench-svg-import-" + std::to_string(::getpid()));
        fs::create_directories(folder / "assets");
        CQZ_FilePath assets;
        assets.SetPathUtf8((folder / "assets").string());
        GetAppFolders().folders[APP_FOLDER_ASSETS] = assets;
    }
    ~BenchSetting() { fs::remove_all(folder); }
    fs::path Output(const char* side) const { return folder / (std::string(side) + ".png"); }
    FONT_CACHE fonts;
    fs::path folder;
};

BenchSetting& Setting() {
    static BenchSetting setting;
    return setting;
}

// Ours: import with one user unit a pixel at 96 dpi and positions kept, put
// on a page roomy enough for a wallpaper, the file's area exported.
bool OursImportAndDraw(const SvgBenchFile& file, const CQZ_FilePath& png) {
    CQZ_MivoObjectImporterSvg importer;
    CQZ_FilePath path;
    path.SetPathUtf8(file.path);
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(path, 0x48));
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    document.matWidth = document.matHeight = 60000;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    if (design != nullptr && page->AddObject(design.get(), ADD_OBJECT_NONE, nullptr))
        design.release();
    BITMAP_RENDERER renderer;
    renderer.document = &document;
    renderer.page = page;
    renderer.options.resolution_x = renderer.options.resolution_y = 96 * file.zoom;
    renderer.options.use_area = 1;
    renderer.options.area_right = file.width / (96 * file.zoom);
    renderer.options.area_bottom = file.height / (96 * file.zoom);
    return ExportBitmapAsPng(&renderer, png);
}

// cairo's PNG writer into the safe write the program's export uses.
bool WritePngSafely(cairo_surface_t* surface, const std::string& png) {
    platform::AtomicFile file;
    if (file.Open(png) != 0) return false;
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* bytes, unsigned int size) {
            return static_cast<platform::AtomicFile*>(closure)->Write(bytes, size) == 0
                       ? CAIRO_STATUS_SUCCESS
                       : CAIRO_STATUS_WRITE_ERROR;
        },
        &file);
    return status == CAIRO_STATUS_SUCCESS && file.Commit() == 0;
}

bool RsvgImportAndDraw(const SvgBenchFile& file, const std::string& png) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.path.c_str(), &error);
    if (handle == nullptr) {
        if (error) g_error_free(error);
        return false;
    }
    rsvg_handle_set_dpi(handle, 96);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, file.width, file.height);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(file.width), double(file.height)};
    bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cairo);
    drawn = WritePngSafely(surface, png) && drawn;
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return drawn;
}

using SideRun = std::function<bool(const SvgBenchFile&)>;

// One pass over the files; false at the first that fails.
bool Pass(const std::vector<SvgBenchFile>& files, const SideRun& run, std::string& failed) {
    for (const SvgBenchFile& file : files) {
        if (!run(file)) {
            failed = file.path;
            return false;
        }
    }
    return true;
}

void RunSide(benchmark::State& state, const std::vector<SvgBenchFile>& files, const SideRun& run) {
    if (files.empty()) {
        state.SkipWithError("desktop-base or adwaita-icon-theme is not installed");
        return;
    }
    std::string failed;
    const auto start = std::chrono::steady_clock::now();
    const bool cold = Pass(files, run, failed);
    state.counters["cold_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    state.counters["files"] = double(files.size());
    if (!cold) {
        state.SkipWithError(("failed: " + failed).c_str());
        return;
    }
    for (auto _ : state) {
        if (!Pass(files, run, failed)) {
            state.SkipWithError(("failed: " + failed).c_str());
            break;
        }
    }
}

SideRun Ours() {
    CQZ_FilePath png;
    png.SetPathUtf8(Setting().Output("ours").string());
    return [png](const SvgBenchFile& file) { return OursImportAndDraw(file, png); };
}

SideRun Rsvg() {
    const std::string png = Setting().Output("rsvg").string();
    return [png](const SvgBenchFile& file) { return RsvgImportAndDraw(file, png); };
}

void BM_OursWallpapers(benchmark::State& state) {
    RunSide(state, Wallpapers(), Ours());
}
void BM_RsvgWallpapers(benchmark::State& state) {
    RunSide(state, Wallpapers(), Rsvg());
}
void BM_OursIcons(benchmark::State& state) {
    RunSide(state, Icons(), Ours());
}
void BM_RsvgIcons(benchmark::State& state) {
    RunSide(state, Icons(), Rsvg());
}
BENCHMARK(BM_OursWallpapers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RsvgWallpapers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OursIcons)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RsvgIcons)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cold pass of a benchmark, from its counter.
class ColdKeepingReporter : public RealTimeReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto found = run.counters.find("cold_ms");
            if (found != run.counters.end()) cold[run.benchmark_name()] = found->second.value;
            cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        RealTimeReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cold;
    std::map<std::string, double> cpu;
};

void PrintRatio(const ColdKeepingReporter& reporter, const char* what, const std::string& ours,
                const std::string& peer) {
    const double warm = reporter.TimeOf(ours), peerWarm = reporter.TimeOf(peer);
    if (warm <= 0 || peerWarm <= 0) return;
    std::printf("  %-11s warm %9.1f ms against %9.1f ms: %5.2fx", what, warm, peerWarm,
                warm / peerWarm);
    const auto cold = reporter.cold.find(ours), peerCold = reporter.cold.find(peer);
    if (cold != reporter.cold.end() && peerCold != reporter.cold.end() && peerCold->second > 0)
        std::printf("   cold %9.1f ms against %9.1f ms: %5.2fx", cold->second, peerCold->second,
                    cold->second / peerCold->second);
    const auto cpu = reporter.cpu.find(ours), peerCpu = reporter.cpu.find(peer);
    if (cpu != reporter.cpu.end() && peerCpu != reporter.cpu.end() && peerCpu->second > 0)
        std::printf("   warm CPU %5.2fx", cpu->second / peerCpu->second);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ColdKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nSVG import and draw to PNG, ours against librsvg (aim: 2x or less):\n");
    PrintRatio(reporter, "wallpapers", "BM_OursWallpapers/iterations:3",
               "BM_RsvgWallpapers/iterations:3");
    PrintRatio(reporter, "icons", "BM_OursIcons/iterations:3", "BM_RsvgIcons/iterations:3");
    benchmark::Shutdown();
    return 0;
}
