// Set-up and release of drawing surfaces, their colour and the
// whole-surface operations.
#include "ui/draw/draw_surface.h"

#include <algorithm>

#include "platform/winsys/gdi/image_surface.h"
#include "ui/draw/surface_dc.h"

using namespace platform;

namespace {

// A COLORREF has red in the lowest byte: 0x0000FF80 gives red 128 / 255 = 0.502, green 1 and blue
// 0. The top byte is ignored.
void ColorRefToRgb(uint32_t colorref, double& red, double& green, double& blue) {
    red = static_cast<double>(colorref & 0xFFu) / 255.0;
    green = static_cast<double>((colorref >> 8) & 0xFFu) / 255.0;
    blue = static_cast<double>((colorref >> 16) & 0xFFu) / 255.0;
}

// The largest display scale a store is made at.
constexpr int32_t kMaxPixelScale = 8;

cairo_surface_t* ScaledImage(cairo_format_t format, int32_t width, int32_t height,
                             int32_t pixelScale) {
    cairo_surface_t* image =
        winsys::CreateImageSurface(format, width * pixelScale, height * pixelScale);
    // Lets callers draw in unscaled units: a 100 x 50 store at scale 2 has 200 x 100 pixels, yet
    // its right edge is still at x = 100.
    cairo_surface_set_device_scale(image, pixelScale, pixelScale);
    return image;
}

// The window and printer kinds leave bitsPerPixel alone, so it keeps the 24 that SetupStore put
// there beforehand. The printer's store takes its size from the DC, not from width and height.
cairo_surface_t* MakeStore(uint32_t kind, int32_t width, int32_t height, int32_t pixelScale,
                           HDC printerDC, int32_t& bitsPerPixel) {
    switch (kind) {
    case DRAW_SURFACE_IMAGE:
    case DRAW_SURFACE_IMAGE_COPY:
        bitsPerPixel = 32;
        return ScaledImage(CAIRO_FORMAT_ARGB32, width, height, pixelScale);
    case DRAW_SURFACE_MASK:
        bitsPerPixel = 8;
        return ScaledImage(CAIRO_FORMAT_A8, width, height, pixelScale);
    case DRAW_SURFACE_WINDOW:
    case DRAW_SURFACE_WINDOW_COPY:
    case DRAW_SURFACE_WINDOW_VIEW: return CreateDibBackedSurface(width, height, pixelScale);
    case DRAW_SURFACE_PRINTER: return CreatePrinterBackedSurface(printerDC);
    default: return nullptr;
    }
}

bool SetupStore(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind,
                int32_t pixelScale, HDC printerDC) {
    surface->kind = kind;
    // Clamped before the comparison below, because right and bottom hold clamped sizes: a request
    // for 0 x 0 matches an existing 1 x 1 store.
    width = std::max<int32_t>(width, 1);
    height = std::max<int32_t>(height, 1);
    if (kind == DRAW_SURFACE_PRINTER) pixelScale = 1;
    // With the same size and scale, the store and its contents are kept, along with the context's
    // state; any other size or scale starts with a new store.
    if (surface->context != nullptr && surface->surface != nullptr && width == surface->right &&
        height == surface->bottom && pixelScale == surface->pixelScale) {
        return true;
    }
    // The old store goes first, so after a failure below the surface has neither store nor
    // context, though the new size is already recorded.
    ReleaseDrawSurfaceContext(surface);
    surface->bitsPerPixel = 24;
    surface->left = surface->top = 0;
    surface->right = width;
    surface->bottom = height;
    surface->pixelScale = pixelScale;
    if (kind < DRAW_SURFACE_IMAGE || kind > DRAW_SURFACE_IMAGE_COPY) return false;
    if (kind == DRAW_SURFACE_NONE) return true;  // a reserved kind without a store
    cairo_surface_t* store =
        MakeStore(kind, width, height, pixelScale, printerDC, surface->bitsPerPixel);
    // Cairo reports a failed creation through an error surface as well as through null, and that
    // object is released too.
    if (store == nullptr || cairo_surface_status(store) != CAIRO_STATUS_SUCCESS) {
        if (store != nullptr) cairo_surface_destroy(store);
        return false;
    }
    surface->surface = store;
    // A second reference to the same store, not a copy; ReleaseDrawSurfaceContext gives back both.
    if (kind == DRAW_SURFACE_WINDOW_VIEW) surface->windowImageView = cairo_surface_reference(store);
    surface->context = cairo_create(store);
    // Cairo's default is the winding rule. With even-odd, a shape drawn inside another leaves a
    // hole whatever the direction of its path.
    cairo_set_fill_rule(surface->context, CAIRO_FILL_RULE_EVEN_ODD);
    return true;
}

}  // namespace

