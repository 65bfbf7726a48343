// The GIF decoder of the raster library on a memory block: any bytes; a
// decoded picture is the whole 32-bit screen, a failure names its kind and
// leaves the picture alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/gif/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > UINT32_MAX) return 0;
    GIF_DECODER decoder;
    decoder.block = data;
    decoder.cursor = data;
    decoder.blockSize = static_cast<std::uint32_t>(size);
    CQZ_Image image;
    if (DecodeGif(&decoder, &image)) {
        if (!image.HasPixels() || image.bitsPerPixel != 32 ||
            image.pixels.size() != image.ExpectedBytes() || decoder.error != 0)
            std::abort();
    } else if (!image.pixels.empty() || decoder.error == 0) {
        std::abort();
    }
    if (decoder.block != nullptr || decoder.gif != nullptr) std::abort();
    return 0;
}
