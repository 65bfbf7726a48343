// Project files of versions 4, 5 and 6: any bytes, read as a whole document
// by each of the three version classes (open and import). Pictures a file
// names are never read, kept or deleted outside the asset folder, so the run
// may leave files only there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/app_folders.h"
#include "fuzz/fuzz_files.h"
#include "model/document/project_document.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

namespace fs = std::filesystem;

template <typename Mesk>
void ReadAs(const std::string& file, MESK_READ_FLAGS flags) {
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    PROJECT_DOCUMENT document;
    Mesk mesk;
    mesk.Read(path, &document, flags);
}

// Aborts when the run left anything but the input and the asset folder.
void CheckOnlyInputAndAssets(const fs::path& folder, const std::string& input) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != input && name != "assets") std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    const fs::path folder = fuzz_files::Folder("v456");
    const fs::path assets = folder / "assets";
    fs::create_directories(assets);
    GetAppFolders().folders[APP_FOLDER_ASSETS].SetPathUtf8(assets.string());
    const std::string name = "in.mesk5";
    const std::string file = (folder / name).string();
    fuzz_files::Write(file, data, size);
    const MESK_READ_FLAGS flags =
        size > 0 && (data[0] & 1) != 0 ? MESK_READ_IMPORT : MESK_READ_NONE;
    ReadAs<CQZ_MivoMeskV4>(file, flags);
    ReadAs<CQZ_MivoMeskV5>(file, flags);
    ReadAs<CQZ_MivoMeskV6>(file, flags);
    CheckOnlyInputAndAssets(folder, name);
    fuzz_files::Empty();
    return 0;
}
