// The file dialog's preview: the first picture of the file the user points
// at, fitted into the chooser's side panel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/draw/draw_surface.h"
#include "ui/file_dialog/file_dialog.h"
#include "ui/file_dialog/media_importer.h"

namespace {

// The panel shows no transparency, so the picture is read opaque.
constexpr int kPreviewBitsPerPixel = 24;

// The picture's pixels of any depth as R, G, B bytes; empty when the picture
// has no pixels or its buffer is short of its size.
DRAW_IMAGE ToRgbImage(const CQZ_Image& picture) {
    DRAW_IMAGE image;
    constexpr auto kMaxSide = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    const std::size_t count = std::size_t(picture.width) * picture.height;
    if (!picture.HasPixels() || picture.width > kMaxSide || picture.height > kMaxSide) {
        return image;
    }
    image.width = static_cast<std::int32_t>(picture.width);
    image.height = static_cast<std::int32_t>(picture.height);
    image.bitsPerPixel = 24;
    image.resolutionX = picture.resolutionX;
    image.resolutionY = picture.resolutionY;
    image.pixels.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t step = picture.bitsPerPixel / 8u;
        const std::uint8_t* from = &picture.pixels[i * step];
        std::uint8_t* to = &image.pixels[i * 3];
        to[0] = from[0];
        to[1] = from[step >= 3 ? 1 : 0];
        to[2] = from[step >= 3 ? 2 : 0];
    }
    return image;
}

// Resizes the image to the largest size of its aspect inside the box (at
// least one pixel each way).
bool FitInside(DRAW_IMAGE& image, std::int32_t boxWidth, std::int32_t boxHeight) {
    const double scale = std::min(static_cast<double>(boxWidth) / image.width,
                                  static_cast<double>(boxHeight) / image.height);
    const auto width =
        static_cast<std::int32_t>(std::clamp<long>(std::lround(image.width * scale), 1, boxWidth));
    const auto height = static_cast<std::int32_t>(
        std::clamp<long>(std::lround(image.height * scale), 1, boxHeight));
    if (width == image.width && height == image.height) return true;
    return DrawImageServices().Resample(image, width, height);
}

}  // namespace

bool DrawPictureFitted(const CQZ_Image& picture, DRAW_SURFACE* surface, bool centred) {
    if (surface == nullptr) return false;
    const std::int32_t boxWidth = surface->right - surface->left;
    const std::int32_t boxHeight = surface->bottom - surface->top;
    if (boxWidth <= 0 || boxHeight <= 0) return false;
    DRAW_IMAGE image = ToRgbImage(picture);
    if (image.pixels.empty() || !FitInside(image, boxWidth, boxHeight)) return false;
    const int x = centred ? (boxWidth - image.width) / 2 : 0;
    const int y = centred ? (boxHeight - image.height) / 2 : 0;
    CopyImageToDrawSurface(surface, image, x, y, false);
    return true;
}

namespace {

std::int32_t BitsPerPixelOf(cairo_surface_t* target) {
    switch (cairo_image_surface_get_format(target)) {
    case CAIRO_FORMAT_ARGB32: return 32;
    case CAIRO_FORMAT_A8: return 8;
    default: return 24;
    }
}

}  // namespace

bool CQZ_FileDialog::DrawPreview(const CQZ_FilePath* file, DRAW_SURFACE* surface) {
    if (file == nullptr || surface == nullptr) return false;
    const std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(*file);
    if (!importer) return true;
    CQZ_Image picture;
    if (importer->Open(*file) && importer->ReadPixels(0, picture, nullptr, kPreviewBitsPerPixel)) {
        DrawPictureFitted(picture, surface, false);
    }
    return true;
}

bool CQZ_FileDialog::DrawChooserPreview(const std::u16string& file, cairo_surface_t* target) {
    if (target == nullptr || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    // A drawing surface over the panel's store; it holds its own reference.
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    surface.surface = cairo_surface_reference(target);
    surface.context = cairo_create(target);
    surface.kind = DRAW_SURFACE_IMAGE;
    surface.bitsPerPixel = BitsPerPixelOf(target);
    surface.right = cairo_image_surface_get_width(target);
    surface.bottom = cairo_image_surface_get_height(target);
    const CQZ_FilePath path(file);
    const bool drawn = DrawPreview(&path, &surface);
    FreeDrawSurface(&surface);
    return drawn;
}
