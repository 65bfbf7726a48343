#pragma once
// Helpers for the object model's bounds rectangles (x0, y0, x1, y1), where a
// rectangle of four zeros means "empty".
#include "geometry/math/box_2d.h"

inline constexpr BOX_2D kEmptyRect{0.0, 0.0, 0.0, 0.0};

// True when all four values are 0.
inline bool IsEmptyRect(const BOX_2D& rect) {
    return rect.x0 == 0.0 && rect.y0 == 0.0 && rect.x1 == 0.0 && rect.y1 == 0.0;
}

// The same four values.
inline bool SameRect(const BOX_2D& a, const BOX_2D& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// Overlap with touching edges counted.
inline bool RectsOverlap(const BOX_2D& a, const BOX_2D& b) {
    return !(a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1);
}

// `inner` lies inside `outer`; edges may coincide.
inline bool RectContains(const BOX_2D& outer, const BOX_2D& inner) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
           inner.y1 <= outer.y1;
}

// Widens a union by a rectangle; the first rectangle starts it.
inline void AddToUnion(BOX_2D& unionRect, const BOX_2D& rect, bool& started) {
    if (started) {
        GrowBoxByBox(unionRect, rect);
    } else {
        unionRect = rect;
        started = true;
    }
}

// Internal units to user units (inches).
BOX_2D RectToInches(const BOX_2D& rect);
