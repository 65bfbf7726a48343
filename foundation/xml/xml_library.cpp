#include "foundation/xml/xml_library.h"

#include <cstdlib>
#include <mutex>

namespace {

// The set-up library's clean-up itself: the exit handler then needs nothing
// else alive.
decltype(&::xmlCleanupParser) cleanUp = nullptr;

}  // namespace

const XML_LIBRARY* EnsureXmlLibrary(std::string* error) {
    const XML_LIBRARY* xml = GetXmlLibrary(error);
    if (xml == nullptr) return nullptr;
    // Not a once_flag: a first use without the library sets nothing up, and
    // a later one with it must still do so.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    if (cleanUp == nullptr) {
        xml->initParser();
        cleanUp = xml->cleanupParser;
        std::atexit([] { cleanUp(); });
    }
    return xml;
}
