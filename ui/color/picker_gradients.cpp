#include "ui/color/picker_gradients.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint8_t Byte(double component) {
    return static_cast<std::uint8_t>(
        std::min(255.0, static_cast<double>(static_cast<int>(component * 255 + 0.5))));
}

std::uint32_t HsvPixel(double hue, double saturation, double value) {
    double r = 0, g = 0, b = 0;
    if (!ConvertHsvToRgb(hue, saturation, value, r, g, b)) r = g = b = 0;
    // Little-endian bytes blue, green, red, 0.
    return std::uint32_t{Byte(b)} | (std::uint32_t{Byte(g)} << 8) | (std::uint32_t{Byte(r)} << 16);
}

struct Pixels {
    unsigned char* data = nullptr;
    int width = 0, height = 0, stride = 0;
};

Pixels PixelsOf(DRAW_SURFACE* surface) {
    cairo_surface_t* view = surface->windowImageView;
    if (view == nullptr) return {};
    if (surface->surface != nullptr) cairo_surface_flush(surface->surface);
    cairo_surface_flush(view);
    return Pixels{cairo_image_surface_get_data(view), cairo_image_surface_get_width(view),
                  cairo_image_surface_get_height(view), cairo_image_surface_get_stride(view)};
}

std::uint32_t* Row(const Pixels& p, int y) {
    return reinterpret_cast<std::uint32_t*>(p.data + static_cast<std::ptrdiff_t>(y) * p.stride);
}

// Cairo must read the pixels again before it draws over them.
void MarkWritten(DRAW_SURFACE* surface) {
    cairo_surface_mark_dirty(surface->windowImageView);
    if (surface->surface != nullptr) cairo_surface_mark_dirty(surface->surface);
}

}  // namespace

bool FitPickerSurface(DRAW_SURFACE* surface, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface->kind != DRAW_SURFACE_WINDOW_VIEW || surface->right - surface->left != width ||
        surface->bottom - surface->top != height) {
        FreeDrawSurface(surface);
        InitDrawSurface(surface);
    }
    return SetupDrawSurface(surface, width, height, DRAW_SURFACE_WINDOW_VIEW) &&
           surface->windowImageView != nullptr;
}

void RenderHueBar(DRAW_SURFACE* surface) {
    const Pixels p = PixelsOf(surface);
    if (p.data == nullptr) return;
    double hue = 360;
    const double step = 360.0 / p.height;
    for (int y = 0; y < p.height; ++y, hue -= step) {
        std::fill_n(Row(p, y), p.width, HsvPixel(hue, 1, 1));
    }
    MarkWritten(surface);
}

void RenderSatValueMap(DRAW_SURFACE* surface, double hue) {
    const Pixels p = PixelsOf(surface);
    if (p.data == nullptr) return;
    double value = 1;
    for (int y = 0; y < p.height; ++y, value -= 1.0 / p.height) {
        std::uint32_t* row = Row(p, y);
        double saturation = 0;
        for (int x = 0; x < p.width; ++x, saturation += 1.0 / p.width) {
            row[x] = HsvPixel(hue, saturation, value);
        }
    }
    MarkWritten(surface);
}
