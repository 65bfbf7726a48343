#include "geometry/math/concave_hull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/math/box_2d.h"
#include "geometry/math/convex_hull.h"
#include "geometry/math/saturated_int.h"
#include "platform/text/c_locale.h"

namespace {

// A search box that has grown this many steps without covering the cloud is
// widened to the whole cloud for one last search.
constexpr int kMaxGrowthSteps = 4096;

bool SamePoint(const POINT_2D& a, const POINT_2D& b) {
    return a.x == b.x && a.y == b.y;
}

// The box of a list that is not empty.
BOX_2D BoxOf(const POINT_LIST& points) {
    BOX_2D box;
    SetBoxToPoint(box, points[0]->x, points[0]->y);
    for (const POINT_2D* p : points) {
        GrowBox(box, p->x, p->y);
    }
    return box;
}

}  // namespace

CONCAVE_HULL_PARAMS DefaultConcaveHullParams() {
    return CONCAVE_HULL_PARAMS{std::cos(M_PI / 2), 0.6};
}

POINT_GRID::~POINT_GRID() {
    Release();
}

int POINT_GRID::CellIndex(double v) const {
    return cellSize == 0 ? 0 : SaturatedTruncate(v / cellSize);
}

void POINT_GRID::Build(const POINT_LIST& innerPoints, int size) {
    Release();
    cellSize = size;
    for (const POINT_2D* p : innerPoints) {
        AppendNewPoint(cells[CellIndex(p->x)][CellIndex(p->y)], p->x, p->y);
    }
}

POINT_LIST* POINT_GRID::FindCell(int column, int row) {
    auto columnIt = cells.find(column);
    if (columnIt == cells.end()) {
        return nullptr;
    }
    auto cell = columnIt->second.find(row);
    return cell == columnIt->second.end() ? nullptr : &cell->second;
}

void POINT_GRID::RemovePoint(const POINT_2D& point) {
    POINT_LIST* cell = FindCell(CellIndex(point.x), CellIndex(point.y));
    if (cell == nullptr) {
        return;
    }
    for (auto it = cell->begin(); it != cell->end(); ++it) {
        if (SamePoint(**it, point)) {
            delete *it;
            cell->erase(it);
            return;
        }
    }
}

void POINT_GRID::CollectInBox(double minX, double minY, double maxX, double maxY,
                              POINT_LIST& out) const {
    // Only existing cells are visited, so a huge box costs no more than the grid.
    int firstRow = CellIndex(minY);
    int lastRow = CellIndex(maxY);
    auto columnEnd = cells.upper_bound(CellIndex(maxX));
    for (auto column = cells.lower_bound(CellIndex(minX)); column != columnEnd; ++column) {
        auto rowEnd = column->second.upper_bound(lastRow);
        for (auto row = column->second.lower_bound(firstRow); row != rowEnd; ++row) {
            AppendPointCopies(out, row->second);
        }
    }
}

void POINT_GRID::Release() {
    for (auto& column : cells) {
        for (auto& row : column.second) {
            DestroyPointerVector(row.second);
        }
    }
    cells.clear();
}

std::string ConcaveEdgeKey(const POINT_2D& a, const POINT_2D& b) {
    return platform::FormatC("%f,%f,%f,%f", a.x, a.y, b.x, b.y);
}

double CosineAtVertex(const POINT_2D& o, const POINT_2D& a, const POINT_2D& b) {
    POINT_2D da = Subtract(a, o);
    POINT_2D db = Subtract(b, o);
    return Dot(da, db) / std::sqrt(SquaredLength(da) * SquaredLength(db));
}

