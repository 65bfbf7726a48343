#pragma once
// What the tools' tests measure of the shapes the tools leave: the area a
// shape's closed outlines enclose and how many of its paths are open, on
// the Clipper polygons the shape operations work on.
#include <polyclipping/clipper.hpp>

#include <cmath>

#include "geometry/path/bezier_path.h"
#include "model/object/object.h"
#include "tests/tools/tool_fixture.h"
#include "shapeops/clipper_outline.h"

namespace tools_test {

// Square inches enclosed by the closed paths (holes subtract).
inline double AreaInches(CQZ_MivoObject& object) {
    ClipperLib::Paths closed, open;
    OutlineToClipper(object, false, closed, open);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(closed, ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const ClipperLib::Path& path : united) area += ClipperLib::Area(path);
    const double unitsSquared = kClipperScale * kClipperScale * kUnits * kUnits;
    return std::fabs(area) / unitsSquared;
}

inline int OpenPathCount(const CQZ_MivoObject& object) {
    int open = 0;
    for (const BEZIER_PATH* path : object.outline.paths) open += path->closed ? 0 : 1;
    return open;
}

}  // namespace tools_test
