// A PDF page imported and drawn, beside poppler drawing the same page, both
// in process and both to a 96-dpi PNG file of the page:
//   ours:   the PDF importer reads the page into design objects in the guard
//           child every user's import runs in, they are placed on a page and
//           the page's PNG export draws and writes them (the program's PNG
//           writer through its safe write);
//   poppler: poppler-cpp loads the document, its page renderer draws the
//           page at 96 dpi and cairo's PNG writer writes the picture through
//           the same safe write (the work `pdftocairo -png -r 96` does, less
//           its process start).
// Each side loads the file in every round; the two take turns within each
// round. The first round is timed apart ("cold"); the warm rounds' medians
// give the times. The closing lines give our time against poppler's per page
// (the aim: 2x or less).
// A second set times the first pages of the asymptote manual imported one by
// one with a guard child each, and together with one guard child for all.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/cairo_png_write.h"
#include "bench/real_time_reporter.h"
#include "bench/warm_timing.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/importers/pdf_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"
#include "platform/files/file_system.h"

namespace {

struct BenchPage {
    const char* name;
    const char* paths[2];
    int page;  // from 0
};

const BenchPage kPages[] = {
    {"cups-testpage", {"/usr/share/cups/data/default-testpage.pdf", nullptr}, 0},
    {"asymptote-p135",
     {"/usr/share/doc/asymptote/asymptote.pdf",
      "/usr/share/texmf/doc/support/asymptote/asymptote.pdf"},
     134},
    {"GS9_Color_Management-p19",
     {"/usr/share/doc/ghostscript/GS9_Color_Management.pdf",
      "/usr/share/doc/ghostscript-doc/GS9_Color_Management.pdf"},
     18},
};
constexpr int kPageCount = sizeof kPages / sizeof kPages[0];
constexpr double kDpi = 96.0;

std::string FileOf(int index) {
    for (const char* path : kPages[index].paths)
        if (path && std::filesystem::exists(path)) return path;
    return {};
}

// The benchmark's page labelled, and its file; empty (the run skipped) when
// the file is not installed.
std::string FileOrSkip(benchmark::State& state, int index) {
    state.SetLabel(kPages[index].name);
    std::string file = FileOf(index);
    if (file.empty()) state.SkipWithError("the file is not installed");
    return file;
}

// The program's fonts and a private asset folder for the pictures.
struct BenchSetting {
    BenchSetting() {
        EnumerateSystemFonts(fonts.allFonts);
        g_currentFontCache = &fonts;
        folder = std::filesystem::temp_directory_path() /
                 ("zv-bench-pdf-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "assets");
        CQZ_FilePath assets;
        assets.SetPathUtf8((folder / "assets").string());
        GetAppFolders().folders[APP_FOLDER_ASSETS] = assets;
    }
    ~BenchSetting() { std::filesystem::remove_all(folder); }
    std::string Output(const char* side) const {
        return (folder / (std::string(side) + ".png")).string();
    }
    FONT_CACHE fonts;
    std::filesystem::path folder;
};

BenchSetting& Setting() {
    static BenchSetting setting;
    return setting;
}

// The page's size in inches, read by poppler before any
// timing: both sides draw a picture of the whole page.
struct PageSize {
    double width = 0, height = 0;
};
PageSize SizeOf(const std::string& file, int page) {
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file));
    if (!document) return {};
    std::unique_ptr<poppler::page> loaded(document->create_page(page));
    if (!loaded) return {};
    const poppler::rectf box = loaded->page_rect();
    return {box.width() / 72.0, box.height() / 72.0};
}

// The imported page placed on a page of its own and exported as a 96-dpi
// PNG over the page's extent; the picture's pixel count, 0 when nothing was
// written.
std::size_t OursOnce(const CQZ_FilePath& path, int page, PageSize size, const CQZ_FilePath& png) {
    CQZ_MivoObjectImporterPdf importer;
    std::unique_ptr<CQZ_MivoObject> root(importer.ImportFilePage(path, page, 0));
    if (root == nullptr || root->children.empty()) return 0;
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    document.matWidth = document.matHeight = 60000;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* mat = document.pages.back().get();
    document.currentPage = mat;
    root->SetPosition(0, 0);
    if (!mat->AddObject(root.get(), ADD_OBJECT_NONE, nullptr)) return 0;
    root.release();
    BITMAP_RENDERER renderer;
    renderer.document = &document;
    renderer.page = mat;
    renderer.options.resolution_x = renderer.options.resolution_y = kDpi;
    renderer.options.use_area = 1;
    renderer.options.area_right = size.width;
    renderer.options.area_bottom = size.height;
    if (!ExportBitmapAsPng(&renderer, png)) return 0;
    return std::size_t(std::lround(size.width * kDpi)) *
           std::size_t(std::lround(size.height * kDpi));
}

