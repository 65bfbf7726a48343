#pragma once
// libcups, bound at run time: it and the libraries it brings (TLS, Kerberos,
// service discovery) are loaded by the first use of the print spooler, not at
// every start of the program.
#include <cups/cups.h>

#include <string>

struct CUPS_LIBRARY {
    decltype(&::cupsServer) server = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::cupsUser) user = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsGetDests2) getDests2 = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsGetDestMediaBySize) getDestMediaBySize = nullptr;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const CUPS_LIBRARY* GetCupsLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetCupsLibraryName(const char* fileName);
