#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/livarot/offset_joins.h"
#include "geometry/livarot/shape.h"
#include "geometry/math/point_2d.h"

namespace livarot {

namespace {

using offset_joins::addJoin;
using offset_joins::addRoundJoin;
using offset_joins::JoinBuilder;
using offset_joins::JoinCounter;
using offset_joins::unitOrZero;

// Calls visit(i, prev, v, d1, d2) for every source edge i with the corner at its start: the
// edge before it along the offset's chain, the vertex and the two unit directions.
template <class Visit>
void forEachCorner(const Shape& source, double distance, Visit&& visit) {
    for (int i = 0; i < source.edgeCount(); ++i) {
        const ShapeEdge& edge = source.edges[static_cast<size_t>(i)];
        const ShapePoint& vertex = source.points[static_cast<size_t>(edge.start)];
        int prev;
        if (distance < 0) {
            prev = edge.prevAtStart >= 0 ? edge.prevAtStart : vertex.lastEdge;
        } else {
            prev = edge.nextAtStart >= 0 ? edge.nextAtStart : vertex.firstEdge;
        }
        const ShapeEdge& prevEdge = source.edges[static_cast<size_t>(prev)];
        visit(i, prev, POINT_2D{vertex.x, vertex.y}, unitOrZero(POINT_2D{prevEdge.dx, prevEdge.dy}),
              unitOrZero(POINT_2D{edge.dx, edge.dy}));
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
    const int edgeTotal = source->edgeCount();
    const double w = std::fabs(distance);
    const OffsetSide side = distance < 0 ? OffsetSide::Inward : OffsetSide::Outward;
    // The corners are counted first, so that the arrays are taken at their final size: no
    // growth and no copy into a fitting buffer, each costing fresh pages.
    JoinCounter counter;
    forEachCorner(*source, distance,
                  [&](int, int, const POINT_2D& v, const POINT_2D& d1, const POINT_2D& d2) {
                      int p1 = -1, p2 = -1;
                      addJoin(counter, side, w, join, v, d1, d2, limit, EdgeBackData{}, p1, p2);
                  });
    reservePointArrays(counter.points);
    reserveEdgeArrays(counter.edges + edgeTotal);

    // Each source edge's copy runs from the point its start corner made to the one its end
    // corner made (-1 where no corner names it).
    std::vector<int> copyStart(static_cast<size_t>(edgeTotal), -1);
    std::vector<int> copyEnd(static_cast<size_t>(edgeTotal), -1);
    JoinBuilder builder(*this);
    forEachCorner(*source, distance,
                  [&](int i, int prev, const POINT_2D& v, const POINT_2D& d1, const POINT_2D& d2) {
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
                      addJoin(builder, side, w, join, v, d1, d2, limit, back, p1, p2);
                      copyStart[static_cast<size_t>(i)] = p2;
                      copyEnd[static_cast<size_t>(prev)] = p1;
                  });

    if (distance < 0) {
        for (int e = 0; e < edgeCount(); ++e) {
            ReverseEdge(e);
        }
    }

    for (int i = 0; i < edgeTotal; ++i) {
        int e = AddEdge(copyStart[static_cast<size_t>(i)], copyEnd[static_cast<size_t>(i)]);
        if (e >= 0 && backDataOn) {
            backData[static_cast<size_t>(e)] = source->backData[static_cast<size_t>(i)];
        }
    }

    // The source leaves with its sweep and winding records off, as a sweep leaves it.
    source->SetEdgeSweep(false);
    source->SetEdgeWinding(false);
    graphKind = SHAPE_GRAPH_RAW;
    // The graph is the sweep's source next, beside its work arrays and its result: room
    // left over (a counted corner the graph refused) is given back.
    fitRoomTightly();
}

void Shape::AddJoin(OffsetSide offsetSide, double w, ShapeJoin join, const POINT_2D& v,
                    const POINT_2D& d1, const POINT_2D& d2, double limit, const EdgeBackData& back,
                    int& p1, int& p2) {
    JoinBuilder builder(*this);
    addJoin(builder, offsetSide, w, join, v, d1, d2, limit, back, p1, p2);
}

void Shape::AddRoundJoin(int from, int to, const POINT_2D& v, const POINT_2D& u, const POINT_2D& w,
                         double width, const EdgeBackData& back) {
    JoinBuilder builder(*this);
    addRoundJoin(builder, from, to, v, u, w, width, back);
}

}  // namespace livarot
