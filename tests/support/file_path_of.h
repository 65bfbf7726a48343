#pragma once
// A file reference for a path of the test's folder.
#include <filesystem>

#include "foundation/files/file_path.h"

namespace testing_support {

inline CQZ_FilePath PathOf(const std::filesystem::path& path) {
    CQZ_FilePath reference;
    reference.SetPathUtf8(path.string());
    return reference;
}

}  // namespace testing_support
