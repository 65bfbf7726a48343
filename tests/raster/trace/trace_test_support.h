#pragma once
// Pictures for the tracer tests and measures of traced shapes: path and node
// counts, bounds, and the even-odd area of the outline (curves flattened).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/object/object.h"

namespace trace_test {

// One byte per pixel, white (255) to start.
struct GREY_PICTURE {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

    GREY_PICTURE(int w, int h, uint8_t fill = 255)
        : width(w), height(h), bytes(std::size_t(w) * std::size_t(h), fill) {}
    uint8_t& At(int x, int y) { return bytes[std::size_t(y) * width + x]; }
    void FillRect(int x0, int y0, int x1, int y1, uint8_t value = 0) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) At(x, y) = value;
    }
    // Pixels whose centre lies within radius of (cx, cy).
    void FillDisk(double cx, double cy, double radius, uint8_t value = 0) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) At(x, y) = value;
    }
    const uint8_t* data() const { return bytes.data(); }
};

struct NODE_COUNTS {
    int paths = 0;
    int curves = 0;  // cubic segments
    int lines = 0;   // line segments (two per traced corner)
};

inline NODE_COUNTS CountNodes(const CQZ_MivoObject& shape) {
    NODE_COUNTS counts;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        ++counts.paths;
        int controls = 0, anchors = 0;
        for (const PATH_NODE* node : path->nodes) (node->IsControl() ? controls : anchors)++;
        counts.curves += controls / 2;
        // The first anchor starts the path; every other ends a segment.
        counts.lines += anchors - 1 - controls / 2;
    }
    return counts;
}

struct BOUNDS {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
};

inline BOUNDS NodeBounds(const CQZ_MivoObject& shape) {
    BOUNDS box;
    for (const BEZIER_PATH* path : shape.outline.paths)
        for (const PATH_NODE* node : path->nodes) {
            if (node->IsControl()) continue;
            box.x0 = std::min(box.x0, node->x);
            box.y0 = std::min(box.y0, node->y);
            box.x1 = std::max(box.x1, node->x);
            box.y1 = std::max(box.y1, node->y);
        }
    return box;
}

// Shoelace area of a path of anchors and cubic handles, each cubic cut into
// 16 chords; positive or negative by direction.
inline double SignedArea(const std::vector<std::pair<double, double>>& points,
                         const std::vector<bool>& isControl) {
    std::vector<std::pair<double, double>> polygon;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (isControl[i]) continue;
        if (i >= 2 && isControl[i - 1] && isControl[i - 2]) {
            const auto p0 = polygon.back(), c1 = points[i - 2], c2 = points[i - 1], p3 = points[i];
            for (int k = 1; k <= 16; ++k) {
                const double t = k / 16.0, u = 1.0 - t;
                polygon.push_back({u * u * u * p0.first + 3 * u * u * t * c1.first +
                                       3 * u * t * t * c2.first + t * t * t * p3.first,
                                   u * u * u * p0.second + 3 * u * u * t * c1.second +
                                       3 * u * t * t * c2.second + t * t * t * p3.second});
            }
        } else {
            polygon.push_back(points[i]);
        }
    }
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        twice += a.first * b.second - b.first * a.second;
    }
    return twice / 2.0;
}

inline double PathSignedArea(const BEZIER_PATH& path) {
    std::vector<std::pair<double, double>> points;
    std::vector<bool> controls;
    for (const PATH_NODE* node : path.nodes) {
        points.push_back({node->x, node->y});
        controls.push_back(node->IsControl());
    }
    return SignedArea(points, controls);
}

// The filled area under even-odd filling: outer contours and holes run in
// opposite directions and do not cross, so their signed areas add up.
inline double FilledArea(const CQZ_MivoObject& shape) {
    double sum = 0.0;
    for (const BEZIER_PATH* path : shape.outline.paths) sum += PathSignedArea(*path);
    return std::fabs(sum);
}

}  // namespace trace_test
