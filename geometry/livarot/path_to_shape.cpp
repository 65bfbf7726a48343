/*
 * Turns the polyline into points and closed loops of edges in a shape. Point i is polyline vertex
 * i, even where a vertex gets no edge, so one index serves both. The walk joins each vertex to the
 * last one used, skipping near duplicates, and closes a subpath either by moving its last edge's
 * end onto the start or by adding an edge.
 */
#include <cmath>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

bool near(const PolylineVertex& a, const PolylineVertex& b) {
    return std::fmax(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) < 1e-5;
}

}  // namespace

void Path::AddEdgesToShape(Shape* shape) const {
    if (shape == nullptr) {
        return;
    }
    const int n = static_cast<int>(polyline.size());
    shape->Reset(n, n);
    if (n < 2) {
        return;
    }
    // Switched on before any edge exists, so that AddEdge makes a record for each.
    if (hasOrigins && !shape->backDataOn) {
        shape->SetBackData(true);
    }
    for (const PolylineVertex& v : polyline) {
        shape->AddPoint(v.x, v.y);
    }
    int first = 0, last = 0, lastEdge = -1;
    bool closes = false;
    auto closeSubpath = [&]() {
        if (closes && lastEdge >= 0 && shape->edges[lastEdge].start != first) {
            // The subpath came back to its start: re-end its last edge there.
            shape->DisconnectEnd(lastEdge);
            shape->ConnectEnd(first, lastEdge);
            // ConnectEnd leaves dx and dy alone, so they are set here for the new end.
            ShapeEdge& e = shape->edges[lastEdge];
            e.dx = shape->points[first].x - shape->points[e.start].x;
            e.dy = shape->points[first].y - shape->points[e.start].y;
            return;
        }
        // AddEdge answers -1 when the subpath has only its start vertex in use, since last is then
        // first.
        const int e = shape->AddEdge(last, first);
        if (e >= 0 && hasOrigins) {
            EdgeBackData& b = shape->backData[e];
            b.pathIndex = 0;
            b.pieceIndex = polyline[first].originDescr;
            b.startParameter = 0.0;
            b.endParameter = 1.0;
        }
    };
    for (int i = 1; i < n; ++i) {
        const PolylineVertex& v = polyline[i];
        if (v.kind == POLYLINE_SUBPATH_START) {
            closeSubpath();
            first = last = i;
            lastEdge = -1;
            closes = false;
            continue;
        }
        if (near(v, polyline[last])) {
            continue;
        }
        const int e = shape->AddEdge(last, i);
        if (e >= 0) {
            if (hasOrigins) {
                EdgeBackData& b = shape->backData[e];
                b.pathIndex = 0;
                b.pieceIndex = v.originDescr;
                // Vertices at 0.5 and 0.75 of one cubic give an edge from 0.5 to 0.75; coming from
                // another description, the edge starts at 0.
                b.startParameter =
                    polyline[last].originDescr == v.originDescr ? polyline[last].originT : 0.0;
                b.endParameter = v.originT;
            }
            lastEdge = e;
        }
        closes = near(v, polyline[first]);
        last = i;
    }
    // No start vertex follows the last subpath to close it.
    closeSubpath();
}

}  // namespace livarot
