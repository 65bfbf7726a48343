/*
 * Turns the paths of an object tree into GEOS geometry, either as an area or as lines, and
 * measures how far two sets of lines lie apart. Both routes gather the paths of the whole tree and
 * sample each into points. The area route then combines the closed paths one by one, while the
 * line route unites open and closed paths in a single step. Raw GEOS objects pass into the
 * constructor that takes them over, are destroyed by hand, or end in a wrapper whose deleter needs
 * the same context handle.
 */
#include "tests/shapeops/flattened_outline.h"

#include "geometry/path/bezier_path.h"
#include "model/object/object.h"

namespace shapeops_test {

namespace {

// The collected pointers are borrowed from the tree, so it must not change while they are in use.
void CollectFlatPaths(CQZ_MivoObject& object, std::vector<const BEZIER_PATH*>& out) {
    for (CQZ_MivoObject* child : object.children) CollectFlatPaths(*child, out);
    for (const BEZIER_PATH* path : object.outline.paths) out.push_back(path);
}

// The line string takes over the coordinate sequence, so only the returned geometry is left to
// free.
GEOSGeometry* FlatLineString(GEOSContextHandle_t handle, const std::vector<POINT_2D>& points) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, points.size(), 2);
    for (size_t i = 0; i < points.size(); ++i) {
        GEOSCoordSeq_setXY_r(handle, sequence, i, points[i].x, points[i].y);
    }
    return GEOSGeom_createLineString_r(handle, sequence);
}

GEOS_ORACLE::Geometry LinesOfFlatPaths(GEOS_ORACLE& geos,
                                       const std::vector<const BEZIER_PATH*>& paths) {
    std::vector<GEOSGeometry*> lines;
    for (const BEZIER_PATH* path : paths) {
        std::vector<POINT_2D> points = FlattenPath(*path);
        if (path->closed && !points.empty()) points.push_back(points.front());
        // GEOS accepts no line string of a single point, so such paths are left out.
        if (points.size() >= 2) lines.push_back(FlatLineString(geos.handle, points));
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(geos.handle, GEOS_MULTILINESTRING, lines.data(),
                                                    static_cast<unsigned>(lines.size()));
    // The union is a new geometry and leaves its input alone, so the collection, which owns the
    // separate lines, still has to be destroyed.
    GEOSGeometry* merged = GEOSUnaryUnion_r(geos.handle, all);
    GEOSGeom_destroy_r(geos.handle, all);
    return GEOS_ORACLE::Geometry(merged, GEOS_DELETER{geos.handle});
}

}  // namespace

// Leading controls are skipped, so a path without anchors gives no points. Each cubic starts from
// the point already stored, which is why sampling begins at k = 1: with 64 steps, two joined
// cubics give 1 + 64 + 64 = 129 points.
std::vector<POINT_2D> FlattenPath(const BEZIER_PATH& path, int steps) {
    std::vector<POINT_2D> points;
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    if (i < nodes.size()) points.push_back(nodes[i]->Position());
    while (i + 1 < nodes.size()) {
        if (nodes[i + 1]->IsControl() && i + 3 < nodes.size()) {
            const POINT_2D p0 = nodes[i]->Position(), p1 = nodes[i + 1]->Position(),
                           p2 = nodes[i + 2]->Position(), p3 = nodes[i + 3]->Position();
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps, u = 1 - t;
                points.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x +
                                      t * t * t * p3.x,
                                  u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y +
                                      t * t * t * p3.y});
            }
            i += 3;
        } else if (nodes[i + 1]->IsControl()) {
            // A control with fewer than two nodes after it cannot form a cubic, so flattening
            // stops and keeps the points gathered so far.
            break;
        } else {
            points.push_back(nodes[i + 1]->Position());
            i += 1;
        }
    }
    return points;
}

GEOS_ORACLE::Geometry FlatArea(GEOS_ORACLE& geos, CQZ_MivoObject& object) {
    std::vector<const BEZIER_PATH*> paths;
    CollectFlatPaths(object, paths);
    GEOS_ORACLE::Geometry area = geos.Empty();
    for (const BEZIER_PATH* path : paths) {
        if (!path->closed) continue;
        std::vector<POINT_2D> points = FlattenPath(*path);
        if (points.size() < 3) continue;
        // A linear ring must end exactly where it starts. The start is added only when the path
        // does not already return to it.
        if (points.front().x != points.back().x || points.front().y != points.back().y)
            points.push_back(points.front());
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos.handle, points.size(), 2);
        for (size_t i = 0; i < points.size(); ++i) {
            GEOSCoordSeq_setXY_r(geos.handle, sequence, i, points[i].x, points[i].y);
        }
        GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos.handle, sequence);
        GEOS_ORACLE::Geometry polygon(GEOSGeom_createPolygon_r(geos.handle, ring, nullptr, 0),
                                      GEOS_DELETER{geos.handle});
        // An outline that crosses itself makes an invalid polygon, on which overlay operations can
        // fail, so it is repaired first.
        GEOS_ORACLE::Geometry valid(GEOSMakeValid_r(geos.handle, polygon.get()),
                                    GEOS_DELETER{geos.handle});
        // Symmetric difference gives the even-odd rule: a 10 by 10 square with a 4 by 4 square
        // inside leaves 100 - 16 = 84, whichever comes first.
        area = geos.SymDifference(area.get(), valid.get());
    }
    return area;
}

GEOS_ORACLE::Geometry FlatLines(GEOS_ORACLE& geos, CQZ_MivoObject& object) {
    std::vector<const BEZIER_PATH*> paths;
    CollectFlatPaths(object, paths);
    return LinesOfFlatPaths(geos, paths);
}

GEOS_ORACLE::Geometry FlatLinesOfPaths(GEOS_ORACLE& geos, const std::vector<BEZIER_PATH*>& paths) {
    return LinesOfFlatPaths(geos, std::vector<const BEZIER_PATH*>(paths.begin(), paths.end()));
}

double LinesApart(GEOS_ORACLE& geos, const GEOSGeometry* a, const GEOSGeometry* b) {
    double distance = 0;
    // Without densifying, the distance would be taken at vertices only. The fraction 0.25 splits
    // each segment into four parts, so the middles of long segments count too.
    GEOSHausdorffDistanceDensify_r(geos.handle, a, b, 0.25, &distance);
    return distance;
}

}  // namespace shapeops_test
