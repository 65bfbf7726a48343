#pragma once
// libexif, bound at run time: loaded by the first photograph whose EXIF
// block is read, not at every start of the program. Only functions the
// library exports are bound (exif_data_get_entry is a macro of its headers).
#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <string>

struct EXIF_LIBRARY {
    decltype(&::exif_data_new_from_data) dataNewFromData = nullptr;
    decltype(&::exif_data_get_byte_order) dataGetByteOrder = nullptr;
    decltype(&::exif_data_unref) dataUnref = nullptr;
    decltype(&::exif_content_get_entry) contentGetEntry = nullptr;
    decltype(&::exif_get_short) getShort = nullptr;
    decltype(&::exif_get_rational) getRational = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const EXIF_LIBRARY* GetExifLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetExifLibraryName(const char* fileName);
