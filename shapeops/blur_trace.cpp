// Blur and trace: soft outlines from rendered, blurred silhouettes.
#include "shapeops/blur_trace.h"

#include <cairo.h>

#include <cmath>

#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/picture.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/transform_flags.h"
#include "model/render/render_flags.h"
#include "raster/filters/filter_blur.h"
#include "raster/trace/trace_bitmap4.h"
#include "raster/trace/trace_params.h"
#include "ui/draw/draw_surface.h"

namespace {

// Both the bitmap's size and its origin use this margin, so a 300 unit wide design gets 400 pixels
// and starts at pixel 50.
constexpr int kBlurTraceMargin = 50;  // pixels of white around the silhouettes
constexpr double kBlurTraceRadius = 5.0;
// Grey at or below this is ink (of 255), and the tracer's corner threshold.
constexpr int kBlurTraceInkLevel = 220;
constexpr double kBlurTraceCorner = 0.7998;
// Silhouettes: filled and stroked in the caller's colour (black).
constexpr RENDER_FLAGS kBlurTraceSilhouette =
    RENDER_STROKE | RENDER_FILL | RENDER_FILL_COLOR_ARG | RENDER_STROKE_COLOR_ARG;
// A design past this many pixels (a 256 MB surface) is not drawn.
constexpr double kBlurTraceMaxPixels = 64.0 * 1024 * 1024;

// Frees the surface on every way out of the rendering. The constructor initialises it first, so
// the destructor has a defined record to free even when the setup fails.
struct BLUR_TRACE_SURFACE {
    DRAW_SURFACE surface;
    BLUR_TRACE_SURFACE() { InitDrawSurface(&surface); }
    ~BLUR_TRACE_SURFACE() { FreeDrawSurface(&surface); }
};

}  // namespace

// Draws the leaves in black on an opaque white bitmap, reduces it to one grey byte a pixel and
// blurs that. It also sets the bounds and the origin, which Run needs afterwards to put the traced
// shape back over the sources.
std::unique_ptr<CQZ_Image> CQZ_MivoObjectUtilsBlurTrace::RenderBlurredSilhouettes() {
    BOX_2D bounds;
    if (!GetObjectListBounds(sources, bounds)) return nullptr;
    left = bounds.x0;
    top = bounds.y0;
    right = bounds.x1;
    bottom = bounds.y1;
    const double spanX = right - left + 2 * kBlurTraceMargin, spanY = bottom - top + 2 * kBlurTraceMargin;
    // Tested in floating point before anything is cast to int32. The negated comparison also
    // refuses a NaN or infinite span, and the 1e9 limits keep the origin casts in range. A design
    // of 8092 by 8092 units makes 8192 by 8192 pixels, exactly the limit, and passes.
    if (!std::isfinite(left) || !std::isfinite(top) || !(spanX * spanY <= kBlurTraceMaxPixels) ||
        std::fabs(left) > 1e9 || std::fabs(top) > 1e9) {
        return nullptr;
    }
    const auto width = std::max<std::int32_t>(1, static_cast<std::int32_t>(spanX));
    const auto height = std::max<std::int32_t>(1, static_cast<std::int32_t>(spanY));
    // The cast drops the fraction toward zero: a left of 12.7 gives -38 and -12.7 gives -62. The
    // lost fraction only shifts the drawing slightly within the margin.
    originX = static_cast<std::int32_t>(left) - kBlurTraceMargin;
    originY = static_cast<std::int32_t>(top) - kBlurTraceMargin;

    BLUR_TRACE_SURFACE guard;
    DRAW_SURFACE& surface = guard.surface;
    if (!SetupDrawSurface(&surface, width, height, DRAW_SURFACE_IMAGE)) return nullptr;
    cairo_t* cr = surface.context;
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included, so the ground is opaque white whatever the
    // surface held. The save and restore keep this operator from the leaves.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Moves the origin to pixel 0: with a left of 200 the origin is 150, and the design's edge
    // lands on pixel 50.
    cairo_translate(cr, -originX, -originY);
    const CQZ_Color black = MakeRgbColor(0.0, 0.0, 0.0);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    for (CQZ_MivoObject* leaf : leaves) leaf->Render(&surface, kBlurTraceSilhouette, &black, &black);
    cairo_restore(cr);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.surface);
    // A Cairo context keeps its first error, so one check here covers the drawing calls above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;

    // One grey byte a pixel: the silhouettes are black on white.
    auto image = std::make_unique<CQZ_Image>();
    image->width = static_cast<std::uint32_t>(width);
    image->height = static_cast<std::uint32_t>(height);
    image->bitsPerPixel = 8;
    image->pixels.resize(image->ExpectedBytes());
    const unsigned char* data = cairo_image_surface_get_data(surface.surface);
    const int stride = cairo_image_surface_get_stride(surface.surface);
    for (std::int32_t y = 0; y < height; ++y) {
        // Cairo's rows are stride bytes apart, which may exceed four bytes a pixel, while the grey
        // rows are packed at width bytes.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* out = image->pixels.data() + static_cast<size_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            // Each pixel is a native 32-bit word, so the shifts hold for either byte order. Alpha
            // can be ignored over the opaque ground.
            const std::uint32_t argb = row[x];
            const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            out[x] = static_cast<std::uint8_t>((r + g + b) / 3);
        }
    }
    CQZ_ImageFilterGaussianBlur blur;
    blur.radius = kBlurTraceRadius;
    blur.Apply(image.get());
    return image;
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBlurTrace::Run() {
    std::unique_ptr<CQZ_Image> image = RenderBlurredSilhouettes();
    if (!image) return nullptr;
    // The blurred grey read at the ink level, as a mask.
    for (std::uint8_t& pixel : image->pixels) pixel = pixel <= kBlurTraceInkLevel ? 255 : 0;
    TRACE_PARAMS params{};
    InitTraceParams(params);
    params.regionLeft = 0;
    params.regionTop = 0;
    params.regionRight = static_cast<std::int32_t>(image->width);
    params.regionBottom = static_cast<std::int32_t>(image->height);
    // The loop above made ink 255 and paper 0, which fits the mask rule for 8-bit input that only
    // 0 is background.
    params.binaryInput = 1;
    params.blackLevel = kBlurTraceInkLevel / 255.0;
    params.alphaMax = kBlurTraceCorner;
    params.outputFactor = 72.0;  // one pixel, one internal unit
    params.doubleLineTolerance = 0;
    params.previewOnly = 0;
    CQZ_TraceBitmap4 tracer;
    const int status = tracer.TraceImage(*image, params);
    image.reset();
    // Nothing traced (the silhouettes drew no ink) is no outline either.
    if (status != TRACE_DONE || tracer.result == nullptr || tracer.result->outline.paths.empty()) {
        // The tracer can leave a shape without paths; it is released here, since the caller gets
        // null.
        delete tracer.result;
        return nullptr;
    }
    CQZ_MivoObject* traced = tracer.result;
    // The traced coordinates count from the bitmap's corner, so the shape moves by the origin,
    // converted from internal units to the inches Translate takes.
    traced->Translate(originX / INTERNAL_UNITS_PER_INCH, originY / INTERNAL_UNITS_PER_INCH,
                      TRANSFORM_COMMIT);
    return traced;
}
