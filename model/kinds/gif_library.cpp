/*
 * Fills a table of giflib function pointers from a library loaded at run time and hands it out
 * through one accessor, which loads on first use, so callers go through the table instead of
 * linking to giflib.
 */
#include "model/kinds/gif_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindGif(void* handle, GIF_LIBRARY& l) {
    // The chain stops at the first symbol not found, so success means that the whole table is
    // filled.
    return BindLibrarySymbol(handle, "DGifOpen", l.open) &&
           BindLibrarySymbol(handle, "DGifCloseFile", l.closeFile) &&
           BindLibrarySymbol(handle, "DGifGetRecordType", l.getRecordType) &&
           BindLibrarySymbol(handle, "DGifGetImageDesc", l.getImageDesc) &&
           BindLibrarySymbol(handle, "DGifGetLine", l.getLine) &&
           BindLibrarySymbol(handle, "DGifGetExtension", l.getExtension) &&
           BindLibrarySymbol(handle, "DGifGetExtensionNext", l.getExtensionNext);
}

platform::LazyLibrary<GIF_LIBRARY>& GifBinding() {
    return platform::ProcessLibrary<GIF_LIBRARY>(ZV_GIF_LIBRARY_FILE, "GIF", "lacks a function",
                                                 BindGif);
}

}  // namespace

const GIF_LIBRARY* GetGifLibrary(std::string* error) {
    return GifBinding().Get(error);
}

void SetGifLibraryName(const char* fileName) {
    GifBinding().SetFileName(fileName);
}
