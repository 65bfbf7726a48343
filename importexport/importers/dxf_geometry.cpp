#include "importexport/importers/dxf_geometry.h"

#include "importexport/importers/dxf_spline_fit.h"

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
    // de Boor's algorithm on the weighted points (x w, y w, w).
    struct Weighted {
        POINT_2D point;
        double weight;
    };
    const size_t p = static_cast<size_t>(spline.degree);
    const bool rational = !spline.weights.empty();
    std::vector<Weighted> d(p + 1);
    for (size_t j = 0; j <= p; ++j) {
        const size_t i = span - p + j;
        const double w = rational ? spline.weights[i] : 1.0;
        d[j] = {spline.controls[i] * w, w};
    }
    for (size_t r = 1; r <= p; ++r) {
        for (size_t j = p; j >= r; --j) {
            const double left = spline.knots[span - p + j];
            const double right = spline.knots[span + 1 + j - r];
            const double alpha = right > left ? (u - left) / (right - left) : 0.0;
            d[j] = {Lerp(d[j - 1].point, d[j].point, alpha), (1 - alpha) * d[j - 1].weight + alpha * d[j].weight};
        }
    }
    return d[p].point * (1.0 / d[p].weight);
}

void EmitSpline(const DXF_READER_CALLBACKS& cb, const DXF_SPLINE& given) {
    DXF_SPLINE fitted;
    const bool byFitPoints = given.controls.empty() && !given.fitPoints.empty();
    if (byFitPoints && !SplineThroughFitPoints(given, fitted)) return;
    const DXF_SPLINE& spline = byFitPoints ? fitted : given;
    const size_t degree = spline.degree > 0 ? static_cast<size_t>(spline.degree) : 0;
    if (degree == 0 || spline.knots.empty()) {
        if (cb.endPolyline) cb.endPolyline(spline.closed, cb.user);
        return;
    }
    // Knots or weights that do not fit the degree and the control points
    // would be read past their end: the entity is left out.
    const size_t knots = spline.knots.size();
    if (spline.controls.size() <= degree || knots != spline.controls.size() + degree + 1) return;
    if (!spline.weights.empty() && spline.weights.size() != spline.controls.size()) return;
    for (size_t i = 1; i < knots; ++i) {
        if (!(spline.knots[i] >= spline.knots[i - 1])) return;
    }
    // Weights are positive: one of zero or less could divide by zero.
    for (double w : spline.weights) {
        if (!(w > 0) || !std::isfinite(w)) return;
    }
    if (cb.beginPolyline) cb.beginPolyline(cb.user);
    const size_t last = knots - degree - 1;  // the walk ends at this knot
    size_t span = degree;
    double u = spline.knots[degree];
    while (span < last && !(spline.knots[span + 1] > u)) ++span;
    double step = (spline.knots[span + 1] - u) / kSplineStepsPerSpan;
    size_t sampledSpan = span;
    double sampledU = u;
    bool sampled = false;
    while (span < last && step > 0) {
        while (u < spline.knots[span + 1]) {
            const POINT_2D point = EvaluateSplineAt(spline, span, u);
            if (cb.lineTo) cb.lineTo(point.x, point.y, cb.user);
            sampledSpan = span;
            sampledU = u;
            sampled = true;
            u += step;
        }
        while (span < last && !(spline.knots[span + 1] > u)) ++span;
        if (span >= last) break;
        step = (spline.knots[span + 1] - u) / kSplineStepsPerSpan;
    }
    // The steps stop up to one short of the last knot: the curve's own end
    // closes the walk (a cut would otherwise stop short of it).
    const double end = spline.knots[last];
    if (sampled && sampledU < end - (end - spline.knots[degree]) * 1e-9) {
        const POINT_2D point = EvaluateSplineAt(spline, sampledSpan, end);
        if (cb.lineTo) cb.lineTo(point.x, point.y, cb.user);
    }
    if (cb.endPolyline) cb.endPolyline(spline.closed, cb.user);
}
