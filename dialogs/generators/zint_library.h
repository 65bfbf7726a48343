#pragma once
// zint, bound at run time: loaded by the first barcode made, not at every
// start of the program.
#include <zint.h>

#include <string>

struct ZINT_LIBRARY {
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Delete) destroy = nullptr;
    decltype(&::ZBarcode_Encode) encode = nullptr;
    decltype(&::ZBarcode_Print) print = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const ZINT_LIBRARY* GetZintLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetZintLibraryName(const char* fileName);
