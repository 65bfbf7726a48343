// Shapes and the GEOS oracle of the shape operations' tests.
#include "tests/shapeops/shapeops_test_support.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "geometry/path/path_list.h"
#include "model/object/object.h"
#include "shapeops/clipper_bridge.h"

namespace shapeops_test {

// Builds test shapes from plain paths and measures shape outlines with GEOS. Path nodes are
// rounded to Clipper's integer grid, scaled back to doubles and handed to GEOS. Closed paths are
// folded together by symmetric difference, which gives the even-odd area, while open paths become
// one multilinestring. New GEOS geometries reach the caller through Wrap, which throws on null and
// binds them to the oracle's handle, so they must be destroyed before the oracle is.
CQZ_MivoObjectShape* NewShape(std::vector<BEZIER_PATH*> paths) {
    auto* shape = new CQZ_MivoObjectShape;
    for (BEZIER_PATH* path : paths) shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

BEZIER_PATH* RectanglePath(double x0, double y0, double x1, double y1) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x1, y0);
    path->LineTo(x1, y1);
    path->LineTo(x0, y1);
    path->Close();
    return path;
}

BEZIER_PATH* CirclePath(double cx, double cy, double r) {
    auto* path = new BEZIER_PATH;
    path->AddCircle(BOX_2D{cx - r, cy - r, cx + r, cy + r});
    path->Close();
    return path;
}

// The MoveTo places vertex 0 at angle 0, so the loop starts at 1 and stops before `sides`, leaving
// the last edge to Close. With r = 1 around the origin and 4 sides the vertices are (1, 0), (0,
// 1), (-1, 0), (0, -1).
BEZIER_PATH* PolygonPath(double cx, double cy, double r, int sides) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(cx + r, cy);
    for (int i = 1; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        path->LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    path->Close();
    return path;
}

// Close is not called, because LinesOfShape takes just the paths whose closed flag is unset.
BEZIER_PATH* LinePath(double x0, double y0, double x1, double y1) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x1, y1);
    return path;
}

// Returns the smallest distance from one point to the segments. A polyline of fewer than two
// points has no segment and gives INFINITY.
double DistanceToPolyline(const POINT_2D& point, const std::vector<POINT_2D>& polyline) {
    double best = INFINITY;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const POINT_2D a = polyline[i], b = polyline[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        // Projects the point onto the segment. A segment of zero length would divide by zero, so
        // it is measured from its start. Clamping t keeps the nearest point on the segment: from
        // (0, 0) to (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, and a distance of 5.
        double t = length2 > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / length2 : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        best = std::fmin(best, std::hypot(a.x + t * dx - point.x, a.y + t * dy - point.y));
    }
    return best;
}

namespace {

// Swallows both notices and errors. A failed construction still shows up, as the null that Wrap
// turns into an exception.
void GeosNotice(const char*, void*) {}

}  // namespace

GEOS_ORACLE::GEOS_ORACLE() : handle(GEOS_init_r()) {
    GEOSContext_setNoticeMessageHandler_r(handle, GeosNotice, nullptr);
    GEOSContext_setErrorMessageHandler_r(handle, GeosNotice, nullptr);
}

GEOS_ORACLE::~GEOS_ORACLE() {
    // The deleter of each Geometry uses this handle, so none may outlive the oracle.
    GEOS_finish_r(handle);
}

GEOS_ORACLE::Geometry GEOS_ORACLE::Wrap(GEOSGeometry* g) {
    if (g == nullptr) throw std::runtime_error("GEOS failed");
    return Geometry(g, GEOS_DELETER{handle});
}

GEOS_ORACLE::Geometry GEOS_ORACLE::Empty() {
    return Wrap(GEOSGeom_createEmptyPolygon_r(handle));
}

// Returns a raw polygon that the caller must pass to Wrap. The points must not be empty, since the
// index is taken modulo their count.
GEOSGeometry* GEOS_ORACLE::Ring(const std::vector<POINT_2D>& points) {
    // A GEOS linear ring must end on its first point, hence one extra coordinate: 4 points fill 5
    // slots, and i = 4 wraps round to point 0.
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, points.size() + 1, 2);
    for (size_t i = 0; i <= points.size(); ++i) {
        const POINT_2D& p = points[i % points.size()];
        GEOSCoordSeq_setXY_r(handle, sequence, i, p.x, p.y);
    }
    // The ring takes over the sequence and the polygon takes over the ring, so neither is
    // destroyed here.
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(handle, sequence);
    return GEOSGeom_createPolygon_r(handle, ring, nullptr, 0);
}

namespace {

std::vector<POINT_2D> Scaled(const ClipperLib::Path& path) {
    std::vector<POINT_2D> points;
    for (const ClipperLib::IntPoint& p : path) {
        points.push_back({p.X / kClipperBridgeScale, p.Y / kClipperBridgeScale});
    }
    return points;
}

}  // namespace

GEOS_ORACLE::Geometry GEOS_ORACLE::Area(const ClipperLib::Paths& closed) {
    // Starting from the empty polygon, each ring toggles what it covers. A 10 x 10 square with a 4
    // x 4 one inside leaves 84, and a 2 x 2 one inside that hole brings it to 88.
    Geometry area = Empty();
    for (const ClipperLib::Path& path : closed) {
        // Fewer than three points enclose no area, and Ring cannot take an empty list.
        if (path.size() < 3) continue;
        // Each ring alone may cross itself: its own even-odd area is the
        // symmetric difference of the pieces GEOS makes valid.
        Geometry ring = Wrap(Ring(Scaled(path)));
        Geometry valid = Wrap(GEOSMakeValid_r(handle, ring.get()));
        area = SymDifference(area.get(), valid.get());
    }
    return area;
}

