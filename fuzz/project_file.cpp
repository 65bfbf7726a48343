// Project files and their help packages: any bytes, read as a project file
// (header check, spool data, preview, help) and as a bare help package. No
// file may appear outside the help folder, nor any folder inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_files.h"
#include "model/kinds/picture.h"
#include "projectfile/base/mesk.h"
#include "projectfile/notes/project_notes.h"

namespace {

namespace fs = std::filesystem;

// Aborts when the run left anything but the input and plain help files, and
// empties the help folder for the next run.
void CheckAndEmpty(const fs::path& folder, const fs::path& help) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "in.mesk3" && name != "help") std::abort();
    }
    for (const auto& entry : fs::directory_iterator(help)) {
        if (!entry.is_regular_file() || entry.is_symlink()) std::abort();
        fs::remove(entry.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    const fs::path folder = fuzz_files::Folder("project");
    const fs::path help = folder / "help";
    fs::create_directories(help);
    const std::string file = (folder / "in.mesk3").string();
    fuzz_files::Write(file, data, size);
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    CQZ_FilePath helpFolder;
    helpFolder.SetPathUtf8(help.string());

    CQZ_MivoMesk mesk;
    mesk.ParseHeader(path);
    SPOOL_INFO spool;
    mesk.ReadSpoolData(path, spool);
    CQZ_Image picture;
    if (mesk.ReadPreview(path, picture) && !picture.HasPixels()) std::abort();
    PROJECT_NOTES notes;
    mesk.ReadHelpFromFile(path, helpFolder, notes);
    CheckAndEmpty(folder, help);

    PROJECT_NOTES package;
    package.ReadHelpPackage(data, size, helpFolder);
    CheckAndEmpty(folder, help);

    if (mesk.RewriteOldHeader(path)) mesk.ParseHeader(path);
    CheckAndEmpty(folder, help);
    return 0;
}
