#pragma once
// Streams a document through libxml2's SAX interface straight into a compact
// element tree (CQZ_XmlNodeStore), without libxml2's own document tree. The
// input is hostile: no network, no external DTD or entity loading, entity
// references expanded here under a budget of the input's size, and a parse
// that stops part-way gives nothing.
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/xml/xml_node_store.h"

// Null unless the whole input is a well-formed document with a root element.
// When the XML library cannot be loaded, `error` (when given) says why.
std::unique_ptr<CQZ_XmlNodeStore> LoadXmlFromDescriptor(int descriptor, std::size_t size,
                                                        std::string* error = nullptr);
std::unique_ptr<CQZ_XmlNodeStore> LoadXmlFromMemory(const char* bytes, std::size_t length,
                                                    std::string* error = nullptr);

// Reads the document from `descriptor` (which it takes over and closes) as
// the store's cursors ask for it: only the root's start tag is read before
// the store is handed out. Null when the input ends or breaks before the
// root; a fault found later stops the reading there, and the store's Finish
// reports it.
std::unique_ptr<CQZ_XmlNodeStore> StreamXmlFromDescriptor(int descriptor, std::size_t size,
                                                          std::string* error = nullptr);
