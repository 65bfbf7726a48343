#pragma once
// Outlines flattened finely (curves sampled) for GEOS: what the knife and
// mirror tests compare, where the nodes alone would take handles for corners.
#include <vector>

#include "geometry/math/point_2d.h"
#include "tests/shapeops/shapeops_test_support.h"

class BEZIER_PATH;
class CQZ_MivoObject;

namespace shapeops_test {

// The path's points, every cubic sampled at `steps` parameters.
std::vector<POINT_2D> FlattenPath(const BEZIER_PATH& path, int steps = 64);
// The even-odd area of the closed paths of the object and everything below it.
GEOS_ORACLE::Geometry FlatArea(GEOS_ORACLE& geos, CQZ_MivoObject& object);
// Every path of the object and everything below it as lines (closed ones
// closed), merged into one lineal geometry.
GEOS_ORACLE::Geometry FlatLines(GEOS_ORACLE& geos, CQZ_MivoObject& object);
// The same of loose paths.
GEOS_ORACLE::Geometry FlatLinesOfPaths(GEOS_ORACLE& geos, const std::vector<BEZIER_PATH*>& paths);
// The largest distance of either lineal geometry from the other.
double LinesApart(GEOS_ORACLE& geos, const GEOSGeometry* a, const GEOSGeometry* b);

}  // namespace shapeops_test
