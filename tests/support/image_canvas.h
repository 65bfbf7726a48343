#pragma once
// A cairo image surface with a context over it, made and destroyed together,
// for tests that draw straight with cairo and read the pixels back.
#include <cairo.h>

#include <cstdint>

namespace testing_support {

class ImageCanvas {
public:
    // Transparent (or black, for RGB24) until drawn on.
    ImageCanvas(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32)
        : surface(cairo_image_surface_create(format, width, height)),
          context(cairo_create(surface)) {}
    ~ImageCanvas() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    cairo_surface_t* const surface;
    cairo_t* const context;
};

}  // namespace testing_support
