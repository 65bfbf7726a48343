#include "model/kinds/picture_surface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, bool silhouette) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || !picture.HasPixels())
        return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t step = picture.bitsPerPixel / 8u;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = &picture.pixels[std::size_t(y) * picture.RowBytes()];
        auto* to = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (std::uint32_t x = 0; x < picture.width; ++x, from += step) {
            // R, G, B(, A) or grey, straight, into cairo's native-endian
            // premultiplied A, R, G, B words.
            const unsigned alpha = step == 4 ? from[3] : 255u;
            const unsigned r = silhouette ? 255u : from[0];
            const unsigned g = silhouette ? 255u : from[step >= 3 ? 1 : 0];
            const unsigned b = silhouette ? 255u : from[step >= 3 ? 2 : 0];
            to[x] =
                alpha << 24 | (r * alpha / 255) << 16 | (g * alpha / 255) << 8 | (b * alpha / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
