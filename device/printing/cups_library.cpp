#include "device/printing/cups_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

struct CupsBinding {
    std::mutex mutex;
    std::string name = ZV_CUPS_LIBRARY_FILE;
    bool tried = false;
    bool bound = false;
    bool reported = false;
    std::string error;
    CUPS_LIBRARY library;
};

CupsBinding& Binding() {
    static CupsBinding binding;
    return binding;
}

bool BindAll(void* handle, CUPS_LIBRARY& l) {
    return BindLibrarySymbol(handle, "cupsServer", l.server) &&
           BindLibrarySymbol(handle, "cupsEncryption", l.encryption) &&
           BindLibrarySymbol(handle, "cupsUser", l.user) &&
           BindLibrarySymbol(handle, "cupsLastError", l.lastError) &&
           BindLibrarySymbol(handle, "cupsGetDests2", l.getDests2) &&
           BindLibrarySymbol(handle, "cupsGetNamedDest", l.getNamedDest) &&
           BindLibrarySymbol(handle, "cupsFreeDests", l.freeDests) &&
           BindLibrarySymbol(handle, "cupsGetOption", l.getOption) &&
           BindLibrarySymbol(handle, "cupsCopyDestInfo", l.copyDestInfo) &&
           BindLibrarySymbol(handle, "cupsFreeDestInfo", l.freeDestInfo) &&
           BindLibrarySymbol(handle, "cupsGetDestMediaBySize", l.getDestMediaBySize) &&
           BindLibrarySymbol(handle, "cupsGetDestMediaDefault", l.getDestMediaDefault) &&
           BindLibrarySymbol(handle, "cupsCreateJob", l.createJob) &&
           BindLibrarySymbol(handle, "cupsStartDocument", l.startDocument) &&
           BindLibrarySymbol(handle, "cupsWriteRequestData", l.writeRequestData) &&
           BindLibrarySymbol(handle, "cupsFinishDocument", l.finishDocument) &&
           BindLibrarySymbol(handle, "cupsCancelJob2", l.cancelJob2) &&
           BindLibrarySymbol(handle, "cupsDoRequest", l.doRequest) &&
           BindLibrarySymbol(handle, "httpConnect2", l.httpConnect2) &&
           BindLibrarySymbol(handle, "httpClose", l.httpClose) &&
           BindLibrarySymbol(handle, "httpAssembleURIf", l.httpAssembleURIf) &&
           BindLibrarySymbol(handle, "ippPort", l.ippPort) &&
           BindLibrarySymbol(handle, "ippNewRequest", l.ippNewRequest) &&
           BindLibrarySymbol(handle, "ippAddString", l.ippAddString) &&
           BindLibrarySymbol(handle, "ippGetStatusCode", l.ippGetStatusCode) &&
           BindLibrarySymbol(handle, "ippFindAttribute", l.ippFindAttribute) &&
           BindLibrarySymbol(handle, "ippGetInteger", l.ippGetInteger) &&
           BindLibrarySymbol(handle, "ippDelete", l.ippDelete);
}

void Bind(CupsBinding& binding) {
    binding.tried = true;
    void* handle = dlopen(binding.name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        binding.error = "The print library could not be loaded: " +
                        (why != nullptr ? std::string(why) : binding.name);
    } else if (!BindAll(handle, binding.library)) {
        binding.error = "The print library " + binding.name + " lacks a function";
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

const CUPS_LIBRARY* GetCupsLibrary(std::string* error) {
    CupsBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    if (!binding.tried) Bind(binding);
    if (!binding.bound && error != nullptr) *error = binding.error;
    return binding.bound ? &binding.library : nullptr;
}

void SetCupsLibraryName(const char* fileName) {
    CupsBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    // The earlier library stays loaded: nothing of it is called again.
    binding.name = fileName ? fileName : ZV_CUPS_LIBRARY_FILE;
    binding.library = CUPS_LIBRARY{};
    binding.tried = false;
    binding.bound = false;
    binding.reported = false;
    binding.error.clear();
}
