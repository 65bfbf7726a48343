#include "device/http/curl_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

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

platform::LazyLibrary<CURL_LIBRARY>& Binding() {
    return platform::ProcessLibrary<CURL_LIBRARY>(ZV_CURL_LIBRARY_FILE, "HTTP",
                                                  "lacks a function or did not start", BindAll);
}

}  // namespace

const CURL_LIBRARY* GetCurlLibrary(std::string* error) {
    return Binding().Get(error);
}

void SetCurlLibraryName(const char* fileName) {
    Binding().SetFileName(fileName);
}
