#pragma once
// The joins an offset makes at its source's corners, built into a shape or only counted.

#include <algorithm>
#include <cmath>

#include "geometry/livarot/shape.h"
#include "geometry/math/point_2d.h"

namespace livarot::offset_joins {

// Unit vector of d; the zero vector for a direction too short to trust.
inline POINT_2D unitOrZero(const POINT_2D& d) {
    const double len = d.Length();
    if (len < 1e-7) {
        return POINT_2D{0.0, 0.0};
    }
    return POINT_2D{d.x / len, d.y / len};
}

// Join edges carry the back reference of the edge they lead into.
inline void AddJoinEdge(Shape& shape, int from, int to, const EdgeBackData& back) {
    int e = shape.AddEdge(from, to);
    if (e >= 0 && shape.backDataOn) {
        shape.backData[static_cast<size_t>(e)] = back;
    }
}

// Where a corner's points and join edges go: into the shape, or only counted (JoinCounter)
// so that the graph's arrays can be sized to fit before it is built.
class JoinBuilder {
public:
    explicit JoinBuilder(Shape& shape) : shape_(shape) {}
    int point(double x, double y) { return shape_.AddPoint(x, y); }
    POINT_2D at(int p) const {
        const ShapePoint& q = shape_.points[static_cast<size_t>(p)];
        return POINT_2D{q.x, q.y};
    }
    void edge(int from, int to, const EdgeBackData& back) { AddJoinEdge(shape_, from, to, back); }

private:
    Shape& shape_;
};

// Counts what a JoinBuilder would add. A round join reads back its corner's first two
// points, among the last few made, so those are remembered.
class JoinCounter {
public:
    int point(double x, double y) {
        recent_[static_cast<size_t>(points & 7)] = POINT_2D{x, y};
        return points++;
    }
    POINT_2D at(int p) const { return recent_[static_cast<size_t>(p & 7)]; }
    void edge(int from, int to, const EdgeBackData&) {
        if (from != to) {
            ++edges;
        }
    }
    int points = 0, edges = 0;

private:
    POINT_2D recent_[8] = {};
};

// The two offset points of a corner and the join edges run between them.
struct JoinEnds {
    int p1, p2;
    int from() const { return side > 0 ? p2 : p1; }
    int to() const { return side > 0 ? p1 : p2; }
    double side;
};

// Miter join at the vertex V between the end P1 of the previous edge's copy
// and the start P2 of this edge's copy, on side +1 (inward offset, chain
// P2 -> P1) or -1 (outward offset, chain P1 -> P2). A miter reaching further
// than the limit is cut square to the bisector at the limit.
template <class Out>
void addMiterJoin(Out& out, const JoinEnds& ends, double w, const POINT_2D& v, const POINT_2D& n1,
                  const POINT_2D& n2, const POINT_2D& d2, double limit, const EdgeBackData& back) {
    const double side = ends.side;
    const POINT_2D b = unitOrZero(n1 + n2);
    const double k = Dot(n2, b);
    const double m = w / k;
    const double l = std::max(w * k, limit);
    if (l < m) {
        const double t = (m - l) * k / Dot(b, d2);
        // One cut point lies on the line of this edge's copy, the other on the
        // previous one's; the chain visits them in the order that keeps it
        // from crossing itself.
        const int onThis =
            out.point(v.x + side * (l * b.x + t * b.y), v.y + side * (l * b.y - t * b.x));
        const int onPrev =
            out.point(v.x + side * (l * b.x - t * b.y), v.y + side * (l * b.y + t * b.x));
        const int first = side > 0 ? onThis : onPrev;
        const int second = side > 0 ? onPrev : onThis;
        out.edge(ends.from(), first, back);
        out.edge(first, second, back);
        out.edge(second, ends.to(), back);
    } else {
        const int mid = out.point(v.x + side * m * b.x, v.y + side * m * b.y);
        out.edge(ends.from(), mid, back);
        out.edge(mid, ends.to(), back);
    }
}

// Arc around v from point `from` to point `to`, whose unit normals are u and w.
template <class Out>
void addRoundJoin(Out& out, int from, int to, const POINT_2D& v, const POINT_2D& u,
                  const POINT_2D& w, double width, const EdgeBackData& back) {
    const POINT_2D x = out.at(from);
    const POINT_2D y = out.at(to);
    const double gapX = x.x - y.x, gapY = x.y - y.y;
    if (width < 0.5 || (gapX * gapX + gapY * gapY) / width < 2.0) {
        out.edge(from, to, back);
        return;
    }
    const double dot = Dot(u, w);
    const bool opposite = u == -w;
    double angle;
    if (opposite || dot <= -1.0) {
        angle = M_PI;
    } else if (dot >= 1.0) {
        angle = 0.0;
    } else {
        angle = std::acos(dot);
    }
    // The step shrinks as the width grows, so wide arcs stay smooth.
    double step = static_cast<double>(10.0f / (static_cast<float>(width) + 10.0f)) + 0.02;
    const int count = static_cast<int>(std::floor(angle / step));
    if (opposite || Cross(u, w) < 0) {
        step = -step;
    }
    const double cs = std::cos(step), sn = std::sin(step);
    double rx = x.x - v.x, ry = x.y - v.y;
    int last = from;
    for (int i = 0; i < count; ++i) {
        const double nx = cs * rx - sn * ry;
        const double ny = sn * rx + cs * ry;
        rx = nx;
        ry = ny;
        int p = out.point(v.x + rx, v.y + ry);
        out.edge(last, p, back);
        last = p;
    }
    out.edge(last, to, back);
}

// Offset points of the corner at vertex v between the unit directions d1 (the edge before) and
// d2 (the edge after), and the join edges between them: p1 ends the previous edge's copy, p2
// starts this edge's copy (the same point where the edges run on straight).
template <class Out>
void addJoin(Out& out, OffsetSide offsetSide, double w, ShapeJoin join, const POINT_2D& v,
             const POINT_2D& d1, const POINT_2D& d2, double limit, const EdgeBackData& back,
             int& p1, int& p2) {
    // Inward the copies lie on the normals' side and the join runs P2 -> P1;
    // outward on the other side, running P1 -> P2.
    const double side = offsetSide == OffsetSide::Inward ? 1.0 : -1.0;
    const double sw = side * w;
    const POINT_2D n1{d1.y, -d1.x};
    const POINT_2D n2{d2.y, -d2.x};
    const double c = Cross(d1, d2);

    if (std::fabs(c) < 1e-4) {
        if (Dot(d1, d2) > 0.9999) {
            p1 = p2 = out.point(v.x + sw * n1.x, v.y + sw * n1.y);
        } else {
            p1 = out.point(v.x + sw * n1.x, v.y + sw * n1.y);
            p2 = out.point(v.x - sw * n1.x, v.y - sw * n1.y);
            const JoinEnds ends{p1, p2, side};
            out.edge(ends.from(), ends.to(), back);
        }
        return;
    }
    p1 = out.point(v.x + sw * n1.x, v.y + sw * n1.y);
    p2 = out.point(v.x + sw * n2.x, v.y + sw * n2.y);
    const JoinEnds ends{p1, p2, side};
    if (side * c <= -1e-4) {
        // Inner corner: the copies cross; route them through the vertex.
        const int through = out.point(v.x, v.y);
        out.edge(ends.from(), through, back);
        out.edge(through, ends.to(), back);
        return;
    }
    if (join == ShapeJoin::Miter) {
        addMiterJoin(out, ends, w, v, n1, n2, d2, limit, back);
    } else if (join == ShapeJoin::Round) {
        // The arc turns from the normal at the join's first point to that at its last.
        const POINT_2D& fromNormal = side > 0 ? n2 : n1;
        const POINT_2D& toNormal = side > 0 ? n1 : n2;
        addRoundJoin(out, ends.from(), ends.to(), v, fromNormal * side, toNormal * side, w, back);
    } else {
        out.edge(ends.from(), ends.to(), back);
    }
}

}  // namespace livarot::offset_joins
