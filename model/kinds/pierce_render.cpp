// Drawing a pierce object: a small cross at every pierce point.
#include "model/kinds/pierce.h"
#include "model/render/attached_cut_view.h"
#include "model/render/cairo_outline.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {

// Half the arm of a pierce cross, internal units.
constexpr double kCrossHalf = 4.0;

// Only adds two open diagonals to the current path; nothing shows until Render strokes it. A cross
// at (10, 10) runs from (6, 6) to (14, 14) and from (14, 6) to (6, 14).
void AddCross(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - kCrossHalf, y - kCrossHalf);
    cairo_line_to(cr, x + kCrossHalf, y + kCrossHalf);
    cairo_move_to(cr, x + kCrossHalf, y - kCrossHalf);
    cairo_line_to(cr, x - kCrossHalf, y + kCrossHalf);
}

// A cross on every on-curve node; a cubic (three nodes from a handle) is
// drawn as its curve from the node before it.
void AddPiercePath(cairo_t* cr, const BEZIER_PATH& path) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    const PATH_NODE* previous = nullptr;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PATH_NODE* node = nodes[i];
        if (!node->IsControl()) {
            AddCross(cr, node->x, node->y);
            previous = node;
            continue;
        }
        // A handle with fewer than two nodes after it cannot make a cubic, so the walk ends here
        // instead of reading past the last node.
        if (i + 2 >= nodes.size()) break;
        const PATH_NODE* c2 = nodes[i + 1];
        const PATH_NODE* end = nodes[i + 2];
        // A path that begins with a handle has no point to start its curve from; the curve is left
        // out, but its end still gets a cross.
        if (previous != nullptr) {
            // The last cross left the current point at the tip of an arm, so the curve has to move
            // back to its node first.
            cairo_move_to(cr, previous->x, previous->y);
            cairo_curve_to(cr, node->x, node->y, c2->x, c2->y, end->x, end->y);
        }
        AddCross(cr, end->x, end->y);
        previous = end;
        // Together with the loop's own step this passes the second handle and the end, which
        // already has its cross: from a handle at 1 the walk goes on at 4.
        i += 2;
    }
}

}  // namespace

bool CQZ_MivoObjectPierce::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                  const CQZ_Color* fillArg, const CQZ_Color* /*strokeArg*/) {
    if (surface == nullptr || surface->context == nullptr ||
        (flags & (RENDER_STROKE | RENDER_FILL | RENDER_CUT_VIEW)) == 0) {
        return true;
    }
    cairo_t* cr = surface->context;
    const double alpha = (flags & RENDER_DISPLAY_OPACITY) != 0 ? GetDisplayOpacity() : 1.0;
    cairo_save(cr);
    ++surface->saveDepth;
    for (const BEZIER_PATH* path : outline.paths) {
        if ((style == 2 || style == 3) && path->role == PATH_ROLE_HOLE) continue;
        cairo_new_path(cr);
        AddPiercePath(cr, *path);
        // Cut view comes before the caller's colour, so fillArg has no effect there.
        if ((flags & RENDER_CUT_VIEW) != 0) {
            SetAttachedCutViewLine(surface, *this, flags, ATTACHED_CUT_VIEW{10.0, 0.0});
        } else if (fillArg != nullptr) {
            SetSurfaceSourceRgba(surface, fillArg->red, fillArg->green, fillArg->blue, alpha);
        } else {
            SetSurfaceSourceRgba(surface, 0.0, 0.0, 0.0, alpha);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    --surface->saveDepth;
    return true;
}
