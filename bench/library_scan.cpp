// Scanning a folder of 10,000 design containers into the designs tree and
// its index, beside reading the first 256 bytes of each file in the same
// run (the floor: opening every file once). The aim is within 3x of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/app_folders.h"
#include "library/container/digi_bundle.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_header.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

namespace {

namespace fs = std::filesystem;
// Times the library's scan of a folder of containers and, as its floor, a plain open and short
// read of the same files. Both benchmarks take their folder from Fixture, which builds it on the
// first call and hands back the same path afterwards. Fixture also points the process-wide data
// and favorites folders into that tree, and the scan calls it before it creates or opens the
// index. Each scan iteration empties the index with the timer paused, then times the load into a
// fresh tree.
constexpr int kContainers = 10000;

// The fixture folder, made once per process: "designs" with the containers
// and "data" for the index.
const fs::path& Fixture() {
    static const fs::path folder = [] {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/zv_library_scan_XXXXXX";
        const fs::path root = mkdtemp(pattern);
        fs::create_directories(root / "designs");
        fs::create_directories(root / "data" / "Favorites");
        CQZ_MivoDigiFile container;
        container.contentId = 1;
        auto* header = new CQZ_MivoDigiFile_TagHeader;
        header->title = CQZ_String(u"Rose");
        container.SetHeaderTag(header);
        auto* design = new CQZ_MivoObjectGroup;
        auto* shape = new CQZ_MivoObjectShape;
        shape->outline.AddRectangle(BOX_2D{0, 0, 96, 96});
        design->AddChild(shape);
        auto* contents = new CQZ_MivoDigiFile_TagContents;
        contents->SetDesign(design);
        container.SetContentsTag(contents);
        CQZ_FilePath part;
        part.SetPathUtf8((root / "part.mivo").string());
        container.WriteToFile(part, 0, nullptr);
        CQZ_MivoDigiBundle bundle;
        bundle.AddPart(part);
        CQZ_FilePath first;
        first.SetPathUtf8((root / "designs" / "d0.mivo").string());
        bundle.Write(first, 0);
        // Counting starts at 1 because d0.mivo is the bundle just written; copies d1 to d9999
        // bring the folder to 10,000 files with identical contents.
        for (int i = 1; i < kContainers; ++i) {
            std::string name = "d";
            name += std::to_string(i);
            name += ".mivo";
            fs::copy_file(root / "designs" / "d0.mivo", root / "designs" / name);
        }
        APP_FOLDERS& folders = GetAppFolders();
        folders.folders[APP_FOLDER_DATA].SetPathUtf8((root / "data").string());
        folders.folders[APP_FOLDER_FAVORITES].SetPathUtf8((root / "data" / "Favorites").string());
        return root;
    }();
    return folder;
}

void BM_ScanDesignsIntoTreeAndIndex(benchmark::State& state) {
    CQZ_FilePath designs;
    // Fixture is called ahead of the loop, so building the files stays out of the measured time.
    designs.SetPathUtf8((Fixture() / "designs").string());
    for (auto _ : state) {
        state.PauseTiming();
        LIBRARY_DB_LIST* list = CreateLibraryDbList();
        if (list == nullptr) list = FindLibraryDbList();
        list->Index(LIBRARY_DB_DESIGNS).Open();
        // Rows left by the previous iteration would change the work being measured, so each one
        // starts from an emptied index.
        list->Index(LIBRARY_DB_DESIGNS).DeleteAll();
        state.ResumeTiming();
        // The manager lives inside the timed part: its construction and its destruction at the end
        // of the body both count.
        CQZ_MivoMyLibraryManager_MyLibrary manager(nullptr);
        manager.fileIndex = &list->Index(LIBRARY_DB_DESIGNS);
        manager.fileIndex->Execute("PRAGMA synchronous = ON");
        auto* folder = new CQZ_MivoFileEntryFolder;
        folder->SetPath(designs, 255);
        manager.root->AddChild(folder, 0);
        manager.LoadFolderFiles(designs, folder);
        // A count other than 10,000 is reported as an error, so a partial scan can't pass as a
        // fast one.
        if (folder->Folders().size() != kContainers) state.SkipWithError("containers missing");
    }
}

void BM_ReadFirstBytesFloor(benchmark::State& state) {
    const fs::path designs = Fixture() / "designs";
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& item : fs::directory_iterator(designs)) {
            const int fd = ::open(item.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char bytes[256];
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            ::close(fd);
            // read returns -1 on failure, which would wrap to a huge value in the unsigned sum.
            if (got > 0) total += static_cast<std::size_t>(got);
        }
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

BENCHMARK(BM_ScanDesignsIntoTreeAndIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFirstBytesFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
