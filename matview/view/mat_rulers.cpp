// The ruler strips along the top and left of the view: ticks and numbers in
// the document's display unit that follow the scroll, the guidelines'
// marks, and, composed on every redraw and pointer move, the pointer's marks
// and the extent of a selection being moved or resized.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "editing/selection/selection_set.h"
#include "matview/view/mat_units.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/painting.h"

using platform::RECT;

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr int kRulerFontSize = 8;
// Both ends of this range count as grip drags in DrawRulerMarks; other drag modes show no extent
// on the rulers.
constexpr int kFirstGripDrag = 2;  // the select and crop tools' grip drags
constexpr int kLastGripDrag = 8;

// Only adds to the current path. Nothing shows until the caller strokes, which lets all ticks of a
// strip share one stroke.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

std::u16string Label(int value) {
    return platform::Utf8ToUtf16(std::to_string(value));
}

// The strips take the desktop's window colours, as text fields do: black on
// white in a light look.
void SetInk(cairo_t* cr) {
    // Asked for at each call, so a changed colour scheme is taken up the next time the strips are
    // rendered.
    const platform::COLORREF ink = platform::GetSysColor(platform::COLOR_WINDOWTEXT);
    cairo_set_source_rgb(cr, platform::GetRValue(ink) / 255.0, platform::GetGValue(ink) / 255.0,
                         platform::GetBValue(ink) / 255.0);
}

// Fills the whole strip and so erases what was there; it has to run before anything else is drawn
// on it. The context must exist, which RenderRulers checks first.
void PrepareStrip(DRAW_SURFACE* strip) {
    FillDrawSurface(strip, platform::GetSysColor(platform::COLOR_WINDOW));
    SetInk(strip->context);
    cairo_set_line_width(strip->context, 1.0);
    strip->measureDC.SetFontSize(kRulerFontSize);
    SetDrawSurfaceFont(strip, &strip->measureDC);
}

