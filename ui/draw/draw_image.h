#pragma once
// Pictures going in and out of the drawing surface, and what the surface
// needs of the raster-image subsystem to save previews: PNG reading and
// writing, resampling and sharpening, behind an interface that subsystem
// installs. Until it does, built-in services read and write PNG files and
// resample; they do not sharpen.
#include <cstdint>
#include <string>
#include <vector>

// A picture as the raster images hold theirs: rows top-down without
// padding; 32 bits per pixel are R, G, B, A bytes, 24 are R, G, B, 8 grey.
struct DRAW_IMAGE {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 32;
    std::int32_t resolutionX = 72;
    std::int32_t resolutionY = 72;
    std::vector<std::uint8_t> pixels;

    void Clear() { *this = DRAW_IMAGE{}; }
    std::size_t RowBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel / 8);
    }
};

class CQZ_DrawImageServices {
public:
    virtual ~CQZ_DrawImageServices() = default;
    // Writes the picture as a PNG file (zlib level 9, its resolution kept).
    virtual bool WritePngFile(const DRAW_IMAGE& image, const std::string& path) = 0;
    // Reads PNG bytes into a 32-bit picture (resolution from the file, else 72).
    virtual bool DecodePng(const std::uint8_t* bytes, std::size_t size, DRAW_IMAGE& image) = 0;
    // Resamples the picture to a new size.
    virtual bool Resample(DRAW_IMAGE& image, std::int32_t width, std::int32_t height) = 0;
    // One pass of the sharpen filter at its default settings.
    virtual void Sharpen(DRAW_IMAGE& image) = 0;
};

CQZ_DrawImageServices& DrawImageServices();
// Null restores the built-in services. The caller keeps the object.
void SetDrawImageServices(CQZ_DrawImageServices* services);
