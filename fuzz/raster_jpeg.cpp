// JPEG decoding of the raster library from memory: any bytes; a decoded
// picture must hold all its pixels at 24 or 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/jpeg/image_jpg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_ImageJpg image;
    if (image.DecodeMemory(data, size) &&
        (!image.HasPixels() || image.pixels.size() != image.ExpectedBytes() ||
         (image.bitsPerPixel != 24 && image.bitsPerPixel != 32)))
        std::abort();
    return 0;
}