bool SegmentsCross(const POINT_2D& p1, const POINT_2D& p2, const POINT_2D& p3, const POINT_2D& p4) {
    // The test works on the whole-number grid; products of whole numbers are
    // exact in doubles for any outline size the program handles.
    auto whole = [](const POINT_2D& p) { return POINT_2D{std::trunc(p.x), std::trunc(p.y)}; };
    POINT_2D a = whole(p1), b = whole(p2), c = whole(p3), d = whole(p4);
    auto ccw = [](const POINT_2D& p, const POINT_2D& q, const POINT_2D& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) >= 0;
    };
    return ccw(a, c, d) != ccw(b, c, d) && ccw(a, b, c) != ccw(a, b, d);
}

bool SegmentCrossesPolyline(const POINT_2D& s, const POINT_2D& e, const POINT_LIST& polyline) {
    for (size_t k = 0; k + 1 < polyline.size(); ++k) {
        const POINT_2D& p = *polyline[k];
        const POINT_2D& q = *polyline[k + 1];
        if (SamePoint(p, s) || SamePoint(q, s)) {
            continue;
        }
        if (SegmentsCross(s, e, p, q)) {
            return true;
        }
    }
    return false;
}

const POINT_2D* FindConcaveMidPoint(const CONCAVE_HULL_PARAMS& params, const POINT_2D& a,
                                    const POINT_2D& b, const POINT_LIST& candidates,
                                    const POINT_LIST& hull) {
    double bestA = params.maxConcaveAngleCos;
    double bestB = params.maxConcaveAngleCos;
    const POINT_2D* choice = nullptr;
    for (const POINT_2D* q : candidates) {
        double cosA = CosineAtVertex(a, b, *q);
        double cosB = CosineAtVertex(b, a, *q);
        if (cosA > bestA && cosB > bestB && !SegmentCrossesPolyline(a, *q, hull) &&
            !SegmentCrossesPolyline(b, *q, hull)) {
            choice = q;
            bestA = cosA;
            bestB = cosB;
        }
    }
    return choice;
}

namespace {

// One pass over the hull's edges; true when a point was inserted.
bool DigConcaveEdgesOnce(const CONCAVE_HULL_PARAMS& params, POINT_LIST& hull, double maxSqEdge,
                         double maxSearchWidth, double maxSearchHeight, POINT_GRID& grid,
                         EDGE_SKIP_SET& skip, const BOX_2D& cloud) {
    bool changed = false;
    POINT_LIST candidates;
    for (size_t i = 0; hull.size() >= 2 && i <= hull.size() - 2; ++i) {
        const POINT_2D a = *hull[i];
        const POINT_2D b = *hull[i + 1];
        std::string key = ConcaveEdgeKey(a, b);
        double dx = b.x - a.x, dy = b.y - a.y;
        if (maxSqEdge > dx * dx + dy * dy || skip.count(key) != 0) {
            continue;
        }
        BOX_2D box;
        SetBoxToPoint(box, a.x, a.y);
        GrowBox(box, b.x, b.y);
        double bw = 0, bh = 0;
        bool found = false;
        bool exhausted = false;
        POINT_2D mid{0, 0};
        for (int k = 0;; ++k) {
            double grow = static_cast<double>(k) * grid.cellSize;
            box.x0 -= grow;
            box.y0 -= grow;
            box.x1 += grow;
            box.y1 += grow;
            // The search ends once it has seen every point it could ever see:
            // when the box cannot grow (cell size 0) or covers the whole cloud.
            bool seenAll = grid.cellSize == 0 || (box.x0 <= cloud.x0 && box.y0 <= cloud.y0 &&
                                                  box.x1 >= cloud.x1 && box.y1 >= cloud.y1);
            if (k >= kMaxGrowthSteps) {
                GrowBoxByBox(box, cloud);
                seenAll = true;
            }
            bw = box.x1 - box.x0;
            bh = box.y1 - box.y0;
            DeleteAllPointers(candidates);
            grid.CollectInBox(box.x0, box.y0, box.x1, box.y1, candidates);
            const POINT_2D* choice = FindConcaveMidPoint(params, a, b, candidates, hull);
            if (choice != nullptr) {
                mid = *choice;
                found = true;
            }
            if (found || (maxSearchWidth <= bw && maxSearchHeight <= bh) || seenAll) {
                exhausted = seenAll;
                break;
            }
        }
        // A growing box that has seen every point would have gone on, finding
        // nothing new, up to the largest box: the edge is skipped from now on,
        // as it would have been then.
        bool wouldReachLargestBox = exhausted && !found && grid.cellSize != 0;
        if ((bw >= maxSearchWidth && bh >= maxSearchHeight) || wouldReachLargestBox) {
            skip.insert(key);
        }
        if (found) {
            InsertNewPoint(hull, mid.x, mid.y, static_cast<long long>(i + 1));
            grid.RemovePoint(mid);
            changed = true;
        }
        DeleteAllPointers(candidates);
    }
    DestroyPointerVector(candidates);
    return changed;
}

}  // namespace

