// Every page of three manuals through the PDF importer (shapes, clips,
// gradients, pictures and editable text, with and without the forked guard
// child), beside
// `pdftoppm -r 96` of the same pages in the same run. The aim is the
// importer within the time pdftoppm takes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"

namespace {

struct BenchFile {
    const char* name;
    const char* paths[2];
};

const BenchFile kFiles[] = {
    {"asymptote",
     {"/usr/share/doc/asymptote/asymptote.pdf",
      "/usr/share/texmf/doc/support/asymptote/asymptote.pdf"}},
    {"GS9_Color_Management",
     {"/usr/share/doc/ghostscript/GS9_Color_Management.pdf",
      "/usr/share/doc/ghostscript-doc/GS9_Color_Management.pdf"}},
    {"qhv-info",
     {"/usr/share/doc/fonts-texgyre/qhv-info.pdf",
      "/usr/share/texmf/doc/fonts/tex-gyre/qhv-info.pdf"}},
};

std::string FileOf(int index) {
    for (const char* path : kFiles[index].paths)
        if (path && std::filesystem::exists(path)) return path;
    return {};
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

void BM_PdfImportEveryPage(benchmark::State& state) {
    Setting();
    const std::string file = FileOf(static_cast<int>(state.range(0)));
    state.SetLabel(kFiles[state.range(0)].name);
    if (file.empty()) {
        state.SkipWithError("the manual is not installed");
        return;
    }
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    const std::int32_t pages = CountPdfPages(path);
    for (auto _ : state) {
        std::size_t objects = 0;
        for (std::int32_t page = 0; page < pages; ++page) {
            CQZ_MivoObjectImporterPdf importer;
            importer.guardInChild = state.range(1) != 0;
            std::unique_ptr<CQZ_MivoObject> result(importer.ImportFilePage(path, page, 0));
            objects += result->children.size();
        }
        benchmark::DoNotOptimize(objects);
    }
}
// The second argument: whether each page is tried in the guard child first
// (as the program does).
BENCHMARK(BM_PdfImportEveryPage)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Pdftoppm96(benchmark::State& state) {
    const std::string file = FileOf(static_cast<int>(state.range(0)));
    state.SetLabel(kFiles[state.range(0)].name);
    if (file.empty()) {
        state.SkipWithError("the manual is not installed");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zv-bench-pdftoppm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        const std::string command =
            "pdftoppm -r 96 '" + file + "' '" + (folder / "page").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) state.SkipWithError("pdftoppm failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Pdftoppm96)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
