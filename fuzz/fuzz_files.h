#pragma once
// Files for the targets whose readers take a path: one private folder per
// run below $TMPDIR (or /tmp), made on first use and removed with everything
// in it when the run ends, and the input written to a file in it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fuzz_files {

namespace detail {

inline std::string& MadeFolder() {
    static std::string folder;
    return folder;
}

inline void RemoveMadeFolder() {
    if (MadeFolder().empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(MadeFolder(), ignored);
}

}  // namespace detail

// `<temp>/zvfuzz-<kind>-XXXXXX`, made on the first call (a target uses one
// kind); "." when no folder can be made, which is then left alone.
inline const std::string& Folder(const char* kind) {
    static const std::string folder = [kind] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base && *base ? base : "/tmp") + "/zvfuzz-" + kind + "-XXXXXX";
        if (!mkdtemp(pattern.data())) return std::string(".");
        detail::MadeFolder() = pattern;
        std::atexit(detail::RemoveMadeFolder);
        return pattern;
    }();
    return folder;
}

// Removes everything inside the folder Folder() made, keeping the folder;
// nothing when it made none.
inline void Empty() {
    if (detail::MadeFolder().empty()) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(detail::MadeFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

// The whole file, or nothing when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace fuzz_files
