#pragma once
// Measures for comparing outlines in tests: signed areas and Hausdorff
// distances between sets of closed polygons or polylines.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace polygon_measure {

struct Pt {
    double x, y;
};
using Ring = std::vector<Pt>;  // closed implicitly: last joins first
using Rings = std::vector<Ring>;

inline double SignedArea(const Ring& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Pt& p = r[i];
        const Pt& q = r[(i + 1) % r.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Area of a set of rings whose holes run opposite to their outer rings.
inline double TotalArea(const Rings& rings) {
    double a = 0;
    for (const Ring& r : rings) a += SignedArea(r);
    return std::fabs(a);
}

inline double Perimeter(const Rings& rings) {
    double len = 0;
    for (const Ring& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            len += std::hypot(r[(i + 1) % r.size()].x - r[i].x, r[(i + 1) % r.size()].y - r[i].y);
    return len;
}

inline double SegmentDistance(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Segments of a polyline set (closed rings when closed is set).
struct SegmentGrid {
    double cell;
    std::vector<std::pair<Pt, Pt>> segments;
    std::map<std::pair<long, long>, std::vector<size_t>> cells;

    SegmentGrid(const Rings& rings, bool closed, double cellSize) : cell(cellSize) {
        for (const Ring& r : rings) {
            size_t n = closed ? r.size() : (r.empty() ? 0 : r.size() - 1);
            for (size_t i = 0; i < n; ++i) add(r[i], r[(i + 1) % r.size()]);
        }
    }
    long key(double v) const { return static_cast<long>(std::floor(v / cell)); }
    void add(Pt a, Pt b) {
        size_t index = segments.size();
        segments.emplace_back(a, b);
        for (long gx = key(std::min(a.x, b.x)); gx <= key(std::max(a.x, b.x)); ++gx)
            for (long gy = key(std::min(a.y, b.y)); gy <= key(std::max(a.y, b.y)); ++gy)
                cells[{gx, gy}].push_back(index);
    }
    // Distance to the nearest segment, capped at one cell.
    double distance(Pt p) const {
        double best = cell;
        for (long gx = key(p.x) - 1; gx <= key(p.x) + 1; ++gx)
            for (long gy = key(p.y) - 1; gy <= key(p.y) + 1; ++gy) {
                auto it = cells.find({gx, gy});
                if (it == cells.end()) continue;
                for (size_t i : it->second)
                    best =
                        std::min(best, SegmentDistance(p, segments[i].first, segments[i].second));
            }
        return best;
    }
};

// Largest distance from the boundary of a (sampled every step) to the
// boundary of b; results are exact up to step / 2 and capped at cell.
inline double DirectedHausdorff(const Rings& a, const Rings& b, bool closed, double step,
                                double cell) {
    SegmentGrid grid(b, closed, cell);
    if (grid.segments.empty()) return a.empty() ? 0.0 : cell;
    double worst = 0;
    for (const Ring& r : a) {
        size_t n = closed ? r.size() : (r.empty() ? 0 : r.size() - 1);
        if (r.size() == 1) worst = std::max(worst, grid.distance(r[0]));
        for (size_t i = 0; i < n; ++i) {
            Pt p = r[i], q = r[(i + 1) % r.size()];
            int pieces =
                std::max(1, static_cast<int>(std::ceil(std::hypot(q.x - p.x, q.y - p.y) / step)));
            for (int k = 0; k <= pieces; ++k) {
                double t = static_cast<double>(k) / pieces;
                worst =
                    std::max(worst, grid.distance({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}));
            }
        }
    }
    return worst;
}

inline double Hausdorff(const Rings& a, const Rings& b, double step, double cell) {
    return std::max(DirectedHausdorff(a, b, true, step, cell),
                    DirectedHausdorff(b, a, true, step, cell));
}

}  // namespace polygon_measure
