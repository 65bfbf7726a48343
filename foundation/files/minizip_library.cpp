/*
 * Fills a MINIZIP_LIBRARY table with the addresses of the ZIP functions, so that callers reach
 * minizip through pointers instead of linking to it. BindMinizip does the lookups for the binding
 * that MinizipBinding returns, and both public functions go through that binding, so a file name
 * set by one decides what the other loads.
 */
#include "foundation/files/minizip_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindMinizip(void* handle, MINIZIP_LIBRARY& l) {
    // The chain stops at the first name not found and leaves the later pointers null, so the table
    // may be used only after a true result. A function added to the struct needs its own line
    // here, or its pointer stays null.
    return BindLibrarySymbol(handle, "fill_fopen64_filefunc", l.fillFopen64FileFunc) &&
           BindLibrarySymbol(handle, "zipOpen64", l.zipOpen64) &&
           BindLibrarySymbol(handle, "zipOpenNewFileInZip3_64", l.zipOpenNewFileInZip3_64) &&
           BindLibrarySymbol(handle, "zipWriteInFileInZip", l.zipWriteInFileInZip) &&
           BindLibrarySymbol(handle, "zipCloseFileInZip", l.zipCloseFileInZip) &&
           BindLibrarySymbol(handle, "zipClose", l.zipClose) &&
           BindLibrarySymbol(handle, "unzOpen2_64", l.unzOpen2_64) &&
           BindLibrarySymbol(handle, "unzGetGlobalInfo64", l.unzGetGlobalInfo64) &&
           BindLibrarySymbol(handle, "unzGoToFirstFile", l.unzGoToFirstFile) &&
           BindLibrarySymbol(handle, "unzGoToNextFile", l.unzGoToNextFile) &&
           BindLibrarySymbol(handle, "unzGetCurrentFileInfo64", l.unzGetCurrentFileInfo64) &&
           BindLibrarySymbol(handle, "unzOpenCurrentFile2", l.unzOpenCurrentFile2) &&
           BindLibrarySymbol(handle, "unzReadCurrentFile", l.unzReadCurrentFile) &&
           BindLibrarySymbol(handle, "unzCloseCurrentFile", l.unzCloseCurrentFile) &&
           BindLibrarySymbol(handle, "unzClose", l.unzClose);
}

platform::LazyLibrary<MINIZIP_LIBRARY>& MinizipBinding() {
    return platform::ProcessLibrary<MINIZIP_LIBRARY>(ZV_MINIZIP_LIBRARY_FILE, "ZIP",
                                                     "lacks a function", BindMinizip);
}

}  // namespace

const MINIZIP_LIBRARY* GetMinizipLibrary(std::string* error) {
    return MinizipBinding().Get(error);
}

void SetMinizipLibraryName(const char* fileName) {
    MinizipBinding().SetFileName(fileName);
}
