/*
 * Fills a table with the four zint functions through one lazily loaded library, which
 * GetZintLibrary reads and SetZintLibraryName points at another file.
 */
#include "dialogs/generators/zint_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindZint(void* handle, ZINT_LIBRARY& l) {
    // The chain stops at the first missing symbol and returns false, so a half-filled table counts
    // as a failed bind.
    return BindLibrarySymbol(handle, "ZBarcode_Create", l.create) &&
           BindLibrarySymbol(handle, "ZBarcode_Delete", l.destroy) &&
           BindLibrarySymbol(handle, "ZBarcode_Encode", l.encode) &&
           BindLibrarySymbol(handle, "ZBarcode_Print", l.print);
}

platform::LazyLibrary<ZINT_LIBRARY>& ZintBinding() {
    return platform::ProcessLibrary<ZINT_LIBRARY>(ZV_ZINT_LIBRARY_FILE, "barcode",
                                                  "lacks a function", BindZint);
}

}  // namespace

const ZINT_LIBRARY* GetZintLibrary(std::string* error) {
    return ZintBinding().Get(error);
}

void SetZintLibraryName(const char* fileName) {
    ZintBinding().SetFileName(fileName);
}
