#pragma once
// Helpers of the Livarot tests: raw graphs from contours, areas, windings, clean-polygon checks.

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"

namespace livarot_test {

using Contour = std::vector<std::pair<double, double>>;

// Raw graph of closed contours, as the path side would load it.
inline void buildShape(livarot::Shape& s, const std::vector<Contour>& contours) {
    livarot::Path path;
    for (const Contour& c : contours) {
        if (c.empty()) {
            continue;
        }
        path.AddMoveTo(c[0].first, c[0].second);
        for (size_t i = 1; i < c.size(); ++i) {
            path.AddLineTo(c[i].first, c[i].second);
        }
        path.AddClose();
    }
    path.Flatten(0.1);
    path.AddEdgesToShape(&s);
}

// Filled area of a clean polygon: the inside lies left of every edge with y down.
inline double filledArea(const livarot::Shape& s) {
    double sum = 0.0;
    for (const livarot::ShapeEdge& e : s.edges) {
        const livarot::ShapePoint& a = s.points[e.start];
        const livarot::ShapePoint& b = s.points[e.end];
        sum += a.x * b.y - b.x * a.y;
    }
    return -sum / 2.0;
}

// Winding number of the polygon's edges around (x, y) (y down, inside positive).
inline int windingAt(const livarot::Shape& s, double x, double y) {
    int w = 0;
    for (const livarot::ShapeEdge& e : s.edges) {
        const livarot::ShapePoint& a = s.points[e.start];
        const livarot::ShapePoint& b = s.points[e.end];
        if ((a.y <= y) != (b.y <= y)) {
            const double t = (y - a.y) / (b.y - a.y);
            const double cx = a.x + t * (b.x - a.x);
            if (cx > x) {
                w += b.y > a.y ? -1 : 1;
            }
        }
    }
    return w;
}

inline double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Whether two segments cross at a point inside both (touching ends do not count).
inline bool segmentsCrossProperly(const livarot::ShapePoint& a, const livarot::ShapePoint& b,
                                  const livarot::ShapePoint& c, const livarot::ShapePoint& d) {
    const double d1 = cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
    const double d2 = cross(b.x - a.x, b.y - a.y, d.x - a.x, d.y - a.y);
    const double d3 = cross(d.x - c.x, d.y - c.y, a.x - c.x, a.y - c.y);
    const double d4 = cross(d.x - c.x, d.y - c.y, b.x - c.x, b.y - c.y);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Checks the clean-polygon invariants; returns a description of the first fault, or "".
inline std::string cleanPolygonFault(const livarot::Shape& s, bool checkCrossings = true) {
    if (s.graphKind != livarot::SHAPE_GRAPH_POLYGON) {
        return "graph kind";
    }
    if (!s.IsBalanced()) {
        return "unbalanced";
    }
    for (const livarot::ShapePoint& p : s.points) {
        if (p.x * 32.0 != std::floor(p.x * 32.0) || p.y * 32.0 != std::floor(p.y * 32.0)) {
            return "off grid";
        }
    }
    for (size_t i = 0; i < s.edges.size(); ++i) {
        for (size_t j = i + 1; j < s.edges.size(); ++j) {
            const auto& a = s.edges[i];
            const auto& b = s.edges[j];
            if ((a.start == b.start && a.end == b.end) || (a.start == b.end && a.end == b.start)) {
                return "duplicate edge";
            }
            if (checkCrossings && segmentsCrossProperly(s.points[a.start], s.points[a.end],
                                                        s.points[b.start], s.points[b.end])) {
                return "crossing edges";
            }
        }
    }
    return "";
}

// Triangles over one base between two hubs, (0, 0) and (10, 0) (level) or (0, 10) (upright):
// `forward` of them drawn from the first hub to the second, `backward` the other way, the
// two kinds alternating while both last (backward first when asked). The base is drawn once
// per triangle, and both hubs hold many edges. The apexes lie below a level base, on both
// sides of an upright one.
inline std::vector<Contour> trianglesOverOneBase(int forward, int backward, bool upright,
                                                 bool backwardFirst) {
    using Point = std::pair<double, double>;
    const Point from{0, 0}, to = upright ? Point{0, 10} : Point{10, 0};
    std::vector<Contour> contours;
    for (int i = 0; forward + backward > 0; ++i) {
        const Point apex =
            upright ? Point{(i % 2 == 0 ? 1 : -1) * (3.0 + i), 5.0} : Point{5.0, 3.0 + i};
        if (backward > 0 && ((i % 2 == 0) == backwardFirst || forward == 0)) {
            contours.push_back({to, from, apex});
            --backward;
        } else {
            contours.push_back({from, to, apex});
            --forward;
        }
    }
    return contours;
}

}  // namespace livarot_test
