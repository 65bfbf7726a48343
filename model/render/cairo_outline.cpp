/*
 * Turns a node list into cairo path calls, and holds the unit and colour helpers that drawing code
 * shares. DrawnNodeCount sets the limit that AddDrawnNodesToCairo walks up to, so pending nodes
 * never reach cairo. Nothing here strokes or fills; the caller does that with the path it gets.
 */
#include "model/render/cairo_outline.h"

#include <cmath>

#include "ui/draw/draw_surface.h"

size_t DrawnNodeCount(const BEZIER_PATH& path) {
    const size_t count = path.nodes.size();
    if ((path.drawState & kDrawStateTrailingHidden) == 0) {
        return count;
    }
    return count > 3 ? count - 3 : 0;
}

bool AddDrawnNodesToCairo(cairo_t* context, const BEZIER_PATH& path) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    const size_t count = DrawnNodeCount(path);
    size_t i = 0;
    while (i < count && nodes[i]->IsControl()) {
        ++i;
    }
    if (i >= count) {
        return false;
    }
    cairo_move_to(context, nodes[i]->x, nodes[i]->y);
    // Nodes P, C, C, P, P give a move to node 0, a curve through 1 and 2 ending at 3, and a line
    // to 4.
    for (++i; i < count;) {
        const PATH_NODE* node = nodes[i];
        if (!node->IsControl()) {
            cairo_line_to(context, node->x, node->y);
            ++i;
            continue;
        }
        // A cubic without its three nodes ends the path here.
        if (count - i < 3) {
            break;
        }
        const PATH_NODE* second = nodes[i + 1];
        const PATH_NODE* end = nodes[i + 2];
        cairo_curve_to(context, node->x, node->y, second->x, second->y, end->x, end->y);
        i += 3;
    }
    return true;
}

double PixelsToUnits(const DRAW_SURFACE* surface, double pixels) {
    const double zoom = surface->scale;
    // An infinite or NaN zoom also counts as 1, so the result never collapses to 0 or NaN through
    // the zoom.
    return zoom > 0.0 && std::isfinite(zoom) ? pixels / zoom : pixels;
}

void SetSurfaceSourceRgba(DRAW_SURFACE* surface, double red, double green, double blue,
                          double alpha) {
    surface->currentColor.red = red;
    surface->currentColor.green = green;
    surface->currentColor.blue = blue;
    cairo_set_source_rgba(surface->context, red, green, blue, alpha);
}

double ColourLuminance(const CQZ_Color& colour) {
    return 0.2126 * colour.red + 0.7152 * colour.green + 0.0722 * colour.blue;
}
