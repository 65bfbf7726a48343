// PNG decoding of the raster library: any bytes, at each requested depth; a
// decoded picture must hold all its pixels, and a refused one stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/png/image_png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int requested : {0, 32}) {
        CQZ_ImagePng image;
        image.requestedBits = requested;
        if (image.DecodeMemory(data, size)) {
            if (!image.HasPixels() || image.pixels.size() != image.ExpectedBytes() ||
                (image.channels == 4 && image.bitsPerPixel == 32 &&
                 image.alphaMask.size() != std::size_t(image.width) * image.height))
                std::abort();
        } else if (!image.pixels.empty() || image.width != 0) {
            std::abort();
        }
    }
    return 0;
}
