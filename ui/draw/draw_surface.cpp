#include "ui/draw/draw_surface.h"

namespace {

void ColorRefToRgb(uint32_t colorref, double& red, double& green, double& blue) {
    red = static_cast<double>(colorref & 0xFFu) / 255.0;
    green = static_cast<double>((colorref >> 8) & 0xFFu) / 255.0;
    blue = static_cast<double>((colorref >> 16) & 0xFFu) / 255.0;
}

}  // namespace

void InitDrawSurface(DRAW_SURFACE* surface) {
    surface->surface = nullptr;
    surface->context = nullptr;
    surface->left = surface->top = surface->right = surface->bottom = 0;
    surface->bitsPerPixel = 24;
    surface->saveDepth = 0;
    surface->dpiX = surface->dpiY = 96.0;
    surface->scale = 1.0;
    surface->kind = 0;
    surface->currentColor = CQZ_Color{0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, COLOR_MODEL_RGB};
}

bool SetupDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind) {
    surface->kind = kind;
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (surface->context != nullptr && surface->surface != nullptr && width == surface->right &&
        height == surface->bottom) {
        return true;
    }
    ReleaseDrawSurfaceContext(surface);
    surface->bitsPerPixel = 24;
    surface->left = surface->top = 0;
    surface->right = width;
    surface->bottom = height;

    cairo_format_t format;
    switch (kind) {
    case DRAW_SURFACE_IMAGE:
    case DRAW_SURFACE_IMAGE_COPY:
        format = CAIRO_FORMAT_ARGB32;
        surface->bitsPerPixel = 32;
        break;
    case DRAW_SURFACE_MASK:
        format = CAIRO_FORMAT_A8;
        surface->bitsPerPixel = 8;
        break;
    case DRAW_SURFACE_WINDOW:
    case DRAW_SURFACE_WINDOW_COPY:
    case DRAW_SURFACE_WINDOW_VIEW:
        // Window copies are plain RGB images here; the window system blits them.
        format = CAIRO_FORMAT_RGB24;
        break;
    default: return false;
    }
    cairo_surface_t* store = cairo_image_surface_create(format, width, height);
    if (cairo_surface_status(store) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(store);
        return false;
    }
    surface->surface = store;
    surface->context = cairo_create(store);
    cairo_set_fill_rule(surface->context, CAIRO_FILL_RULE_EVEN_ODD);
    return true;
}

bool ReleaseDrawSurfaceContext(DRAW_SURFACE* surface) {
    if (surface->context != nullptr) {
        cairo_destroy(surface->context);
        surface->context = nullptr;
    }
    if (surface->surface != nullptr) {
        cairo_surface_destroy(surface->surface);
        surface->surface = nullptr;
    }
    return true;
}

bool FreeDrawSurface(DRAW_SURFACE* surface) {
    return ReleaseDrawSurfaceContext(surface);
}

void SetDrawSurfaceColor(DRAW_SURFACE* surface, uint32_t colorref) {
    double red, green, blue;
    ColorRefToRgb(colorref, red, green, blue);
    surface->currentColor.red = red;
    surface->currentColor.green = green;
    surface->currentColor.blue = blue;
    if (surface->context != nullptr) {
        cairo_set_source_rgb(surface->context, red, green, blue);
    }
}

void SetDrawSurfaceColorRecord(DRAW_SURFACE* surface, const CQZ_Color& colour) {
    surface->currentColor = colour;
    if (surface->context != nullptr) {
        cairo_set_source_rgb(surface->context, colour.red, colour.green, colour.blue);
    }
}

bool ClipDrawSurfaceToPath(DRAW_SURFACE* surface, bool preserve) {
    if (surface->context == nullptr) {
        return true;
    }
    cairo_save(surface->context);
    ++surface->saveDepth;
    if (preserve) {
        cairo_clip_preserve(surface->context);
    } else {
        cairo_clip(surface->context);
        cairo_new_path(surface->context);
    }
    return true;
}

void FillDrawSurface(DRAW_SURFACE* surface, uint32_t colorref) {
    if (surface->context == nullptr) {
        return;
    }
    double red, green, blue;
    ColorRefToRgb(colorref, red, green, blue);
    cairo_set_source_rgb(surface->context, red, green, blue);
    cairo_paint(surface->context);
}
