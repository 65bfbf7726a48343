#include "cutter/paths/livarot_shape_operations.h"

#include <algorithm>
#include <cmath>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "geometry/path/segment_walk.h"
#include "model/kinds/livarot_object.h"
#include "model/object/object.h"

namespace {

// The tolerance of the curve flattening before a sweep (internal units), as
// the Livarot object uses it.
constexpr double kSweepTolerance = 0.2;
// Steps of a cubic when an open outline is clipped as a line.
constexpr int kCubicSteps = 16;

// The object's closed outline paths swept into a clean even-odd area.
std::unique_ptr<livarot::Shape> SweepClosedPaths(CQZ_MivoObject* object) {
    livarot::Path path;
    for (const BEZIER_PATH* bezier : object->GetOwnPathList()->paths) {
        if (bezier->closed != 0) CQZ_MivoObjectLivarot::AddBezierPath(path, *bezier, false);
    }
    livarot::Shape edges;
    if (!path.descriptions.empty()) {
        path.FlattenWithOrigins(kSweepTolerance);
        path.FitCurvesToPolyline(kSweepTolerance);
        path.AddEdgesToShape(&edges);
    }
    auto swept = std::make_unique<livarot::Shape>();
    swept->ConvertToShape(&edges, livarot::FillRule::OddEven);
    return swept;
}

// Appends the edges of a clean shape to a raw one, turned round when asked.
void AppendEdges(livarot::Shape& target, const livarot::Shape& source, bool reversed) {
    const int base = target.pointCount();
    for (const livarot::ShapePoint& point : source.points) target.AddPoint(point.x, point.y);
    for (const livarot::ShapeEdge& edge : source.edges) {
        if (reversed) {
            target.AddEdge(base + edge.end, base + edge.start);
        } else {
            target.AddEdge(base + edge.start, base + edge.end);
        }
    }
}

std::unique_ptr<livarot::Shape> RectangleShape(const CUT_RECT& rect) {
    livarot::Shape raw;
    const int a = raw.AddPoint(rect.left, rect.top);
    const int b = raw.AddPoint(rect.right, rect.top);
    const int c = raw.AddPoint(rect.right, rect.bottom);
    const int d = raw.AddPoint(rect.left, rect.bottom);
    raw.AddEdge(a, b);
    raw.AddEdge(b, c);
    raw.AddEdge(c, d);
    raw.AddEdge(d, a);
    auto clean = std::make_unique<livarot::Shape>();
    clean->ConvertToShape(&raw, livarot::FillRule::OddEven);
    return clean;
}

// The area both clean shapes cover, in one sweep: inside a frame around
// both that winds the other way, only the common area keeps a positive
// winding. One sweep, because each sweep rounds negative coordinates towards
// zero on its grid: areas swept a different number of times would leave
// slivers between their edges.
std::unique_ptr<livarot::Shape> Intersect(const livarot::Shape& first,
                                          const livarot::Shape& second) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const livarot::Shape* shape : {&first, &second}) {
        for (const livarot::ShapePoint& point : shape->points) {
            x0 = any ? std::min(x0, point.x) : point.x;
            y0 = any ? std::min(y0, point.y) : point.y;
            x1 = any ? std::max(x1, point.x) : point.x;
            y1 = any ? std::max(y1, point.y) : point.y;
            any = true;
        }
    }
    auto result = std::make_unique<livarot::Shape>();
    if (!any) return result;
    const std::unique_ptr<livarot::Shape> frame = RectangleShape(
        CUT_RECT{static_cast<int32_t>(x0) - 100, static_cast<int32_t>(y0) - 100,
                 static_cast<int32_t>(x1) + 100, static_cast<int32_t>(y1) + 100});
    livarot::Shape raw;
    AppendEdges(raw, first, false);
    AppendEdges(raw, second, false);
    AppendEdges(raw, *frame, true);
    result->ConvertToShape(&raw, livarot::FillRule::Positive);
    return result;
}

// A new shape carrying the source's appearance, tool and preset.
std::unique_ptr<CQZ_MivoObjectLivarot> NewResultFor(CQZ_MivoObject* source) {
    auto result = std::make_unique<CQZ_MivoObjectLivarot>();
    source->CopyAppearanceTo(result.get());
    source->CopyToolAndPresetTo(result.get());
    result->name.AssignString(source->name);
    return result;
}

POINT_2D At(const PATH_NODE* node) {
    return POINT_2D{node->x, node->y};
}

