#pragma once
// The polygon that automatic nesting works on: one closed ring of double
// points in path units (96 per inch), without a repeated closing point, built
// from a design object's outline through Clipper and carrying what the
// no-fit polygons and the placement need beside the points: its bounds, the
// angle it was turned by, a temporary offset, the part id and the object it
// came from. Part polygons, the bin and every no-fit polygon are of this
// class. It is a plain polygon, not a design object.
#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/object/object_types.h"

class CQZ_MivoObject;

// A point of a nest polygon. `marked` is the orbit's note that a vertex has
// been visited; clones share their points, so the note shows in every copy.
struct NEST_POINT {
    double x = 0.0;
    double y = 0.0;
    bool marked = false;
};

using NEST_POINT_REF = std::shared_ptr<NEST_POINT>;
using NEST_POINT_LIST = std::vector<NEST_POINT_REF>;

// Clipper works in integers at ten per path unit (1/960 inch).
inline constexpr double kNestClipperScale = 10.0;
// The id of a polygon nobody numbered yet, and of the bin.
inline constexpr std::int32_t kNestIdUnset = -100;
inline constexpr std::int32_t kNestBinId = -1;

class CQZ_MivoObjectUtilsNest_ObjectClipper {
public:
    CQZ_MivoObjectUtilsNest_ObjectClipper();
    CQZ_MivoObjectUtilsNest_ObjectClipper(const CQZ_MivoObjectUtilsNest_ObjectClipper&) = delete;
    CQZ_MivoObjectUtilsNest_ObjectClipper& operator=(const CQZ_MivoObjectUtilsNest_ObjectClipper&) =
        delete;

    // The outer contour of the union of the object's closed paths, grown by
    // the offset (inches) with mitred corners; holes and smaller islands are
    // dropped. With `enclosed` (an area as NestOutlineArea gives it), that
    // area grown by the offset with round corners is united in, so that the
    // polygon keeps the offset from it too. False leaves the polygon empty.
    bool SetFromObject(CQZ_MivoObject* object, double offsetInches,
                       const ClipperLib::Paths* enclosed = nullptr);
    // A copy turned about the path origin; its rotation is the given angle.
    std::unique_ptr<CQZ_MivoObjectUtilsNest_ObjectClipper> RotatedCopy(double degrees) const;
    // Turns the points about the path origin; `rotation` stays.
    void RotateInPlace(double degrees);
    // All four 0 below three points.
    void GetBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // Signed area; negative for the orientation of Clipper's outer rings.
    double PolygonArea() const;
    // Whether every point lies on the bounding box's corners' lines (an
    // axis-parallel rectangle); true when empty.
    bool IsRectangle() const;
    // A copy with the same bounds, offsets and id whose lists share this
    // polygon's points.
    std::unique_ptr<CQZ_MivoObjectUtilsNest_ObjectClipper> Clone() const;
    // Appends an empty point list; the first list is the polygon.
    void AddPointList();
    void ToClipperPath(ClipperLib::Path& out) const;
    // Replaces the polygon's points (adding the first list when there is none).
    void FromClipperPath(const ClipperLib::Path& path);

    // The polygon's points; empty when there is no list.
    const NEST_POINT_LIST& Points() const;
    NEST_POINT_LIST& Points();
    std::size_t PointCount() const { return Points().size(); }
    void AppendPoint(double x, double y);
    // Reverses the point order of the polygon.
    void ReversePoints();
    // The bounds fields from the points.
    void RefreshBounds();

    std::int32_t type = OBJECT_TYPE_NESTING_PART;
    double rotation = 0.0;    // degrees the polygon was turned by
    double tolerance = 1e-9;  // "almost equal" of the no-fit polygons and placement
    double boundsX = 0.0;     // minimum x and y
    double boundsY = 0.0;
    double boundsWidth = 0.0;
    double boundsHeight = 0.0;
    double offsetX = 0.0;  // added to every point by the orbit's predicates
    double offsetY = 0.0;
    std::int32_t id = kNestIdUnset;
    CQZ_MivoObject* source = nullptr;  // not owned
    ClipperLib::Paths closedPaths;     // the source's closed outline, integer points
    ClipperLib::Paths openPaths;       // its open polylines
    std::vector<std::unique_ptr<NEST_POINT_LIST>> pointLists;
    NEST_POINT_LIST* polygon = nullptr;  // the first list
};

using NEST_POLYGON = CQZ_MivoObjectUtilsNest_ObjectClipper;

// The largest coordinate Clipper accepts.
inline constexpr ClipperLib::cInt kNestClipperRange = 0x3FFFFFFFFFFFFFFFLL;

// A path unit as a Clipper integer, rounded half away from zero (also below
// zero, where turned parts lie); a value Clipper refuses when the point is
// beyond its range or not a number.
ClipperLib::cInt NestToClipper(double value);
