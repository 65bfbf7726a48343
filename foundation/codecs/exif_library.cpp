/*
 * Binds the libexif functions by name into one table of pointers, which the getter hands out. The
 * getter and the setter go through the same process-wide binding, so a file name set here governs
 * what a later get loads.
 */
#include "foundation/codecs/exif_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// The chain stops at the first missing name and returns false, leaving the later pointers unbound.
bool BindExif(void* handle, EXIF_LIBRARY& l) {
    return BindLibrarySymbol(handle, "exif_data_new_from_data", l.dataNewFromData) &&
           BindLibrarySymbol(handle, "exif_data_get_byte_order", l.dataGetByteOrder) &&
           BindLibrarySymbol(handle, "exif_data_unref", l.dataUnref) &&
           BindLibrarySymbol(handle, "exif_content_get_entry", l.contentGetEntry) &&
           BindLibrarySymbol(handle, "exif_get_short", l.getShort) &&
           BindLibrarySymbol(handle, "exif_get_rational", l.getRational);
}

platform::LazyLibrary<EXIF_LIBRARY>& ExifBinding() {
    return platform::ProcessLibrary<EXIF_LIBRARY>(ZV_EXIF_LIBRARY_FILE, "EXIF", "lacks a function",
                                                  BindExif);
}

}  // namespace

const EXIF_LIBRARY* GetExifLibrary(std::string* error) {
    return ExifBinding().Get(error);
}

void SetExifLibraryName(const char* fileName) {
    ExifBinding().SetFileName(fileName);
}