// The open path as a polyline (cubics in even parameter steps).
std::vector<POINT_2D> Polyline(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    const size_t first = FirstAnchorIndex(path.nodes);
    if (first >= path.nodes.size()) return points;
    points.push_back(At(path.nodes[first]));
    WalkSegmentsFrom(path.nodes, first, [&](const PATH_SEGMENT& segment) {
        if (!segment.cubic) {
            points.push_back(At(segment.end));
            return true;
        }
        const POINT_2D p0 = At(segment.start), p1 = At(segment.handle1);
        const POINT_2D p2 = At(segment.handle2), p3 = At(segment.end);
        for (int i = 1; i <= kCubicSteps; ++i) {
            const double t = static_cast<double>(i) / kCubicSteps, u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            points.push_back(POINT_2D{a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                      a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        return true;
    });
    return points;
}

// Clips the segment to the rectangle (Liang-Barsky); false when nothing is
// inside. The ends are moved onto the part inside.
bool ClipSegment(POINT_2D& a, POINT_2D& b, const CUT_RECT& rect) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - rect.left, rect.right - a.x, a.y - rect.top, rect.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
        if (t0 > t1) return false;
    }
    const POINT_2D start{a.x + t0 * dx, a.y + t0 * dy};
    b = POINT_2D{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    return true;
}

// The parts of an open path inside the rectangle, as open paths.
void ClipOpenPath(const BEZIER_PATH& path, const CUT_RECT& rect, CQZ_MivoPathList& out) {
    const std::vector<POINT_2D> points = Polyline(path);
    BEZIER_PATH* piece = nullptr;
    for (size_t i = 1; i < points.size(); ++i) {
        POINT_2D a = points[i - 1], b = points[i];
        const POINT_2D originalEnd = b;
        if (!ClipSegment(a, b, rect)) {
            piece = nullptr;
            continue;
        }
        if (piece == nullptr) {
            piece = new BEZIER_PATH;
            piece->MoveTo(a.x, a.y);
            out.AddPath(piece);
        }
        piece->LineTo(b.x, b.y);
        if (b.x != originalEnd.x || b.y != originalEnd.y) piece = nullptr;  // left the rectangle
    }
}

}  // namespace

std::unique_ptr<CQZ_MivoObject> CQZ_LivarotCutShapeOperations::UnionObjects(
    const std::vector<CQZ_MivoObject*>& objects, bool simplify) {
    CQZ_MivoObject* first = nullptr;
    livarot::Shape raw;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        if (first == nullptr) first = object;
        AppendEdges(raw, *SweepClosedPaths(object), false);
    }
    if (first == nullptr || raw.edgeCount() == 0) return nullptr;
    livarot::Shape united;
    united.ConvertToShape(&raw, livarot::FillRule::Positive);
    if (united.edgeCount() == 0) return nullptr;
    std::unique_ptr<CQZ_MivoObjectLivarot> result = NewResultFor(first);
    if (simplify) {
        livarot::Path path;
        united.ConvertToPath(&path);
        path.FlattenWithOrigins(kSweepTolerance);
        path.FitCurvesToPolyline(kSweepTolerance);
        result->AddLivarotPath(path);
        result->ApplyIdentityPathTransform(TRANSFORM_NONE);
    } else {
        result->ShapeToOutline(&united);
    }
    result->SetWeld(0);
    return result;
}

std::unique_ptr<CQZ_MivoObject> CQZ_LivarotCutShapeOperations::CropToRect(CQZ_MivoObject* object,
                                                                          const CUT_RECT& rect,
                                                                          CUT_CROP_FLAGS) {
    if (object == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) return nullptr;
    std::unique_ptr<CQZ_MivoObjectLivarot> result = NewResultFor(object);
    const std::unique_ptr<livarot::Shape> area = SweepClosedPaths(object);
    if (area->edgeCount() > 0) {
        const std::unique_ptr<livarot::Shape> inside = Intersect(*area, *RectangleShape(rect));
        if (inside->edgeCount() > 0) {
            livarot::Path path;
            inside->ConvertToPath(&path);
            result->AddLivarotPath(path);
        }
    }
    for (const BEZIER_PATH* bezier : object->GetOwnPathList()->paths) {
        if (bezier->closed == 0) ClipOpenPath(*bezier, rect, result->outline);
    }
    if (result->outline.paths.empty()) return nullptr;
    result->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return result;
}
