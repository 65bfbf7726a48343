// Weed lines: crossings with the objects' outlines and the stretches to cut.
#include "model/group/weed_line.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/math/polynomial_roots.h"
#include "geometry/path/bezier_path.h"
#include "model/object/object.h"
#include "ui/draw/draw_surface.h"

namespace {

// Turns a weed line into the stretches to cut. ComputeCrossings spans the line across the box,
// gathers crossings leaf by leaf through CollectCrossings and PathCrossings, then sorts them so
// that neighbours pair up. ForEachStretch reads those pairs, both for building paths and for
// drawing. The crossings are a stored result: when a line's position or flags, the box or the
// objects change, they stay as they were until ComputeCrossings runs again.
constexpr double kUnits = 96.0;

// The crossings of one closed path with the segment p-q, as points.
void PathCrossings(const BEZIER_PATH& path, const POINT_2D& p, const POINT_2D& q,
                   std::vector<POINT_2D>& out) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    std::size_t i = 0;
    // A segment needs an on-curve point to start from, so leading control nodes are skipped.
    while (i < nodes.size() && nodes[i]->IsControl()) {
        ++i;
    }
    if (i >= nodes.size()) {
        return;
    }
    POINT_2D previous{nodes[i]->x, nodes[i]->y};
    std::vector<POINT_2D> points;
    std::vector<double> parameters;
    for (++i; i < nodes.size();) {
        const PATH_NODE* node = nodes[i];
        if (!node->IsControl()) {
            double x = 0.0, y = 0.0;
            if (IntersectLineSegments(previous.x, previous.y, node->x, node->y, p.x, p.y, q.x, q.y,
                                      x, y) == 1) {
                out.push_back(POINT_2D{x, y});
            }
            previous = POINT_2D{node->x, node->y};
            ++i;
            continue;
        }
        // A curve takes three nodes, two controls and its end; a shorter run at the tail stops the
        // walk before the reads at i + 1 and i + 2.
        if (i + 2 >= nodes.size()) {
            break;
        }
        POINT_2D c1{node->x, node->y};
        POINT_2D c2{nodes[i + 1]->x, nodes[i + 1]->y};
        POINT_2D end{nodes[i + 2]->x, nodes[i + 2]->y};
        IntersectCubicWithSegment(previous, c1, c2, end, p, q, points, parameters);
        out.insert(out.end(), points.begin(), points.end());
        previous = end;
        i += 3;
    }
}

}  // namespace

void WEED_LINE::ComputeCrossings(const std::vector<CQZ_MivoObject*>* objects, const BOX_2D& box) {
    crossings.clear();
    bool horizontal = IsHorizontal();
    double x0 = horizontal ? kUnits * box.x0 : kUnits * x;
    double y0 = horizontal ? kUnits * y : kUnits * box.y0;
    double x1 = horizontal ? kUnits * box.x1 : kUnits * x;
    double y1 = horizontal ? kUnits * y : kUnits * box.y1;
    int mode = Mode();
    // The box edges count as crossings here, which puts the pairs outside the objects: a box from
    // 96 to 480 and an outline crossed at 200 and 300 give 96-200 and 300-480. Mode 1 leaves the
    // edges out and gets 200-300.
    if (mode == 0 || mode == 2 || mode == 3) {
        crossings.push_back(horizontal ? x0 : y0);
        crossings.push_back(horizontal ? x1 : y1);
    }
    if (objects != nullptr) {
        for (CQZ_MivoObject* object : *objects) {
            CollectCrossings(object, x0, y0, x1, y1);
        }
    }
    std::sort(crossings.begin(), crossings.end());
    crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());

    if (mode == static_cast<int>(WeedLineMode::AroundClick) && !crossings.empty()) {
        double click = kUnits * (horizontal ? x : y);
        if (click > crossings.front()) {
            // A click on a crossing belongs to the stretch after it: with 96, 200, 300 and 480, a
            // click at 200 keeps 200-300.
            auto after = std::find_if(crossings.begin() + 1, crossings.end(),
                                      [click](double value) { return value > click; });
            if (after != crossings.end()) {
                crossings = {*(after - 1), *after};
            }
        }
    }
}

