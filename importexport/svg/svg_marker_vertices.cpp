#include "importexport/svg/svg_marker_vertices.h"

#include <cmath>
#include <numbers>

namespace {

struct Vector {
    double x = 0, y = 0;
    bool IsZero() const { return x == 0 && y == 0; }
};

// The first of the candidates that has a length: where a control point
// coincides with an end, the direction comes from the next one.
Vector FirstDirection(std::initializer_list<Vector> candidates) {
    for (const Vector& v : candidates)
        if (!v.IsZero()) return v;
    return {};
}

class VertexList {
public:
    void MoveTo(double x, double y) {
        vertices_.push_back({x, y});
        subpathStart_ = vertices_.size() - 1;
        x_ = startX_ = x;
        y_ = startY_ = y;
    }

    // A segment from the current point to (x, y) that leaves it along
    // `start` and arrives along `end`.
    void Segment(Vector start, Vector end, double x, double y) {
        if (vertices_.empty()) MoveTo(x_, y_);
        SVG_MARKER_VERTEX& from = vertices_.back();
        if (!start.IsZero() && !from.hasOut) {
            from.hasOut = true;
            from.out = std::atan2(start.y, start.x);
        }
        SVG_MARKER_VERTEX to{x, y};
        if (!end.IsZero()) {
            to.hasIn = true;
            to.in = std::atan2(end.y, end.x);
        } else if (from.hasIn) {
            // A segment of no length keeps the direction it came in.
            to.hasIn = true;
            to.in = from.in;
        }
        vertices_.push_back(to);
        x_ = x;
        y_ = y;
    }

    void LineTo(double x, double y) {
        const Vector d{x - x_, y - y_};
        Segment(d, d, x, y);
    }

    // The closing vertex stands on the subpath's start: it leaves as the
    // subpath first left, and the start arrives as the subpath closes.
    void Close() {
        if (vertices_.empty()) return;
        LineTo(startX_, startY_);
        SVG_MARKER_VERTEX& first = vertices_[subpathStart_];
        SVG_MARKER_VERTEX& last = vertices_.back();
        if (first.hasOut) {
            last.hasOut = true;
            last.out = first.out;
        }
        if (last.hasIn) {
            first.hasIn = true;
            first.in = last.in;
        }
        x_ = startX_;
        y_ = startY_;
    }

    double X() const { return x_; }
    double Y() const { return y_; }
    std::vector<SVG_MARKER_VERTEX> Take() { return std::move(vertices_); }

private:
    std::vector<SVG_MARKER_VERTEX> vertices_;
    std::size_t subpathStart_ = 0;
    double x_ = 0, y_ = 0, startX_ = 0, startY_ = 0;
};

// The directions at the ends of an elliptical arc, from its centre form.
void ArcTo(VertexList& list, const double* v) {
    const double x0 = list.X(), y0 = list.Y();
    double rx = std::fabs(v[0]), ry = std::fabs(v[1]);
    const double x = v[5], y = v[6];
    if (x0 == x && y0 == y) return;  // an arc to its own start is left out
    if (rx == 0 || ry == 0) {
        list.LineTo(x, y);
        return;
    }
    const double phi = v[2] * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double factor = denominator > 0 ? std::sqrt(std::fmax(0, numerator / denominator)) : 0;
    const bool large = v[3] != 0, sweep = v[4] != 0;
    if (large == sweep) factor = -factor;
    const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
    const double theta1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    const double theta2 = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx);
    // The sweep flag says which way round: the tangents point along it.
    const double turn = sweep ? 1.0 : -1.0;
    auto tangent = [&](double theta) {
        const double tx = -rx * std::sin(theta) * turn, ty = ry * std::cos(theta) * turn;
        return Vector{cosPhi * tx - sinPhi * ty, sinPhi * tx + cosPhi * ty};
    };
    list.Segment(tangent(theta1), tangent(theta2), x, y);
}

}  // namespace

std::vector<SVG_MARKER_VERTEX> SvgMarkerVertices(const SVG_PATH& path) {
    VertexList list;
    ForEachSvgPathOperation(path, [&list](int code, const double* v) {
        const Vector current{list.X(), list.Y()};
        switch (code) {
        case SVG_PATH_MOVE_TO: list.MoveTo(v[0], v[1]); break;
        case SVG_PATH_LINE_TO: list.LineTo(v[0], v[1]); break;
        case SVG_PATH_CURVE_TO: {
            const Vector c1{v[0] - current.x, v[1] - current.y};
            const Vector c2{v[2] - current.x, v[3] - current.y};
            const Vector end{v[4] - current.x, v[5] - current.y};
            list.Segment(
                FirstDirection({c1, c2, end}),
                FirstDirection({{v[4] - v[2], v[5] - v[3]}, {v[4] - v[0], v[5] - v[1]}, end}), v[4],
                v[5]);
            break;
        }
        case SVG_PATH_QUADRATIC_TO: {
            const Vector end{v[2] - current.x, v[3] - current.y};
            list.Segment(FirstDirection({{v[0] - current.x, v[1] - current.y}, end}),
                         FirstDirection({{v[2] - v[0], v[3] - v[1]}, end}), v[2], v[3]);
            break;
        }
        case SVG_PATH_ARC_TO: ArcTo(list, v); break;
        case SVG_PATH_CLOSE: list.Close(); break;
        default: break;
        }
    });
    return list.Take();
}

std::vector<SVG_MARKER_VERTEX> SvgLineMarkerVertices(double x1, double y1, double x2, double y2) {
    VertexList list;
    list.MoveTo(x1, y1);
    list.LineTo(x2, y2);
    return list.Take();
}

double SvgMarkerAutoAngle(const SVG_MARKER_VERTEX& vertex) {
    if (vertex.hasIn && vertex.hasOut) {
        const double half = (vertex.out - vertex.in) / 2;
        return std::fabs(half) > std::numbers::pi / 2 ? vertex.in + half - std::numbers::pi
                                                      : vertex.in + half;
    }
    if (vertex.hasIn) return vertex.in;
    if (vertex.hasOut) return vertex.out;
    return 0;
}
