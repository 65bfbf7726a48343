// Drawing the registration marks with cairo: on the mat, for output (print,
// PDF, pictures), their raster content, the feed ticks and a target.
#include <cairo.h>

#include <cmath>
#include <string>

#include "cutter/regmarks/regmarks.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/render/render_flags.h"
#include "platform/text/utf.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr double kUnits = 96.0;
constexpr double kMmPerInch = 25.4;

// The label point of a corner mark (internal units): left of the left
// marks, right of the right ones; near the top of the top ones, at the
// bottom of the bottom ones.
void DrawLabel(cairo_t* cr, CQZ_MivoObjectShape& mark, bool left, bool top) {
    // Marks without a name get no label, which is the normal case for a set built with
    // labelsEnabled off.
    if (mark.name.IsEmpty()) return;
    double x, y, w, h;
    mark.GetPosition(x, y);
    mark.GetSize(w, h);
    // Position and size are in inches here. A left mark at x = 1 puts its label at 0.85 * 96 =
    // 81.6, cut to 81 below; a right mark ending at 7.5 gives 729.6, cut to 729.
    const double lx = left ? kUnits * (x - 0.15) : kUnits * (x + w + 0.1);
    const double ly = top ? kUnits * (y + 0.1) : kUnits * (y + h);
    cairo_move_to(cr, static_cast<int>(lx), static_cast<int>(ly));
    const std::string text = platform::Utf16ToUtf8(mark.name.c_str());
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind the last glyph. Dropping it lets the next mark
    // start from an empty path.
    cairo_new_path(cr);
}

struct CornerPlace {
    bool left, top;
};
// In the order of Corners(): TL, TR, BR, BL.
constexpr CornerPlace kPlaces[4] = {{true, true}, {false, true}, {false, false}, {true, false}};

}  // namespace

// Shared by the mat and the output drawing. Without a surface or a cairo context it draws nothing,
// and the save and restore pair keeps its colours and line width from reaching the caller's later
// drawing.
void CQZ_MivoRegMarks::DrawMarks(DRAW_SURFACE* surface, bool forOutput) {
    if (!surface || !surface->context) return;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    // Millimetres become internal units: 0.25 mm is about 0.945.
    const double width = thickness / kMmPerInch * kUnits;
    auto drawOne = [&](CQZ_MivoObjectShape& mark) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (forOutput) {
            cairo_set_line_width(cr, width);
            // For output the width computed from the current thickness replaces the one the mark
            // was built with.
            mark.strokeWidth = width;
            // The first path decides for the whole mark. The empty test must come first, as
            // front() on an empty list is undefined; a mark without paths counts as open.
            const bool closed = !mark.outline.paths.empty() && mark.outline.paths.front()->closed;
            mark.Render(surface,
                        closed ? (RENDER_FOR_OUTPUT | RENDER_FILL | RENDER_STROKE)
                               : (RENDER_FOR_OUTPUT | RENDER_STROKE),
                        nullptr, nullptr);
        } else {
            mark.Render(surface, RENDER_STROKE, nullptr, nullptr);
        }
    };
    const auto corners = Corners();
    // The index pairs Corners() with kPlaces, so both must keep the same order, or labels land on
    // the wrong side of their marks. Corners removed by the layout are null and skipped.
    for (int i = 0; i < 4; ++i) {
        if (!corners[i]) continue;
        drawOne(*corners[i]);
        // The label colour is set after drawOne, which sets black itself: grey for output, black
        // on the mat.
        if (forOutput)
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        else
            cairo_set_source_rgb(cr, 0, 0, 0);
        DrawLabel(cr, *corners[i], kPlaces[i].left, kPlaces[i].top);
    }
    for (auto* list : {&segmentsTop, &segmentsBottom, &segmentsLeft, &segmentsRight}) {
        for (auto& mark : *list) drawOne(*mark);
    }
    // The arrow is rendered with a fill and no stroke, so the line thickness does not change it.
    if (arrowMark)
        arrowMark->Render(surface, forOutput ? (RENDER_FOR_OUTPUT | RENDER_FILL) : RENDER_FILL,
                          nullptr, nullptr);
    cairo_restore(cr);
}

void CQZ_MivoRegMarks::DrawOnMat(DRAW_SURFACE* surface) {
    DrawMarks(surface, false);
}

void CQZ_MivoRegMarks::DrawForOutput(DRAW_SURFACE* surface) {
    DrawMarks(surface, true);
}

void CQZ_MivoRegMarks::DrawRasterContent(DRAW_SURFACE* surface, double outputDpi) {
    if (!surface || !surface->context) return;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    cairo_set_line_width(cr, thickness / kMmPerInch * outputDpi);
    // Outline objects have no raster output of their own: nothing more to draw.
    cairo_restore(cr);
}

// Reads markRect as the last mark computation left it, so the marks have to be built first. Each
// tick is one inch long and lies two inches outside the rectangle.
void CQZ_MivoRegMarks::DrawFeedTicks(DRAW_SURFACE* surface, PROJECT_DOCUMENT* document) {
    if (!surface || !surface->context || !document) return;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    const double x0 = markRect[0], y0 = markRect[1], x1 = markRect[2], y1 = markRect[3];
    auto tick = [&](double ax, double ay, double bx, double by) {
        cairo_move_to(cr, ax * kUnits, ay * kUnits);
        cairo_line_to(cr, bx * kUnits, by * kUnits);
        cairo_stroke(cr);
    };
    // For a rectangle from (1, 1) to (7.5, 10), this branch draws from (1, -1) to (2, -1) and from
    // (7.5, 12) to (6.5, 12). The other one draws from (-1, 10) to (-1, 9) and from (9.5, 1) to
    // (9.5, 2).
    if (document->orientation != 0) {
        tick(x0, y0 - 2, x0 + 1, y0 - 2);
        tick(x1, y1 + 2, x1 - 1, y1 + 2);
    } else {
        tick(x0 - 2, y1, x0 - 2, y1 - 1);
        tick(x1 + 2, y0, x1 + 2, y0 + 1);
    }
    cairo_restore(cr);
}

void CQZ_MivoRegMarks::DrawTarget(DRAW_SURFACE* surface, double x, double y) {
    if (!surface || !surface->context) return;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    const double X = kUnits * x, Y = kUnits * y;
    // Each arm is half the mark size long and starts 6.72 units from the centre, leaving room for
    // the dot. A size of 20 mm gives arms of about 37.8 units.
    const double h = size / kMmPerInch * kUnits / 2, g = 0.07 * kUnits;
    const double strokes[4][4] = {{X - g - h, Y, X - g, Y},
                                  {X + g, Y, X + g + h, Y},
                                  {X, Y - g - h, X, Y - g},
                                  {X, Y + g, X, Y + g + h}};
    for (const auto& s : strokes) {
        cairo_move_to(cr, s[0], s[1]);
        cairo_line_to(cr, s[2], s[3]);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Whole-unit edges keep the dot sharp at the scale of one pixel per unit: X = 192 gives 190 to
    // 193, a dot 3 units wide.
    const int l = static_cast<int>(X - 1.92), t = static_cast<int>(Y - 1.92);
    const int r = static_cast<int>(X + 1.92), b = static_cast<int>(Y + 1.92);
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_fill(cr);
    cairo_restore(cr);
}
