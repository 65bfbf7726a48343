/*
 * Copies a finished picture, shrunk if needed, onto a grey gridded surface and presents it.
 * Showing, clearing and refreshing each measure the client area first, so the surface matches the
 * window before it is drawn on. Showing and clearing present the result themselves, while a
 * refresh lets the event's handlers draw and leaves presenting to others.
 */
#include "appcontrols/preview/single_preview.h"

#include <cmath>

namespace {

constexpr std::uint32_t kBackgroundGrey = 0xEEEEEE;
constexpr double kGridGrey = 170.0 / 255.0;

}  // namespace

// Fits the width first, then lets the height overrule it. A 400 x 400 picture in 300 x 200 first
// gets height 300, which is too tall, so it becomes 200 x 200 at x = 50, y = 0. An empty picture
// yields an all-zero place, which ShowSurface does not draw.
SINGLE_PREVIEW_PLACE FitPictureIntoArea(int sw, int sh, int w, int h) {
    SINGLE_PREVIEW_PLACE place;
    if (sw <= 0 || sh <= 0) return place;
    int th = w < sw ? static_cast<int>(std::floor(static_cast<double>(sh) * w / sw)) : sh;
    int tw = 0;
    if (h < th) {
        th = h;
        tw = static_cast<int>(std::floor(static_cast<double>(sw) * h / sh));
    } else {
        tw = w < sw ? w : sw;
    }
    place.width = tw;
    place.height = th;
    place.x = (w - tw) / 2;
    place.y = (h - th) / 2;
    return place;
}

CQZ_MivoControlPreview::CQZ_MivoControlPreview() {
    RegisterObjectPreviewClass(kSinglePreviewClassName);
    gridGrey = kGridGrey;
}

CQZ_MivoControlPreview::~CQZ_MivoControlPreview() {
    RedrawEvent.RemoveAllHandlers();
}

void CQZ_MivoControlPreview::Measure() {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // A missing context also leads to a resize, so a surface that could not be made is tried again
    // at the next measure.
    if (cw != width || ch != height || surface.context == nullptr) {
        ResizeSurface(cw, ch);
        if (surface.context != nullptr)
            cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_WINDING);
    }
    width = cw;
    height = ch;
    drawRect = platform::RECT{0, 0, width, height};
}

void CQZ_MivoControlPreview::PaintBackground() {
    FillDrawSurface(&surface, kBackgroundGrey);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
}

bool CQZ_MivoControlPreview::ShowSurface(DRAW_SURFACE* source) {
    Measure();
    if (surface.context == nullptr) return true;
    PaintBackground();
    // Without a source the background alone is presented and lastPlace keeps its former value.
    if (source != nullptr && source->surface != nullptr) {
        const int sw = source->right - source->left;
        const int sh = source->bottom - source->top;
        lastPlace = FitPictureIntoArea(sw, sh, width, height);
        if (lastPlace.width > 0 && lastPlace.height > 0) {
            // Taken from the rounded-down sizes, so the picture fills its place exactly; the two
            // factors can differ slightly.
            const double sx = static_cast<double>(lastPlace.width) / sw;
            const double sy = static_cast<double>(lastPlace.height) / sh;
            cairo_t* cr = surface.context;
            cairo_save(cr);
            cairo_scale(cr, sx, sy);
            // The translation comes after the scale and is itself scaled, so it is divided first:
            // x = 50 at scale 0.5 needs 100 units.
            cairo_translate(cr, lastPlace.x / sx, lastPlace.y / sy);
            cairo_set_source_surface(cr, source->surface, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    Present();
    return true;
}

bool CQZ_MivoControlPreview::Clear() {
    Measure();
    if (surface.context == nullptr) return true;
    FillDrawSurface(&surface, 0xFFFFFF);
    lastPlace = {};
    Present();
    return true;
}

void CQZ_MivoControlPreview::Refresh() {
    Measure();
    if (surface.context == nullptr) return;
    PaintBackground();
    // Fired after the background, so what the handlers draw lies on top of the grid.
    RedrawEvent.Fire(this);
}

void CQZ_MivoControlPreview::GetObjectsSize(double& objectsWidth, double& objectsHeight) {
    objectsWidth = 1.0;
    objectsHeight = 1.0;
}

void CQZ_MivoControlPreview::GetObjectsOrigin(double& left, double& top) {
    left = 0.0;
    top = 0.0;
}
