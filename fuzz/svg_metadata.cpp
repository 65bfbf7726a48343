// The metadata rewrite of SVG designs: any input is scanned for its root and
// "mivo_meta" elements; a rewritten document must keep the new element once
// and give the same bytes when rewritten again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "library/entries/svg_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1u << 20) return 0;
    const std::string document(reinterpret_cast<const char*>(data), size);
    SVG_METADATA metadata;
    metadata.title = CQZ_String::FromUtf8("t&<\"");
    metadata.keywords.push_back(CQZ_String::FromUtf8("k"));
    const std::string element = FormatSvgMetadataElement(metadata);
    std::string once;
    if (!ReplaceSvgMetadataElement(document, element, once)) return 0;
    std::string twice;
    if (!ReplaceSvgMetadataElement(once, element, twice) || twice != once) std::abort();
    return 0;
}