// Has to run before the first set-up, which reads these pointers. Nothing is released here, so on
// a surface that still has a store the references would be lost; FreeDrawSurface comes first in
// that case.
void InitDrawSurface(DRAW_SURFACE* surface) {
    surface->surface = nullptr;
    surface->windowImageView = nullptr;
    surface->context = nullptr;
    surface->left = surface->top = surface->right = surface->bottom = 0;
    surface->bitsPerPixel = 24;
    surface->saveDepth = 0;
    surface->dpiX = surface->dpiY = 96.0;
    surface->scale = 1.0;
    surface->pixelScale = 1;
    surface->kind = 0;
    surface->currentColor = CQZ_Color{0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, COLOR_MODEL_RGB};
    surface->memoryBitmap.format = 24;
    surface->measureDC.Init();
}

bool SetupDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind,
                      HDC printerDC) {
    // A store kept at its size keeps the scale it has.
    const bool kept = surface->context != nullptr && surface->surface != nullptr &&
                      std::max<int32_t>(width, 1) == surface->right &&
                      std::max<int32_t>(height, 1) == surface->bottom;
    // Passing the present scale makes SetupStore's comparison succeed: a 200 x 100 store made at
    // scale 2 would be thrown away if 1 were passed here.
    return SetupStore(surface, width, height, kind, kept ? surface->pixelScale : 1, printerDC);
}

bool SetupScaledDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind,
                            int32_t pixelScale) {
    // Out-of-range scales are brought into 1 to 8, so 0 becomes 1 and 12 becomes 8.
    return SetupStore(surface, width, height, kind, std::clamp<int32_t>(pixelScale, 1, kMaxPixelScale),
                      nullptr);
}

// Each pointer is cleared once released, so a repeated call does nothing. The size fields stay,
// which is why the set-up functions test the pointers as well before they keep a store.
bool ReleaseDrawSurfaceContext(DRAW_SURFACE* surface) {
    if (surface->context != nullptr) {
        cairo_destroy(surface->context);
        surface->context = nullptr;
    }
    if (surface->windowImageView != nullptr) {
        cairo_surface_destroy(surface->windowImageView);
        surface->windowImageView = nullptr;
    }
    if (surface->surface != nullptr) {
        cairo_surface_destroy(surface->surface);
        surface->surface = nullptr;
    }
    return true;
}

// Also releases the measuring DC and the memory bitmap, which survive a mere change of store; the
// result is the bitmap's.
bool FreeDrawSurface(DRAW_SURFACE* surface) {
    ReleaseDrawSurfaceContext(surface);
    surface->measureDC.Release();
    return surface->memoryBitmap.FreeSurface();
}

HDC GetDrawSurfaceDC(const DRAW_SURFACE* surface) {
    return SurfaceDC(surface->surface);
}

// The colour is recorded even without a context. Only the three channels change; the record's
// other fields keep their values.
void SetDrawSurfaceColor(DRAW_SURFACE* surface, uint32_t colorref) {
    double red, green, blue;
    ColorRefToRgb(colorref, red, green, blue);
    surface->currentColor.red = red;
    surface->currentColor.green = green;
    surface->currentColor.blue = blue;
    if (surface->context != nullptr) cairo_set_source_rgb(surface->context, red, green, blue);
}

void SetDrawSurfaceColorAlpha(DRAW_SURFACE* surface, uint32_t colorref, double alpha) {
    double red, green, blue;
    ColorRefToRgb(colorref, red, green, blue);
    surface->currentColor.red = red;
    surface->currentColor.green = green;
    surface->currentColor.blue = blue;
    if (surface->context != nullptr) {
        // The alpha goes to cairo alone and is not kept in currentColor.
        cairo_set_source_rgba(surface->context, red, green, blue, alpha);
    }
}

void SetDrawSurfaceColorRecord(DRAW_SURFACE* surface, const CQZ_Color& color) {
    surface->currentColor = color;
    if (surface->context != nullptr) {
        // The whole record is stored, but the context is given its red, green and blue as an
        // opaque colour.
        cairo_set_source_rgb(surface->context, color.red, color.green, color.blue);
    }
}

void ClearDrawSurface(DRAW_SURFACE* surface) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    // Saving and restoring keeps the clear operator from staying on for later drawing. Painting
    // respects the current clip, so only the area inside it becomes transparent.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

void FillDrawSurface(DRAW_SURFACE* surface, uint32_t colorref) {
    if (surface->context == nullptr) return;
    double red, green, blue;
    ColorRefToRgb(colorref, red, green, blue);
    // currentColor is left alone, while the context's source stays the fill colour until a colour
    // is set again.
    cairo_set_source_rgb(surface->context, red, green, blue);
    cairo_paint(surface->context);
}