void WEED_LINE::CollectCrossings(CQZ_MivoObject* object, double x0, double y0, double x1,
                                 double y1) {
    if (object == nullptr) {
        return;
    }
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) {
            CollectCrossings(child, x0, y0, x1, y1);
        }
        return;
    }
    CQZ_MivoPathList* paths = object->GetPathList(PATH_LIST_ALL);
    if (paths == nullptr) {
        return;
    }
    std::vector<POINT_2D> points;
    for (const BEZIER_PATH* path : paths->paths) {
        if (path->closed) {
            PathCrossings(*path, POINT_2D{x0, y0}, POINT_2D{x1, y1}, points);
        }
    }
    // A single crossing bounds no stretch and would shift the pairing of the values sorted after
    // it.
    if (points.size() < 2) {
        return;
    }
    std::vector<double> values;
    for (const POINT_2D& point : points) {
        values.push_back(IsHorizontal() ? point.x : point.y);
    }
    std::sort(values.begin(), values.end());
    // A ring crossed at 200, 240, 260 and 300 adds only 200 and 300 here, so its hole is not cut;
    // the other modes take all four.
    if (Mode() == static_cast<int>(WeedLineMode::BetweenObjects)) {
        crossings.push_back(values.front());
        crossings.push_back(values.back());
    } else {
        crossings.insert(crossings.end(), values.begin(), values.end());
    }
}

void WEED_LINE::ForEachStretch(
    const std::function<void(double x0, double y0, double x1, double y1)>& visit) const {
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const double a = crossings[i], b = crossings[i + 1];
        if (IsHorizontal()) {
            visit(a, kUnits * y, b, kUnits * y);
        } else {
            visit(kUnits * x, a, kUnits * x, b);
        }
    }
}

void WEED_LINE::AppendSegmentsTo(CQZ_MivoObject& shape) const {
    ForEachStretch([&shape](double x0, double y0, double x1, double y1) {
        auto* path = new BEZIER_PATH();
        path->MoveTo(x0, y0);
        path->LineTo(x1, y1);
        shape.outline.AddPath(path);
    });
    shape.outline.RefreshBounds();
}

void WEED_LINE::DrawSegments(DRAW_SURFACE* surface) const {
    cairo_t* cr = surface->context;
    // Each move starts a new subpath, so the gaps between stretches are not bridged by the one
    // stroke at the end.
    ForEachStretch([cr](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    });
    cairo_stroke(cr);
}

// The list holds pointers to the lines, so the returned address survives later additions, until
// the line is removed or the list cleared.
WEED_LINE* CQZ_WeedLineList::Add(std::unique_ptr<WEED_LINE> line) {
    lines.push_back(std::move(line));
    return lines.back().get();
}

WEED_LINE* CQZ_WeedLineList::FindLineNear(double x, double y, double tolerance) const {
    for (const auto& line : lines) {
        double distance = line->IsHorizontal() ? std::fabs(y - line->y) : std::fabs(x - line->x);
        // Only the distance across the line counts, and strictly: a line at y = 2 and a point at y
        // = 2.25 are 24 units apart, found with a tolerance of 25 but not 24.
        if (distance * kUnits < tolerance) {
            return line.get();
        }
    }
    return nullptr;
}

bool CQZ_WeedLineList::RemoveLine(const WEED_LINE* line) {
    // Matches by address without reading through the given pointer, so one that is not in the list
    // just gives false.
    auto found = std::find_if(lines.begin(), lines.end(),
                              [line](const auto& entry) { return entry.get() == line; });
    if (found == lines.end()) {
        return false;
    }
    lines.erase(found);
    return true;
}

void CQZ_WeedLineList::RecomputeLines(const std::vector<CQZ_MivoObject*>* objects,
                                      const BOX_2D& box) {
    for (const auto& line : lines) {
        line->ComputeCrossings(objects, box);
    }
}
