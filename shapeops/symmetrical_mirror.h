#pragma once
// CQZ_MivoObjectUtilsSymmetricalMirror: makes objects symmetric about a
// vertical or horizontal axis. The part of each outline on the kept side of
// the axis stays, its mirror image takes the other side's place, and the
// runs cut by the axis are joined with their mirror images into closed
// outlines. A group with a cut member becomes a folder, a text becomes a
// folder of glyph outlines; an object left with nothing on the kept side
// is removed. Optionally a straight line named "center" marks the axis.
#include <cstdint>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/object_utils_base.h"

class BEZIER_PATH;

// Which side is kept and mirrored onto the other.
enum MIRROR_MODE : std::int32_t {
    MIRROR_LEFT_TO_RIGHT = 0,
    MIRROR_RIGHT_TO_LEFT = 1,
    MIRROR_TOP_TO_BOTTOM = 2,
    MIRROR_BOTTOM_TO_TOP = 3,
};

struct MIRROR_SETTINGS {
    std::int32_t mirrorMode = MIRROR_LEFT_TO_RIGHT;
    bool addCenterLine = false;
};

class CQZ_MivoObjectUtilsSymmetricalMirror : public CQZ_MivoObjectUtilsBase {
public:
    // Mirrors every source about the axis through axisStart (inches): its x
    // for modes 0 and 1, its y for modes 2 and 3 (axisEnd gives the
    // direction the dialog drew and is otherwise not needed: the axis is cut
    // across the sources' whole extent). Outlines are read as they stand:
    // the caller bakes the transforms of the sources' top-level owners first
    // (BakeTopLevelTransforms). The number of paths that crossed the axis.
    std::uint32_t Run(const POINT_2D& axisStart, const POINT_2D& axisEnd,
                      const MIRROR_SETTINGS& settings);
    // The paths of the object (and what it holds) that cross the axis; with
    // testOnly, 1 at the first such path and nothing changes.
    int MirrorObject(CQZ_MivoObject* object, bool testOnly);
    // A straight line along the axis across the shape's bounds, named
    // "center" and stroked black; null for a shape without bounds.
    CQZ_MivoObjectShape* BuildCenterLine(CQZ_MivoObject* shape);

    MIRROR_SETTINGS mirrorSettings;
    std::uint32_t totalCrossings = 0;
    int crossingCount = 0;

private:
    bool Vertical() const { return mirrorSettings.mirrorMode <= MIRROR_RIGHT_TO_LEFT; }
    int KeptSide() const { return mirrorSettings.mirrorMode % 2; }
    int SideOf(const POINT_2D& q) const;
    BEZIER_PATH* Reflect(const BEZIER_PATH& path) const;
    // The object's mirrored paths (detached, the caller owns them); -1 when
    // testOnly found a crossing.
    int MirrorPaths(CQZ_MivoObject* object, bool testOnly, std::vector<BEZIER_PATH*>& out);

    double axis = 0.0;  // internal units: x of a vertical axis, y of a horizontal one
    POINT_2D cutStart{};
    POINT_2D cutEnd{};
};
