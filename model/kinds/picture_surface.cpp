#include "model/kinds/picture_surface.h"

#include <cstddef>
#include <cstdint>

cairo_surface_t* NewPictureSurface(const CQZ_Image& picture, bool silhouette) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        picture.pixels.size() < std::size_t(picture.width) * picture.height * 4)
        return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = &picture.pixels[std::size_t(y) * picture.width * 4];
        unsigned char* to = data + std::size_t(y) * stride;
        for (std::uint32_t x = 0; x < picture.width * 4; x += 4) {
            const unsigned alpha = from[x + 3];
            for (int c = 0; c < 3; ++c) {
                const unsigned value = silhouette ? 255u : from[x + c];
                to[x + c] = static_cast<unsigned char>(value * alpha / 255);
            }
            to[x + 3] = static_cast<unsigned char>(alpha);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
