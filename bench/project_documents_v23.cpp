// Saving and opening a version 3 project of 10,000 objects (shapes in
// groups of ten, and one picture of 10 MB of pixels) on one page, with
// xmllint's check of the same file beside it for scale.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/files/app_folders.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "projectfile/v23/mesk_v23.h"

namespace {

// The total works out with full groups: 1 picture + 909 groups x (1 + 10 shapes) = 10,000. Both
// the builder and the open benchmark check against it.
constexpr int kObjects = 10000;  // the picture, 909 groups and 9,090 shapes
constexpr int kGroupSize = 10;

// The process id keeps two runs at the same time apart, yet is the same for all three benchmarks
// of one run, which is how they find the same file. An unset or empty TMPDIR gives /tmp.
std::filesystem::path BenchFolder() {
    const char* base = std::getenv("TMPDIR");
    return std::filesystem::path(base && *base ? base : "/tmp") /
           ("zv-bench-v23-" + std::to_string(::getpid()));
}

std::filesystem::path BenchFile() {
    return BenchFolder() / "design.mesk3";
}

CQZ_FilePath PathOf(const std::filesystem::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

// 1,600 x 1,600 pixels of noise: 10 MB of pixels that do not compress.
CQZ_Image NoisePicture() {
    CQZ_Image picture;
    picture.width = picture.height = 1600;
    picture.resolutionX = picture.resolutionY = 300;
    picture.bitsPerPixel = 32;
    picture.pixels.resize(std::size_t(1600) * 1600 * 4);
    // The fixed seed gives the same pixels in each run, so that file sizes and times can be
    // compared.
    std::mt19937 random(7);
    for (std::size_t k = 0; k < picture.pixels.size(); k += 4) {
        const std::uint32_t bits = random();
        picture.pixels[k] = static_cast<std::uint8_t>(bits);
        picture.pixels[k + 1] = static_cast<std::uint8_t>(bits >> 8);
        picture.pixels[k + 2] = static_cast<std::uint8_t>(bits >> 16);
        picture.pixels[k + 3] = 255;
    }
    return picture;
}

// Counts the page's objects, the page root left out.
std::size_t CountObjects(const CQZ_MivoObject& object) {
    std::size_t count = 0;
    // A group of ten shapes adds 1 + 10 = 11 to its parent's count; the object asked about does
    // not count itself.
    for (const CQZ_MivoObject* child : object.children) count += 1 + CountObjects(*child);
    return count;
}

bool FillDocument(PROJECT_DOCUMENT& document) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    // The page is owned through a unique_ptr in the document, so this plain pointer stays good
    // even if the vector of pages grows.
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    auto* image = new CQZ_MivoObjectImage;
    page->root->AddChild(image);
    if (!image->SetPicture(NoisePicture(), SET_PICTURE_STORE)) return false;
    std::uint32_t id = 1;
    image->id = id++;
    int made = 1;
    while (made < kObjects) {
        auto* group = new CQZ_MivoObjectGroup;
        group->id = id++;
        ++made;
        // Groups and shapes draw on the same counter, so the inner test would cut the last group
        // short if the total did not divide evenly.
        for (int k = 0; k < kGroupSize && made < kObjects; ++k, ++made) {
            auto* shape = new CQZ_MivoObjectShape;
            shape->id = id++;
            // The counter picks a cell in a grid of 100 columns: object 205 lies in column 5, row
            // 2, at x = 0.7, y = 0.54. Cells are 0.12 apart and squares 0.1 wide, so neighbours do
            // not touch; a group's own number leaves its cell empty.
            const double x = (made % 100) * 0.12 + 0.1;
            const double y = (made / 100) * 0.12 + 0.3;
            shape->outline.AddRectangle(BOX_2D{x, y, x + 0.1, y + 0.1});
            group->AddChild(shape);
        }
        page->root->AddChild(group);
    }
    return CountObjects(*page->root) == std::size_t(kObjects);
}

void BM_SaveVersion3Project(benchmark::State& state) {
    std::filesystem::create_directories(BenchFolder() / "assets");
    // Set before the document is filled, so that the picture is stored with the bench's own folder
    // in place.
    GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(BenchFolder() / "assets");
    PROJECT_DOCUMENT document;
    if (!FillDocument(document)) {
        state.SkipWithError("the design could not be made");
        return;
    }
    // The document is made outside the loop: only the writing is timed, over the same file each
    // round.
    for (auto _ : state) {
        CQZ_MivoMeskV3 writer;
        if (!writer.Write(PathOf(BenchFile()), &document,
                          MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES)) {
            state.SkipWithError("the project could not be written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile()));
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SaveVersion3Project)->Unit(benchmark::kMillisecond);

void BM_OpenVersion3Project(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew in each round, so the time also holds the count and the teardown of the
        // document.
        PROJECT_DOCUMENT document;
        CQZ_MivoMeskV3 reader;
        if (!reader.Read(PathOf(BenchFile()), &document, MESK_READ_NONE) ||
            document.pages.size() != 1 ||
            CountObjects(*document.pages[0]->root) != std::size_t(kObjects)) {
            state.SkipWithError("the project did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_OpenVersion3Project)->Unit(benchmark::kMillisecond);

// xmllint --noout on the file the save wrote: the time of a plain parse.
void BM_XmllintSameVersion3File(benchmark::State& state) {
    const std::string command = "xmllint --noout --huge '" + BenchFile().string() + "' 2>/dev/null";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        // The exit code means something only after a normal exit. A shell that cannot find xmllint
        // returns 127, which also ends here.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("xmllint did not accept the file");
            break;
        }
    }
    // This must stay the last of the three, since the open benchmark reads from the same folder.
    std::filesystem::remove_all(BenchFolder());
}
// The parse runs in a child process, whose work this process's CPU time does not show; hence the
// wall clock, which also includes starting the shell and xmllint.
BENCHMARK(BM_XmllintSameVersion3File)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
