/*
 * Turns an open TIFF into straight RGBA bytes by one of two routes. 16-bit CMYK strips are tried
 * first and converted row by row; every other picture goes through libtiff's RGBA image reader,
 * whose packed words are then split into bytes within the same buffer. On that second route the
 * kind of alpha decides whether the colour is already straight, is kept straight by a replaced put
 * routine, or is divided by alpha at the end.
 */
#include "model/kinds/tiff_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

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
        // toSkew is signed: when libtiff flips the rows it is negative and moves back to the row
        // before. fromSkew counts pixels, hence the factor.
        out += toSkew;
        in += fromSkew * samples;
    }
}

void UnpremultiplyPixels(std::uint8_t* rgba, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned alpha = rgba[3];
        // Zero alpha would divide by zero and has no colour to recover; 255 changes nothing.
        // Otherwise 64 at alpha 128 gives (16320 + 64) / 128 = 128, and the clamp catches colour
        // greater than its alpha.
        if (alpha == 0 || alpha == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<std::uint8_t>(
                std::min(255u, (unsigned(rgba[c]) * 255 + alpha / 2) / alpha));
    }
}

// 16-bit CMYK in strips of interleaved samples, which libtiff's RGBA reading
// refuses although its scanline reading reads them: each pixel as ink on
// white, (1 - C)(1 - K) for red and so on, from the whole 16-bit samples.
bool ReadCmyk16Pixels(const TIFF_LIBRARY& library, TIFF* tiff, std::uint32_t width,
                      std::uint32_t height, std::uint8_t* rgba) {
    std::uint16_t photometric = 0, bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG;
    std::uint16_t inks = INKSET_CMYK;
    if (!library.getField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) ||
        photometric != PHOTOMETRIC_SEPARATED ||
        !library.getFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits) || bits != 16 ||
        !library.getFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples) || samples != 4 ||
        library.isTiled(tiff))
        return false;
    library.getFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    library.getFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    // Four samples of two bytes make 8 bytes a pixel. The equality guarantees that a scanline fits
    // the row buffer exactly, 800 bytes for a width of 100.
    if (planar != PLANARCONFIG_CONTIG || inks != INKSET_CMYK ||
        library.scanlineSize(tiff) != std::uint64_t(width) * 8)
        return false;
    std::vector<std::uint16_t> row(std::size_t(width) * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        if (library.readScanline(tiff, row.data(), y, 0) != 1) return false;
        std::uint8_t* out = rgba + std::size_t(y) * width * 4;
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            const std::uint16_t* ink = &row[std::size_t(x) * 4];
            // With C and K both 13107 (a fifth of 65535), red is 0.8 * 0.8 * 255 + 0.5 = 163.7,
            // stored as 163.
            const double white = 1.0 - ink[3] / 65535.0;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((1.0 - ink[c] / 65535.0) * white * 255.0 + 0.5);
            out[3] = 255;
        }
    }
    return true;
}

}  // namespace

bool ReadTiffPixels(const TIFF_LIBRARY& library, TIFF* tiff, std::uint32_t width,
                    std::uint32_t height, bool stopOnError, std::uint8_t* rgba) {
    char message[1024] = {};
    if (ReadCmyk16Pixels(library, tiff, width, height, rgba)) return true;
    TIFFRGBAImage image;
    if (!library.rgbaImageOK(tiff, message) ||
        !library.rgbaImageBegin(&image, tiff, stopOnError ? 1 : 0, message))
        return false;
    // Has to stand between begin and get: begin sets a bottom-left origin, which would deliver the
    // rows upside down.
    image.req_orientation = ORIENTATION_TOPLEFT;
    // libtiff premultiplies unassociated alpha of RGB pictures only; the
    // colour of associated alpha is premultiplied in the file.
    const bool premultipliedByLibrary =
        image.alpha == EXTRASAMPLE_UNASSALPHA && image.photometric == PHOTOMETRIC_RGB;
    bool straight = image.alpha != EXTRASAMPLE_ASSOCALPHA && !premultipliedByLibrary;
    // Begin has chosen the put routine by now, so it can be replaced. At least four samples are
    // required because the replacement reads in[3].
    if (premultipliedByLibrary && image.bitspersample == 8 && image.isContig &&
        image.samplesperpixel >= 4 && image.put.contig != nullptr) {
        image.put.contig = PutStraightRgba;
        straight = true;
    }
    auto* packed = reinterpret_cast<std::uint32_t*>(rgba);
    const bool ok = library.rgbaImageGet(&image, packed, width, height) == 1;
    // Released before the result is tested, so a failed read frees the image's tables as well.
    library.rgbaImageEnd(&image);
    if (!ok) return false;
    // libtiff's packed pixels (red in the low byte) into bytes in place.
    const std::size_t count = std::size_t(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t value;
        // The whole word is copied out before its four bytes are overwritten, which makes the
        // in-place split work in either byte order.
        std::memcpy(&value, rgba + 4 * i, 4);
        rgba[4 * i] = static_cast<std::uint8_t>(TIFFGetR(value));
        rgba[4 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(value));
        rgba[4 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(value));
        rgba[4 * i + 3] = static_cast<std::uint8_t>(TIFFGetA(value));
    }
    if (!straight) UnpremultiplyPixels(rgba, count);
    return true;
}
