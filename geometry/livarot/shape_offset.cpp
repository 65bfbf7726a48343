#include <algorithm>
#include <cmath>

#include "geometry/livarot/shape.h"
#include "geometry/math/point_2d.h"

namespace livarot {

namespace {

// Unit vector of d; the zero vector for a direction too short to trust.
POINT_2D unitOrZero(const POINT_2D& d) {
    const double len = d.Length();
    if (len < 1e-7) {
        return POINT_2D{0.0, 0.0};
    }
    return POINT_2D{d.x / len, d.y / len};
}

// Join edges carry the back reference of the edge they lead into.
void AddJoinEdge(Shape& shape, int from, int to, const EdgeBackData& back) {
    int e = shape.AddEdge(from, to);
    if (e >= 0 && shape.backDataOn) {
        shape.backData[static_cast<size_t>(e)] = back;
    }
}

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
void AddMiterJoin(Shape& shape, const JoinEnds& ends, double w, const POINT_2D& v,
                  const POINT_2D& n1, const POINT_2D& n2, const POINT_2D& d2, double limit,
                  const EdgeBackData& back) {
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
            shape.AddPoint(v.x + side * (l * b.x + t * b.y), v.y + side * (l * b.y - t * b.x));
        const int onPrev =
            shape.AddPoint(v.x + side * (l * b.x - t * b.y), v.y + side * (l * b.y + t * b.x));
        const int first = side > 0 ? onThis : onPrev;
        const int second = side > 0 ? onPrev : onThis;
        AddJoinEdge(shape, ends.from(), first, back);
        AddJoinEdge(shape, first, second, back);
        AddJoinEdge(shape, second, ends.to(), back);
    } else {
        const int mid = shape.AddPoint(v.x + side * m * b.x, v.y + side * m * b.y);
        AddJoinEdge(shape, ends.from(), mid, back);
        AddJoinEdge(shape, mid, ends.to(), back);
    }
}

}  // namespace

void Shape::MakeOffset(Shape* source, double distance, ShapeJoin join, double limit) {
    Reset(0, 0);
    SetBackData(source->backDataOn);
    if (!std::isfinite(distance)) {
        return;
    }

    if (distance == 0.0) {
        Reset(source->pointCount(), source->edgeCount());
        points = source->points;
        edges = source->edges;
        if (backDataOn) {
            backData.assign(source->backData.begin(),
                            source->backData.begin() + source->edgeCount());
        }
        growWorkArrays();
        roundedValid = false;
        return;
    }
    if (source->pointCount() < 2 || source->edgeCount() < 2 ||
        source->graphKind != SHAPE_GRAPH_POLYGON) {
        return;
    }

    source->SortEdges();
    source->SetEdgeSweep(true);
    source->SetEdgeWinding(true);
    const int edgeTotal = source->edgeCount();
    // Each source edge makes about three points and edges (its copy, the corner's join):
    // room for them at once saves growing the arrays step by step, and fitRoomTightly gives
    // back what stays unused.
    reservePointArrays(3 * edgeTotal + 16);
    reserveEdgeArrays(3 * edgeTotal + 16);
    for (int i = 0; i < edgeTotal; ++i) {
        source->edgeSweep[static_cast<size_t>(i)].startResult = -1;
        source->edgeSweep[static_cast<size_t>(i)].endResult = -1;
    }

    const double w = std::fabs(distance);
    for (int i = 0; i < edgeTotal; ++i) {
        const ShapeEdge& edge = source->edges[static_cast<size_t>(i)];
        const ShapePoint& vertex = source->points[static_cast<size_t>(edge.start)];
        int prev;
        if (distance < 0) {
            prev = edge.prevAtStart >= 0 ? edge.prevAtStart : vertex.lastEdge;
        } else {
            prev = edge.nextAtStart >= 0 ? edge.nextAtStart : vertex.firstEdge;
        }
        const ShapeEdge& prevEdge = source->edges[static_cast<size_t>(prev)];
        const POINT_2D d1 = unitOrZero(POINT_2D{prevEdge.dx, prevEdge.dy});
        const POINT_2D d2 = unitOrZero(POINT_2D{edge.dx, edge.dy});

        EdgeBackData back;
        back.pieceIndex = 0;
        if (source->backDataOn) {
            const EdgeBackData& mine = source->backData[static_cast<size_t>(i)];
            const EdgeBackData& theirs = source->backData[static_cast<size_t>(prev)];
            back.pathIndex = mine.pathIndex;
            if (mine.pathIndex >= 0 && theirs.pathIndex == mine.pathIndex &&
                theirs.pieceIndex == mine.pieceIndex &&
                theirs.endParameter == mine.startParameter) {
                back.pieceIndex = mine.pieceIndex;
                back.startParameter = back.endParameter = mine.startParameter;
            }
        }

        int p1 = -1, p2 = -1;
        AddJoin(distance < 0 ? OffsetSide::Inward : OffsetSide::Outward, w, join,
                POINT_2D{vertex.x, vertex.y}, d1, d2, limit, back, p1, p2);
        source->edgeSweep[static_cast<size_t>(i)].startResult = p2;
        source->edgeSweep[static_cast<size_t>(prev)].endResult = p1;
    }

    if (distance < 0) {
        for (int e = 0; e < edgeCount(); ++e) {
            ReverseEdge(e);
        }
    }

    for (int i = 0; i < edgeTotal; ++i) {
        const EdgeSweepData& sweep = source->edgeSweep[static_cast<size_t>(i)];
        int e = AddEdge(sweep.startResult, sweep.endResult);
        if (e >= 0 && backDataOn) {
            backData[static_cast<size_t>(e)] = source->backData[static_cast<size_t>(i)];
        }
    }

    source->SetEdgeSweep(false);
    source->SetEdgeWinding(false);
    graphKind = SHAPE_GRAPH_RAW;
    // The graph is the sweep's source next, beside its work arrays and its result.
    fitRoomTightly();
}

