// The stencil bridge tool.
#include "tools/edit/stencil_bridge_tool.h"

#include <cairo.h>

#include <cmath>

#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "shapeops/stencil_bridge.h"

// Previews a bridge around the dragged line and, on release, runs it over the objects through
// EditAlongLine. Both take the width from the same preference, read anew at each use. Cancelling
// ends only a drag of this tool's own line kind.
void CQZ_MivoToolUI_StencilBridge::CancelDrag() {
    if (drag == nullptr || drag->kind != lineKind) return;
    EndDrag(false);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI_StencilBridge::DrawLine(_cairo* cr, double x0, double y0, double x1,
                                            double y1) const {
    CQZ_MivoToolUI_LineDrag::DrawLine(cr, x0, y0, x1, y1);
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double half = CQZ_Preferences::Global().stencil_width * INTERNAL_UNITS_PER_INCH / 2;
    // The offset is perpendicular to the line: from (0, 0) to (10, 0) with half = 2 it is (0, -2),
    // so the outline spans y from -2 to 2. A line without length gets no offset, which avoids
    // dividing by 0.
    const double nx = length > 0 ? (y1 - y0) / length * half : 0;
    const double ny = length > 0 ? -(x1 - x0) / length * half : 0;
    // Zero dashes make the outline solid, whatever pattern was set before.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0, 0, 0.5333);
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    cairo_line_to(cr, x1 - nx, y1 - ny);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void CQZ_MivoToolUI_StencilBridge::FinishDrag() {
    if (drag == nullptr) return;
    const double x0 = drag->startX, y0 = drag->startY, x1 = drag->lastX, y1 = drag->lastY;
    const bool changed =
        EditAlongLine("Stencil bridge", [&](const std::vector<CQZ_MivoObject*>& objects) {
            CQZ_MivoObjectUtilsStencilBridge bridge;
            for (CQZ_MivoObject* object : objects) bridge.AddObject(object, LEAVES_ALL);
            const CQZ_Preferences& prefs = CQZ_Preferences::Global();
            return bridge.Run(Page(), POINT_2D{x0, y0}, POINT_2D{x1, y1}, prefs.stencil_width,
                              prefs.stencil_neg);
        });
    // With no change the preview line would stay, so it is erased here.
    if (!changed) EraseLine();
}
