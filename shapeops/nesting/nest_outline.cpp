// Design object outlines as the nesting's integer polygons.
#include "shapeops/nesting/nest_outline.h"

#include <cmath>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "shapeops/nesting/nest_polygon.h"

namespace {

// Turns object outlines into integer polygons, either as separate closed and open paths of one
// object or as the filled area of an object and its descendants. The area form calls the path form
// at every level, so both share the same flattening and the same blackout rule. Nothing is united
// across objects here.
constexpr double kNestFlattenStep = 0.4;  // path units along curves
constexpr int kStyleBlackout = 2;
constexpr int kStyleShadowBlackout = 3;

// One path flattened at its current positions; a point equal to the one
// kept before it is dropped.
ClipperLib::Path FlattenForNest(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    path.FlattenInto(points, kNestFlattenStep, 1.0, false);
    ClipperLib::Path polygon;
    polygon.reserve(points.size());
    for (const POINT_2D& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const ClipperLib::IntPoint q(NestToClipper(p.x), NestToClipper(p.y));
        // Compared after rounding, so 1.01 and 1.04 both become 10 and only the first stays.
        if (polygon.empty() || !(polygon.back() == q)) polygon.push_back(q);
    }
    return polygon;
}

}  // namespace

void ObjectToNestPaths(CQZ_MivoObject* object, ClipperLib::Paths& closed, ClipperLib::Paths& open) {
    if (object == nullptr) return;
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return;
    const bool outerOnly = object->style == kStyleBlackout || object->style == kStyleShadowBlackout;
    // Has to come before the loop, which reads each path's role.
    if (outerOnly) list->ClassifyHoles();
    for (BEZIER_PATH* path : list->paths) {
        if (path == nullptr || path->nodes.size() < 2) continue;
        if (outerOnly && path->role == PATH_ROLE_HOLE) continue;
        ClipperLib::Path polygon = FlattenForNest(*path);
        const bool isClosed = path->closed != 0;
        // Flattening compares neighbours only, so a last point equal to the first is still there.
        // The size test keeps one point of a collapsed path.
        if (isClosed) {
            while (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
        }
        (isClosed ? closed : open).push_back(std::move(polygon));
    }
}

ClipperLib::Paths NestOutlineArea(CQZ_MivoObject* object) {
    ClipperLib::Paths area;
    if (object == nullptr) return area;
    for (CQZ_MivoObject* child : object->children) {
        ClipperLib::Paths below = NestOutlineArea(child);
        area.insert(area.end(), below.begin(), below.end());
    }
    ClipperLib::Paths closed, open, own;
    ObjectToNestPaths(object, closed, open);
    try {
        // Each object is simplified alone: under even-odd filling, two overlapping objects taken
        // together would cancel where they overlap.
        ClipperLib::SimplifyPolygons(closed, own, ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
        // Beyond Clipper's range: the hull alone stands for the part.
        own.clear();
    }
    area.insert(area.end(), own.begin(), own.end());
    return area;
}
