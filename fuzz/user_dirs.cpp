// The user's "user-dirs.dirs" (written by desktop tools, or by hand): any
// bytes. A folder found there is an absolute path without a trailing slash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_files.h"
#include "platform/files/known_folders.h"

namespace {

// A private configuration folder, so the user's own file is never read.
const std::string& ConfigFolder() {
    static const std::string folder = [] {
        const std::string path = fuzz_files::Folder("dirs");
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        setenv("HOME", "/home/fuzz", 1);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = ConfigFolder() + "/user-dirs.dirs";
    fuzz_files::Write(file, data, size);
    for (const char* name : {"DESKTOP", "DOCUMENTS", "PICTURES", "DOWNLOAD"}) {
        const std::string folder = platform::UserDirectory(name);
        if (folder.empty()) continue;
        if (folder[0] != '/' || (folder.size() > 1 && folder.back() == '/')) std::abort();
    }
    return 0;
}
