// Brush and eraser strokes: the tip stamped along the drag, painted live and
// turned into an outline at the end.
#include <cmath>

#include "geometry/units.h"
#include "model/kinds/freehand.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A copy of the tip with its top-left corner at (dx, dy), in both positions.
BEZIER_PATH* TipAt(const BEZIER_PATH& tip, double dx, double dy) {
    // Builds a new path and copies each node with its kind, so the tip itself is left untouched
    // and can serve for further stamps. The offset is the stamp's top-left corner, not its centre,
    // because SetTip lays the tip out from (0, 0).
    auto* path = new BEZIER_PATH;
    for (const PATH_NODE* node : tip.nodes) {
        path->AppendNode(new PATH_NODE(node->x + dx, node->y + dy, node->kind));
    }
    path->Close();
    return path;
}

}  // namespace

bool CQZ_MivoObjectShapeFreehandStamped::SetTip(int kind, double size) {
    const double s = size * INTERNAL_UNITS_PER_INCH;
    // The same kind and size keep the tip already built, so repeated calls cost nothing. Sizes are
    // compared in internal units, after the conversion from inches.
    if (tip && kind == tipKind && s == tipSize) {
        return true;
    }
    tipSize = s;
    tipKind = kind;
    tip = std::make_unique<BEZIER_PATH>();
    if (kind == TIP_ROUND) {
        tip->AddCircle(BOX_2D{0.0, 0.0, s, s});
        tip->Close();
        tip->Flatten(5.0, 1.0, false);
    } else {
        tip->MoveTo(0.0, 0.0);
        tip->LineTo(s, 0.0);
        tip->LineTo(s, s);
        tip->LineTo(0.0, s);
        tip->Close();
    }
    return true;
}

void CQZ_MivoObjectShapeFreehandStamped::Stamp(const POINT_2D& centre) {
    const double half = tipSize / 2.0;
    const double x0 = centre.x - half;
    const double y0 = centre.y - half;
    const BOX_2D stamp{x0, y0, x0 + tipSize, y0 + tipSize};
    // The first stamp sets the bounds instead of growing them, so a box left from earlier stamps
    // cannot widen them.
    if (pendingStamps.empty() && paintedStamps.empty()) {
        stampBounds = stamp;
    } else {
        GrowBoxByBox(stampBounds, stamp);
    }
    pendingStamps.push_back(stamp);
}

void CQZ_MivoObjectShapeFreehandStamped::AddPoint(double x, double y) {
    const POINT_2D p{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH};
    if (points.empty()) {
        Stamp(p);
        points.push_back(p);
        return;
    }
    const POINT_2D last = points.back();
    const double distance = Distance(last, p);
    if (distance > 0.0) {
        // One twentieth of the tip, but never closer than half a unit.
        const double step = std::fmax(tipSize * 0.05, 0.5);
        const POINT_2D direction = (p - last) * (1.0 / distance);
        POINT_2D at = last;
        double remaining = distance;
        // With a tip of 100 units the step is 5. A drag of 12 units stamps at 0 and 5, leaves the
        // loop with 2 remaining and then stamps the end point at 12. The segment's first stamp
        // falls on the previous point again.
        while (remaining > step) {
            Stamp(at);
            at += direction * step;
            remaining -= step;
        }
        if (remaining > 0.0) {
            Stamp(p);
        }
    }
    // A repeated point is recorded too, though it adds no stamp.
    points.push_back(p);
}

void CQZ_MivoObjectShapeFreehandStamped::PaintPendingStamps(DRAW_SURFACE* surface, bool fill) {
    if (surface != nullptr && surface->context != nullptr) {
        cairo_t* cr = surface->context;
        for (const BOX_2D& stamp : pendingStamps) {
            if (tipKind == TIP_ROUND) {
                // Without a new sub-path cairo_arc would draw a line from the end of the previous
                // circle to this one.
                cairo_new_sub_path(cr);
                cairo_arc(cr, (stamp.x0 + stamp.x1) / 2.0, (stamp.y0 + stamp.y1) / 2.0,
                          tipSize / 2.0, 0.0, kTwoPi);
            } else {
                cairo_rectangle(cr, stamp.x0, stamp.y0, stamp.x1 - stamp.x0, stamp.y1 - stamp.y0);
            }
        }
        if (fill) {
            cairo_fill(cr);
        }
    }
    // The stamps count as painted even when there was no surface, because BuildResult reads this
    // list alone. Stamps still pending are not part of its result.
    paintedStamps.insert(paintedStamps.end(), pendingStamps.begin(), pendingStamps.end());
    pendingStamps.clear();
}

CQZ_MivoObjectShape* CQZ_MivoObjectShapeFreehandStamped::BuildResult() {
    if (paintedStamps.empty() || !tip) {
        return nullptr;
    }
    if (paintedStamps.size() > 1) {
        return TraceStamps();
    }
    const BOX_2D& stamp = paintedStamps.front();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(TipAt(*tip, stamp.x0, stamp.y0));
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}
