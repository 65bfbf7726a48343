/*
 * Ties a device context to a cairo surface by attaching a heap record to the surface as user data.
 * SurfaceDC finds the context again through that record. Cairo frees the record with the surface,
 * so the creators hand it over and keep no pointer to it.
 */
#include "ui/draw/surface_dc.h"

#include "foundation/system/memory_bitmap.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"

using namespace platform;

namespace {

struct SurfaceContext {
    HDC dc = nullptr;
    CQZ_MemoryBitmap bitmap;  // the DIB section of a window kind; empty for a printer
};

// Cairo compares the key's address, not its contents, so every access must use this one object.
const cairo_user_data_key_t kContextKey{};

void ReleaseContext(void* data) {
    delete static_cast<SurfaceContext*>(data);
}

}  // namespace

cairo_surface_t* CreateDibBackedSurface(int width, int height, int scale) {
    auto* context = new SurfaceContext;
    DIBSECTION section;
    // GetObjectW returns the full DIBSECTION size only for a DIB section, so the pixel pointer
    // read below is known to be filled in.
    if (!context->bitmap.Create(width, height, 32, scale) ||
        GetObjectW(context->bitmap.surface->bitmap, sizeof section, &section) !=
            static_cast<int>(sizeof section)) {
        delete context;
        return nullptr;
    }
    context->dc = context->bitmap.surface->dc;
    // A surface of its own over the section's memory, so that it can own the
    // context; GDI and cairo draw the same pixels.
    const int pixelScale = context->bitmap.scale;
    // Only the sides are multiplied: bmWidth 100 and bmHeight 50 at scale 2 give 200 x 100 pixels,
    // with the row stride used as reported.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(section.dsBm.bmBits), CAIRO_FORMAT_RGB24,
        section.dsBm.bmWidth * pixelScale, section.dsBm.bmHeight * pixelScale,
        section.dsBm.bmWidthBytes);
    cairo_surface_set_device_scale(surface, pixelScale, pixelScale);
    cairo_surface_set_user_data(surface, &kContextKey, context, ReleaseContext);
    return surface;
}

cairo_surface_t* CreatePrinterBackedSurface(HDC printerDC) {
    cairo_surface_t* page = GetDCSurface(printerDC);
    if (page == nullptr) return nullptr;
    cairo_surface_reference(page);
    // A page that already has a record keeps it, so a repeated call only adds a reference.
    if (cairo_surface_get_user_data(page, &kContextKey) == nullptr) {
        auto* context = new SurfaceContext;
        context->dc = printerDC;
        cairo_surface_set_user_data(page, &kContextKey, context, ReleaseContext);
    }
    return page;
}

HDC SurfaceDC(cairo_surface_t* surface) {
    if (surface == nullptr) return nullptr;
    auto* context =
        static_cast<SurfaceContext*>(cairo_surface_get_user_data(surface, &kContextKey));
    return context != nullptr ? context->dc : nullptr;
}
