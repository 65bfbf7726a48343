// ZIP archives as downloads bring them: any input is listed and extracted
// into a folder; anything made outside that folder, or a link anywhere,
// stops the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "foundation/files/file_path.h"
#include "foundation/files/zip_archive.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Past a few megabytes only the archive of tens of thousands of entries
    // (fuzz/seeds/zip/make_many_entries.py) is worth reading.
    if (size > 8u << 20) return 0;
    namespace fs = std::filesystem;
    const fs::path root = fuzz_files::Folder("zip");
    const fs::path input = root / "input.zip";
    const fs::path target = root / "out";
    fs::create_directories(target);
    fuzz_files::Write(input.string(), data, size);

    CQZ_FilePath archive, folder;
    archive.SetPathUtf8(input.string());
    folder.SetPathUtf8(target.string());
    ZIP_ENTRY_LIST list;
    ListZipEntries(archive, list);
    ExtractZipArchive(archive, folder, true);

    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
        const fs::path where = entry.path();
        if (entry.is_symlink()) std::abort();
        if (where == input || where == target) continue;
        const auto inside = std::mismatch(target.begin(), target.end(), where.begin(), where.end());
        if (inside.first != target.end()) std::abort();
    }
    fuzz_files::Empty();
    return 0;
}
