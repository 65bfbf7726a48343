#include "device/printing/cups_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

bool BindAll(void* handle, CUPS_LIBRARY& l) {
    return BindLibrarySymbol(handle, "cupsServer", l.server) &&
           BindLibrarySymbol(handle, "cupsEncryption", l.encryption) &&
           BindLibrarySymbol(handle, "cupsUser", l.user) &&
           BindLibrarySymbol(handle, "cupsLastError", l.lastError) &&
           BindLibrarySymbol(handle, "cupsGetDests2", l.getDests2) &&
           BindLibrarySymbol(handle, "cupsGetNamedDest", l.getNamedDest) &&
           BindLibrarySymbol(handle, "cupsFreeDests", l.freeDests) &&
           BindLibrarySymbol(handle, "cupsGetOption", l.getOption) &&
           BindLibrarySymbol(handle, "cupsCopyDestInfo", l.copyDestInfo) &&
           BindLibrarySymbol(handle, "cupsFreeDestInfo", l.freeDestInfo) &&
           BindLibrarySymbol(handle, "cupsGetDestMediaBySize", l.getDestMediaBySize) &&
           BindLibrarySymbol(handle, "cupsGetDestMediaDefault", l.getDestMediaDefault) &&
           BindLibrarySymbol(handle, "cupsCreateJob", l.createJob) &&
           BindLibrarySymbol(handle, "cupsStartDocument", l.startDocument) &&
           BindLibrarySymbol(handle, "cupsWriteRequestData", l.writeRequestData) &&
           BindLibrarySymbol(handle, "cupsFinishDocument", l.finishDocument) &&
           BindLibrarySymbol(handle, "cupsCancelJob2", l.cancelJob2) &&
           BindLibrarySymbol(handle, "cupsDoRequest", l.doRequest) &&
           BindLibrarySymbol(handle, "httpConnect2", l.httpConnect2) &&
           BindLibrarySymbol(handle, "httpClose", l.httpClose) &&
           BindLibrarySymbol(handle, "httpAssembleURIf", l.httpAssembleURIf) &&
           BindLibrarySymbol(handle, "ippPort", l.ippPort) &&
           BindLibrarySymbol(handle, "ippNewRequest", l.ippNewRequest) &&
           BindLibrarySymbol(handle, "ippAddString", l.ippAddString) &&
           BindLibrarySymbol(handle, "ippGetStatusCode", l.ippGetStatusCode) &&
           BindLibrarySymbol(handle, "ippFindAttribute", l.ippFindAttribute) &&
           BindLibrarySymbol(handle, "ippGetInteger", l.ippGetInteger) &&
           BindLibrarySymbol(handle, "ippDelete", l.ippDelete);
}

platform::LazyLibrary<CUPS_LIBRARY>& Binding() {
    return platform::ProcessLibrary<CUPS_LIBRARY>(ZV_CUPS_LIBRARY_FILE, "print", "lacks a function",
                                                  BindAll);
}

}  // namespace

const CUPS_LIBRARY* GetCupsLibrary(std::string* error) {
    return Binding().Get(error);
}

void SetCupsLibraryName(const char* fileName) {
    Binding().SetFileName(fileName);
}
