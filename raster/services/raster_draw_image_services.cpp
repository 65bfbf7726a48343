/*
 * Backs the drawing surface's picture services with the raster code. Writing and sharpening copy
 * the DRAW_IMAGE into a CQZ_Image, because the PNG writer and the sharpen filter work on that
 * type; resampling reads the pixels directly, and decoding fills a DRAW_IMAGE from the PNG
 * decoder. The methods that take an existing picture first check that it is whole. The installer
 * registers one static object, and the methods keep no state between calls.
 */
#include "raster/services/raster_draw_image_services.h"

#include <algorithm>

#include "foundation/files/file_path.h"
#include "raster/filters/filter_sharpen.h"
#include "raster/png/image_png.h"
#include "raster/resample/resample.h"

namespace {

// The sign checks come first, so the cast of height and the size product work on positive numbers.
// A buffer longer than needed passes; callers use only the front of it.
bool WholeDrawImage(const DRAW_IMAGE& image) {
    return image.width > 0 && image.height > 0 &&
           (image.bitsPerPixel == 8 || image.bitsPerPixel == 24 || image.bitsPerPixel == 32) &&
           image.pixels.size() >= image.RowBytes() * static_cast<std::size_t>(image.height);
}

}  // namespace

bool CQZ_RasterDrawImageServices::WritePngFile(const DRAW_IMAGE& image, const std::string& path) {
    if (!WholeDrawImage(image)) return false;
    CQZ_Image picture;
    picture.width = std::uint32_t(image.width);
    picture.height = std::uint32_t(image.height);
    picture.bitsPerPixel = static_cast<std::uint16_t>(image.bitsPerPixel);
    picture.resolutionX = image.resolutionX;
    picture.resolutionY = image.resolutionY;
    // Only the bytes the picture needs are taken, since the source buffer may be longer.
    picture.pixels.assign(
        image.pixels.begin(),
        image.pixels.begin() + static_cast<std::ptrdiff_t>(picture.ExpectedBytes()));
    int size = 0;
    std::unique_ptr<std::uint8_t[]> png = EncodeImageAsPng(picture, &size);
    CQZ_FilePath file;
    file.SetPathUtf8(path);
    // A failed encode leaves png null and stops here, so size is used only together with real
    // data.
    return png && !path.empty() &&
           file.WriteData(png.get(), static_cast<std::uint32_t>(size), true);
}

// On failure image is untouched, because its fields are assigned only after the decode and the
// size check.
bool CQZ_RasterDrawImageServices::DecodePng(const std::uint8_t* bytes, std::size_t size,
                                            DRAW_IMAGE& image) {
    CQZ_ImagePng png;
    png.requestedBits = 32;
    // DRAW_IMAGE keeps signed 32-bit sizes; anything above 2147483647 would turn negative in the
    // casts below.
    if (!png.DecodeMemory(bytes, size) || png.width > 0x7FFFFFFFu || png.height > 0x7FFFFFFFu)
        return false;
    image.width = static_cast<std::int32_t>(png.width);
    image.height = static_cast<std::int32_t>(png.height);
    image.bitsPerPixel = 32;
    image.resolutionX = png.resolutionX;
    image.resolutionY = png.resolutionY;
    image.pixels.assign(png.pixels.begin(), png.pixels.end());
    return true;
}

// Changes image only once the new pixels exist; a false return leaves it as it was.
bool CQZ_RasterDrawImageServices::Resample(DRAW_IMAGE& image, std::int32_t width,
                                           std::int32_t height) {
    if (!WholeDrawImage(image) || width <= 0 || height <= 0) return false;
    if (width == image.width && height == image.height) return true;
    std::unique_ptr<std::uint8_t[]> resampled =
        ResampleImagePixels(image.pixels.data(), RESAMPLE_RECT{0, 0, image.width, image.height},
                            RESAMPLE_RECT{0, 0, width, height}, image.bitsPerPixel);
    if (!resampled) return false;
    // The new size must be stored before RowBytes() is called below, since that call gives the
    // length of the resampled rows. With the old width, shrinking would read past the end of the
    // new buffer.
    image.width = width;
    image.height = height;
    image.pixels.assign(resampled.get(), resampled.get() + image.RowBytes() * std::size_t(height));
    return true;
}

void CQZ_RasterDrawImageServices::Sharpen(DRAW_IMAGE& image) {
    if (!WholeDrawImage(image)) return;
    CQZ_Image picture;
    picture.width = std::uint32_t(image.width);
    picture.height = std::uint32_t(image.height);
    picture.bitsPerPixel = static_cast<std::uint16_t>(image.bitsPerPixel);
    picture.pixels.assign(
        image.pixels.begin(),
        image.pixels.begin() + static_cast<std::ptrdiff_t>(picture.ExpectedBytes()));
    CQZ_ImageFilterSharpen sharpen;
    sharpen.Apply(&picture);
    // Copied over the front of the existing buffer, so bytes beyond the picture stay and the
    // buffer keeps its length.
    std::copy(picture.pixels.begin(), picture.pixels.end(), image.pixels.begin());
}

void InstallRasterDrawImageServices() {
    static CQZ_RasterDrawImageServices services;
    SetDrawImageServices(&services);
}
