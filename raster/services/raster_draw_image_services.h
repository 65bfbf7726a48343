#pragma once
// The drawing surface's picture services over the raster codecs and the
// resampler: PNG files as the PNG writer makes them (with their resolution),
// PNG reading through the PNG decoder, resampling through the triangle
// resampler, sharpening through the sharpen filter (colour only, alpha
// kept).
#include "ui/draw/draw_image.h"

class CQZ_RasterDrawImageServices : public CQZ_DrawImageServices {
public:
    bool WritePngFile(const DRAW_IMAGE& image, const std::string& path) override;
    bool DecodePng(const std::uint8_t* bytes, std::size_t size, DRAW_IMAGE& image) override;
    bool Resample(DRAW_IMAGE& image, std::int32_t width, std::int32_t height) override;
    void Sharpen(DRAW_IMAGE& image) override;
};

// Installs one process-wide instance.
void InstallRasterDrawImageServices();
