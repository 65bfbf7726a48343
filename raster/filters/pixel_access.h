#pragma once
// Reading and writing one pixel of the filters' pictures by index.
#include <cstdint>

#include "model/kinds/picture.h"
#include "raster/filters/image_filter.h"

namespace image_filter_detail {

// (R + G + B) / 3 of a 24- or 32-bit pixel, the byte of an 8-bit one.
inline int GreyAt(const std::uint8_t* pixels, int bytesPerPixel, std::size_t index) {
    const std::uint8_t* p = pixels + index * std::size_t(bytesPerPixel);
    if (bytesPerPixel == 1) return p[0];
    return (p[0] + p[1] + p[2]) / 3;
}

// Writes a grey value into an 8-bit pixel or R, G and B of a wider one.
inline void PutGrey(std::uint8_t* pixels, int bytesPerPixel, std::size_t index, std::uint8_t v) {
    std::uint8_t* p = pixels + index * std::size_t(bytesPerPixel);
    p[0] = v;
    if (bytesPerPixel >= 3) p[1] = p[2] = v;
}

// Every alpha byte of a 32-bit picture.
inline void FillAlpha(CQZ_Image& image, std::uint8_t alpha) {
    if (image.bitsPerPixel != 32) return;
    const std::size_t count = std::size_t(image.width) * image.height;
    for (std::size_t i = 0; i < count; ++i) image.pixels[i * 4 + 3] = alpha;
}

// The alpha of a 32-bit target: the source's where it has one, else opaque.
inline void CarryAlpha(const CQZ_Image& source, CQZ_Image& target) {
    if (target.bitsPerPixel != 32) return;
    if (source.bitsPerPixel != 32) return FillAlpha(target, 255);
    const std::size_t count = std::size_t(target.width) * target.height;
    for (std::size_t i = 0; i < count; ++i) target.pixels[i * 4 + 3] = source.pixels[i * 4 + 3];
}

// A whole 24-bit picture in black and white: grey above the threshold
// white, else black; anything else is left alone.
inline void ThresholdRgbInPlace(CQZ_Image* image, int threshold) {
    if (image == nullptr || image->bitsPerPixel != 24 || !Whole(*image)) return;
    const std::size_t count = PixelCount(*image);
    for (std::size_t i = 0; i < count; ++i)
        PutGrey(image->pixels.data(), 3, i,
                GreyAt(image->pixels.data(), 3, i) > threshold ? 255 : 0);
}

}  // namespace image_filter_detail
