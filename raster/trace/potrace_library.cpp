/*
 * Binds the four Potrace functions the tracers use into a table of pointers; fetching the table
 * and switching the library file both go through one shared binding.
 */
#include "raster/trace/potrace_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// Stops with false at the first function that is not found, so a table counts as bound only with
// all four pointers.
bool BindPotrace(void* handle, POTRACE_LIBRARY& l) {
    return BindLibrarySymbol(handle, "potrace_param_default", l.paramDefault) &&
           BindLibrarySymbol(handle, "potrace_param_free", l.paramFree) &&
           BindLibrarySymbol(handle, "potrace_trace", l.trace) &&
           BindLibrarySymbol(handle, "potrace_state_free", l.stateFree);
}

platform::LazyLibrary<POTRACE_LIBRARY>& PotraceBinding() {
    return platform::ProcessLibrary<POTRACE_LIBRARY>(ZV_POTRACE_LIBRARY_FILE, "Potrace",
                                                     "lacks a function", BindPotrace);
}

}  // namespace

const POTRACE_LIBRARY* GetPotraceLibrary(std::string* error) {
    return PotraceBinding().Get(error);
}

void SetPotraceLibraryName(const char* fileName) {
    PotraceBinding().SetFileName(fileName);
}