void Shape::AddJoin(OffsetSide offsetSide, double w, ShapeJoin join, const POINT_2D& v,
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
            p1 = p2 = AddPoint(v.x + sw * n1.x, v.y + sw * n1.y);
        } else {
            p1 = AddPoint(v.x + sw * n1.x, v.y + sw * n1.y);
            p2 = AddPoint(v.x - sw * n1.x, v.y - sw * n1.y);
            const JoinEnds ends{p1, p2, side};
            AddJoinEdge(*this, ends.from(), ends.to(), back);
        }
        return;
    }
    p1 = AddPoint(v.x + sw * n1.x, v.y + sw * n1.y);
    p2 = AddPoint(v.x + sw * n2.x, v.y + sw * n2.y);
    const JoinEnds ends{p1, p2, side};
    if (side * c <= -1e-4) {
        // Inner corner: the copies cross; route them through the vertex.
        const int through = AddPoint(v.x, v.y);
        AddJoinEdge(*this, ends.from(), through, back);
        AddJoinEdge(*this, through, ends.to(), back);
        return;
    }
    if (join == ShapeJoin::Miter) {
        AddMiterJoin(*this, ends, w, v, n1, n2, d2, limit, back);
    } else if (join == ShapeJoin::Round) {
        // The arc turns from the normal at the join's first point to that at its last.
        const POINT_2D& fromNormal = side > 0 ? n2 : n1;
        const POINT_2D& toNormal = side > 0 ? n1 : n2;
        AddRoundJoin(ends.from(), ends.to(), v, fromNormal * side, toNormal * side, w, back);
    } else {
        AddJoinEdge(*this, ends.from(), ends.to(), back);
    }
}

void Shape::AddRoundJoin(int from, int to, const POINT_2D& v, const POINT_2D& u, const POINT_2D& w,
                         double width, const EdgeBackData& back) {
    const ShapePoint x = points[static_cast<size_t>(from)];
    const ShapePoint y = points[static_cast<size_t>(to)];
    const double gapX = x.x - y.x, gapY = x.y - y.y;
    if (width < 0.5 || (gapX * gapX + gapY * gapY) / width < 2.0) {
        AddJoinEdge(*this, from, to, back);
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
        int p = AddPoint(v.x + rx, v.y + ry);
        AddJoinEdge(*this, last, p, back);
        last = p;
    }
    AddJoinEdge(*this, last, to, back);
}

}  // namespace livarot
