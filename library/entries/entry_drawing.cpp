/*
 * Copies entry pictures onto a draw surface and builds bitmaps from what an entry draws. Both
 * picture functions refuse empty pictures and rectangles, resize their own copy, convert it with
 * ToDrawImage and pass it to the surface copier. MakeEntryBitmap runs a caller's drawing on a
 * temporary surface that lives only for that call.
 */
#include "library/entries/entry_drawing.h"

#include <cairo.h>

#include "library/entries/file_entry.h"
#include "raster/image/image_resize.h"
#include "ui/draw/draw_surface.h"

namespace {

// The picture's bytes as the surface copier reads them (both are R, G, B(, A)
// rows top down, grey for 8 bits).
DRAW_IMAGE ToDrawImage(const CQZ_Image& picture) {
    DRAW_IMAGE image;
    // A picture without pixels gives a default image, and its pixel buffer is never indexed.
    if (!picture.HasPixels()) return image;
    image.width = static_cast<std::int32_t>(picture.width);
    image.height = static_cast<std::int32_t>(picture.height);
    image.bitsPerPixel = picture.bitsPerPixel;
    image.resolutionX = picture.resolutionX;
    image.resolutionY = picture.resolutionY;
    // Copies just the bytes the picture's format calls for; anything beyond them in the buffer is
    // left out.
    image.pixels.assign(picture.pixels.begin(),
                        picture.pixels.begin() + static_cast<std::ptrdiff_t>(picture.ExpectedBytes()));
    return image;
}

}  // namespace

CQZ_EntryDrawingScope::CQZ_EntryDrawingScope(DRAW_SURFACE* surface) : surface_(surface) {
    if (surface_ == nullptr) return;
    if (surface_->context != nullptr) cairo_save(surface_->context);
    // The depth is counted even without a cairo context, and the destructor mirrors both steps.
    // The surface must outlive the scope and keep the same context meanwhile, or save and restore
    // no longer pair up.
    ++surface_->saveDepth;
}

CQZ_EntryDrawingScope::~CQZ_EntryDrawingScope() {
    if (surface_ == nullptr) return;
    if (surface_->context != nullptr) cairo_restore(surface_->context);
    --surface_->saveDepth;
}

void DrawPictureCentred(DRAW_SURFACE* surface, const platform::RECT& rectangle, CQZ_Image picture,
                        std::uint32_t flags) {
    if (surface == nullptr || !picture.HasPixels()) return;
    const int width = rectangle.right - rectangle.left;
    const int height = rectangle.bottom - rectangle.top;
    // Has to come before the casts below: a negative width cast to unsigned would be huge, and no
    // picture would seem too wide.
    if (width <= 0 || height <= 0) return;
    if (picture.width > static_cast<std::uint32_t>(width) ||
        picture.height > static_cast<std::uint32_t>(height)) {
        ResizeImage(picture, width, height, true);
    }
    // Uses the size after shrinking. A 200 x 50 picture in a 100 x 100 rectangle at (0, 0) becomes
    // 100 x 25 and lands at x = 50 - 50 = 0, y = 50 - 12 = 38.
    const int x = rectangle.left + width / 2 - static_cast<int>(picture.width) / 2;
    const int y = rectangle.top + height / 2 - static_cast<int>(picture.height) / 2;
    CopyImageToDrawSurface(surface, ToDrawImage(picture), x, y, (flags & ENTRY_DRAW_FLIP) != 0);
}

void DrawPictureAtCorner(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                         CQZ_Image picture) {
    if (surface == nullptr || !picture.HasPixels()) return;
    const int width = rectangle.right - rectangle.left;
    const int height = rectangle.bottom - rectangle.top;
    if (width <= 0 || height <= 0) return;
    ResizeImage(picture, width, height, true);
    CopyImageToDrawSurface(surface, ToDrawImage(picture), rectangle.left, rectangle.top, false);
}

platform::HBITMAP MakeEntryBitmap(
    int width, int height,
    const std::function<void(DRAW_SURFACE*, const platform::RECT&)>& draw) {
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    platform::HBITMAP bitmap = nullptr;
    if (SetupDrawSurface(&surface, width, height, DRAW_SURFACE_IMAGE)) {
        // The background is filled before drawing, so whatever the callback leaves out stays
        // white.
        FillDrawSurface(&surface, 0xFFFFFF);
        draw(&surface, platform::RECT{0, 0, width, height});
        // The bitmap is made while the surface still exists. The surface is freed on both paths,
        // and a failed setup returns null without calling the callback.
        bitmap = CreateDrawSurfaceDib(&surface, nullptr);
    }
    FreeDrawSurface(&surface);
    return bitmap;
}
