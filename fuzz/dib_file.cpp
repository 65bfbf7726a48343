// Packed DIB layout: any bytes; a layout that parses must lie inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/codecs/dib_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DIB_LAYOUT layout;
    if (ParseDib(data, size, layout) && layout.TotalBytes() > size) std::abort();
    return 0;
}
