// Drawing, thresholding and tracing an image for the offset.
#include "shapeops/offset_trace_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/units.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/transform_flags.h"
#include "model/render/render_flags.h"
#include "model/services/bitmap_tracer.h"
#include "model/services/model_services.h"
#include "shapeops/object_offset.h"
#include "ui/draw/draw_surface.h"

namespace {

// A huge image is drawn at a lower resolution rather than asking for
// gigabytes.
constexpr double kMaxTracePixels = 16.0 * 1024 * 1024;
// Cairo refuses image surfaces with a side longer than this.
constexpr double kMaxTraceSide = 32767.0;
// What the image is drawn with: fill, stroke, children.
constexpr RENDER_FLAGS kTraceRenderFlags = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;

// Frees the surface on every way out of the function, the early returns included. It is
// initialised on construction, so the release also has a defined state to work on when the setup
// fails.
struct SURFACE_GUARD {
    DRAW_SURFACE surface;
    SURFACE_GUARD() { InitDrawSurface(&surface); }
    ~SURFACE_GUARD() { FreeDrawSurface(&surface); }
};

}  // namespace

// The image is drawn on white, reduced to a mask of ink bytes, traced in pixels and then brought
// back to page size and position.
CQZ_MivoObjectShape* TraceImageForOffset(CQZ_MivoObject* image, const OFFSET_SETTINGS& settings) {
    CQZ_BitmapTracer* tracer = ModelServices().bitmapTracer;
    if (image == nullptr || tracer == nullptr) return nullptr;
    double width = 0.0, height = 0.0, left = 0.0, top = 0.0;
    image->GetSize(width, height);
    image->GetPosition(left, top);
    double dpiX = 72.0, dpiY = 72.0;
    if (auto* picture = dynamic_cast<CQZ_MivoObjectImage*>(image)) {
        // A resolution of zero or less falls back to 72 dots per inch, for each axis separately.
        dpiX = picture->resolutionX > 0 ? picture->resolutionX : 72.0;
        dpiY = picture->resolutionY > 0 ? picture->resolutionY : 72.0;
    }
    // The negated comparisons also turn away NaN, and the finite test catches a product that
    // overflows.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width * dpiX) ||
        !std::isfinite(height * dpiY)) {
        return nullptr;
    }
    double pixelsX = std::max(1.0, std::trunc(dpiX * width));
    double pixelsY = std::max(1.0, std::trunc(dpiY * height));
    // The strictest limit wins, and 1.0 keeps small images from being enlarged. For 8000 by 8000
    // pixels the area limit gives a factor of 0.512, so 4096 by 4096 are drawn.
    const double shrink = std::min({1.0, kMaxTraceSide / pixelsX, kMaxTraceSide / pixelsY,
                                    std::sqrt(kMaxTracePixels / (pixelsX * pixelsY))});
    // The resolution shrinks by the same factor, so that drawing and the scaling back after the
    // trace agree.
    dpiX *= shrink;
    dpiY *= shrink;
    pixelsX = std::max(1.0, std::trunc(pixelsX * shrink));
    pixelsY = std::max(1.0, std::trunc(pixelsY * shrink));
    const auto columns = static_cast<int32_t>(pixelsX);
    const auto rows = static_cast<int32_t>(pixelsY);

    SURFACE_GUARD guard;
    DRAW_SURFACE& surface = guard.surface;
    if (!SetupDrawSurface(&surface, columns, rows, DRAW_SURFACE_IMAGE)) return nullptr;
    surface.dpiX = dpiX;
    surface.dpiY = dpiY;
    cairo_t* cr = surface.context;
    cairo_save(cr);
    // White replaces whatever the surface holds; transparent parts of the image then read as white
    // and give no ink at a normal threshold.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Cairo applies the later call to the coordinates first: the image is moved to the origin in
    // internal units, then scaled to pixels.
    cairo_scale(cr, dpiX / INTERNAL_UNITS_PER_INCH, dpiY / INTERNAL_UNITS_PER_INCH);
    cairo_translate(cr, -INTERNAL_UNITS_PER_INCH * left, -INTERNAL_UNITS_PER_INCH * top);
    image->Render(&surface, kTraceRenderFlags, nullptr, nullptr);
    cairo_restore(cr);
    // Pending drawing has to reach the pixel memory before it is read directly below.
    cairo_surface_flush(surface.surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;

    // Black where the brightness is below the threshold.
    const int threshold = std::clamp(settings.traceThreshold, 0, 255);
    const unsigned char* data = cairo_image_surface_get_data(surface.surface);
    const int stride = cairo_image_surface_get_stride(surface.surface);
    std::vector<std::uint8_t> mask(static_cast<size_t>(columns) * rows, 0);
    bool anyInk = false;
    for (int32_t y = 0; y < rows; ++y) {
        // Rows are found by the stride, in bytes, which may be larger than four times the columns.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < columns; ++x) {
            const std::uint32_t argb = row[x];
            const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 299
            // * 255 / 1000 = 76, which is ink at a threshold of 128. A threshold of 0 lets nothing
            // become ink.
            const int brightness = (299 * r + 587 * g + 114 * b) / 1000;
            if (brightness < threshold) {
                mask[static_cast<size_t>(y) * columns + x] = 255;
                anyInk = true;
            }
        }
    }
    if (!anyInk) return nullptr;
    TRACE_BITMAP_SETTINGS trace;
    trace.anyByteIsInk = true;
    // At 72 dots per inch one pixel is one internal unit.
    CQZ_MivoObjectShape* result =
        tracer->TraceToShapes(mask.data(), columns, rows, 8, columns, CQZ_FilePath(), trace);
    if (result == nullptr) return nullptr;
    // Uses the reduced resolution, so an image drawn smaller still returns at full size. At 144
    // dots per inch the factor is one half.
    result->Scale(INTERNAL_UNITS_PER_INCH / dpiX, INTERNAL_UNITS_PER_INCH / dpiY, TRANSFORM_COMMIT);
    result->Translate(left, top, TRANSFORM_COMMIT);
    return result;
}
