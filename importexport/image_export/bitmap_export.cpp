/*
 * Turns a finished rendering into an image file. The four export entry points share one path:
 * render the page into the renderer's surface, copy that surface into a plain pixel image, then
 * hand the pixels to the encoder of the chosen format. The surface and the error fields of the
 * renderer are the state that links the two steps, so writing needs a successful rendering first.
 * Choosing a format from a file extension is separate and touches no renderer.
 */
#include "importexport/image_export/bitmap_export.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "raster/bmp/image_bmp.h"
#include "raster/jpeg/image_jpg.h"
#include "raster/png/image_png.h"
#include "raster/tiff/tiff_write.h"

namespace {

// Truncates and keeps the result within 1 to 65535: 299.9 gives 299 and 0.5 gives 1. The finite
// test comes first because a NaN would pass through clamp and make the cast undefined.
int WholeDpi(double resolution) {
    if (!std::isfinite(resolution)) return 72;
    return static_cast<int>(std::clamp(resolution, 1.0, 65535.0));
}

// Only `a` is folded, and only A to Z, so `b` must be given in lower case.
bool EqualsNoCase(const std::u16string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        char16_t c = a[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(b[i])) return false;
    }
    // Both strings must end together; otherwise "pn" or "pngx" would match "png".
    return i == a.size() && b[i] == 0;
}

bool WritePngBytes(CQZ_Image& picture, const CQZ_FilePath& path) {
    int size = 0;
    // A picture of textures packs smaller, and many times sooner, unfiltered.
    std::unique_ptr<std::uint8_t[]> bytes =
        EncodeImageAsPng(picture, &size, PngRowFilters::AdaptiveOrNone);
    return bytes != nullptr && size > 0 &&
           path.WriteData(bytes.get(), static_cast<std::uint32_t>(size), true);
}

}  // namespace

// Leaves `format` unwritten when it returns false.
bool BitmapExportFormatOf(const CQZ_FilePath& path, BITMAP_EXPORT_FORMAT& format) {
    std::u16string extension = path.GetExtension();
    // Accepts the extension with or without its dot: ".PNG" becomes "PNG" and then matches "png".
    if (!extension.empty() && extension.front() == u'.') extension.erase(0, 1);
    if (EqualsNoCase(extension, "png")) {
        format = BITMAP_EXPORT_PNG;
    } else if (EqualsNoCase(extension, "jpg")) {
        format = BITMAP_EXPORT_JPEG;
    } else if (EqualsNoCase(extension, "bmp")) {
        format = BITMAP_EXPORT_BMP;
    } else if (EqualsNoCase(extension, "tiff")) {
        format = BITMAP_EXPORT_TIFF;
    } else {
        return false;
    }
    return true;
}

bool WriteRenderedBitmap(BITMAP_RENDERER* renderer, BITMAP_EXPORT_FORMAT format,
                         const CQZ_FilePath& path) {
    // With no renderer there is nowhere to record an error, so the caller gets only false.
    if (renderer == nullptr) return false;
    if (renderer->surface.surface == nullptr) {
        renderer->error = BITMAP_RENDER_NO_SURFACE;
        renderer->error_text = "There is no rendered picture to write.";
        return false;
    }
    // R, G, B, A rows top down, colours no longer premultiplied.
    DRAW_IMAGE image = DrawSurfaceToImage(&renderer->surface);
    const int dpiX = WholeDpi(renderer->options.resolution_x);
    const int dpiY = WholeDpi(renderer->options.resolution_y);
    bool written = false;
    // There is no default case: a value outside the enum leaves `written` false and ends as a
    // write failure.
    switch (format) {
    case BITMAP_EXPORT_PNG: {
        CQZ_Image picture;
        picture.width = static_cast<std::uint32_t>(image.width);
        picture.height = static_cast<std::uint32_t>(image.height);
        picture.bitsPerPixel = 32;
        picture.resolutionX = dpiX;
        picture.resolutionY = dpiY;
        picture.pixels.assign(image.pixels.begin(), image.pixels.end());
        written = WritePngBytes(picture, path);
        break;
    }
    case BITMAP_EXPORT_JPEG: {
        JPEG_WRITE_OPTIONS jpeg;
        jpeg.quality = 80;
        jpeg.resolutionX = dpiX;
        jpeg.resolutionY = dpiY;
        written = jpeg.WriteJpegFile(image.width, image.height, 32, image.pixels.data(), path);
        break;
    }
    case BITMAP_EXPORT_BMP:
        written = WriteBmpFile24(image.width, image.height, 32, image.pixels.data(), path);
        break;
    case BITMAP_EXPORT_TIFF:
        written = WriteTiffFile(image.width, image.height, 32, dpiX, image.pixels.data(), path);
        break;
    }
    if (!written) {
        renderer->error = BITMAP_RENDER_WRITE_FAILED;
        renderer->error_text = "The picture file could not be written.";
    }
    return written;
}

namespace {

bool RenderAndWrite(BITMAP_RENDERER* renderer, BITMAP_EXPORT_FORMAT format,
                    const CQZ_FilePath& path) {
    // The short circuit matters: a rendering refused for its size leaves the previous picture in
    // the surface, and writing would then save that old picture and could replace the rendering's
    // error.
    return RenderObjectsToBitmap(renderer) && WriteRenderedBitmap(renderer, format, path);
}

}  // namespace

bool ExportBitmapAsPng(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    return RenderAndWrite(renderer, BITMAP_EXPORT_PNG, path);
}

bool ExportBitmapAsBmp(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    return RenderAndWrite(renderer, BITMAP_EXPORT_BMP, path);
}

bool ExportBitmapAsJpeg(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    return RenderAndWrite(renderer, BITMAP_EXPORT_JPEG, path);
}

bool ExportBitmapAsTiff(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    return RenderAndWrite(renderer, BITMAP_EXPORT_TIFF, path);
}
