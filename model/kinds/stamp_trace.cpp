// Tracing a brush or eraser stroke: the painted stamps are filled into an
// 8-bit raster (one pixel per internal unit, with a margin) and the tracer
// turns the inked area into an outline.
//
// cairo refuses image sides above 32,767 pixels, and a raster of one pixel per
// unit grows with the stroke's extent, not with the zoom: a stroke too large
// for the raster is drawn at a reduced scale, and the traced outline is
// scaled back up.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/kinds/freehand.h"
#include "model/services/bitmap_tracer.h"
#include "model/services/model_services.h"

namespace {

constexpr double kMargin = 10.0;  // internal units around the stamps
constexpr double kTwoPi = 6.283185307179586;

// The raster over the stamp bounds: its size in pixels and the pixels per
// internal unit.
struct TraceRaster {
    int32_t width;
    int32_t height;
    double scale;
};

// False for bounds that cannot be rastered (not finite).
bool PlanTraceRaster(double maxSide, double maxPixels, const BOX_2D& bounds, TraceRaster& raster) {
    const double width = (bounds.x1 + kMargin) - (bounds.x0 - kMargin);
    const double height = (bounds.y1 + kMargin) - (bounds.y0 - kMargin);
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(bounds.x0) ||
        !std::isfinite(bounds.y0)) {
        return false;
    }
    const double fullWidth = std::max(1.0, std::trunc(width));
    const double fullHeight = std::max(1.0, std::trunc(height));
    double scale = std::min({1.0, maxSide / fullWidth, maxSide / fullHeight,
                             std::sqrt(maxPixels / (fullWidth * fullHeight))});
    raster.scale = scale;
    raster.width = static_cast<int32_t>(std::clamp(std::ceil(fullWidth * scale), 1.0, maxSide));
    raster.height = static_cast<int32_t>(std::clamp(std::ceil(fullHeight * scale), 1.0, maxSide));
    return true;
}

void FillStamps(cairo_t* cr, const std::vector<BOX_2D>& stamps, bool round, double tipSize) {
    for (const BOX_2D& stamp : stamps) {
        if (round) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, (stamp.x0 + stamp.x1) / 2.0, (stamp.y0 + stamp.y1) / 2.0, tipSize / 2.0,
                      0.0, kTwoPi);
        } else {
            cairo_rectangle(cr, stamp.x0, stamp.y0, stamp.x1 - stamp.x0, stamp.y1 - stamp.y0);
        }
        cairo_fill(cr);
    }
}

}  // namespace

CQZ_MivoObjectShape* CQZ_MivoObjectShapeFreehandStamped::TraceStamps() const {
    CQZ_BitmapTracer* tracer = ModelServices().bitmapTracer;
    TraceRaster raster{};
    if (tracer == nullptr ||
        !PlanTraceRaster(kTraceMaxSide, kTraceMaxPixels, stampBounds, raster)) {
        return nullptr;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_A8, raster.width, raster.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    const double originX = stampBounds.x0 - kMargin;
    const double originY = stampBounds.y0 - kMargin;
    cairo_scale(cr, raster.scale, raster.scale);
    cairo_translate(cr, -originX, -originY);
    FillStamps(cr, paintedStamps, tipKind == TIP_ROUND, tipSize);
    cairo_surface_flush(surface);

    CQZ_MivoObjectShape* result = nullptr;
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
        TRACE_BITMAP_SETTINGS settings;
        settings.anyByteIsInk = true;
        result = tracer->TraceToShapes(cairo_image_surface_get_data(surface), raster.width,
                                       raster.height, 8, cairo_image_surface_get_stride(surface),
                                       CQZ_FilePath(), settings);
    }
    if (result != nullptr) {
        if (raster.scale != 1.0) {
            result->Scale(1.0 / raster.scale, 1.0 / raster.scale, TRANSFORM_COMMIT);
        }
        result->Translate(originX / INTERNAL_UNITS_PER_INCH, originY / INTERNAL_UNITS_PER_INCH,
                          TRANSFORM_COMMIT);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return result;
}
