#pragma once
#include <cmath>

// An axis-aligned box as its minimum corner (x0, y0) and maximum corner (x1, y1).
struct BOX_2D {
    double x0;
    double y0;
    double x1;
    double y1;
};

inline void SetBoxToPoint(BOX_2D& box, double x, double y) {
    box.x0 = box.x1 = x;
    box.y0 = box.y1 = y;
}

inline void GrowBox(BOX_2D& box, double x, double y) {
    if (x < box.x0) box.x0 = x;
    if (x > box.x1) box.x1 = x;
    if (y < box.y0) box.y0 = y;
    if (y > box.y1) box.y1 = y;
}

// False for a box turned inside out or with a side that is not a number.
inline bool IsProperBox(const BOX_2D& box) {
    return box.x0 <= box.x1 && box.y0 <= box.y1;
}

// The outer box holds the inner one, edges included.
inline bool BoxHolds(const BOX_2D& outer, const BOX_2D& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
           inner.y1 <= outer.y1;
}

inline void GrowBoxByBox(BOX_2D& box, const BOX_2D& other) {
    GrowBox(box, other.x0, other.y0);
    GrowBox(box, other.x1, other.y1);
}

// How far each side of a box may lie from a container's side when the
// container's box does not hold it: a shape drawn a little over another's
// edge still counts as inside it.
constexpr double kEnclosureMargin = 20.0;

// The box test before one outline is tested as the container of another:
// the outer box holds the inner one, or each of its sides lies within
// margin of the inner one's.
inline bool BoxMayEnclose(const BOX_2D& outer, const BOX_2D& inner, double margin) {
    if (outer.x0 > inner.x0 || inner.x1 > outer.x1 || outer.y0 > inner.y0 || inner.y1 > outer.y1) {
        if (std::fabs(outer.x0 - inner.x0) > margin || std::fabs(outer.y0 - inner.y0) > margin ||
            std::fabs(outer.x1 - inner.x1) > margin || std::fabs(outer.y1 - inner.y1) > margin) {
            return false;
        }
    }
    return true;
}
