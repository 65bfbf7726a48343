// Node-editing markers: the squares on an outline's anchors, the Bezier
// handles of selected nodes and the single marker of DrawNodeMarker.
#include "model/render/node_markers.h"

#include <cmath>

#include "model/object/object.h"
#include "model/render/cairo_outline.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct MarkerSize {
    double side;
    double half;
};

void SetSurfaceRgb(DRAW_SURFACE* surface, double red, double green, double blue) {
    SetSurfaceSourceRgba(surface, red, green, blue, 1.0);
}

// A filled square about an anchor with a black outline.
void DrawAnchorSquare(DRAW_SURFACE* surface, const PATH_NODE& node, const MarkerSize& size) {
    cairo_t* cr = surface->context;
    cairo_rectangle(cr, node.x - size.half, node.y - size.half, size.side, size.side);
    cairo_fill_preserve(cr);
    SetSurfaceRgb(surface, 0.0, 0.0, 0.0);
    cairo_stroke(cr);
}

// A selected anchor shows its own handles; a selected handle those of the
// neighbouring anchor it belongs to, the next one first.
void DrawHandlesOfSelected(CQZ_MivoObject& object, DRAW_SURFACE* surface, const BEZIER_PATH& path,
                           PATH_NODE* node) {
    if (!node->IsControl()) {
        if (node->HasAdjacentCurve()) {
            object.DrawNodeHandles(surface, path, node);
        }
        return;
    }
    for (PATH_NODE* neighbour : {node->Next(), node->Prev()}) {
        if (neighbour != nullptr && neighbour->HasAdjacentCurve()) {
            object.DrawNodeHandles(surface, path, neighbour);
            return;
        }
    }
}

void DrawPathMarkers(CQZ_MivoObject& object, DRAW_SURFACE* surface, const BEZIER_PATH& path,
                     const MarkerSize& size) {
    const size_t count = DrawnNodeCount(path);
    if (count == 0) {
        return;
    }
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    PATH_NODE* first = nodes.front();
    PATH_NODE* last = nodes[count - 1];
    size_t start = 0;
    bool endMark = false;
    if (path.closed != 0) {
        if ((first->selected != 0 || last->selected != 0) && first->HasAdjacentCurve()) {
            object.DrawNodeHandles(surface, path, first);
        }
        endMark = first->selected != 0 && last->selected == 0;
        start = 1;  // the first node lies under the last one
    }
    for (size_t i = start; i < count; ++i) {
        PATH_NODE* node = nodes[i];
        const bool selected = node->selected != 0;
        if (selected) {
            SetSurfaceRgb(surface, 1.0 / 3.0, 1.0 / 3.0, 1.0);
        } else {
            SetSurfaceRgb(surface, 1.0, 1.0, 1.0);
        }
        if (!node->IsControl()) {
            DrawAnchorSquare(surface, *node, size);
        }
        if (selected) {
            DrawHandlesOfSelected(object, surface, path, node);
        }
    }
    if (endMark && !last->IsControl()) {
        SetSurfaceRgb(surface, 85.0 / 255.0, 85.0 / 255.0, 1.0);
        DrawAnchorSquare(surface, *last, size);
    }
}

// One handle: a circle at the control point and a line to its anchor.
void DrawHandle(cairo_t* cr, PATH_NODE* control, const PATH_NODE* anchor, double radius) {
    control->handleShown = 1;
    cairo_new_sub_path(cr);
    cairo_arc(cr, control->x, control->y, radius, 0.0, kTwoPi);
    cairo_stroke(cr);
    cairo_move_to(cr, control->x, control->y);
    cairo_line_to(cr, anchor->x, anchor->y);
    cairo_stroke(cr);
}

// The handles next to the node on one side: its own, and the far handle of
// the same cubic when that cubic's other anchor is on a curve.
void DrawHandlesOnSide(cairo_t* cr, PATH_NODE* node, PATH_NODE* control, bool forward,
                       double radius) {
    if (control == nullptr || !control->IsControl()) {
        return;
    }
    DrawHandle(cr, control, node, radius);
    PATH_NODE* farControl = forward ? control->Next() : control->Prev();
    if (farControl == nullptr || !farControl->IsControl()) {
        return;
    }
    PATH_NODE* farAnchor = forward ? farControl->Next() : farControl->Prev();
    if (farAnchor != nullptr && farAnchor->HasAdjacentCurve()) {
        DrawHandle(cr, farControl, farAnchor, radius);
    }
}

}  // namespace

void DrawOutlineNodeMarkers(CQZ_MivoObject& object, DRAW_SURFACE* surface, RENDER_FLAGS flags) {
    object.ClearHandleMarks();
    cairo_t* cr = surface->context;
    cairo_save(cr);
    ++surface->saveDepth;
    cairo_set_line_width(cr, PixelsToUnits(surface, 1.0));
    const bool small = (flags & RENDER_SMALL_NODES) != 0;
    const MarkerSize size{PixelsToUnits(surface, small ? 4.0 : 6.0),
                          PixelsToUnits(surface, small ? 2.0 : 3.0)};
    const bool skipHoles = object.style == 2 || object.style == 3;
    for (const BEZIER_PATH* path : object.GetPathList(PATH_LIST_STYLE)->paths) {
        if (!(skipHoles && path->role == PATH_ROLE_HOLE)) {
            DrawPathMarkers(object, surface, *path, size);
        }
    }
    cairo_restore(cr);
    --surface->saveDepth;
}

void CQZ_MivoObject::DrawNodeHandles(DRAW_SURFACE* surface, const BEZIER_PATH& path,
                                     PATH_NODE* node) {
    if (surface == nullptr || surface->context == nullptr || node == nullptr) {
        return;
    }
    const bool closed = path.closed != 0 && !path.nodes.empty();
    const double radius = PixelsToUnits(surface, 3.0);
    // A closed path's ends stand for one node: past either end the walk goes
    // on from the other.
    PATH_NODE* before = node->Prev();
    if (before == nullptr && closed) {
        before = path.nodes.back()->Prev();
    }
    PATH_NODE* after = node->Next();
    if (after == nullptr && closed) {
        after = path.nodes.front()->Next();
    }
    DrawHandlesOnSide(surface->context, node, before, false, radius);
    DrawHandlesOnSide(surface->context, node, after, true, radius);
}

void CQZ_MivoObject::DrawNodeMarker(PATH_NODE* node, DRAW_SURFACE* surface, uint32_t colour,
                                    RENDER_FLAGS flags) {
    if (node == nullptr || surface == nullptr || surface->context == nullptr ||
        !HasEditableNodes()) {
        return;
    }
    const bool small = (flags & RENDER_SMALL_NODES) != 0;
    // Whole internal units, so that at high zoom the marker shrinks to a dot.
    const double half = std::trunc(PixelsToUnits(surface, small ? 2.0 : 5.0));
    const double side = std::trunc(PixelsToUnits(surface, small ? 4.0 : 8.0));
    cairo_t* cr = surface->context;
    cairo_save(cr);
    ++surface->saveDepth;
    SetDrawSurfaceColor(surface, colour);
    if (node->IsControl()) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, node->x, node->y, half, 0.0, kTwoPi);
    } else {
        cairo_rectangle(cr, node->x - half, node->y - half, side, side);
    }
    cairo_fill_preserve(cr);
    SetDrawSurfaceColor(surface, 0x000000);
    cairo_set_line_width(cr, PixelsToUnits(surface, 1.0));
    cairo_stroke(cr);
    cairo_restore(cr);
    --surface->saveDepth;
}
