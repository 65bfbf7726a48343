// The drop shadow's blur: three box passes each way approximate a Gaussian.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "importexport/image_export/bitmap_renderer.h"

// Fills boxes with n odd widths, narrower ones first, or leaves it empty when n is 0 or less. An
// odd width gives the window a centre pixel.
void ComputeBlurBoxSizes(std::vector<std::int32_t>& boxes, double sigma, int n) {
    boxes.clear();
    if (n <= 0) return;
    // The negated test also catches NaN. Width 1 becomes radius 0 later, so the passes only copy.
    if (!(sigma > 0.0) || !std::isfinite(sigma)) {
        boxes.assign(static_cast<size_t>(n), 1);
        return;
    }
    // Keeps the widths (and so the passes' windows) within reach of an int.
    sigma = std::min(sigma, 100000.0);
    // A box of width w has variance (w * w - 1) / 12, so n equal boxes reach sigma squared at this
    // width.
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    auto wl = static_cast<std::int32_t>(ideal);
    if (wl % 2 == 0) --wl;
    const std::int32_t wu = wl + 2;
    const double mIdeal =
        (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    // For sigma 3 and n 3, ideal is 6.08, wl 5 and mIdeal 1.5, so m is 2 and the widths are 5, 5,
    // 7.
    const auto m = static_cast<int>(mIdeal + 0.5);
    for (int i = 0; i < n; ++i) boxes.push_back(i < m ? wl : wu);
}

namespace {

// One box pass along lines of `count` pixels `step` bytes apart; `lines`
// lines `lineStep` bytes apart.
void BoxBlurLines(const std::uint8_t* source, std::uint8_t* target, int count, int lines,
                  std::ptrdiff_t step, std::ptrdiff_t lineStep, int radius) {
    // Even without a blur the pixels must reach target, because the next pass reads them there.
    if (radius <= 0) {
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < count; ++i) {
                std::memcpy(target + l * lineStep + i * step, source + l * lineStep + i * step, 4);
            }
        }
        return;
    }
    for (int l = 0; l < lines; ++l) {
        const std::uint8_t* in = source + l * lineStep;
        std::uint8_t* out = target + l * lineStep;
        // Sums of bytes are exact in a double, so sliding the window builds up no drift. Target
        // must not be source: a pixel is read again when it leaves, after its output was written.
        double sum[4] = {0.0, 0.0, 0.0, 0.0};
        // The window [i - radius, i + radius], cut at the line's ends.
        const int firstEnd = std::min(radius, count - 1);
        for (int j = 0; j <= firstEnd; ++j) {
            for (int c = 0; c < 4; ++c) sum[c] += in[j * step + c];
        }
        for (int i = 0; i < count; ++i) {
            const int lo = std::max(0, i - radius);
            const int hi = std::min(count - 1, i + radius);
            // Dividing by the pixels really in the window keeps edges from fading: with radius 2,
            // pixel 0 averages 3 pixels, not 5.
            const double divisor = hi - lo + 1;
            for (int c = 0; c < 4; ++c) {
                const double v = sum[c] / divisor + 0.5;
                out[i * step + c] = static_cast<std::uint8_t>(std::min(255.0, v));
            }
            // Moves the sum to the window of i + 1, once pixel i is written. With radius 2 and i =
            // 3, pixel 6 enters and pixel 1 leaves.
            const int enter = i + radius + 1;
            const int leave = i - radius;
            if (enter < count) {
                for (int c = 0; c < 4; ++c) sum[c] += in[enter * step + c];
            }
            if (leave >= 0) {
                for (int c = 0; c < 4; ++c) sum[c] -= in[leave * step + c];
            }
        }
    }
}

}  // namespace

void BoxBlurRows(const std::uint8_t* source, std::uint8_t* target, int width, int height,
                 int stride, int radius) {
    BoxBlurLines(source, target, width, height, 4, stride, radius);
}

void BoxBlurColumns(const std::uint8_t* source, std::uint8_t* target, int width, int height,
                    int stride, int radius) {
    // A line is now a column: height pixels one stride apart, the next column 4 bytes on.
    BoxBlurLines(source, target, height, width, stride, 4, radius);
}

void BlurShadowLayer(BITMAP_RENDERER* renderer, DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->surface == nullptr ||
        cairo_image_surface_get_format(surface->surface) != CAIRO_FORMAT_ARGB32) {
        return;
    }
    ComputeBlurBoxSizes(renderer->box_sizes, renderer->options.shadow_blur, 3);
    // Cairo must finish pending drawing before its bytes are touched directly, and hear of the
    // change afterwards through mark_dirty.
    cairo_surface_flush(surface->surface);
    std::uint8_t* pixels = cairo_image_surface_get_data(surface->surface);
    const int stride = cairo_image_surface_get_stride(surface->surface);
    const int width = cairo_image_surface_get_width(surface->surface);
    const int height = cairo_image_surface_get_height(surface->surface);
    // Premultiplied pixels blur without dark fringes; the passes alternate
    // between the surface and one work buffer, ending in the surface.
    std::vector<std::uint8_t> work(static_cast<size_t>(stride) * height);
    for (std::int32_t box : renderer->box_sizes) {
        const int radius = (box - 1) / 2;
        BoxBlurRows(pixels, work.data(), width, height, stride, radius);
        BoxBlurColumns(work.data(), pixels, width, height, stride, radius);
    }
    cairo_surface_mark_dirty(surface->surface);
}
