// A PDF page imported and drawn, beside poppler drawing the same page, both
// in process and both to a 96-dpi picture of the page:
//   ours:   the PDF importer reads the page into design objects (the guard
//           child off, as the page's work alone), which the program's bitmap
//           renderer then draws at 96 dpi;
//   poppler: poppler-cpp loads the document and its page renderer draws the
//           page at 96 dpi (the work `pdftoppm -r 96` does, less the file).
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
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/real_time_reporter.h"
#include "bench/warm_timing.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"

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

// The imported page drawn at 96 dpi over the page's extent as the program's
// export draws it; the picture's pixel count.
std::size_t DrawAt96(CQZ_MivoObject* root, PageSize size) {
    std::size_t pixels = 0;
    DrawObjectsOnOwnMat(root, size.width, size.height, kDpi, [&pixels](cairo_surface_t* surface) {
        pixels = std::size_t(cairo_image_surface_get_width(surface)) *
                 cairo_image_surface_get_height(surface);
    });
    return pixels;
}

std::size_t OursOnce(const CQZ_FilePath& path, int page, PageSize size) {
    CQZ_MivoObjectImporterPdf importer;
    importer.guardInChild = false;
    return DrawAt96(importer.ImportFilePage(path, page, 0), size);
}

std::size_t PopplerOnce(const std::string& file, int page) {
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file));
    if (!document) return 0;
    std::unique_ptr<poppler::page> loaded(document->create_page(page));
    if (!loaded) return 0;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image image = renderer.render_page(loaded.get(), kDpi, kDpi);
    return image.is_valid() ? std::size_t(image.width()) * image.height() : 0;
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
    std::vector<double> oursTimes, popplerTimes;
    std::size_t oursPixels = 0, popplerPixels = 0;
    for (auto _ : state) {
        oursTimes.push_back(Seconds([&] { oursPixels = OursOnce(path, page, size); }));
        popplerTimes.push_back(Seconds([&] { popplerPixels = PopplerOnce(file, page); }));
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
    std::printf("\nA page imported and drawn at 96 dpi against poppler drawing it (aim: 2x or less):\n");
    for (int i = 0; i < kPageCount; ++i) {
        const std::string run = "BM_PageBesidePoppler/" + std::to_string(i) + "/iterations:9/real_time";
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
        std::printf("\n%d manual pages: a guard child a page %.1f ms, one for the document %.1f ms,"
                    " unguarded %.1f ms\n",
                    kManualPages, each, once, bare);
    benchmark::Shutdown();
    return 0;
}
