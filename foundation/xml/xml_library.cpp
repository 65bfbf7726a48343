#include "foundation/xml/xml_library.h"

#include <libxml/parser.h>

#include <cstdlib>
#include <mutex>

void EnsureXmlLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        std::atexit([] { xmlCleanupParser(); });
    });
}
