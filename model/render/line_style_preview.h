#pragma once
// The sample line of a line style, as the line-style list and the Line
// Style dialog show it: dashes along the middle of a rectangle, in pixels.
#include <cairo.h>

#include <vector>

#include "model/object/dash_pattern.h"

struct LINE_STYLE_SEGMENT {
    double x0, x1, y;
};

// From left + 4 on the middle line (top + (bottom - top) / 2): a solid
// pattern gives one segment to right - 4; otherwise the lengths cycle,
// drawn and skipped alternately (the alternation runs on across cycles, so
// an odd count swaps dash and gap in the next cycle), each starting while
// x < right - 4; the last dash may pass that end.
std::vector<LINE_STYLE_SEGMENT> LineStylePreviewSegments(const DASH_PATTERN& pattern, int left,
                                                         int top, int right, int bottom);
// Strokes those segments with the context's source and line width.
void DrawLineStylePreview(const DASH_PATTERN* pattern, cairo_t* cr, int left, int top, int right,
                          int bottom);
