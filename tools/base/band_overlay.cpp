// The rubber band of the selection and zoom tools.
#include "tools/base/band_overlay.h"

#include <algorithm>
#include <cairo.h>

#include "matview/view/mat_view.h"
#include "tools/base/drag_state.h"

namespace {

// Draws and erases a dashed rubber band straight in the window buffer, repairing just the touched
// pixels from the object image. FollowBand moves the drag's points, BandCorners converts them to
// view pixels, and DrawBandOverlay keeps the rectangle it drew in the band array, from which the
// next call or EraseBandOverlay knows what to repair. Four zeros in that array mean that no band
// is on screen.
constexpr double kBandMargin = 2;

bool IsEmpty(const double band[4]) {
    return band[0] == 0 && band[1] == 0 && band[2] == 0 && band[3] == 0;
}

// The band's area grown by the margin, in whole pixels.
platform::RECT GrownArea(const double band[4]) {
    // The casts drop the fraction, so the extra 1 keeps the far edges covered: a left edge at 10.6
    // gives 8, a right edge at 20.6 gives 23.
    return platform::RECT{static_cast<std::int32_t>(band[0] - kBandMargin),
                          static_cast<std::int32_t>(band[1] - kBandMargin),
                          static_cast<std::int32_t>(band[2] + kBandMargin + 1),
                          static_cast<std::int32_t>(band[3] + kBandMargin + 1)};
}

void RestoreArea(CQZ_MivoControlMatUI& view, const platform::RECT& area) {
    cairo_t* target = view.screenSurface.context;
    if (target == nullptr || view.editSurface.surface == nullptr) return;
    cairo_save(target);
    cairo_set_source_surface(target, view.editSurface.surface, 0, 0);
    cairo_rectangle(target, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_fill(target);
    cairo_restore(target);
}

platform::RECT Union(const platform::RECT& a, const platform::RECT& b) {
    return platform::RECT{std::min(a.left, b.left), std::min(a.top, b.top),
                          std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void FollowBand(DRAG_STATE& drag, double x, double y, bool moveWhole) {
    // The offset is the pointer's step since the previous call, so it has to be taken before lastX
    // and lastY are overwritten.
    if (moveWhole) {
        drag.startX += x - drag.lastX;
        drag.startY += y - drag.lastY;
    }
    drag.lastX = x;
    drag.lastY = y;
}

void BandCorners(const CQZ_MivoControlMatUI& view, const DRAG_STATE& drag, double corners[4]) {
    view.DocumentToView(drag.startX, drag.startY, corners[0], corners[1]);
    view.DocumentToView(drag.lastX, drag.lastY, corners[2], corners[3]);
}

void DrawBandOverlay(CQZ_MivoControlMatUI& view, double band[4], double x0, double y0, double x1,
                     double y1) {
    const bool hadBand = !IsEmpty(band);
    // Taken before band is overwritten below. With no earlier band it is just a patch around the
    // origin, so it is then neither restored nor presented.
    const platform::RECT previous = GrownArea(band);
    if (hadBand) RestoreArea(view, previous);
    band[0] = std::min(x0, x1);
    band[1] = std::min(y0, y1);
    band[2] = std::max(x0, x1);
    band[3] = std::max(y0, y1);
    if (cairo_t* target = view.screenSurface.context) {
        static const double kDash[] = {2, 2};
        cairo_save(target);
        cairo_set_dash(target, kDash, 2, 0);
        cairo_set_line_width(target, 1);
        cairo_set_source_rgb(target, 0, 0, 1);
        // With whole-numbered corners, the half pixel centres the one-pixel line on a pixel row or
        // column instead of spreading it over two.
        cairo_rectangle(target, band[0] + 0.5, band[1] + 0.5, band[2] - band[0], band[3] - band[1]);
        cairo_stroke(target);
        cairo_restore(target);
    }
    const platform::RECT current = GrownArea(band);
    const platform::RECT shown = hadBand ? Union(previous, current) : current;
    view.PresentRect(&shown);
}

void EraseBandOverlay(CQZ_MivoControlMatUI& view, const double band[4]) {
    if (IsEmpty(band)) return;
    const platform::RECT area = GrownArea(band);
    RestoreArea(view, area);
    view.PresentRect(&area);
}
