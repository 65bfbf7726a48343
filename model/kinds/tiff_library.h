#pragma once
// libtiff, bound at run time: it and the codecs it brings (WebP, LERC, JBIG,
// deflate) are loaded by the first TIFF read or written, not at every start
// of the program.
#include <tiffio.h>

#include <string>

struct TIFF_LIBRARY {
    decltype(&::TIFFSetErrorHandler) setErrorHandler = nullptr;
    decltype(&::TIFFSetWarningHandler) setWarningHandler = nullptr;
    decltype(&::TIFFClientOpen) clientOpen = nullptr;
    decltype(&::TIFFFdOpen) fdOpen = nullptr;
    decltype(&::TIFFOpen) open = nullptr;
    decltype(&::TIFFClose) close = nullptr;
    decltype(&::TIFFFlush) flush = nullptr;
    decltype(&::TIFFGetField) getField = nullptr;
    decltype(&::TIFFGetFieldDefaulted) getFieldDefaulted = nullptr;
    decltype(&::TIFFSetField) setField = nullptr;
    decltype(&::TIFFIsTiled) isTiled = nullptr;
    decltype(&::TIFFNumberOfTiles) numberOfTiles = nullptr;
    decltype(&::TIFFNumberOfStrips) numberOfStrips = nullptr;
    decltype(&::TIFFGetStrileOffset) getStrileOffset = nullptr;
    decltype(&::TIFFGetStrileByteCount) getStrileByteCount = nullptr;
    decltype(&::TIFFRGBAImageOK) rgbaImageOK = nullptr;
    decltype(&::TIFFRGBAImageBegin) rgbaImageBegin = nullptr;
    decltype(&::TIFFRGBAImageGet) rgbaImageGet = nullptr;
    decltype(&::TIFFRGBAImageEnd) rgbaImageEnd = nullptr;
    decltype(&::TIFFWriteScanline) writeScanline = nullptr;
    decltype(&::TIFFReadScanline) readScanline = nullptr;
    decltype(&::TIFFScanlineSize64) scanlineSize = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const TIFF_LIBRARY* GetTiffLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetTiffLibraryName(const char* fileName);
