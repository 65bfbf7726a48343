// Fitted drawing of object lists.
#include "model/document/fitted_drawing.h"

#include <cmath>

#include "geometry/units.h"
#include "model/object/color_values.h"
#include "model/render/preview_fit.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// Outline and fill of everything, hidden objects too (0x10807).
constexpr RENDER_FLAGS kFittedFlags =
    RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_RHINESTONE_MODE | RENDER_HIDDEN;

// Draws in list order, so later objects land on top of earlier ones; null entries are skipped.
void DrawEach(const std::vector<CQZ_MivoObject*>& objects, DRAW_SURFACE* surface) {
    // Not read with these flags; passed as the callers always have.
    const CQZ_Color red = MakeRgbColor(1.0, 0.0, 0.0);
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) object->Render(surface, kFittedFlags, &red, &red);
    }
}

}  // namespace

void DrawObjectsFitted(const std::vector<CQZ_MivoObject*>& objects, DRAW_SURFACE* surface,
                       const platform::RECT& target) {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    MeasureObjects(objects, left, top, width, height);
    const PREVIEW_FIT fit = FitSizeIntoRect(left, top, width, height, target);
    // EndFittedDrawing is called only after a successful begin; on failure nothing is drawn.
    if (BeginFittedDrawing(surface, fit, target)) {
        DrawEach(objects, surface);
        EndFittedDrawing(surface);
    }
}

void DrawObjectsFittedWithMargins(const std::vector<CQZ_MivoObject*>& objects,
                                  const FITTED_CONTENT& content, DRAW_SURFACE* surface,
                                  const platform::RECT& target) {
    // A copy, so the margins widen this drawing only and the caller's content keeps its area.
    platform::RECT area = content.area;
    if (content.margins != nullptr && content.margins->horizontalOn) {
        // The margin turns from inches into internal units, with the fraction cut off to suit the
        // integer rectangle. It is applied to both sides, so the area grows by twice this amount.
        const int grow = static_cast<int>(content.margins->horizontal * kUnits);
        area.left -= grow;
        area.right += grow;
    }
    if (content.margins != nullptr && content.margins->verticalOn) {
        const int grow = static_cast<int>(content.margins->vertical * kUnits);
        area.top -= grow;
        area.bottom += grow;
    }
    const double areaWidth = area.right - area.left;
    const double areaHeight = area.bottom - area.top;
    // Position and size are passed in inches, hence the division by kUnits. OneIfZero guards the
    // size given to the fit, while the clip below uses the unguarded extents, so an area of no
    // width gets a clip of no width.
    const PREVIEW_FIT fit =
        FitSizeIntoRect(area.left / kUnits, area.top / kUnits, OneIfZero(areaWidth / kUnits),
                        OneIfZero(areaHeight / kUnits), target);
    // The clip is the drawn area, centred in the target, in device pixels.
    const double s = fit.Scale();
    const double drawnWidth = areaWidth * s;
    const double drawnHeight = areaHeight * s;
    const double targetWidth = target.right - target.left;
    const double targetHeight = target.bottom - target.top;
    // Half the free space, cut to whole pixels, is added to the target's edge. With a target from
    // 10 to 210 and a drawn width of 101, 99 * -0.5 is -49.5, cut to -49, and the clip starts at
    // 59.
    const double clipLeft = target.left - std::trunc((targetWidth - drawnWidth) * -0.5);
    const double clipTop = target.top - std::trunc((targetHeight - drawnHeight) * -0.5);
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_save(cr);
    // Kept in step with cairo_save, and lowered again beside cairo_restore; the early return above
    // comes before both, so the count stays balanced.
    ++surface->saveDepth;
    // cairo_clip uses the whole current path, so an outline left over from earlier drawing would
    // otherwise become part of the clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, clipLeft, clipTop, drawnWidth, drawnHeight);
    cairo_clip(cr);
    if (BeginFittedDrawing(surface, fit, target)) {
        DrawEach(objects, surface);
        EndFittedDrawing(surface);
    }
    // Outside the condition, so the clip is removed even when the fitted drawing could not begin.
    cairo_restore(cr);
    --surface->saveDepth;
}
