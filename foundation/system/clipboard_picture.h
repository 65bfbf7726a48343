#pragma once
// What the clipboard needs of a raster image to hand it a pasted picture.
// The raster-image subsystem's picture implements it; tests use a recording
// fake.
#include <cstdint>
#include <vector>

class CQZ_ClipboardPicture {
public:
    virtual ~CQZ_ClipboardPicture() = default;
    // Frees the pixel bytes and anything attached; the byte size becomes 0.
    virtual void Clear() = 0;
    // Takes the pixel rows (top down, no padding) with their size and bits
    // per pixel; the byte size is pixels.size().
    virtual void SetPixels(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
                           std::vector<std::uint8_t> pixels) = 0;
};
