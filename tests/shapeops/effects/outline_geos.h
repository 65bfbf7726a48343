/*
 * Turns points, path lists and object trees into GEOS geometries and measures them. An object tree
 * is followed down to its leaves, each leaf's paths are flattened into polygons, and these are
 * combined into one area that the measuring calls take. All calls share the one GEOS context of
 * the object, and each geometry keeps that context's handle for its own release. Geometries must
 * therefore be gone before the object that made them.
 */
#pragma once
// Outlines of design objects as GEOS areas (every closed path flattened, the
// paths of all leaves combined by the even-odd rule), for measuring what the
// effects make against an independent geometry library.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"

namespace outline_geos {

class Area {
public:
    Area() : context_(GEOS_init_r()) {}
    ~Area() { GEOS_finish_r(context_); }
    // A copy would finish the same context a second time.
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    struct Deleter {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* g) const {
            if (g != nullptr) GEOSGeom_destroy_r(context, g);
        }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    // Takes ownership of a raw result. GEOS returns null when an operation fails, which becomes an
    // empty pointer.
    Geometry Own(GEOSGeometry* g) { return Geometry(g, Deleter{context_}); }

    // A polygon of the points, mirrored about x = mirrorX when asked.
    Geometry Polygon(const std::vector<POINT_2D>& points, bool mirror = false,
                     double mirrorX = 0.0) {
        // The list must not be empty, because the index below is taken modulo its size.
        const unsigned count = static_cast<unsigned>(points.size());
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, count + 1, 2);
        // A ring must end on its first point: with 3 points, i runs to 3 and 3 % 3 is point 0
        // again.
        for (unsigned i = 0; i <= count; ++i) {
            const POINT_2D& p = points[i % count];
            GEOSCoordSeq_setXY_r(context_, sequence, i, mirror ? 2.0 * mirrorX - p.x : p.x, p.y);
        }
        // The ring takes over the sequence and the polygon takes over the ring, so neither is
        // released here.
        GEOSGeometry* ring = GEOSGeom_createLinearRing_r(context_, sequence);
        return Own(GEOSGeom_createPolygon_r(context_, ring, nullptr, 0));
    }

    // The even-odd area of every closed path of the list.
    Geometry OfList(const CQZ_MivoPathList& list, double step = 0.25, bool mirror = false,
                    double mirrorX = 0.0) {
        Geometry area = Own(GEOSGeom_createEmptyPolygon_r(context_));
        for (const BEZIER_PATH* path : list.paths) {
            std::vector<POINT_2D> points;
            path->FlattenInto(points, step, 1.0, false);
            // Polygon closes the ring itself, so an end that repeats the start is dropped.
            if (points.size() > 1 && points.front().x == points.back().x &&
                points.front().y == points.back().y) {
                points.pop_back();
            }
            if (points.size() < 3) continue;
            Geometry ring = Polygon(points, mirror, mirrorX);
            // An outline that crosses itself is not a valid polygon, and the overlay operations
            // need valid input.
            Geometry valid = Own(GEOSMakeValid_r(context_, ring.get()));
            // Area covered twice cancels out, which makes holes: a 4 x 4 square inside a 10 x 10
            // one leaves 100 - 16 = 84.
            area = Own(GEOSSymDifference_r(context_, area.get(), valid.get()));
        }
        return area;
    }

    // Every leaf below the object, each by its even-odd area, united.
    Geometry OfObject(CQZ_MivoObject* object, double step = 0.25, bool mirror = false,
                      double mirrorX = 0.0) {
        Geometry area = Own(GEOSGeom_createEmptyPolygon_r(context_));
        if (object == nullptr) return area;
        // An object with children counts only through them.
        if (!object->children.empty()) {
            for (CQZ_MivoObject* child : object->children) {
                Geometry part = OfObject(child, step, mirror, mirrorX);
                // Unlike paths within one list, overlapping leaves do not cancel out, and shared
                // area counts once.
                area = Own(GEOSUnion_r(context_, area.get(), part.get()));
            }
            return area;
        }
        const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
        // The move is needed because a geometry cannot be copied.
        return list != nullptr ? OfList(*list, step, mirror, mirrorX) : std::move(area);
    }

    double Size(const GEOSGeometry* g) {
        double area = 0.0;
        GEOSArea_r(context_, g, &area);
        return area;
    }
    double IntersectionArea(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry both = Own(GEOSIntersection_r(context_, a, b));
        // No area is negative, so -1 marks a failed operation.
        return both ? Size(both.get()) : -1.0;
    }
    double SymmetricDifferenceArea(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry rest = Own(GEOSSymDifference_r(context_, a, b));
        return rest ? Size(rest.get()) : -1.0;
    }
    // Zero when the two touch or overlap.
    double Distance(const GEOSGeometry* a, const GEOSGeometry* b) {
        double d = -1.0;
        GEOSDistance_r(context_, a, b, &d);
        return d;
    }

private:
    GEOSContextHandle_t context_;
};

}  // namespace outline_geos