GEOS_ORACLE::Geometry GEOS_ORACLE::Lines(const ClipperLib::Paths& open) {
    std::vector<GEOSGeometry*> lines;
    for (const ClipperLib::Path& path : open) {
        if (path.size() < 2) continue;
        const std::vector<POINT_2D> points = Scaled(path);
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, points.size(), 2);
        for (size_t i = 0; i < points.size(); ++i) {
            GEOSCoordSeq_setXY_r(handle, sequence, i, points[i].x, points[i].y);
        }
        lines.push_back(GEOSGeom_createLineString_r(handle, sequence));
    }
    // The collection takes ownership of the line strings but not of the array, which the vector
    // frees. Without any usable path the result is an empty multilinestring.
    return Wrap(GEOSGeom_createCollection_r(handle, GEOS_MULTILINESTRING, lines.data(),
                                            static_cast<unsigned>(lines.size())));
}

namespace {

// Control nodes become vertices like anchors, so a curved path yields its control polygon. Curves
// must be flattened first, as FlatAreaOf does.
ClipperLib::Path NodesAsPath(const BEZIER_PATH& path) {
    ClipperLib::Path points;
    for (const PATH_NODE* node : path.nodes) {
        points.emplace_back(std::llround(node->x * kClipperBridgeScale),
                            std::llround(node->y * kClipperBridgeScale));
    }
    // Ring repeats the first point itself, so a closing node that rounds to the same integers as
    // the first is dropped.
    if (path.closed && points.size() > 1 && points.back() == points.front()) points.pop_back();
    return points;
}

}  // namespace

// Reads the object's own outline without flattening it or entering its children.
GEOS_ORACLE::Geometry GEOS_ORACLE::AreaOfShape(const CQZ_MivoObject& shape) {
    ClipperLib::Paths closed;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        if (path->closed) closed.push_back(NodesAsPath(*path));
    }
    return Area(closed);
}

GEOS_ORACLE::Geometry GEOS_ORACLE::LinesOfShape(const CQZ_MivoObject& shape) {
    ClipperLib::Paths open;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        if (!path->closed) open.push_back(NodesAsPath(*path));
    }
    return Lines(open);
}

GEOS_ORACLE::Geometry GEOS_ORACLE::Union(const GEOSGeometry* a, const GEOSGeometry* b) {
    return Wrap(GEOSUnion_r(handle, a, b));
}
GEOS_ORACLE::Geometry GEOS_ORACLE::Intersection(const GEOSGeometry* a, const GEOSGeometry* b) {
    return Wrap(GEOSIntersection_r(handle, a, b));
}
GEOS_ORACLE::Geometry GEOS_ORACLE::Difference(const GEOSGeometry* a, const GEOSGeometry* b) {
    return Wrap(GEOSDifference_r(handle, a, b));
}
GEOS_ORACLE::Geometry GEOS_ORACLE::SymDifference(const GEOSGeometry* a, const GEOSGeometry* b) {
    return Wrap(GEOSSymDifference_r(handle, a, b));
}
// Arcs get 16 segments a quarter, and the mitre limit of 10 matters just for mitred joins. A
// negative width shrinks a polygon.
GEOS_ORACLE::Geometry GEOS_ORACLE::Buffer(const GEOSGeometry* a, double width, bool mitre) {
    return Wrap(GEOSBufferWithStyle_r(handle, a, width, 16, GEOSBUF_CAP_FLAT,
                                      mitre ? GEOSBUF_JOIN_MITRE : GEOSBUF_JOIN_ROUND, 10.0));
}

GEOS_ORACLE::Geometry GEOS_ORACLE::BufferStyled(const GEOSGeometry* a, double width, int join,
                                                int cap, double mitreLimit) {
    return Wrap(GEOSBufferWithStyle_r(handle, a, width, 64, cap, join, mitreLimit));
}

// Works up from the leaves, combining children and the object's own outline by symmetric
// difference. Overlaps therefore cancel instead of merging: two identical children contribute
// nothing.
GEOS_ORACLE::Geometry GEOS_ORACLE::FlatAreaOf(const CQZ_MivoObject& object) {
    Geometry area = Empty();
    for (CQZ_MivoObject* child : object.children) {
        Geometry below = FlatAreaOf(*child);
        area = SymDifference(area.get(), below.get());
    }
    CQZ_MivoPathList flat;
    // Flattening happens on a local path list, so the measured object keeps its curves.
    flat.CopyFrom(&object.outline, CLONE_RESET_STORED);
    flat.Flatten(0.5, 1.0, false);
    ClipperLib::Paths closed;
    for (const BEZIER_PATH* path : flat.paths) {
        if (path->closed) closed.push_back(NodesAsPath(*path));
    }
    Geometry own = Area(closed);
    return SymDifference(area.get(), own.get());
}

double GEOS_ORACLE::AreaOf(const GEOSGeometry* g) {
    double area = 0;
    GEOSArea_r(handle, g, &area);
    return area;
}

// For a polygon this is the perimeter, hole boundaries included.
double GEOS_ORACLE::LengthOf(const GEOSGeometry* g) {
    double length = 0;
    GEOSLength_r(handle, g, &length);
    return length;
}

}  // namespace shapeops_test
