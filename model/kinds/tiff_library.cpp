/*
 * Binds the libtiff entry points by name into one table of function pointers that the TIFF code
 * calls through. A caller asks for the table; the request goes to a shared lazy binding, which
 * uses the bind routine here to fill it. A library name has to be set through that same binding
 * before the table is asked for, if it is to decide which file is loaded.
 */
#include "model/kinds/tiff_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindTiff(void* handle, TIFF_LIBRARY& l) {
    // The chain stops at the first name that does not bind, leaving the later pointers unset, so
    // the table counts only as a whole. A function added to TIFF_LIBRARY needs its line here too,
    // or its pointer stays null and calling it crashes.
    return BindLibrarySymbol(handle, "TIFFSetErrorHandler", l.setErrorHandler) &&
           BindLibrarySymbol(handle, "TIFFSetWarningHandler", l.setWarningHandler) &&
           BindLibrarySymbol(handle, "TIFFClientOpen", l.clientOpen) &&
           BindLibrarySymbol(handle, "TIFFFdOpen", l.fdOpen) &&
           BindLibrarySymbol(handle, "TIFFOpen", l.open) &&
           BindLibrarySymbol(handle, "TIFFClose", l.close) &&
           BindLibrarySymbol(handle, "TIFFFlush", l.flush) &&
           BindLibrarySymbol(handle, "TIFFGetField", l.getField) &&
           BindLibrarySymbol(handle, "TIFFGetFieldDefaulted", l.getFieldDefaulted) &&
           BindLibrarySymbol(handle, "TIFFSetField", l.setField) &&
           BindLibrarySymbol(handle, "TIFFIsTiled", l.isTiled) &&
           BindLibrarySymbol(handle, "TIFFNumberOfTiles", l.numberOfTiles) &&
           BindLibrarySymbol(handle, "TIFFNumberOfStrips", l.numberOfStrips) &&
           BindLibrarySymbol(handle, "TIFFGetStrileOffset", l.getStrileOffset) &&
           BindLibrarySymbol(handle, "TIFFGetStrileByteCount", l.getStrileByteCount) &&
           BindLibrarySymbol(handle, "TIFFRGBAImageOK", l.rgbaImageOK) &&
           BindLibrarySymbol(handle, "TIFFRGBAImageBegin", l.rgbaImageBegin) &&
           BindLibrarySymbol(handle, "TIFFRGBAImageGet", l.rgbaImageGet) &&
           BindLibrarySymbol(handle, "TIFFRGBAImageEnd", l.rgbaImageEnd) &&
           BindLibrarySymbol(handle, "TIFFWriteScanline", l.writeScanline) &&
           BindLibrarySymbol(handle, "TIFFReadScanline", l.readScanline) &&
           BindLibrarySymbol(handle, "TIFFScanlineSize64", l.scanlineSize);
}

platform::LazyLibrary<TIFF_LIBRARY>& TiffBinding() {
    return platform::ProcessLibrary<TIFF_LIBRARY>(ZV_TIFF_LIBRARY_FILE, "TIFF", "lacks a function",
                                                  BindTiff);
}

}  // namespace

const TIFF_LIBRARY* GetTiffLibrary(std::string* error) {
    return TiffBinding().Get(error);
}

void SetTiffLibraryName(const char* fileName) {
    TiffBinding().SetFileName(fileName);
}
