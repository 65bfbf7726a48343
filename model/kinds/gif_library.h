#pragma once
// giflib, bound at run time: loaded by the first GIF read, not at every
// start of the program.
#include <gif_lib.h>

#include <string>

struct GIF_LIBRARY {
    decltype(&::DGifOpen) open = nullptr;
    decltype(&::DGifCloseFile) closeFile = nullptr;
    decltype(&::DGifGetRecordType) getRecordType = nullptr;
    decltype(&::DGifGetImageDesc) getImageDesc = nullptr;
    decltype(&::DGifGetLine) getLine = nullptr;
    decltype(&::DGifGetExtension) getExtension = nullptr;
    decltype(&::DGifGetExtensionNext) getExtensionNext = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const GIF_LIBRARY* GetGifLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetGifLibraryName(const char* fileName);
