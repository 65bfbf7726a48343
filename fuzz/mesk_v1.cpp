// Version-1 project files: any bytes, read as a ".mesk" file into a fresh
// document and, imported, into one that already has a page. The read must
// end, leave only the input in its folder, give a document with a current
// page whenever it succeeds with data, and convert nothing to a position
// that is not a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/fuzz_files.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/v1/mesk_v1.h"

namespace {

namespace fs = std::filesystem;

void CheckFinite(CQZ_MivoObject* object) {
    for (const BEZIER_PATH* path : object->GetOwnPathList()->paths) {
        for (const PATH_NODE* node : path->nodes) {
            if (!std::isfinite(node->x) || !std::isfinite(node->y)) std::abort();
        }
    }
    for (CQZ_MivoObject* child : object->children) CheckFinite(child);
}

void CheckDocument(PROJECT_DOCUMENT& document) {
    for (const auto& page : document.pages) {
        if (page->root) CheckFinite(page->root.get());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 16) return 0;
    const fs::path folder = fuzz_files::Folder("mesk_v1");
    const std::string file = (folder / "in.mesk").string();
    fuzz_files::Write(file, data, size);
    CQZ_FilePath path;
    path.SetPathUtf8(file);

    PROJECT_DOCUMENT fresh;
    CQZ_MivoMeskV1 reader;
    if (reader.Read(path, &fresh, MESK_READ_NONE) && !fresh.pages.empty() &&
        fresh.currentPage == nullptr) {
        std::abort();
    }
    if (reader.errorCode != MESK_ERROR_NONE && reader.errorCode != MESK_ERROR_PARSE) std::abort();
    CheckDocument(fresh);

    PROJECT_DOCUMENT imported;
    imported.pages.push_back(std::make_unique<PAGE_DATA>(&imported));
    CQZ_MivoMeskV1 importer;
    importer.Read(path, &imported, MESK_READ_IMPORT);
    if (imported.pages.empty()) std::abort();
    CheckDocument(imported);

    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != "in.mesk") std::abort();
    }
    return 0;
}
