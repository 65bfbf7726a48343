#pragma once
// Concave hull of a point cloud: starts from the convex hull and pulls every
// edge at least as long as the concavity inwards to a nearby inner point.

#include <map>
#include <set>
#include <string>

#include "geometry/math/point_list.h"

struct CONCAVE_HULL_PARAMS {
    double maxConcaveAngleCos;  // both end angles must have cosines above it
    double searchBoxFraction;   // largest search box, as a fraction of the cloud
};

// The parameters every caller uses: cos(pi/2) and 0.6.
CONCAVE_HULL_PARAMS DefaultConcaveHullParams();

// Bucket grid of the inner points: column -> row -> the cell's own copies.
struct POINT_GRID {
    int cellSize = 0;
    std::map<int, std::map<int, POINT_LIST>> cells;

    POINT_GRID() = default;
    POINT_GRID(const POINT_GRID&) = delete;
    POINT_GRID& operator=(const POINT_GRID&) = delete;
    ~POINT_GRID();

    int CellIndex(double v) const;
    void Build(const POINT_LIST& innerPoints, int cellSize);
    // The cell at a column and row index, or null.
    POINT_LIST* FindCell(int column, int row);
    void RemovePoint(const POINT_2D& point);
    // Appends copies of the points of every cell under the box, columns
    // ascending, then rows, then in cell order.
    void CollectInBox(double minX, double minY, double maxX, double maxY, POINT_LIST& out) const;
    void Release();
};

using EDGE_SKIP_SET = std::set<std::string>;

std::string ConcaveEdgeKey(const POINT_2D& a, const POINT_2D& b);

// Wraps the points (at least one) in a closed concave polygon starting and
// ending at the largest point in (x, y) order. The list is sorted, emptied of
// duplicates and left reversed. The output is emptied first. Always true.
bool ComputeConcaveHull(const CONCAVE_HULL_PARAMS& params, POINT_LIST& points, int concavity,
                        POINT_LIST& out);

void DigConcaveEdges(const CONCAVE_HULL_PARAMS& params, POINT_LIST& hull, double maxSqEdge,
                     double maxSearchWidth, double maxSearchHeight, POINT_GRID& grid,
                     EDGE_SKIP_SET& skip);

// The admissible candidate with the best angles at both ends of a -> b, or
// null. The result points into candidates.
const POINT_2D* FindConcaveMidPoint(const CONCAVE_HULL_PARAMS& params, const POINT_2D& a,
                                    const POINT_2D& b, const POINT_LIST& candidates,
                                    const POINT_LIST& hull);

double CosineAtVertex(const POINT_2D& o, const POINT_2D& a, const POINT_2D& b);
bool SegmentCrossesPolyline(const POINT_2D& s, const POINT_2D& e, const POINT_LIST& polyline);
bool SegmentsCross(const POINT_2D& p1, const POINT_2D& p2, const POINT_2D& p3, const POINT_2D& p4);
