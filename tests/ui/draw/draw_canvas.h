#pragma once
// A drawing record for tests, set up on construction and freed with the
// object, so that a failed assertion cannot leak its store.
#include <cstdint>

#include "support/image_compare.h"
#include "ui/draw/draw_surface.h"

namespace draw_test {

class DrawCanvas {
public:
    // No store yet: the test sets one up itself (and may assert on it).
    DrawCanvas() { InitDrawSurface(&surface); }
    // A store of the kind and size, as SetupDrawSurface makes it.
    DrawCanvas(int width, int height, uint32_t kind = DRAW_SURFACE_IMAGE) : DrawCanvas() {
        SetupDrawSurface(&surface, width, height, kind);
    }
    ~DrawCanvas() { FreeDrawSurface(&surface); }
    DrawCanvas(const DrawCanvas&) = delete;
    DrawCanvas& operator=(const DrawCanvas&) = delete;

    // The pixel and its alpha as testing_support::PixelAt and AlphaAt read them.
    std::uint32_t Pixel(int x, int y) { return testing_support::PixelAt(surface.surface, x, y); }
    std::uint8_t Alpha(int x, int y) { return testing_support::AlphaAt(surface.surface, x, y); }

    DRAW_SURFACE surface;
};

}  // namespace draw_test