// The dashed mark of a guideline across a strip.
void GuidelineMark(cairo_t* cr, const CQZ_Color& colour, double x1, double y1, double x2,
                   double y2) {
    const double dash[2] = {2.0, 2.0};
    // The save keeps the dash and the guideline's colour from leaking into later marks.
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
    Line(cr, x1, y1, x2, y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// Draws into the two strip surfaces only; DrawRulerMarks puts them on the screen image. The strips
// hold everything that depends on zoom and scroll, while the pointer's marks are added at that
// later step.
void CQZ_MivoControlMatUI::RenderRulers() {
    cairo_t* h = hRulerSurface.context;
    cairo_t* v = vRulerSurface.context;
    if (h == nullptr || v == nullptr) return;
    const int hWidth = hRulerSurface.right - hRulerSurface.left;
    const int vHeight = vRulerSurface.bottom - vRulerSurface.top;
    PrepareStrip(&hRulerSurface);
    PrepareStrip(&vRulerSurface);
    // The half pixel centres the line on a pixel row: with a strip of 20 it lies at 19.5 and fills
    // row 19 sharply instead of blurring over two.
    Line(h, 0, rulerSize - 0.5, hWidth, rulerSize - 0.5);
    cairo_stroke(h);
    Line(v, rulerSize - 0.5, 0, rulerSize - 0.5, vHeight);
    cairo_stroke(v);
    cairo_save(h);
    cairo_save(v);
    // Set after the edge lines are stroked, so those stay in place while labels, ticks and
    // guideline marks move with the scroll. Each strip moves along its own direction only.
    cairo_translate(h, -scrollX, 0);
    cairo_translate(v, 0, -scrollY);

    const MAT_DISPLAY_UNITS units = MatDisplayUnits(CurrentDocument(), zoom);
    const double a = kPixelsPerInch * zoom / units.unitsPerInch;  // pixels per unit
    const int d = units.ticksPerUnit;
    const int half = rulerSize / 2;
    for (bool horizontal : {true, false}) {
        DRAW_SURFACE* strip = horizontal ? &hRulerSurface : &vRulerSurface;
        for (const MAT_SCALE_LABEL& label : ListRulerLabels(horizontal)) {
            const std::u16string text = Label(label.value);
            DrawSurfaceTextInRect(strip, text.c_str(), label.box, DRAW_TEXT_CENTER);
        }
    }
    // Ticks: long at each unit (from half the strip), short between.
    const int shortFrom = static_cast<int>(0.75 * rulerSize);
    // The tick at zero is drawn on its own because the loop starts at 1. With a strip of 20, long
    // ticks start at 10 and short ones at 15.
    Line(h, matOriginX + 0.5, half, matOriginX + 0.5, rulerSize);
    // Cut to whole ticks: 8 per unit, 12 inches and 1 unit per inch give 96, and a remainder at
    // the mat's end gets no tick.
    const int ticksX = static_cast<int>(d * matInchesX * units.unitsPerInch);
    for (int i = 1; i <= ticksX; ++i) {
        // Each position is worked out from the index and not added up, so rounding errors do not
        // grow along the ruler.
        const double x = static_cast<int>(matOriginX + i * a / d) + 0.5;
        Line(h, x, i % d == 0 ? half : shortFrom, x, rulerSize);
    }
    Line(v, half, matOriginY + 0.5, rulerSize, matOriginY + 0.5);
    const int ticksY = static_cast<int>(d * matInchesY * units.unitsPerInch);
    for (int i = 1; i <= ticksY; ++i) {
        const double y = static_cast<int>(matOriginY + i * a / d) + 0.5;
        Line(v, i % d == 0 ? half : shortFrom, y, rulerSize, y);
    }
    // The labels were drawn after the ink was first set, so it is set again for the stroke that
    // paints the ticks.
    SetInk(h);
    SetInk(v);
    cairo_stroke(h);
    cairo_stroke(v);

    if (PAGE_DATA* page = CurrentPage(); page != nullptr && page->guidelines != nullptr) {
        const double p = kPixelsPerInch * zoom;
        for (const auto& guideline : page->guidelines->horizontal) {
            if (!guideline->visible) continue;
            const double y = matOriginY + p * guideline->y;
            // A horizontal guideline is marked on the vertical strip, and a vertical one on the
            // horizontal strip. Its position is in inches: 2 inches at zoom 1 with an origin of 20
            // gives 212, before the scroll.
            GuidelineMark(v, guideline->colour, 0, y, rulerSize, y);
        }
        for (const auto& guideline : page->guidelines->vertical) {
            if (!guideline->visible) continue;
            const double x = matOriginX + p * guideline->x;
            GuidelineMark(h, guideline->colour, x, 0, x, rulerSize);
        }
    }
    cairo_restore(h);
    cairo_restore(v);
}

// Positions leave out the scroll, which RenderRulers applies through its translation. Zero is
// included, so a mat of 12 whole units gives 13 labels; with a labelStep of 10 the fourth one
// reads 30.
std::vector<MAT_SCALE_LABEL> CQZ_MivoControlMatUI::ListRulerLabels(bool horizontal) const {
    const MAT_DISPLAY_UNITS units = MatDisplayUnits(CurrentDocument(), zoom);
    const double a = kPixelsPerInch * zoom / units.unitsPerInch;  // pixels per unit
    const int half = rulerSize / 2;
    const int count =
        static_cast<int>(std::floor((horizontal ? matInchesX : matInchesY) * units.unitsPerInch));
    std::vector<MAT_SCALE_LABEL> labels;
    for (int i = 0; i <= count; ++i) {
        const int value = i * units.labelStep;
        if (horizontal) {
            // The box is one unit wide and centred on the tick: at 116 with 96 pixels per unit it
            // runs from 68 to 164. It ends 2 pixels above the start of the long ticks.
            const double x = matOriginX + i * a;
            labels.push_back(
                {value, RECT{static_cast<int>(x - a / 2), 0, static_cast<int>(x + a / 2), half - 2}});
        } else {
            const int y = static_cast<int>(matOriginY + i * a);
            labels.push_back({value, RECT{0, y - 4, half, y + 4}});
        }
    }
    return labels;
}

// Copies the strips onto the screen image each time, which removes the pointer marks of the
// previous call. Callers that present the whole view themselves pass false; true sends just the
// rulers to the window.
void CQZ_MivoControlMatUI::DrawRulerMarks(bool present) {
    cairo_t* cr = screenSurface.context;
    if (!showRulers || cr == nullptr) return;
    double px = 0, py = 0;
    GetCursorClientPos(px, py);
    const int width = hRulerSurface.right - hRulerSurface.left;
    const int height = vRulerSurface.bottom - vRulerSurface.top;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    DrawSurfaceImageAt(&hRulerSurface, 0, 0, 0, 0, width, rulerSize, &screenSurface);
    DrawSurfaceImageAt(&vRulerSurface, 0, 0, 0, 0, rulerSize, height, &screenSurface);
    // Kept at or beyond the strip's width, so the marks stay out of the corner: with a strip of 20
    // a pointer at 5 is marked at 20.
    const double mx = std::max<double>(rulerSize, px + hotspotX);
    const double my = std::max<double>(rulerSize, py + hotspotY);

    // The extent of a selection whose grips are being dragged.
    PAGE_DATA* page = CurrentPage();
    auto* selection = page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get())
                                      : nullptr;
    if (dragMode >= kFirstGripDrag && dragMode <= kLastGripDrag && selection != nullptr &&
        !selection->GetObjects().empty()) {
        BOX_2D bounds{0, 0, 0, 0};
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
        double left, top, right, bottom;
        // The bounds are in page units and DocumentToView takes inches, hence the division by 96.
        DocumentToView(bounds.x0 / kPixelsPerInch, bounds.y0 / kPixelsPerInch, left, top);
        DocumentToView(bounds.x1 / kPixelsPerInch, bounds.y1 / kPixelsPerInch, right, bottom);
        cairo_set_source_rgba(cr, 0x88 / 255.0, 0x88 / 255.0, 0x88 / 255.0, 0.5);
        cairo_rectangle(cr, left, 0, right - left, rulerSize);
        cairo_rectangle(cr, 0, top, rulerSize, bottom - top);
        cairo_fill(cr);
    }
    const double dash[2] = {2.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // Drawn after the grey extent, so the pointer's marks stay visible on top of it.
    Line(cr, mx + 0.5, 0, mx + 0.5, rulerSize);
    Line(cr, 0, my + 0.5, rulerSize, my + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (present) PresentRulers();
}

// Sends two bands instead of the whole view, which keeps pointer moves cheap. It reads the screen
// image, so DrawRulerMarks has to have composed it first.
void CQZ_MivoControlMatUI::PresentRulers() {
    if (window == nullptr) return;
    platform::HDC dc = platform::GetDC(window);
    if (dc == nullptr) return;
    BlitDrawSurface(&screenSurface, 0, 0, dc, 0, 0, hRulerRect.right, rulerSize);
    BlitDrawSurface(&screenSurface, 0, 0, dc, 0, 0, rulerSize, vRulerRect.bottom);
    platform::ReleaseDC(window, dc);
}

// With the redraw flag the work goes to SetMatSize with the present size. Without it the strips
// are rendered anew and then shown at once, in that order, because DrawRulerMarks copies the
// finished strips.
void CQZ_MivoControlMatUI::RefreshRulers(MAT_SIZE_FLAGS flags) {
    if ((flags & MAT_SIZE_REDRAW) != 0) {
        SetMatSize(matWidth, matHeight, flags);
        return;
    }
    RenderRulers();
    DrawRulerMarks(true);
}

void CQZ_MivoControlMatUI::InvalidateRulers() {
    InvalidateViewRect(hRulerRect);
    InvalidateViewRect(vRulerRect);
}

// Only marks the area for a later paint, without erasing its background, and does nothing before
// the window exists.
void CQZ_MivoControlMatUI::InvalidateViewRect(const RECT& rect) {
    if (window != nullptr) platform::InvalidateRect(window, &rect, 0);
}
