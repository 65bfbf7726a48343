/*
 * Turns the extent of one object or a list into a fitted size and then into a cairo transform.
 * Sizes and positions arrive in inches, FitSizeIntoRect picks the fitted size, and
 * BeginFittedDrawing applies it to the surface. Each successful BeginFittedDrawing needs one
 * EndFittedDrawing on the same surface; after a refused one there is nothing to restore.
 */
#include "model/render/preview_fit.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "ui/draw/draw_surface.h"

PREVIEW_FIT FitSizeIntoRect(double left, double top, double width, double height,
                            const platform::RECT& rectangle) {
    PREVIEW_FIT fit{};
    fit.left = left;
    fit.top = top;
    fit.width = width;
    fit.height = height;
    fit.rectWidth = (rectangle.right - rectangle.left) / INTERNAL_UNITS_PER_INCH;
    fit.rectHeight = (rectangle.bottom - rectangle.top) / INTERNAL_UNITS_PER_INCH;
    fit.fitWidth = fit.rectWidth;
    // Tries the full width first and falls back to the full height: content of 2 x 4 in a 2 x 2
    // rectangle would be 4 high, so it becomes 1 x 2 with a scale of 0.5.
    fit.fitHeight = fit.height / fit.width * fit.rectWidth;
    if (fit.fitHeight > fit.rectHeight) {
        fit.fitHeight = fit.rectHeight;
        fit.fitWidth = fit.width / fit.height * fit.rectHeight;
    }
    return fit;
}

PREVIEW_FIT FitIntoRect(CQZ_MivoObject& object, const platform::RECT& rectangle) {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    object.GetSize(width, height);
    object.GetPosition(left, top);
    return FitSizeIntoRect(left, top, OneIfZero(width), OneIfZero(height), rectangle);
}

void MeasureObjects(const std::vector<CQZ_MivoObject*>& objects, double& left, double& top,
                    double& width, double& height) {
    left = top = width = height = 0.0;
    if (objects.size() == 1) {
        objects.front()->GetSize(width, height);
        objects.front()->GetPosition(left, top);
    } else if (!objects.empty()) {
        // Starts inside out so that the first box replaces it, which holds for coordinates between
        // -9999999 and 999999.
        BOX_2D extent{999999.0, 999999.0, -9999999.0, -9999999.0};
        left = top = 999999.0;
        for (CQZ_MivoObject* object : objects) {
            const BOX_2D& box = object->GetBounds();
            extent.x0 = std::min(extent.x0, box.x0);
            extent.y0 = std::min(extent.y0, box.y0);
            extent.x1 = std::max(extent.x1, box.x1);
            extent.y1 = std::max(extent.y1, box.y1);
            double x = 0.0, y = 0.0;
            object->GetPosition(x, y);
            left = std::min(left, x);
            top = std::min(top, y);
        }
        width = (extent.x1 - extent.x0) / INTERNAL_UNITS_PER_INCH;
        height = (extent.y1 - extent.y0) / INTERNAL_UNITS_PER_INCH;
    }
    width = OneIfZero(width);
    height = OneIfZero(height);
}

bool BeginFittedDrawing(DRAW_SURFACE* surface, const PREVIEW_FIT& fit,
                        const platform::RECT& rectangle, double* offsetX, double* offsetY) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    const double s = fit.Scale();
    if (surface == nullptr || surface->context == nullptr || !std::isfinite(s) || !(s > 0.0)) {
        return false;
    }
    // Puts the content's left edge at the rectangle's left plus half the free width. With s 0.5,
    // rectangle left 10, 40 pixels free and content at 0, x is 20 + 40 = 60 units, which scales to
    // pixel 30.
    const double x = rectangle.left / s -
                     (kUnits * fit.left - (fit.rectWidth - fit.fitWidth) * 0.5 * kUnits / s);
    const double y = rectangle.top / s -
                     (kUnits * fit.top - (fit.rectHeight - fit.fitHeight) * 0.5 * kUnits / s);
    cairo_t* cr = surface->context;
    cairo_save(cr);
    ++surface->saveDepth;
    cairo_scale(cr, s, s);
    cairo_translate(cr, x, y);
    cairo_set_line_width(cr, 1.0 / s);
    if (offsetX != nullptr) *offsetX = x;
    if (offsetY != nullptr) *offsetY = y;
    return true;
}

void EndFittedDrawing(DRAW_SURFACE* surface) {
    cairo_restore(surface->context);
    --surface->saveDepth;
}
