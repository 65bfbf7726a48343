#pragma once
// Object outlines as Clipper polygons and back, for the shape operations the
// tools run: the current positions of a path flattened in internal units
// times kClipperScale, and polygons made into straight closed or open paths
// of a new shape that takes a source's appearance.
#include <polyclipping/clipper.hpp>

#include <vector>

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;

// Clipper works in integers: internal units times this.
constexpr double kClipperScale = 100.0;

ClipperLib::cInt ToClipper(double value);
double FromClipper(ClipperLib::cInt value);

// The path's current positions, curves flattened (one internal unit steps).
ClipperLib::Path PathToClipper(const BEZIER_PATH& path);
// Every path of the object's own outline: closed paths (or all of them, when
// allClosed) into closed, the others into open.
void OutlineToClipper(CQZ_MivoObject& object, bool allClosed, ClipperLib::Paths& closed,
                      ClipperLib::Paths& open);
// The leaves below the object (or the object) whose outlines the shape
// operations cut: visible, unlocked, with an outline, held by a parent.
// Texts and images are left out whole (their outlines are not paths the
// operations may replace).
void CollectShapeLeaves(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out);

// The area the object's outline encloses (every path taken as closed, holes
// by the even-odd rule), as polygons with outer and hole orientations.
ClipperLib::Paths AreaOf(CQZ_MivoObject& object);

// A closed polygon (a rectangle in internal units).
ClipperLib::Path RectangleToClipper(double x0, double y0, double x1, double y1);

// A new straight path, closed or open, owned by the caller; null for fewer
// than two points.
BEZIER_PATH* ClipperToPath(const ClipperLib::Path& polygon, bool closed);
// A new detached shape holding the polygons (closed ones as outer paths and
// holes by their orientation) with the appearance and name of `like` when
// given; null when both lists are empty.
CQZ_MivoObjectShape* ShapeFromClipper(const ClipperLib::Paths& closed,
                                      const ClipperLib::Paths& open, CQZ_MivoObject* like);
