#include "device/http/curl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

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

bool BindAll(void* handle, CURL_LIBRARY& library) {
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool all = BindLibrarySymbol(handle, "curl_global_init", globalInit) &&
                     BindLibrarySymbol(handle, "curl_easy_init", library.easyInit) &&
                     BindLibrarySymbol(handle, "curl_easy_cleanup", library.easyCleanup) &&
                     BindLibrarySymbol(handle, "curl_easy_setopt", library.easySetopt) &&
                     BindLibrarySymbol(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                     BindLibrarySymbol(handle, "curl_easy_perform", library.easyPerform) &&
                     BindLibrarySymbol(handle, "curl_mime_init", library.mimeInit) &&
                     BindLibrarySymbol(handle, "curl_mime_addpart", library.mimeAddpart) &&
                     BindLibrarySymbol(handle, "curl_mime_name", library.mimeName) &&
                     BindLibrarySymbol(handle, "curl_mime_data", library.mimeData) &&
                     BindLibrarySymbol(handle, "curl_mime_filedata", library.mimeFiledata) &&
                     BindLibrarySymbol(handle, "curl_mime_free", library.mimeFree) &&
                     BindLibrarySymbol(handle, "curl_slist_append", library.slistAppend) &&
                     BindLibrarySymbol(handle, "curl_slist_free_all", library.slistFreeAll);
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
