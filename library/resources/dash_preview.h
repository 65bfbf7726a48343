#pragma once
// The preview of a line style in the line-style controls: its dashes along
// the middle of a rectangle, in pixels, drawn with the caller's pen.
#include <cairo.h>

#include <vector>

#include "model/object/dash_pattern.h"

struct DASH_PREVIEW_SEGMENT {
    double x0, x1, y;
};

// The dashes from left + 4 to right - 4 on the middle line; a solid pattern
// gives one segment. The last dash may pass the end by up to its length.
std::vector<DASH_PREVIEW_SEGMENT> DashPreviewSegments(const DASH_PATTERN& pattern, int left,
                                                      int top, int right, int bottom);
// Strokes the segments with the context's current source and line width.
void DrawDashPatternPreview(const DASH_PATTERN& pattern, cairo_t* cr, int left, int top, int right,
                            int bottom);
