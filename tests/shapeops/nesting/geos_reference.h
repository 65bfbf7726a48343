#pragma once
// GEOS as the independent reference of the nesting tests: polygons from
// point lists, their areas, intersections, buffers and point tests, each
// geometry freed with its owner.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"

namespace geos_reference {

class Geos {
public:
    Geos() : context_(GEOS_init_r()) {
        GEOSContext_setErrorMessageHandler_r(context_, &Geos::Report, nullptr);
    }
    ~Geos() { GEOS_finish_r(context_); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    struct Deleter {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* g) const {
            if (g != nullptr) GEOSGeom_destroy_r(context, g);
        }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    // A polygon from a ring (closed here) and holes, moved by (dx, dy).
    Geometry Polygon(const std::vector<POINT_2D>& ring,
                     const std::vector<std::vector<POINT_2D>>& holes = {}, double dx = 0.0,
                     double dy = 0.0) {
        std::vector<GEOSGeometry*> holeRings;
        for (const std::vector<POINT_2D>& hole : holes) holeRings.push_back(Ring(hole, dx, dy));
        GEOSGeometry* shell = Ring(ring, dx, dy);
        return Own(GEOSGeom_createPolygon_r(context_, shell, holeRings.data(),
                                            static_cast<unsigned>(holeRings.size())));
    }
    Geometry Point(double x, double y) { return Own(GEOSGeom_createPointFromXY_r(context_, x, y)); }

    double Area(const GEOSGeometry* g) {
        double area = 0.0;
        GEOSArea_r(context_, g, &area);
        return area;
    }
    double IntersectionArea(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry both = Own(GEOSIntersection_r(context_, a, b));
        return both ? Area(both.get()) : -1.0;
    }
    // The area of a that lies outside b.
    double DifferenceArea(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry rest = Own(GEOSDifference_r(context_, a, b));
        return rest ? Area(rest.get()) : -1.0;
    }
    double SymmetricDifferenceArea(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry rest = Own(GEOSSymDifference_r(context_, a, b));
        return rest ? Area(rest.get()) : -1.0;
    }
    // Grown by the distance with mitred corners (limit as Clipper's 10).
    Geometry MitreBuffer(const GEOSGeometry* g, double distance) {
        return Own(GEOSBufferWithStyle_r(context_, g, distance, 8, GEOSBUF_CAP_FLAT,
                                         GEOSBUF_JOIN_MITRE, 10.0));
    }
    Geometry Buffer(const GEOSGeometry* g, double distance) {
        return Own(GEOSBuffer_r(context_, g, distance, 16));
    }
    bool Covers(const GEOSGeometry* a, const GEOSGeometry* b) {
        return GEOSCovers_r(context_, a, b) == 1;
    }
    // The largest distance from a point of either to the other.
    double HausdorffDistance(const GEOSGeometry* a, const GEOSGeometry* b) {
        double d = -1.0;
        GEOSHausdorffDistance_r(context_, a, b, &d);
        return d;
    }
    // The shortest distance between two geometries (0 where they meet).
    double Distance(const GEOSGeometry* a, const GEOSGeometry* b) {
        double d = -1.0;
        GEOSDistance_r(context_, a, b, &d);
        return d;
    }
    bool IsValid(const GEOSGeometry* g) { return GEOSisValid_r(context_, g) == 1; }
    // Distance of a point from a geometry's boundary.
    double BoundaryDistance(const GEOSGeometry* g, double x, double y) {
        Geometry boundary = Own(GEOSBoundary_r(context_, g));
        Geometry point = Point(x, y);
        double d = 0.0;
        GEOSDistance_r(context_, boundary.get(), point.get(), &d);
        return d;
    }

private:
    GEOSGeometry* Ring(const std::vector<POINT_2D>& points, double dx, double dy) {
        const unsigned count = static_cast<unsigned>(points.size());
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, count + 1, 2);
        for (unsigned i = 0; i <= count; ++i) {
            const POINT_2D& p = points[i % count];
            GEOSCoordSeq_setXY_r(context_, sequence, i, p.x + dx, p.y + dy);
        }
        return GEOSGeom_createLinearRing_r(context_, sequence);
    }
    Geometry Own(GEOSGeometry* g) { return Geometry(g, Deleter{context_}); }
    static void Report(const char* message, void*) { ADD_FAILURE() << "GEOS: " << message; }

    GEOSContextHandle_t context_;
};

}  // namespace geos_reference
