// Drawing the lines the selection snapped to.
#include <algorithm>

#include <cairo.h>

#include "editing/selection/selection_set.h"
#include "editing/snap/snap_lines.h"
#include "ui/draw/draw_surface.h"

namespace {

// Turns the lines a rectangle snapped to into one stroked cairo path and reports the area they
// cover. DrawHits makes a segment for each hit that is set, strokes them all together, then walks
// the same segments for their extent. The hits are borrowed pointers, so drawing has to come
// before the next snap or Clear.
constexpr uint32_t kSnapBlue = 0xFF0000;  // 0x00BBGGRR

struct Segment {
    double x0, y0, x1, y1;
};

// A vertical hit at the line's position, stretched over low..high.
Segment VerticalSegment(const SNAP_LINE& line, double low, double high) {
    // The line's span is widened, never cut: 10..50 with bounds 30..80 gives 10..80. A grid or
    // guideline hit has from and to at 0, so its segment takes in 0 as well.
    return {static_cast<double>(line.position), std::min<double>(line.from, low),
            static_cast<double>(line.position), std::max<double>(line.to, high)};
}

Segment HorizontalSegment(const SNAP_LINE& line, double low, double high) {
    return {std::min<double>(line.from, low), static_cast<double>(line.position),
            std::max<double>(line.to, high), static_cast<double>(line.position)};
}

}  // namespace

int SNAP_LINES::DrawHits(SELECTION_SET& selection, const SNAP_HITS& hits, DRAW_SURFACE* surface,
                         SNAP_DIRTY_RECT& dirty) {
    // Both early returns leave dirty unwritten, so it means something only when the result is
    // above 0.
    if (surface == nullptr || surface->context == nullptr) return 0;
    BOX_2D b;
    selection.GetBounds(b, SELECTION_BOUNDS_ALL);
    const double cx = (b.x1 - b.x0) * 0.5 + b.x0;
    const double cy = (b.y1 - b.y0) * 0.5 + b.y0;
    std::vector<Segment> segments;
    if (hits.left != nullptr) segments.push_back(VerticalSegment(*hits.left, b.y0, b.y1));
    if (hits.right != nullptr) segments.push_back(VerticalSegment(*hits.right, b.y0, b.y1));
    if (hits.top != nullptr) segments.push_back(HorizontalSegment(*hits.top, b.x0, b.x1));
    if (hits.bottom != nullptr) segments.push_back(HorizontalSegment(*hits.bottom, b.x0, b.x1));
    if (ReadSnapSettings().snapToCenters) {
        // Passing the centre as both ends stretches the line just far enough to reach it: 10..50
        // with cy 70 gives 10..70.
        if (hits.centerX != nullptr) segments.push_back(VerticalSegment(*hits.centerX, cy, cy));
        if (hits.centerY != nullptr) segments.push_back(HorizontalSegment(*hits.centerY, cx, cx));
    }
    if (segments.empty()) return 0;

    cairo_t* cr = surface->context;
    // Drops any path still on the context, which the stroke below would otherwise draw too.
    cairo_new_path(cr);
    for (const Segment& s : segments) {
        cairo_move_to(cr, s.x0, s.y0);
        cairo_line_to(cr, s.x1, s.y1);
    }
    SetDrawSurfaceColor(surface, kSnapBlue);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // Starting from a real segment keeps the origin out of the extent.
    const Segment& first = segments.front();
    BOX_2D extent{first.x0, first.y0, first.x1, first.y1};
    for (const Segment& s : segments) {
        extent.x0 = std::min(extent.x0, s.x0);
        extent.y0 = std::min(extent.y0, s.y0);
        extent.x1 = std::max(extent.x1, s.x1);
        extent.y1 = std::max(extent.y1, s.y1);
    }
    dirty = {static_cast<int32_t>(extent.x0), static_cast<int32_t>(extent.y0),
             static_cast<int32_t>(extent.x1), static_cast<int32_t>(extent.y1)};
    return static_cast<int>(segments.size());
}
