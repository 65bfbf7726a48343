#pragma once
// SANE's "test" backend loses the buffers of its reader thread when a scan
// ends while it reads. Kept loaded after SANE lets it go, its frames keep
// their names, so that the leak suppression can name it; call once before
// the first scan of a process.
#include <dlfcn.h>

#include <filesystem>

namespace testing_support {

inline void KeepSaneTestBackendLoaded() {
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane",
                            "/usr/lib/sane", "/usr/local/lib/sane"}) {
        const std::filesystem::path backend = std::filesystem::path(dir) / "libsane-test.so.1";
        if (std::filesystem::exists(backend) &&
            dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr)
            return;
    }
}

}  // namespace testing_support
