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
// every eighth Adwaita icon at eight times its size (128 pixels), and the
// icon of nine embedded pictures, masks and clip paths at the same size.
// Each benchmark runs the sides in turns, ours and then librsvg's pass over
// the files in every round; the first round is the cold one (fonts, caches
// and pages touched for the first time) and is reported apart (*_cold_ms).
// The counters give each side's median over the warm rounds, in real time
// and in CPU time (the work without the waits for the disk), and their
// ratios. The aim: ours within 2x.
// BM_WholeProcess* time whole processes on each file, in turns: this program
// started again to set up its fonts and asset folder, import, draw and write
// the PNG as above, and exit; beside rsvg-convert writing the same PNG.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cairo_png_write.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"
#include "platform/files/file_system.h"
#include "warm_timing.h"

namespace {

namespace fs = std::filesystem;

struct SvgBenchFile {
    std::string path;
    double zoom = 1;            // of the 96 dpi size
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
        for (fs::directory_iterator it("/usr/share/desktop-base", error), end; !error && it != end;
             it.increment(error)) {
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

// The CPU time this process has taken, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One side's pass in real and CPU seconds; false when a file failed.
struct SideTimes {
    std::vector<double> real, cpu;
    bool Run(const std::vector<SvgBenchFile>& files, const SideRun& run, std::string& failed) {
        const double cpuStart = ProcessSeconds();
        bool passed = false;
        real.push_back(Seconds([&] { passed = Pass(files, run, failed); }));
        cpu.push_back(ProcessSeconds() - cpuStart);
        return passed;
    }
};

SideRun Ours() {
    CQZ_FilePath png;
    png.SetPathUtf8(Setting().Output("ours").string());
    return [png](const SvgBenchFile& file) { return OursImportAndDraw(file, png); };
}

SideRun Rsvg() {
    const std::string png = Setting().Output("rsvg").string();
    return [png](const SvgBenchFile& file) { return RsvgImportAndDraw(file, png); };
}

void RunBeside(benchmark::State& state, const std::vector<SvgBenchFile>& files) {
    if (files.empty()) {
        state.SkipWithError("desktop-base or adwaita-icon-theme is not installed");
        return;
    }
    const SideRun ours = Ours(), rsvg = Rsvg();
    SideTimes oursTimes, rsvgTimes;
    std::string failed;
    for (auto _ : state) {
        if (!oursTimes.Run(files, ours, failed) || !rsvgTimes.Run(files, rsvg, failed)) {
            state.SkipWithError(("failed: " + failed).c_str());
            return;
        }
    }
    ReportBeside(state, "rsvg", oursTimes.real, rsvgTimes.real);
    const double oursCpu = WarmMedian(oursTimes.cpu), rsvgCpu = WarmMedian(rsvgTimes.cpu);
    state.counters["ours_cpu_ms"] = oursCpu * 1e3;
    state.counters["rsvg_cpu_ms"] = rsvgCpu * 1e3;
    state.counters["cpu_ratio"] = rsvgCpu > 0 ? oursCpu / rsvgCpu : 0;
    state.counters["files"] = double(files.size());
}

const std::vector<SvgBenchFile>& MaskedIcon() {
    static const std::vector<SvgBenchFile> files = SizedFiles(
        {"/usr/share/icons/Adwaita/scalable/legacy/preferences-desktop-appearance-symbolic.svg"},
        8);
    return files;
}

void BM_Wallpapers(benchmark::State& state) {
    RunBeside(state, Wallpapers());
}
void BM_Icons(benchmark::State& state) {
    RunBeside(state, Icons());
}
void BM_MaskedIcon(benchmark::State& state) {
    RunBeside(state, MaskedIcon());
}
BENCHMARK(BM_Wallpapers)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Icons)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MaskedIcon)->Unit(benchmark::kMillisecond)->Iterations(6);

// The environment variable that makes this program the child of one
// whole-process run of ours: "zoom width height output file".
constexpr char kChildVariable[] = "ZV_SVG_IMPORT_CHILD";

extern "C" char** environ;

// One child process to its end; false when it could not start or failed.
bool RunProcess(const char* program, std::vector<std::string> words,
                const std::string& childRequest) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kChildVariable, sizeof kChildVariable - 1) != 0)
            environment.push_back(*e);
    std::string request = std::string(kChildVariable) + "=" + childRequest;
    if (!childRequest.empty()) environment.push_back(request.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    return posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environment.data()) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OursProcess(const SvgBenchFile& file) {
    char request[64];
    std::snprintf(request, sizeof request, "%.17g %d %d ", file.zoom, file.width, file.height);
    const std::string png = Setting().Output("ours-process").string();
    return RunProcess("/proc/self/exe", {"bench_svg_import"}, request + png + " " + file.path);
}

bool RsvgProcess(const SvgBenchFile& file) {
    return RunProcess(
        "rsvg-convert",
        {"rsvg-convert", "-w", std::to_string(file.width), "-h", std::to_string(file.height), "-o",
         Setting().Output("rsvg-process").string(), file.path},
        "");
}

// Each file's whole processes in turns, ours first; the ratio of the sums of
// the files' warm medians, and the worst file's own ratio.
void RunProcessesBeside(benchmark::State& state, const std::vector<SvgBenchFile>& files) {
    if (files.empty()) {
        state.SkipWithError("desktop-base or adwaita-icon-theme is not installed");
        return;
    }
    std::vector<std::vector<double>> ours(files.size()), theirs(files.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            bool oursRan = false, theirsRan = false;
            ours[i].push_back(Seconds([&] { oursRan = OursProcess(files[i]); }));
            theirs[i].push_back(Seconds([&] { theirsRan = RsvgProcess(files[i]); }));
            if (!oursRan || !theirsRan) {
                state.SkipWithError(("a process failed on " + files[i].path).c_str());
                return;
            }
        }
    }
    double oursSum = 0, theirsSum = 0, worst = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const double o = WarmMedian(ours[i]), t = WarmMedian(theirs[i]);
        oursSum += o;
        theirsSum += t;
        if (t > 0 && o / t > worst) {
            worst = o / t;
            state.SetLabel("worst " + fs::path(files[i].path)
                                          .parent_path()
                                          .parent_path()
                                          .parent_path()
                                          .parent_path()
                                          .filename()
                                          .string());
        }
    }
    state.counters["ours_ms"] = oursSum * 1e3;
    state.counters["rsvg_ms"] = theirsSum * 1e3;
    state.counters["ratio"] = theirsSum > 0 ? oursSum / theirsSum : 0;
    state.counters["worst_ratio"] = worst;
}

void BM_WholeProcessWallpapers(benchmark::State& state) {
    RunProcessesBeside(state, Wallpapers());
}
void BM_WholeProcessMaskedIcon(benchmark::State& state) {
    RunProcessesBeside(state, MaskedIcon());
}
BENCHMARK(BM_WholeProcessWallpapers)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_WholeProcessMaskedIcon)->Unit(benchmark::kMillisecond)->Iterations(6);

// The child's side: one file imported, drawn and written, as in process.
int RunChild(const char* request) {
    SvgBenchFile file;
    char output[4096] = {0};
    int used = 0;
    if (std::sscanf(request, "%lg %d %d %4095s %n", &file.zoom, &file.width, &file.height, output,
                    &used) != 4 ||
        used <= 0)
        return 2;
    file.path = request + used;
    Setting();
    CQZ_FilePath png;
    png.SetPathUtf8(output);
    return OursImportAndDraw(file, png) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* request = std::getenv(kChildVariable)) return RunChild(request);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
