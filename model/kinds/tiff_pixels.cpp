#include "model/kinds/tiff_pixels.h"

#include <algorithm>
#include <cstring>

namespace {

// libtiff's put routine for 8-bit contiguous R, G, B, A, without the
// premultiplication it applies to unassociated alpha.
void PutStraightRgba(TIFFRGBAImage* image, std::uint32_t* out, std::uint32_t, std::uint32_t,
                     std::uint32_t width, std::uint32_t height, std::int32_t fromSkew,
                     std::int32_t toSkew, unsigned char* in) {
    const int samples = image->samplesperpixel;
    for (; height > 0; --height) {
        for (std::uint32_t x = 0; x < width; ++x, in += samples)
            *out++ = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
                     std::uint32_t(in[3]) << 24;
        out += toSkew;
        in += fromSkew * samples;
    }
}

void UnpremultiplyPixels(std::uint8_t* rgba, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned alpha = rgba[3];
        if (alpha == 0 || alpha == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<std::uint8_t>(
                std::min(255u, (unsigned(rgba[c]) * 255 + alpha / 2) / alpha));
    }
}

}  // namespace

bool ReadTiffPixels(const TIFF_LIBRARY& library, TIFF* tiff, std::uint32_t width,
                    std::uint32_t height, bool stopOnError, std::uint8_t* rgba) {
    char message[1024] = {};
    TIFFRGBAImage image;
    if (!library.rgbaImageOK(tiff, message) ||
        !library.rgbaImageBegin(&image, tiff, stopOnError ? 1 : 0, message))
        return false;
    image.req_orientation = ORIENTATION_TOPLEFT;
    // libtiff premultiplies unassociated alpha of RGB pictures only; the
    // colour of associated alpha is premultiplied in the file.
    const bool premultipliedByLibrary =
        image.alpha == EXTRASAMPLE_UNASSALPHA && image.photometric == PHOTOMETRIC_RGB;
    bool straight = image.alpha != EXTRASAMPLE_ASSOCALPHA && !premultipliedByLibrary;
    if (premultipliedByLibrary && image.bitspersample == 8 && image.isContig &&
        image.samplesperpixel >= 4 && image.put.contig != nullptr) {
        image.put.contig = PutStraightRgba;
        straight = true;
    }
    auto* packed = reinterpret_cast<std::uint32_t*>(rgba);
    const bool ok = library.rgbaImageGet(&image, packed, width, height) == 1;
    library.rgbaImageEnd(&image);
    if (!ok) return false;
    // libtiff's packed pixels (red in the low byte) into bytes in place.
    const std::size_t count = std::size_t(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t value;
        std::memcpy(&value, rgba + 4 * i, 4);
        rgba[4 * i] = static_cast<std::uint8_t>(TIFFGetR(value));
        rgba[4 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(value));
        rgba[4 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(value));
        rgba[4 * i + 3] = static_cast<std::uint8_t>(TIFFGetA(value));
    }
    if (!straight) UnpremultiplyPixels(rgba, count);
    return true;
}
