// The BMP reader of the raster library: any bytes; a loaded picture holds all
// its 24-bit pixels (32 with alpha), and a refused one stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "raster/bmp/image_bmp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader explains its refusals on the standard output stream.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQZ_ImageBmp image;
    if (image.LoadMemory(data, size)) {
        if (!image.HasPixels() || (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) ||
            image.pixels.size() != image.ExpectedBytes())
            std::abort();
    } else if (!image.pixels.empty() || image.width != 0) {
        std::abort();
    }
    return 0;
}
