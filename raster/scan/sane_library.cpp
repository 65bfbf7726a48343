/*
 * Binds the twelve SANE entry points at run time and hands them out as one table of function
 * pointers. Both public functions go through the same Binding(), so a file name set by
 * SetSaneLibraryName is the one GetSaneLibrary later works with.
 */
#include "raster/scan/sane_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// The && chain stops at the first symbol that does not bind, so true means that no pointer in the
// table was left unset.
bool BindAll(void* handle, SANE_LIBRARY& l) {
    return BindLibrarySymbol(handle, "sane_init", l.init) &&
           BindLibrarySymbol(handle, "sane_exit", l.exit) &&
           BindLibrarySymbol(handle, "sane_get_devices", l.getDevices) &&
           BindLibrarySymbol(handle, "sane_open", l.open) &&
           BindLibrarySymbol(handle, "sane_close", l.close) &&
           BindLibrarySymbol(handle, "sane_get_option_descriptor", l.getOptionDescriptor) &&
           BindLibrarySymbol(handle, "sane_control_option", l.controlOption) &&
           BindLibrarySymbol(handle, "sane_get_parameters", l.getParameters) &&
           BindLibrarySymbol(handle, "sane_start", l.start) &&
           BindLibrarySymbol(handle, "sane_read", l.read) &&
           BindLibrarySymbol(handle, "sane_cancel", l.cancel) &&
           BindLibrarySymbol(handle, "sane_strstatus", l.strstatus);
}

platform::LazyLibrary<SANE_LIBRARY>& Binding() {
    return platform::ProcessLibrary<SANE_LIBRARY>(ZV_SANE_LIBRARY_FILE, "scanner",
                                                  "lacks a function", BindAll);
}

}  // namespace

const SANE_LIBRARY* GetSaneLibrary(std::string* error) {
    return Binding().Get(error);
}

void SetSaneLibraryName(const char* fileName) {
    Binding().SetFileName(fileName);
}
