// Object outlines as Clipper polygons and back.
#include "shapeops/clipper_outline.h"

#include <cmath>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"

namespace {

constexpr double kFlattenStep = 1.0;  // internal units along curves

}  // namespace

ClipperLib::cInt ToClipper(double value) {
    // Rounds to the nearest hundredth of a unit: 12.346 becomes 1235 and comes back as 12.35. The
    // value must be finite, since llround has no defined result for NaN or infinity.
    return static_cast<ClipperLib::cInt>(std::llround(value * kClipperScale));
}

double FromClipper(ClipperLib::cInt value) {
    return static_cast<double>(value) / kClipperScale;
}

ClipperLib::Path PathToClipper(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    path.FlattenInto(points, kFlattenStep, 1.0, false);
    ClipperLib::Path polygon;
    polygon.reserve(points.size());
    for (const POINT_2D& p : points) {
        // A point that is not finite cannot be turned into an integer, so it is left out and its
        // neighbours are joined directly.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        ClipperLib::IntPoint q(ToClipper(p.x), ToClipper(p.y));
        // Points are compared after rounding, so 1.001 and 1.004 both become 100 and only one is
        // kept. Only neighbours are compared; a last point equal to the first stays.
        if (polygon.empty() || !(polygon.back() == q)) polygon.push_back(q);
    }
    return polygon;
}

// Appends to both lists without clearing them, so the outlines of several objects can be gathered
// by repeated calls.
void OutlineToClipper(CQZ_MivoObject& object, bool allClosed, ClipperLib::Paths& closed,
                      ClipperLib::Paths& open) {
    for (BEZIER_PATH* path : object.outline.paths) {
        if (path == nullptr) continue;
        ClipperLib::Path polygon = PathToClipper(*path);
        // A path whose points all round to the same place has one point left and is dropped.
        if (polygon.size() < 2) continue;
        const bool isClosed = allClosed || path->closed != 0;
        // Clipper joins the last point of a polygon to the first by itself, so a repeated start
        // point is removed.
        if (isClosed && polygon.size() > 2 && polygon.front() == polygon.back()) {
            polygon.pop_back();
        }
        (isClosed ? closed : open).push_back(std::move(polygon));
    }
}

// With allClosed set, the open list stays empty. Even-odd filling turns nested outlines into
// holes: a 4 by 4 square inside a 10 by 10 one leaves an area of 84.
ClipperLib::Paths AreaOf(CQZ_MivoObject& object) {
    ClipperLib::Paths closed, open;
    OutlineToClipper(object, true, closed, open);
    ClipperLib::Paths area;
    ClipperLib::SimplifyPolygons(closed, area, ClipperLib::pftEvenOdd);
    return area;
}

void CollectShapeLeaves(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    // The test comes before the children are visited, so a hidden or locked group keeps its whole
    // subtree out.
    if (object == nullptr || !object->IsVisible() || object->locked) return;
    if (object->type == OBJECT_TYPE_TEXT || object->type == OBJECT_TYPE_IMAGE) return;
    // An object with children is only a way down: its own outline is not collected, even if it has
    // one.
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CollectShapeLeaves(child, out);
        return;
    }
    if (!object->outline.paths.empty() && object->parent != nullptr) out.push_back(object);
}

ClipperLib::Path RectangleToClipper(double x0, double y0, double x1, double y1) {
    // With x0 < x1 and y0 < y1 this order gives the orientation Clipper treats as outer. Swapping
    // just one pair of bounds reverses it.
    return ClipperLib::Path{ClipperLib::IntPoint(ToClipper(x0), ToClipper(y0)),
                            ClipperLib::IntPoint(ToClipper(x1), ToClipper(y0)),
                            ClipperLib::IntPoint(ToClipper(x1), ToClipper(y1)),
                            ClipperLib::IntPoint(ToClipper(x0), ToClipper(y1))};
}

BEZIER_PATH* ClipperToPath(const ClipperLib::Path& polygon, bool closed) {
    if (polygon.size() < 2) return nullptr;
    auto* path = new BEZIER_PATH;
    path->MoveTo(FromClipper(polygon.front().X), FromClipper(polygon.front().Y));
    for (size_t i = 1; i < polygon.size(); ++i) {
        path->LineTo(FromClipper(polygon[i].X), FromClipper(polygon[i].Y));
    }
    if (closed) {
        // The line back to the start is drawn explicitly, so a triangle becomes one move and three
        // lines. OutlineToClipper takes the repeated point off again.
        path->LineTo(FromClipper(polygon.front().X), FromClipper(polygon.front().Y));
        path->Close();
        // Clipper orients the outer polygons and the holes of its results in opposite ways, which
        // is how the role is recovered here.
        path->role = ClipperLib::Orientation(polygon) ? PATH_ROLE_OUTER : PATH_ROLE_HOLE;
    }
    return path;
}

CQZ_MivoObjectShape* ShapeFromClipper(const ClipperLib::Paths& closed,
                                      const ClipperLib::Paths& open, CQZ_MivoObject* like) {
    if (closed.empty() && open.empty()) return nullptr;
    auto* shape = new CQZ_MivoObjectShape;
    for (const ClipperLib::Path& polygon : closed) {
        if (BEZIER_PATH* path = ClipperToPath(polygon, true)) shape->outline.AddPath(path);
    }
    for (const ClipperLib::Path& polyline : open) {
        if (BEZIER_PATH* path = ClipperToPath(polyline, false)) shape->outline.AddPath(path);
    }
    // Happens when each polygon had fewer than two points; the caller then gets null, not an empty
    // shape.
    if (shape->outline.paths.empty()) {
        delete shape;
        return nullptr;
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (like != nullptr) like->CopyPropertiesTo(shape, COPY_ALL_PROPERTIES);
    return shape;
}
