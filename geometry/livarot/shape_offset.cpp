#include <algorithm>
#include <cmath>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

struct Vec {
    double x, y;
};

Vec Unit(double dx, double dy) {
    double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-7) {
        return Vec{0.0, 0.0};
    }
    return Vec{dx / len, dy / len};
}

// Join edges carry the back reference of the edge they lead into.
void AddJoinEdge(Shape& shape, int from, int to, const EdgeBackData& back) {
    int e = shape.AddEdge(from, to);
    if (e >= 0 && shape.backDataOn) {
        shape.backData[static_cast<size_t>(e)] = back;
    }
}

// Miter join at the vertex V between the end P1 of the previous edge's copy
// and the start P2 of this edge's copy, on side +1 (inward offset, chain
// P2 -> P1) or -1 (outward offset, chain P1 -> P2). A miter reaching further
// than the limit is cut square to the bisector at the limit.
void AddMiterJoin(Shape& shape, double side, int p1, int p2, double w, double vx, double vy, Vec n1,
                  Vec n2, Vec d2, double limit, const EdgeBackData& back) {
    const Vec b = Unit(n1.x + n2.x, n1.y + n2.y);
    const double k = n2.x * b.x + n2.y * b.y;
    const double m = w / k;
    const double l = std::max(w * k, limit);
    const int from = side > 0 ? p2 : p1;
    const int to = side > 0 ? p1 : p2;
    if (l < m) {
        const double t = (m - l) * k / (b.x * d2.x + b.y * d2.y);
        // One cut point lies on the line of this edge's copy, the other on the
        // previous one's; the chain visits them in the order that keeps it
        // from crossing itself.
        int onThis =
            shape.AddPoint(vx + side * (l * b.x + t * b.y), vy + side * (l * b.y - t * b.x));
        int onPrev =
            shape.AddPoint(vx + side * (l * b.x - t * b.y), vy + side * (l * b.y + t * b.x));
        int first = side > 0 ? onThis : onPrev;
        int second = side > 0 ? onPrev : onThis;
        AddJoinEdge(shape, from, first, back);
        AddJoinEdge(shape, first, second, back);
        AddJoinEdge(shape, second, to, back);
    } else {
        int mid = shape.AddPoint(vx + side * m * b.x, vy + side * m * b.y);
        AddJoinEdge(shape, from, mid, back);
        AddJoinEdge(shape, mid, to, back);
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
            std::copy(source->backData.begin(), source->backData.begin() + source->edgeCount(),
                      backData.begin());
        }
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
        const Vec d1 = Unit(prevEdge.dx, prevEdge.dy);
        const Vec d2 = Unit(edge.dx, edge.dy);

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
        if (distance < 0) {
            AddJoinNegative(w, join, vertex.x, vertex.y, d1.x, d1.y, d2.x, d2.y, limit, back, p1,
                            p2);
        } else {
            AddJoinPositive(w, join, vertex.x, vertex.y, d1.x, d1.y, d2.x, d2.y, limit, back, p1,
                            p2);
        }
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
}

void Shape::AddJoinNegative(double w, ShapeJoin join, double vx, double vy, double d1x, double d1y,
                            double d2x, double d2y, double limit, const EdgeBackData& back, int& p1,
                            int& p2) {
    const double n1x = d1y, n1y = -d1x;
    const double n2x = d2y, n2y = -d2x;
    const double c = d1x * d2y - d1y * d2x;

    if (std::fabs(c) < 1e-4) {
        if (d1x * d2x + d1y * d2y > 0.9999) {
            p1 = p2 = AddPoint(vx + w * n1x, vy + w * n1y);
        } else {
            p1 = AddPoint(vx + w * n1x, vy + w * n1y);
            p2 = AddPoint(vx - w * n1x, vy - w * n1y);
            AddJoinEdge(*this, p2, p1, back);
        }
        return;
    }
    p1 = AddPoint(vx + w * n1x, vy + w * n1y);
    p2 = AddPoint(vx + w * n2x, vy + w * n2y);
    if (c <= -1e-4) {
        // Inner corner: the copies cross; route them through the vertex.
        int v = AddPoint(vx, vy);
        AddJoinEdge(*this, p2, v, back);
        AddJoinEdge(*this, v, p1, back);
        return;
    }
    if (join == ShapeJoin::Miter) {
        AddMiterJoin(*this, 1.0, p1, p2, w, vx, vy, Vec{n1x, n1y}, Vec{n2x, n2y}, Vec{d2x, d2y},
                     limit, back);
    } else if (join == ShapeJoin::Round) {
        AddRoundJoin(p2, p1, vx, vy, n2x, n2y, n1x, n1y, w, back);
    } else {
        AddJoinEdge(*this, p2, p1, back);
    }
}

void Shape::AddJoinPositive(double w, ShapeJoin join, double vx, double vy, double d1x, double d1y,
                            double d2x, double d2y, double limit, const EdgeBackData& back, int& p1,
                            int& p2) {
    const double n1x = d1y, n1y = -d1x;
    const double n2x = d2y, n2y = -d2x;
    const double c = d1x * d2y - d1y * d2x;

    if (std::fabs(c) < 1e-4) {
        if (d1x * d2x + d1y * d2y > 0.9999) {
            p1 = p2 = AddPoint(vx - w * n1x, vy - w * n1y);
        } else {
            p1 = AddPoint(vx - w * n1x, vy - w * n1y);
            p2 = AddPoint(vx + w * n1x, vy + w * n1y);
            AddJoinEdge(*this, p1, p2, back);
        }
        return;
    }
    p1 = AddPoint(vx - w * n1x, vy - w * n1y);
    p2 = AddPoint(vx - w * n2x, vy - w * n2y);
    if (c >= 1e-4) {
        int v = AddPoint(vx, vy);
        AddJoinEdge(*this, p1, v, back);
        AddJoinEdge(*this, v, p2, back);
        return;
    }
    if (join == ShapeJoin::Miter) {
        AddMiterJoin(*this, -1.0, p1, p2, w, vx, vy, Vec{n1x, n1y}, Vec{n2x, n2y}, Vec{d2x, d2y},
                     limit, back);
    } else if (join == ShapeJoin::Round) {
        AddRoundJoin(p1, p2, vx, vy, -n1x, -n1y, -n2x, -n2y, w, back);
    } else {
        AddJoinEdge(*this, p1, p2, back);
    }
}

void Shape::AddRoundJoin(int from, int to, double vx, double vy, double ux, double uy, double wx,
                         double wy, double width, const EdgeBackData& back) {
    const ShapePoint x = points[static_cast<size_t>(from)];
    const ShapePoint y = points[static_cast<size_t>(to)];
    const double gapX = x.x - y.x, gapY = x.y - y.y;
    if (width < 0.5 || (gapX * gapX + gapY * gapY) / width < 2.0) {
        AddJoinEdge(*this, from, to, back);
        return;
    }
    const double dot = ux * wx + uy * wy;
    const bool opposite = ux == -wx && uy == -wy;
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
    if (opposite || ux * wy - uy * wx < 0) {
        step = -step;
    }
    const double cs = std::cos(step), sn = std::sin(step);
    double rx = x.x - vx, ry = x.y - vy;
    int last = from;
    for (int i = 0; i < count; ++i) {
        const double nx = cs * rx - sn * ry;
        const double ny = sn * rx + cs * ry;
        rx = nx;
        ry = ny;
        int p = AddPoint(vx + rx, vy + ry);
        AddJoinEdge(*this, last, p, back);
        last = p;
    }
    AddJoinEdge(*this, last, to, back);
}

}  // namespace livarot
