#pragma once
// minizip (zlib's ZIP contribution), bound at run time: loaded by the first
// archive packed, listed or extracted, not at every start of the program.
// The 64-bit names are the library's own exports, not macros of its headers.
#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>

struct MINIZIP_LIBRARY {
    decltype(&::fill_fopen64_filefunc) fillFopen64FileFunc = nullptr;
    decltype(&::zipOpen64) zipOpen64 = nullptr;
    decltype(&::zipOpenNewFileInZip3_64) zipOpenNewFileInZip3_64 = nullptr;
    decltype(&::zipWriteInFileInZip) zipWriteInFileInZip = nullptr;
    decltype(&::zipCloseFileInZip) zipCloseFileInZip = nullptr;
    decltype(&::zipClose) zipClose = nullptr;
    decltype(&::unzOpen2_64) unzOpen2_64 = nullptr;
    decltype(&::unzGetGlobalInfo64) unzGetGlobalInfo64 = nullptr;
    decltype(&::unzGoToFirstFile) unzGoToFirstFile = nullptr;
    decltype(&::unzGoToNextFile) unzGoToNextFile = nullptr;
    decltype(&::unzGetCurrentFileInfo64) unzGetCurrentFileInfo64 = nullptr;
    decltype(&::unzOpenCurrentFile2) unzOpenCurrentFile2 = nullptr;
    decltype(&::unzReadCurrentFile) unzReadCurrentFile = nullptr;
    decltype(&::unzCloseCurrentFile) unzCloseCurrentFile = nullptr;
    decltype(&::unzClose) unzClose = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const MINIZIP_LIBRARY* GetMinizipLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetMinizipLibraryName(const char* fileName);
