#include "device/http/curl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace {

struct CurlBinding {
    std::mutex mutex;
    std::string name = ZV_CURL_LIBRARY_FILE;
    bool tried = false;
    bool bound = false;
    bool reported = false;
    std::string error;
    CURL_LIBRARY library;
};

CurlBinding& Binding() {
    static CurlBinding binding;
    return binding;
}

template <typename Function>
bool BindEntry(void* handle, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    return entry != nullptr;
}

bool BindAll(void* handle, CURL_LIBRARY& library) {
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool all = BindEntry(handle, "curl_global_init", globalInit) &&
                     BindEntry(handle, "curl_easy_init", library.easyInit) &&
                     BindEntry(handle, "curl_easy_cleanup", library.easyCleanup) &&
                     BindEntry(handle, "curl_easy_setopt", library.easySetopt) &&
                     BindEntry(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                     BindEntry(handle, "curl_easy_perform", library.easyPerform) &&
                     BindEntry(handle, "curl_mime_init", library.mimeInit) &&
                     BindEntry(handle, "curl_mime_addpart", library.mimeAddpart) &&
                     BindEntry(handle, "curl_mime_name", library.mimeName) &&
                     BindEntry(handle, "curl_mime_data", library.mimeData) &&
                     BindEntry(handle, "curl_mime_filedata", library.mimeFiledata) &&
                     BindEntry(handle, "curl_mime_free", library.mimeFree) &&
                     BindEntry(handle, "curl_slist_append", library.slistAppend) &&
                     BindEntry(handle, "curl_slist_free_all", library.slistFreeAll);
    return all && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void Bind(CurlBinding& binding) {
    binding.tried = true;
    void* handle = dlopen(binding.name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        binding.error = "The HTTP library could not be loaded: " +
                        (why != nullptr ? std::string(why) : binding.name);
    } else if (!BindAll(handle, binding.library)) {
        binding.error = "The HTTP library " + binding.name + " lacks a function or did not start";
    } else {
        binding.bound = true;
        return;
    }
    if (!binding.reported) {
        binding.reported = true;
        std::fprintf(stderr, "%s\n", binding.error.c_str());
    }
}

}  // namespace

const CURL_LIBRARY* GetCurlLibrary(std::string* error) {
    CurlBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    if (!binding.tried) Bind(binding);
    if (!binding.bound && error != nullptr) *error = binding.error;
    return binding.bound ? &binding.library : nullptr;
}

void SetCurlLibraryName(const char* fileName) {
    CurlBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    // The earlier library stays loaded: nothing of it is called again.
    binding.name = fileName ? fileName : ZV_CURL_LIBRARY_FILE;
    binding.library = CURL_LIBRARY{};
    binding.tried = false;
    binding.bound = false;
    binding.reported = false;
    binding.error.clear();
}
