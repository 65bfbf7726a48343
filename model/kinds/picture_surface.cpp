#include "model/kinds/picture_surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>

namespace {

// One row of R, G, B(, A) or grey, straight, into cairo's native-endian
// premultiplied A, R, G, B words. The layout is a template argument so that
// each loop is compiled for its own, without tests inside.
template <std::size_t kStep, bool kSilhouette>
void PremultiplyRow(const std::uint8_t* from, std::uint32_t* to, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x, from += kStep) {
        const std::uint32_t alpha = kStep == 4 ? from[3] : 255u;
        const std::uint32_t r = kSilhouette ? 255u : from[0];
        const std::uint32_t g = kSilhouette ? 255u : from[kStep >= 3 ? 1 : 0];
        const std::uint32_t b = kSilhouette ? 255u : from[kStep >= 3 ? 2 : 0];
        to[x] = alpha << 24 | (r * alpha / 255) << 16 | (g * alpha / 255) << 8 | (b * alpha / 255);
    }
}

// Any other layout, read as the ones above read theirs.
void PremultiplyAnyRow(const std::uint8_t* from, std::uint32_t* to, std::uint32_t width,
                       std::size_t step, bool silhouette) {
    for (std::uint32_t x = 0; x < width; ++x, from += step) {
        const std::uint32_t alpha = step == 4 ? from[3] : 255u;
        const std::uint32_t r = silhouette ? 255u : from[0];
        const std::uint32_t g = silhouette ? 255u : from[step >= 3 ? 1 : 0];
        const std::uint32_t b = silhouette ? 255u : from[step >= 3 ? 2 : 0];
        to[x] = alpha << 24 | (r * alpha / 255) << 16 | (g * alpha / 255) << 8 | (b * alpha / 255);
    }
}

// v * alpha / 255 for bytes, truncated: exact for every pair, and made of
// adds and shifts, which the compiler does lane by lane.
inline std::uint32_t TimesAlpha(std::uint32_t v, std::uint32_t alpha) {
    const std::uint32_t t = v * alpha;
    return (t + 1 + (t >> 8)) >> 8;
}

// One four-byte pixel read as a little-endian word: the same result as byte
// by byte.
inline std::uint32_t PremultipliedWord(const std::uint8_t* from) {
    std::uint32_t p;
    std::memcpy(&p, from, 4);
    const std::uint32_t alpha = p >> 24;
    return alpha << 24 | TimesAlpha(p & 0xff, alpha) << 16 |
           TimesAlpha((p >> 8) & 0xff, alpha) << 8 | TimesAlpha((p >> 16) & 0xff, alpha);
}

// A fixed count of pixels with unaliased ends: gcc at -O2 vectorises only
// loops that need neither a scalar remainder nor an overlap check, and only
// while the loop stays a function of its own.
constexpr std::uint32_t kWordBlock = 16;
[[gnu::noinline]] void PremultiplyWordBlock(const std::uint8_t* __restrict from,
                                            std::uint32_t* __restrict to) {
    for (std::size_t x = 0; x < kWordBlock; ++x) to[x] = PremultipliedWord(from + x * 4);
}

void PremultiplyWordRow(const std::uint8_t* from, std::uint32_t* to, std::uint32_t width) {
    std::uint32_t x = 0;
    for (; x + kWordBlock <= width; x += kWordBlock)
        PremultiplyWordBlock(from + std::size_t(x) * 4, to + x);
    for (; x < width; ++x) to[x] = PremultipliedWord(from + std::size_t(x) * 4);
}

template <std::size_t kStep>
void PremultiplyRow(const std::uint8_t* from, std::uint32_t* to, std::uint32_t width,
                    bool silhouette) {
    if (kStep == 4 && !silhouette && std::endian::native == std::endian::little) {
        PremultiplyWordRow(from, to, width);
    } else if (silhouette) {
        PremultiplyRow<kStep, true>(from, to, width);
    } else {
        PremultiplyRow<kStep, false>(from, to, width);
    }
}

}  // namespace

cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, bool silhouette) {
    return NewPictureSurface(picture, PICTURE_AREA{0, 0, picture.width, picture.height},
                             silhouette);
}

cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, const PICTURE_AREA& filled,
                                   bool silhouette) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || !picture.HasPixels())
        return surface;
    const std::uint32_t right = std::min(filled.right, picture.width);
    const std::uint32_t bottom = std::min(filled.bottom, picture.height);
    if (filled.left >= right || filled.top >= bottom) return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t step = picture.bitsPerPixel / 8u;
    const std::uint32_t width = right - filled.left;
    for (std::uint32_t y = filled.top; y < bottom; ++y) {
        const std::uint8_t* from =
            &picture.pixels[std::size_t(y) * picture.RowBytes() + filled.left * step];
        auto* to = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + filled.left;
        switch (step) {
        case 4: PremultiplyRow<4>(from, to, width, silhouette); break;
        case 3: PremultiplyRow<3>(from, to, width, silhouette); break;
        case 1: PremultiplyRow<1>(from, to, width, silhouette); break;
        default: PremultiplyAnyRow(from, to, width, step, silhouette); break;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
