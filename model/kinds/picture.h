#pragma once
// CQZ_Image: a decoded picture at 32 bits per pixel (B, G, R, A bytes per
// pixel, alpha not premultiplied) with its resolution. Stands in for the
// raster subsystem's picture until that subsystem takes it over.
#include <cstdint>
#include <vector>

struct CQZ_Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int dpiX = 72;
    int dpiY = 72;
    std::vector<std::uint8_t> pixels;  // width x height x 4 bytes, rows top down

    bool HasPixels() const { return width != 0 && height != 0; }
};
