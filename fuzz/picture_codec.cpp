// Picture files of every format the image object reads (PNG, JPEG, TIFF, GIF,
// BMP): any bytes decoded; a decoded picture must hold all its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/kinds/picture_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    CQZ_Image picture;
    if (DecodePicture(bytes, picture) && (!picture.HasPixels() || picture.bitsPerPixel != 32 ||
                                          picture.pixels.size() != picture.ExpectedBytes())) {
        std::abort();
    }
    return 0;
}
