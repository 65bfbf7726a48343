#pragma once
// libxml2, bound at run time: loaded by the first XML document read (the
// resources, a project, a settings file), not at every start of the program,
// which it would cost ICU's loading before main(). Only what the library
// exports is bound. xmlFree is no function but a variable holding the
// deallocator: its address is bound, and it is called through it.
#include <libxml/parser.h>  // first: the others lean on its types
#include <libxml/dict.h>
#include <libxml/entities.h>
#include <libxml/globals.h>
#include <libxml/hash.h>
#include <libxml/tree.h>

#include <string>

struct XML_LIBRARY {
    decltype(&::xmlInitParser) initParser = nullptr;
    decltype(&::xmlCleanupParser) cleanupParser = nullptr;
    decltype(&::xmlNewParserCtxt) newParserCtxt = nullptr;
    decltype(&::xmlCreatePushParserCtxt) createPushParserCtxt = nullptr;
    decltype(&::xmlFreeParserCtxt) freeParserCtxt = nullptr;
    decltype(&::xmlCtxtUseOptions) ctxtUseOptions = nullptr;
    decltype(&::xmlCtxtReadMemory) ctxtReadMemory = nullptr;
    decltype(&::xmlCtxtReadFd) ctxtReadFd = nullptr;
    decltype(&::xmlParseChunk) parseChunk = nullptr;
    decltype(&::xmlStopParser) stopParser = nullptr;
    decltype(&::xmlFreeDoc) freeDoc = nullptr;
    decltype(&::xmlDocGetRootElement) docGetRootElement = nullptr;
    decltype(&::xmlGetProp) getProp = nullptr;
    decltype(&::xmlStringLenGetNodeList) stringLenGetNodeList = nullptr;
    decltype(&::xmlFreeNodeList) freeNodeList = nullptr;
    decltype(&::xmlGetDocEntity) getDocEntity = nullptr;
    decltype(&::xmlHashScan) hashScan = nullptr;
    decltype(&::xmlDictLookup) dictLookup = nullptr;
    decltype(&::xmlDictQLookup) dictQLookup = nullptr;
    decltype(&::xmlDictReference) dictReference = nullptr;
    decltype(&::xmlDictFree) dictFree = nullptr;
    xmlFreeFunc* free = nullptr;  // the variable xmlFree: call (*free)(p)
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the entries above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error. Safe to
// call from several threads at once.
const XML_LIBRARY* GetXmlLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use.
void SetXmlLibraryName(const char* fileName);
