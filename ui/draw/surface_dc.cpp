#include "ui/draw/surface_dc.h"

using namespace platform;

namespace {

struct SurfaceContext {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    bool owned = false;
};

const cairo_user_data_key_t kContextKey{};

void ReleaseContext(void* data) {
    auto* context = static_cast<SurfaceContext*>(data);
    if (context->owned) {
        SelectObject(context->dc, context->previous);
        DeleteObject(context->bitmap);
        DeleteDC(context->dc);
    }
    delete context;
}

}  // namespace

cairo_surface_t* CreateDibBackedSurface(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    auto* context = new SurfaceContext;
    context->owned = true;
    context->dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    context->bitmap = CreateDIBSection(context->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (context->bitmap == nullptr) {
        DeleteDC(context->dc);
        delete context;
        return nullptr;
    }
    context->previous = SelectObject(context->dc, context->bitmap);
    // A surface of its own over the section's memory, so that it can own the
    // context; GDI and cairo draw the same pixels.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(bits), CAIRO_FORMAT_RGB24, width, height,
        cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width));
    cairo_surface_set_user_data(surface, &kContextKey, context, ReleaseContext);
    return surface;
}

cairo_surface_t* CreatePrinterBackedSurface(HDC printerDC) {
    cairo_surface_t* page = GetDCSurface(printerDC);
    if (page == nullptr) return nullptr;
    cairo_surface_reference(page);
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
