#pragma once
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

inline void GrowBoxByBox(BOX_2D& box, const BOX_2D& other) {
    GrowBox(box, other.x0, other.y0);
    GrowBox(box, other.x1, other.y1);
}
