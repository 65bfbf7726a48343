#include <algorithm>
#include <cmath>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

struct Vec {
    double x, y;
};

Vec Unit(double dx, double dy)
{
    double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-7) {
        return Vec{0.0, 0.0};
    }
    return Vec{dx / len, dy / len};
}

// Join edges carry the back reference of the edge they lead into.
void AddJoinEdge(Shape& shape, int from, int to, const EdgeBackData& back)
{
    int e = shape.AddEdge(from, to);
    if (e >= 0 && shape.backDataOn) {
        shape.backData[static_cast<size_t>(e)] = back;
    }
}

} // namespace

void Shape::MakeOffset(Shape* source, double distance, int join, double limit)
{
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
            std::copy(source->backData.begin(), source->backData.begin() + source->edgeCount(), backData.begin());
        }
        roundedValid = false;
        return;
    }
    if (source->pointCount() < 2 || source->edgeCount() < 2 || source->graphKind != SHAPE_GRAPH_POLYGON) {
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
            if (mine.pathIndex >= 0 && theirs.pathIndex == mine.pathIndex && theirs.pieceIndex == mine.pieceIndex &&
                theirs.endParameter == mine.startParameter) {
                back.pieceIndex = mine.pieceIndex;
                back.startParameter = back.endParameter = mine.startParameter;
            }
        }

        int p1 = -1, p2 = -1;
        if (distance < 0) {
            AddJoinNegative(w, join, vertex.x, vertex.y, d1.x, d1.y, d2.x, d2.y, limit, back, p1, p2);
        } else {
            AddJoinPositive(w, join, vertex.x, vertex.y, d1.x, d1.y, d2.x, d2.y, limit, back, p1, p2);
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

void Shape::AddJoinNegative(double w, int join, double vx, double vy, double d1x, double d1y, double d2x,
                            double d2y, double limit, const EdgeBackData& back, int& p1, int& p2)
{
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
    if (join == 2) {
        const Vec b = Unit(n1x + n2x, n1y + n2y);
        const double k = n2x * b.x + n2y * b.y;
        const double m = w / k;
        const double l = std::max(w * k, limit);
        if (l < m) {
            const double t = (m - l) * k / (b.x * d2x + b.y * d2y);
            // Q1 lies on the line of this edge's copy and Q2 on the previous
            // one's, so the chain runs P2 -> Q1 -> Q2 -> P1 (the other order
            // would cross itself).
            int q1 = AddPoint(vx + l * b.x + t * b.y, vy + l * b.y - t * b.x);
            int q2 = AddPoint(vx + l * b.x - t * b.y, vy + l * b.y + t * b.x);
            AddJoinEdge(*this, p2, q1, back);
            AddJoinEdge(*this, q1, q2, back);
            AddJoinEdge(*this, q2, p1, back);
        } else {
            int mid = AddPoint(vx + m * b.x, vy + m * b.y);
            AddJoinEdge(*this, p2, mid, back);
            AddJoinEdge(*this, mid, p1, back);
        }
    } else if (join == 1) {
        AddRoundJoin(p2, p1, vx, vy, n2x, n2y, n1x, n1y, w, back);
    } else {
        AddJoinEdge(*this, p2, p1, back);
    }
}

void Shape::AddJoinPositive(double w, int join, double vx, double vy, double d1x, double d1y, double d2x,
                            double d2y, double limit, const EdgeBackData& back, int& p1, int& p2)
{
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
    if (join == 2) {
        const Vec b = Unit(n1x + n2x, n1y + n2y);
        const double k = n2x * b.x + n2y * b.y;
        const double m = w / k;
        const double l = std::max(w * k, limit);
        if (l < m) {
            const double t = (m - l) * k / (b.x * d2x + b.y * d2y);
            // B lies on the line of the previous edge's copy and A on this
            // one's: P1 -> B -> A -> P2.
            int a = AddPoint(vx - l * b.x - t * b.y, vy - l * b.y + t * b.x);
            int bb = AddPoint(vx - l * b.x + t * b.y, vy - l * b.y - t * b.x);
            AddJoinEdge(*this, p1, bb, back);
            AddJoinEdge(*this, bb, a, back);
            AddJoinEdge(*this, a, p2, back);
        } else {
            int mid = AddPoint(vx - m * b.x, vy - m * b.y);
            AddJoinEdge(*this, p1, mid, back);
            AddJoinEdge(*this, mid, p2, back);
        }
    } else if (join == 1) {
        AddRoundJoin(p1, p2, vx, vy, -n1x, -n1y, -n2x, -n2y, w, back);
    } else {
        AddJoinEdge(*this, p1, p2, back);
    }
}

void Shape::AddRoundJoin(int from, int to, double vx, double vy, double ux, double uy, double wx, double wy,
                         double width, const EdgeBackData& back)
{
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

} // namespace livarot
