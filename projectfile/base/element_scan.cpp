/*
 * Runs the reader forward and stops at the first match, so the rest of the file is never parsed.
 */
#include "projectfile/base/element_scan.h"

const XML_SAX_ELEMENT* FindFirstElement(CQZ_XmlReaderSAX& reader, const CQZ_FilePath& path,
                                        const char* name) {
    if (!reader.OpenFile(path)) return nullptr;
    while (const XML_SAX_ELEMENT* element = reader.ReadNext()) {
        if (element->IsNamed(name)) return element;
    }
    return nullptr;
}
