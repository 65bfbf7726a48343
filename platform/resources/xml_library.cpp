/*
 * Fills a table of libxml2 entry points by their exported names and hands it out through one
 * lazily loaded binding. GetXmlLibrary and SetXmlLibraryName both go through XmlBinding, which
 * names the default file and passes BindXml as the function that fills the table.
 */
#include "platform/resources/xml_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// The chain stops at the first name that cannot be bound, and the fields after it are not filled,
// so a table is usable only when this returns true. A field added to XML_LIBRARY needs its own
// line here, or it stays null. The last test reads through l.free and therefore has to follow its
// binding: the variable must exist and also hold a deallocator.
bool BindXml(void* handle, XML_LIBRARY& l) {
    return BindLibrarySymbol(handle, "xmlInitParser", l.initParser) &&
           BindLibrarySymbol(handle, "xmlCleanupParser", l.cleanupParser) &&
           BindLibrarySymbol(handle, "xmlNewParserCtxt", l.newParserCtxt) &&
           BindLibrarySymbol(handle, "xmlCreatePushParserCtxt", l.createPushParserCtxt) &&
           BindLibrarySymbol(handle, "xmlFreeParserCtxt", l.freeParserCtxt) &&
           BindLibrarySymbol(handle, "xmlCtxtUseOptions", l.ctxtUseOptions) &&
           BindLibrarySymbol(handle, "xmlCtxtReadMemory", l.ctxtReadMemory) &&
           BindLibrarySymbol(handle, "xmlCtxtReadFd", l.ctxtReadFd) &&
           BindLibrarySymbol(handle, "xmlParseChunk", l.parseChunk) &&
           BindLibrarySymbol(handle, "xmlStopParser", l.stopParser) &&
           BindLibrarySymbol(handle, "xmlFreeDoc", l.freeDoc) &&
           BindLibrarySymbol(handle, "xmlDocGetRootElement", l.docGetRootElement) &&
           BindLibrarySymbol(handle, "xmlGetProp", l.getProp) &&
           BindLibrarySymbol(handle, "xmlStringLenGetNodeList", l.stringLenGetNodeList) &&
           BindLibrarySymbol(handle, "xmlFreeNodeList", l.freeNodeList) &&
           BindLibrarySymbol(handle, "xmlGetDocEntity", l.getDocEntity) &&
           BindLibrarySymbol(handle, "xmlHashScan", l.hashScan) &&
           BindLibrarySymbol(handle, "xmlDictLookup", l.dictLookup) &&
           BindLibrarySymbol(handle, "xmlDictQLookup", l.dictQLookup) &&
           BindLibrarySymbol(handle, "xmlDictReference", l.dictReference) &&
           BindLibrarySymbol(handle, "xmlDictFree", l.dictFree) &&
           BindLibrarySymbol(handle, "xmlFree", l.free) && *l.free != nullptr;
}

platform::LazyLibrary<XML_LIBRARY>& XmlBinding() {
    return platform::ProcessLibrary<XML_LIBRARY>(ZV_XML2_LIBRARY_FILE, "XML", "lacks a function",
                                                 BindXml);
}

}  // namespace

const XML_LIBRARY* GetXmlLibrary(std::string* error) {
    return XmlBinding().Get(error);
}

void SetXmlLibraryName(const char* fileName) {
    XmlBinding().SetFileName(fileName);
}
