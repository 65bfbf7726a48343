// The convex Minkowski sum of the nesting's outer no-fit polygons.
#include "shapeops/nesting/convex_minkowski.h"

#include <algorithm>
#include <cstddef>

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;

// Products of Clipper's full range need 128 bits.
using Wide = __int128;

Wide Cross(const IntPoint& o, const IntPoint& p, const IntPoint& q) {
    return static_cast<Wide>(p.X - o.X) * static_cast<Wide>(q.Y - o.Y) -
           static_cast<Wide>(p.Y - o.Y) * static_cast<Wide>(q.X - o.X);
}

// The ring without repeated and collinear points (a straight pass through a
// point, or a spike back over it, drops the point).
Path Simplified(const Path& ring) {
    Path points;
    for (const IntPoint& p : ring) {
        while (points.size() >= 2 && Cross(points[points.size() - 2], points.back(), p) == 0) {
            points.pop_back();
        }
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    }
    // The same where the ring closes.
    while (points.size() >= 3) {
        const std::size_t n = points.size();
        if (Cross(points[n - 2], points[n - 1], points[0]) == 0) {
            points.pop_back();
        } else if (Cross(points[n - 1], points[0], points[1]) == 0) {
            points.erase(points.begin());
        } else {
            break;
        }
    }
    if (points.size() == 2 && points[0] == points[1]) points.pop_back();
    return points;
}

// How often the sign of a sequence of edge components changes round the
// ring, zeros skipped: twice for x and twice for y on a convex ring.
int SignChanges(const Path& ring, bool ofX) {
    int changes = 0, first = 0, last = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& q = ring[(i + 1) % n];
        const ClipperLib::cInt d = ofX ? q.X - p.X : q.Y - p.Y;
        const int sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
        if (sign == 0) continue;
        if (first == 0) first = sign;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    if (first != 0 && last != first) ++changes;
    return changes;
}

// The simplified ring turned to positive orientation when convex; empty
// otherwise.
Path ConvexCounterClockwise(const Path& ring) {
    Path points = Simplified(ring);
    if (points.size() < 3) return {};
    const std::size_t n = points.size();
    int turn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Wide cross = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        const int sign = cross > 0 ? 1 : -1;  // no zero after the simplification
        if (turn == 0) turn = sign;
        if (sign != turn) return {};
    }
    // Turning the same way throughout, a ring may still wind twice (a
    // pentagram): a convex one changes direction in x and in y twice each.
    if (SignChanges(points, true) > 2 || SignChanges(points, false) > 2) return {};
    if (turn < 0) std::reverse(points.begin(), points.end());
    // The lowest point (then the leftmost) first.
    const auto lowest = std::min_element(
        points.begin(), points.end(),
        [](const IntPoint& p, const IntPoint& q) { return p.Y != q.Y ? p.Y < q.Y : p.X < q.X; });
    std::rotate(points.begin(), lowest, points.end());
    return points;
}

}  // namespace

bool IsConvexRing(const Path& ring) {
    return !ConvexCounterClockwise(ring).empty();
}

bool ConvexMinkowskiSum(const Path& a, const Path& b, Path& sum) {
    const Path p = ConvexCounterClockwise(a);
    if (p.empty()) return false;
    const Path q = ConvexCounterClockwise(b);
    if (q.empty()) return false;
    // Both start at their lowest point, where their sum's lowest point lies;
    // the edges are taken in order of direction, parallel ones together.
    const std::size_t n = p.size(), m = q.size();
    Path merged;
    merged.reserve(n + m);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        const IntPoint& pi = p[i % n];
        const IntPoint& qj = q[j % m];
        merged.emplace_back(pi.X + qj.X, pi.Y + qj.Y);
        const IntPoint& pNext = p[(i + 1) % n];
        const IntPoint& qNext = q[(j + 1) % m];
        const Wide cross = static_cast<Wide>(pNext.X - pi.X) * static_cast<Wide>(qNext.Y - qj.Y) -
                           static_cast<Wide>(pNext.Y - pi.Y) * static_cast<Wide>(qNext.X - qj.X);
        if (j == m || (i < n && cross > 0)) {
            ++i;
        } else if (i == n || cross < 0) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    sum = Simplified(merged);
    return sum.size() >= 3;
}

ClipperLib::Path ConvexHullOf(const Path& ring) {
    Path points = ring;
    std::sort(points.begin(), points.end(), [](const IntPoint& p, const IntPoint& q) {
        return p.X != q.X ? p.X < q.X : p.Y < q.Y;
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    // Andrew's monotone chain: the lower chain left to right, then the
    // upper one back.
    Path hull;
    hull.reserve(points.size() + 1);
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t chainStart = hull.size();
        for (const IntPoint& p : points) {
            while (hull.size() >= chainStart + 2 &&
                   Cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    if (hull.size() < 3) return hull;
    const auto first = std::find(hull.begin(), hull.end(), ring.front());
    if (first != hull.end()) std::rotate(hull.begin(), first, hull.end());
    return hull;
}