std::size_t PopplerOnce(const std::string& file, int page, const std::string& png) {
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file));
    if (!document) return 0;
    std::unique_ptr<poppler::page> loaded(document->create_page(page));
    if (!loaded) return 0;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    poppler::image image = renderer.render_page(loaded.get(), kDpi, kDpi);
    if (!image.is_valid() || image.format() != poppler::image::format_argb32) return 0;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(image.data()), CAIRO_FORMAT_ARGB32, image.width(),
        image.height(), image.bytes_per_row());
    const bool written = WritePngSafely(surface, png);
    cairo_surface_destroy(surface);
    return written ? std::size_t(image.width()) * image.height() : 0;
}

// Both sides of one page in rounds, ours then poppler's in each, so that a
// change of the machine's load falls on both alike. The first round is the
// cold one, reported apart; the warm rounds' medians give the times.
void BM_PageBesidePoppler(benchmark::State& state) {
    Setting();
    const int index = static_cast<int>(state.range(0));
    const std::string file = FileOrSkip(state, index);
    if (file.empty()) return;
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    const int page = kPages[index].page;
    const PageSize size = SizeOf(file, page);
    CQZ_FilePath oursPng;
    oursPng.SetPathUtf8(Setting().Output("ours"));
    const std::string popplerPng = Setting().Output("poppler");
    std::vector<double> oursTimes, popplerTimes;
    std::size_t oursPixels = 0, popplerPixels = 0;
    for (auto _ : state) {
        oursTimes.push_back(Seconds([&] { oursPixels = OursOnce(path, page, size, oursPng); }));
        popplerTimes.push_back(
            Seconds([&] { popplerPixels = PopplerOnce(file, page, popplerPng); }));
        if (oursPixels == 0 || popplerPixels == 0) {
            state.SkipWithError("the page drew nothing");
            return;
        }
    }
    ReportBeside(state, "poppler", oursTimes, popplerTimes);
    state.counters["pixels"] = static_cast<double>(oursPixels);
    state.counters["poppler_pixels"] = static_cast<double>(popplerPixels);
}
BENCHMARK(BM_PageBesidePoppler)
    ->DenseRange(0, kPageCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseRealTime();

// The first pages of the manual: 0 one import a page with a guard child
// each, 1 one import of them all with one guard child, 2 one import of them
// all without a guard.
constexpr int kManualPages = 20;
void BM_ManualPagesGuarded(benchmark::State& state) {
    Setting();
    const std::string file = FileOf(1);
    if (file.empty()) {
        state.SkipWithError("the manual is not installed");
        return;
    }
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    std::vector<int> pages;
    for (int page = 0; page < kManualPages; ++page) pages.push_back(page);
    for (auto _ : state) {
        std::vector<CQZ_MivoObject*> results;
        if (state.range(0) == 0) {
            for (int page : pages) {
                CQZ_MivoObjectImporterPdf importer;
                results.push_back(importer.ImportFilePage(path, page, 0));
            }
        } else {
            CQZ_MivoObjectImporterPdf importer;
            importer.guardInChild = state.range(0) == 1;
            results = importer.ImportFilePages(path, pages, 0);
        }
        for (CQZ_MivoObject* result : results) delete result;
    }
}
BENCHMARK(BM_ManualPagesGuarded)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "\nA page imported and written as a 96-dpi PNG against poppler's (aim: 2x or less):\n");
    for (int i = 0; i < kPageCount; ++i) {
        const std::string run =
            "BM_PageBesidePoppler/" + std::to_string(i) + "/iterations:9/real_time";
        const double ours = reporter.CounterOf(run, "ours_ms");
        const double peer = reporter.CounterOf(run, "poppler_ms");
        if (ours > 0 && peer > 0)
            std::printf("  %-26s ours %8.1f ms  poppler %8.1f ms  %5.2fx\n", kPages[i].name, ours,
                        peer, ours / peer);
    }
    const double each = reporter.TimeOf("BM_ManualPagesGuarded/0/iterations:1");
    const double once = reporter.TimeOf("BM_ManualPagesGuarded/1/iterations:1");
    const double bare = reporter.TimeOf("BM_ManualPagesGuarded/2/iterations:1");
    if (each > 0 && once > 0 && bare > 0)
        std::printf(
            "\n%d manual pages: a guard child a page %.1f ms, one for the document %.1f ms,"
            " unguarded %.1f ms\n",
            kManualPages, each, once, bare);
    benchmark::Shutdown();
    return 0;
}
