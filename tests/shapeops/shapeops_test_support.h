#pragma once
// Shapes for the shape operations' tests, and GEOS as the independent
// engine their results are measured against: operands built from the same
// flattened points the bridge cuts, results measured by GEOS from the
// result's own paths (closed ones combined by the even-odd rule).
#include <geos_c.h>

#include <polyclipping/clipper.hpp>

#include <memory>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"

namespace shapeops_test {

// A detached shape of the paths (closed ones closed).
CQZ_MivoObjectShape* NewShape(std::vector<BEZIER_PATH*> paths);
BEZIER_PATH* RectanglePath(double x0, double y0, double x1, double y1);
// A circle of four cubics, closed.
BEZIER_PATH* CirclePath(double cx, double cy, double r);
// A regular polygon of `sides` straight segments on the circle, closed.
BEZIER_PATH* PolygonPath(double cx, double cy, double r, int sides);
BEZIER_PATH* LinePath(double x0, double y0, double x1, double y1);

// The largest distance of the points from the polyline.
double DistanceToPolyline(const POINT_2D& point, const std::vector<POINT_2D>& polyline);

struct GEOS_DELETER {
    GEOSContextHandle_t handle;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(handle, g); }
};

// One GEOS handle for a test.
class GEOS_ORACLE {
public:
    GEOS_ORACLE();
    ~GEOS_ORACLE();
    GEOS_ORACLE(const GEOS_ORACLE&) = delete;
    GEOS_ORACLE& operator=(const GEOS_ORACLE&) = delete;

    using Geometry = std::unique_ptr<GEOSGeometry, GEOS_DELETER>;

    // The even-odd area of the integer polygons (internal units).
    Geometry Area(const ClipperLib::Paths& closed);
    // The polylines (internal units).
    Geometry Lines(const ClipperLib::Paths& open);
    // The even-odd area and the open lines of the shape's own paths.
    Geometry AreaOfShape(const CQZ_MivoObject& shape);
    Geometry LinesOfShape(const CQZ_MivoObject& shape);

    Geometry Union(const GEOSGeometry* a, const GEOSGeometry* b);
    Geometry Intersection(const GEOSGeometry* a, const GEOSGeometry* b);
    Geometry Difference(const GEOSGeometry* a, const GEOSGeometry* b);
    Geometry SymDifference(const GEOSGeometry* a, const GEOSGeometry* b);
    Geometry Buffer(const GEOSGeometry* a, double width, bool mitre);
    // GEOSBUF_JOIN_* and GEOSBUF_CAP_*; arcs of 64 segments a quarter.
    Geometry BufferStyled(const GEOSGeometry* a, double width, int join, int cap,
                          double mitreLimit);
    // The even-odd area of every closed path below and including the object,
    // curves flattened finely (so re-fitted results can be measured).
    Geometry FlatAreaOf(const CQZ_MivoObject& object);
    double AreaOf(const GEOSGeometry* g);
    double LengthOf(const GEOSGeometry* g);
    Geometry Empty();

    GEOSContextHandle_t handle;

private:
    Geometry Wrap(GEOSGeometry* g);
    GEOSGeometry* Ring(const std::vector<POINT_2D>& points);
};

}  // namespace shapeops_test
