/*
 * Lays a pattern's lengths end to end along a rectangle's middle line, even entries as dashes and
 * odd ones as gaps, then strokes them as one path.
 */
#include "library/resources/dash_preview.h"

#include <algorithm>
#include <cmath>

std::vector<DASH_PREVIEW_SEGMENT> DashPreviewSegments(const DASH_PATTERN& pattern, int left,
                                                      int top, int right, int bottom) {
    std::vector<DASH_PREVIEW_SEGMENT> segments;
    const int y = top + (bottom - top) / 2;
    long long x = left + 4;
    const int end = right - 4;
    const int count =
        pattern.count < kDashPatternMaxLengths ? pattern.count : kDashPatternMaxLengths;
    if (count <= 0) {
        segments.push_back(
            {static_cast<double>(x), static_cast<double>(end), static_cast<double>(y)});
        return segments;
    }
    // With left 0, right 30 and lengths 6 and 3, the walk gives dashes 4 to 10, 13 to 19 and 22 to
    // 28, the last passing the end at 26.
    for (int i = 0; x < end; i = (i + 1) % count) {
        double length = pattern.lengths[i];
        // NaN, infinite and negative lengths count as 0; the cap keeps the conversion to long long
        // in range.
        if (!std::isfinite(length) || length < 0.0) length = 0.0;
        length = std::fmin(length, 1e6);
        if (i % 2 == 0) segments.push_back({double(x), double(x) + length, double(y)});
        // Lengths below a pixel still move on, or the walk would never end.
        x += std::max(1LL, static_cast<long long>(length));
    }
    return segments;
}

void DrawDashPatternPreview(const DASH_PATTERN& pattern, cairo_t* cr, int left, int top, int right,
                            int bottom) {
    if (cr == nullptr) return;
    for (const DASH_PREVIEW_SEGMENT& segment :
         DashPreviewSegments(pattern, left, top, right, bottom)) {
        // Half a pixel down puts a one-pixel line on a single pixel row.
        cairo_move_to(cr, segment.x0, segment.y + 0.5);
        cairo_line_to(cr, segment.x1, segment.y + 0.5);
    }
    cairo_stroke(cr);
}
