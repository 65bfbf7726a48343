/*
 * Turns a dash pattern into horizontal segments, then strokes them as one cairo path. The walk
 * needs no context, and a null one ends the drawing before it starts.
 */
#include "model/render/line_style_preview.h"

#include <algorithm>
#include <cmath>

std::vector<LINE_STYLE_SEGMENT> LineStylePreviewSegments(const DASH_PATTERN& pattern, int left,
                                                         int top, int right, int bottom) {
    std::vector<LINE_STYLE_SEGMENT> segments;
    const double y = top + (bottom - top) / 2;
    double x = left + 4;
    const double end = right - 4;
    const int count = std::clamp(pattern.count, 0, kDashPatternMaxLengths);
    if (count == 0) {
        segments.push_back({x, end, y});
        return segments;
    }
    bool drawn = true;
    // With lengths 6 and 3, left 0 and right 24, x runs from 4 towards 20: dashes 4 to 10 and 13
    // to 19, then a gap to 22 ends the walk.
    for (int i = 0; x < end; i = (i + 1) % count, drawn = !drawn) {
        double length = pattern.lengths[i];
        if (!std::isfinite(length) || length < 0.0) length = 0.0;
        length = std::min(length, 1e6);
        if (drawn) segments.push_back({x, x + length, y});
        // A length below a pixel still moves on, or the walk would not end.
        x += std::max(1.0, std::floor(length));
    }
    return segments;
}

void DrawLineStylePreview(const DASH_PATTERN* pattern, cairo_t* cr, int left, int top, int right,
                          int bottom) {
    if (cr == nullptr) return;
    const DASH_PATTERN solid;
    for (const LINE_STYLE_SEGMENT& segment :
         LineStylePreviewSegments(pattern != nullptr ? *pattern : solid, left, top, right, bottom)) {
        // The middle row is a whole number, so adding 0.5 puts a one-pixel line on pixel centres.
        cairo_move_to(cr, segment.x0, segment.y + 0.5);
        cairo_line_to(cr, segment.x1, segment.y + 0.5);
    }
    cairo_stroke(cr);
}
