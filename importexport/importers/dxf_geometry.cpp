#include "importexport/importers/dxf_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSplineStepsPerSpan = 30;

}  // namespace

double ArcHandleFactor(double halfSweep) {
    return 4.0 / 3.0 * std::tan(halfSweep / 2);
}

std::vector<DXF_CUBIC> BulgeArcCubics(POINT_2D p, POINT_2D q, double bulge) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double chord = std::hypot(dx, dy);
    if (chord == 0 || bulge == 0 || !std::isfinite(bulge)) return {};
    // The centre lies on the chord's bisector, c (1 - b^2) / (4 b) to its left.
    const double offset = chord * (1 - bulge * bulge) / (4 * bulge);
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    const double cx = mx - dy / chord * offset, cy = my + dx / chord * offset;
    const double radius = std::hypot(p.x - cx, p.y - cy);
    const double sweep = 4 * std::atan(bulge);
    // One cubic stays within 0.07 % of the radius up to the sweep of a bulge
    // of 0.5 (106 degrees); larger sweeps, a half circle and beyond, are cut
    // into pieces no larger.
    const double maxPieceSweep = 4 * std::atan(0.5) + 1e-9;
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / maxPieceSweep)));
    std::vector<DXF_CUBIC> cubics;
    double start = std::atan2(p.y - cy, p.x - cx);
    const double step = sweep / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double a = step / 2, mid = start + a;
        const double k = ArcHandleFactor(a);
        // In the frame turned to the mid angle: start at -a, end at +a.
        const double u1 = radius * std::cos(a) + k * radius * std::sin(a);
        const double v1 = k * radius * std::cos(a) - radius * std::sin(a);
        const double c = std::cos(mid), s = std::sin(mid);
        DXF_CUBIC cubic;
        cubic.c1 = {cx + u1 * c - v1 * s, cy + u1 * s + v1 * c};
        cubic.c2 = {cx + u1 * c + v1 * s, cy + u1 * s - v1 * c};
        const double end = start + step;
        cubic.end = {cx + radius * std::cos(end), cy + radius * std::sin(end)};
        cubics.push_back(cubic);
        start = end;
    }
    // The last end is the vertex itself, not a rounded copy of it.
    cubics.back().end = q;
    return cubics;
}

void EmitPolyline(const DXF_READER_CALLBACKS& cb, const std::vector<DXF_VERTEX>& vertices, bool closed) {
    if (vertices.empty()) return;
    if (cb.beginPolyline) cb.beginPolyline(cb.user);
    if (cb.moveTo) cb.moveTo(vertices[0].x, vertices[0].y, cb.user);
    auto segment = [&cb](const DXF_VERTEX& from, const DXF_VERTEX& to) {
        const std::vector<DXF_CUBIC> arc =
            from.bulge != 0 ? BulgeArcCubics({from.x, from.y}, {to.x, to.y}, from.bulge) : std::vector<DXF_CUBIC>{};
        if (arc.empty() || !cb.curveTo) {
            if (cb.lineTo) cb.lineTo(to.x, to.y, cb.user);
            return;
        }
        for (const DXF_CUBIC& c : arc) cb.curveTo(c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.end.x, c.end.y, cb.user);
    };
    for (size_t i = 1; i < vertices.size(); ++i) segment(vertices[i - 1], vertices[i]);
    // A closed polyline's last bulge bends its closing segment.
    if (closed && vertices.size() > 1 && vertices.back().bulge != 0) segment(vertices.back(), vertices.front());
    if (cb.endPolyline) cb.endPolyline(closed, cb.user);
}

POINT_2D EvaluateSplineAt(const DXF_SPLINE& spline, size_t span, double u) {
    const int p = spline.degree;
    std::vector<POINT_2D> d(static_cast<size_t>(p) + 1);
    for (int j = 0; j <= p; ++j) d[static_cast<size_t>(j)] = spline.controls[span - static_cast<size_t>(p) + static_cast<size_t>(j)];
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const double left = spline.knots[span - static_cast<size_t>(p) + static_cast<size_t>(j)];
            const double right = spline.knots[span + 1 + static_cast<size_t>(j) - static_cast<size_t>(r)];
            const double alpha = right > left ? (u - left) / (right - left) : 0.0;
            POINT_2D& dj = d[static_cast<size_t>(j)];
            const POINT_2D& dj1 = d[static_cast<size_t>(j) - 1];
            dj = {(1 - alpha) * dj1.x + alpha * dj.x, (1 - alpha) * dj1.y + alpha * dj.y};
        }
    }
    return d[static_cast<size_t>(p)];
}

void EmitSpline(const DXF_READER_CALLBACKS& cb, const DXF_SPLINE& spline) {
    const size_t degree = spline.degree > 0 ? static_cast<size_t>(spline.degree) : 0;
    if (degree == 0 || spline.knots.empty()) {
        if (cb.endPolyline) cb.endPolyline(spline.closed, cb.user);
        return;
    }
    // Knots that do not fit the degree and the control points would be read
    // past their end: the entity is left out.
    const size_t knots = spline.knots.size();
    if (spline.controls.size() <= degree || knots != spline.controls.size() + degree + 1) return;
    for (size_t i = 1; i < knots; ++i) {
        if (!(spline.knots[i] >= spline.knots[i - 1])) return;
    }
    if (cb.beginPolyline) cb.beginPolyline(cb.user);
    const size_t last = knots - degree - 1;  // the walk ends at this knot
    size_t span = degree;
    double u = spline.knots[degree];
    while (span < last && !(spline.knots[span + 1] > u)) ++span;
    double step = (spline.knots[span + 1] - u) / kSplineStepsPerSpan;
    while (span < last && step > 0) {
        while (u < spline.knots[span + 1]) {
            const POINT_2D point = EvaluateSplineAt(spline, span, u);
            if (cb.lineTo) cb.lineTo(point.x, point.y, cb.user);
            u += step;
        }
        while (span < last && !(spline.knots[span + 1] > u)) ++span;
        if (span >= last) break;
        step = (spline.knots[span + 1] - u) / kSplineStepsPerSpan;
    }
    if (cb.endPolyline) cb.endPolyline(spline.closed, cb.user);
}
