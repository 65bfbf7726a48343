#pragma once
// Files for the targets whose readers take a path: one private folder per
// run, made on first use, and the input written to a file in it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz_files {

// `/tmp/zvfuzz-<kind>-XXXXXX`, made on the first call (a target uses one kind).
inline const std::string& Folder(const char* kind) {
    static const std::string folder = [kind] {
        std::string pattern = std::string("/tmp/zvfuzz-") + kind + "-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return made ? std::string(made) : std::string(".");
    }();
    return folder;
}

inline void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace fuzz_files