void DigConcaveEdges(const CONCAVE_HULL_PARAMS& params, POINT_LIST& hull, double maxSqEdge,
                     double maxSearchWidth, double maxSearchHeight, POINT_GRID& grid,
                     EDGE_SKIP_SET& skip) {
    BOX_2D cloud{0, 0, 0, 0};
    bool any = false;
    for (const auto& column : grid.cells) {
        for (const auto& row : column.second) {
            if (row.second.empty()) {
                continue;
            }
            const BOX_2D cell = BoxOf(row.second);
            if (any) {
                GrowBoxByBox(cloud, cell);
            } else {
                cloud = cell;
            }
            any = true;
        }
    }
    if (!any) {
        return;  // no inner point left to dig towards
    }
    // Every pass that inserts a point takes it out of the grid, so the passes end.
    while (DigConcaveEdgesOnce(params, hull, maxSqEdge, maxSearchWidth, maxSearchHeight, grid, skip,
                               cloud)) {
    }
}

bool ComputeConcaveHull(const CONCAVE_HULL_PARAMS& params, POINT_LIST& points, int concavity,
                        POINT_LIST& out) {
    // Points that are not finite cannot be ordered; they are released like
    // duplicates.
    for (POINT_2D*& p : points) {
        if (p != nullptr && (!std::isfinite(p->x) || !std::isfinite(p->y))) {
            delete p;
            p = nullptr;
        }
    }
    RemoveNullEntries(points);
    DeleteAllPointers(out);
    if (points.empty()) {
        return true;
    }

    std::sort(points.begin(), points.end(), [](const POINT_2D* a, const POINT_2D* b) {
        return a->x != b->x ? a->x < b->x : a->y < b->y;
    });
    DropConsecutiveDuplicates(points);
    const double n = static_cast<double>(points.size());

    const BOX_2D bounds = BoxOf(points);
    double w = bounds.x1 - bounds.x0;
    double h = bounds.y1 - bounds.y0;
    double maxSearchWidth = w * params.searchBoxFraction;
    double maxSearchHeight = h * params.searchBoxFraction;

    POINT_LIST hull;
    ComputeConvexHull(points, hull);

    std::set<std::pair<double, double>> onHull;
    for (const POINT_2D* p : hull) {
        onHull.emplace(p->x, p->y);
    }
    POINT_LIST inner;
    for (const POINT_2D* p : points) {
        if (onHull.count({p->x, p->y}) == 0) {
            AppendNewPoint(inner, p->x, p->y);
        }
    }

    int cellSize = 0;
    double area = w * h;
    if (area != 0) {
        cellSize = SaturatedTruncate(1.0 / (n / area) + 0.5);
    }
    POINT_GRID grid;
    grid.Build(inner, cellSize);

    double maxSqEdge = static_cast<double>(concavity) * static_cast<double>(concavity);
    EDGE_SKIP_SET skip;
    DigConcaveEdges(params, hull, maxSqEdge, maxSearchWidth, maxSearchHeight, grid, skip);

    AppendPointCopies(out, hull);
    DestroyPointerVector(inner);
    DestroyPointerVector(hull);
    return true;
}
