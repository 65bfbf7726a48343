#pragma once
// CQZ_MivoObjectUtilsObjectOnPath: copies of objects repeated along the path
// of another object. The first source is the path object (exactly one path);
// the others are copied as shapes and placed along each path at a start
// offset and spacing, optionally turned to the path's direction, widened to
// fill it, or bent so that every node follows it (warp). The copies can be
// cropped by the path object's area and welded into one shape.
//
// Lengths of the settings are in inches; the operation works in internal
// units (96 an inch).
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/object_utils_base.h"

class BEZIER_PATH;
class CQZ_MivoObjectGroup;

enum OBJECT_ON_PATH_REPEAT : std::uint32_t {
    OBJECT_ON_PATH_COUNT = 0,      // repeatCount copies after the first
    OBJECT_ON_PATH_FILL_PATH = 1,  // as many as fit, the spacing spread to fill the path
};

enum OBJECT_ON_PATH_ALIGNMENT : std::int32_t {
    OBJECT_ON_PATH_TOP = 0,  // the path runs along the copies' top edge
    OBJECT_ON_PATH_MIDDLE = 1,
    OBJECT_ON_PATH_BOTTOM = 2,
};

enum OBJECT_ON_PATH_CROP : std::int32_t {
    OBJECT_ON_PATH_CROP_NONE = 0,
    OBJECT_ON_PATH_CROP_OUTSIDE = 1,  // the copies are cut to the path object's inside
    OBJECT_ON_PATH_CROP_INSIDE = 2,   // the path object's area is cut out of the copies
};

struct OBJECT_ON_PATH_SETTINGS {
    std::uint32_t repeatMode = OBJECT_ON_PATH_COUNT;
    std::int32_t repeatCount = 0;
    std::int32_t alignment = OBJECT_ON_PATH_MIDDLE;
    std::int32_t cropMode = OBJECT_ON_PATH_CROP_NONE;
    double startOffset = 0.0;  // inches from the path's start to the first copy
    double spacing = 0.0;      // inches between copies
    double offset = 0.0;       // inches along the path's normal
    bool followOrientation = false;
    bool stretchToLength = false;
    bool warpToPath = false;
    bool weld = false;
    bool reversePath = false;
};

class CQZ_MivoObjectUtilsObjectOnPath : public CQZ_MivoObjectUtilsBase {
public:
    ~CQZ_MivoObjectUtilsObjectOnPath() override;

    // A new group of the copies (cropped and welded as asked) owned by the
    // caller; null with fewer than two sources, a path object of other than
    // one path, or nothing placed.
    CQZ_MivoObject* Run(const OBJECT_ON_PATH_SETTINGS& settings);
    // The copies placed along one path as a new group; null when nothing
    // was placed.
    CQZ_MivoObjectGroup* PlaceAlongPath(BEZIER_PATH* path, const OBJECT_ON_PATH_SETTINGS& settings);
    // The copies bent along one path as a new group; null when nothing was
    // placed.
    CQZ_MivoObjectGroup* WarpAlongPath(BEZIER_PATH* path, const OBJECT_ON_PATH_SETTINGS& settings);

    // The copy group's bounds, internal units.
    double boundsLeft = 0.0;
    double boundsTop = 0.0;
    double boundsRight = 0.0;
    double boundsBottom = 0.0;
    // The objects to repeat as shapes; only clones of its children reach
    // the result.
    std::unique_ptr<CQZ_MivoObject> copyGroup;

private:
    void ReadBounds(double scale);
    // The number of copies along a path of the length and the spacing (in
    // and out, internal units); widens the copy group when asked (warp
    // copies keep their position and hold coordinates times 100).
    std::int64_t CountCopies(double length, double& spacing,
                             const OBJECT_ON_PATH_SETTINGS& settings, bool warp);
};

// The point at the distance along the polyline (a closed one wraps around,
// either way) and the point 10 units from it along the normal (dy, -dx) of
// the segment (dx, dy) it lies on. False for fewer than two points, a distance past the
// end of an open polyline, or a closed polyline of no length.
bool PointAtPathDistance(const std::vector<POINT_2D>& points, bool closed, double distance,
                         POINT_2D& point, POINT_2D& normalPoint);
