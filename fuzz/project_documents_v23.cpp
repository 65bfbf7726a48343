// Whole project documents of versions 2 and 3: any bytes, opened by both
// version classes under each read mode (open, import, append, replace by
// id) into a document that already has a page, then, when the version 3
// read succeeded, saved and opened again. Seeds: fuzz/seeds/mesk23.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/fuzz_files.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/v23/mesk_v23.h"

namespace {

namespace fs = std::filesystem;

void OpenInto(CQZ_MivoMesk& mesk, const CQZ_FilePath& path, PROJECT_DOCUMENT& document,
              MESK_READ_FLAGS flags) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages.back().get();
    mesk.Read(path, &document, flags);
    if (document.currentPage != nullptr) {
        bool found = false;
        for (const auto& page : document.pages) found = found || page.get() == document.currentPage;
        if (!found) std::abort();  // the current page must be one of the document's
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    const fs::path folder = fuzz_files::Folder("mesk23");
    const std::string file = (folder / "in.mesk3").string();
    fuzz_files::Write(file, data, size);
    CQZ_FilePath path;
    path.SetPathUtf8(file);

    constexpr MESK_READ_FLAGS kModes[] = {MESK_READ_NONE, MESK_READ_IMPORT,
                                          MESK_READ_IMPORT | MESK_READ_IMPORT_MARK,
                                          MESK_READ_APPEND, MESK_READ_REPLACE_PAGES};
    for (MESK_READ_FLAGS flags : kModes) {
        CQZ_MivoMeskV2 version2;
        PROJECT_DOCUMENT document2;
        OpenInto(version2, path, document2, flags);
        CQZ_MivoMeskV3 version3;
        PROJECT_DOCUMENT document3;
        OpenInto(version3, path, document3, flags);
    }

    CQZ_MivoMeskV3 reader;
    PROJECT_DOCUMENT document;
    if (!reader.Read(path, &document, MESK_READ_NONE)) return 0;
    CQZ_FilePath saved;
    saved.SetPathUtf8((folder / "out.mesk3").string());
    CQZ_MivoMeskV3 writer;
    if (!writer.Write(saved, &document, MESK_WRITE_NO_PREVIEW)) std::abort();
    CQZ_MivoMeskV3 again;
    PROJECT_DOCUMENT reread;
    if (!again.Read(saved, &reread, MESK_READ_NONE)) std::abort();  // our own output must open
    if (reread.pages.size() != document.pages.size()) std::abort();
    return 0;
}
