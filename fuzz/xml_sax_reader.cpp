// Streaming reader: every element of the input, with its "data" attribute.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/xml/xml_sax_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The cast is harmless because mode "r" does not write to the block.
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!file) return 0;
    {
        // The scope ends the reader's life before the stream it reads from is closed.
        CQZ_XmlReaderSAX reader;
        if (reader.OpenStream(file)) {
            while (XML_SAX_ELEMENT* element = reader.ReadNext()) {
                element->IsNamed("preview");
                element->FindAttribute("id");
                std::uint32_t length = 0;
                // Each returned array belongs to the caller and is freed before the next element
                // is read.
                std::unique_ptr<std::uint8_t[]> bytes(element->GetDataAttribute(length));
            }
        }
    }
    std::fclose(file);
    return 0;
}
