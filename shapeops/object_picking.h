#pragma once
// What lies under the pointer, for the drawing tools: the topmost object of
// a tree at a point, and the path node or segment nearest to the pointer,
// first among the selected objects and then in the object under it. Points
// are in user units (inches); the object model holds internal units.
#include "geometry/path/bezier_path.h"
#include "platform/core/flag_enum.h"

class CQZ_MivoObject;
struct PAGE_DATA;
struct PATH_NODE;

// FindObjectAtPoint.
enum FIND_AT_POINT_FLAGS : int {
    FIND_AT_POINT_BOUNDS = 0,
    FIND_AT_POINT_OUTLINE = 0x04,   // the outline itself must be hit after the bounds
    FIND_AT_POINT_WIDE = 0x80,      // the outline test's wider tolerance
    FIND_AT_POINT_FILLED = 0x200,   // closed outlines are areas only when filled
};
template <>
inline constexpr bool kIsFlagEnum<FIND_AT_POINT_FLAGS> = true;

// The node tool's search result.
struct NEAREST_PATH_HIT {
    double distance = 0.0;        // internal units
    PATH_NODE* node = nullptr;    // the node hit, or none
    // &segmentData when the hit is a segment, else none.
    const SEGMENT_HIT* segment = nullptr;
    CQZ_MivoObject* object = nullptr;
    // The segment as the outline's search found it: its ends, handles and
    // nearest point.
    SEGMENT_HIT segmentData{};

    NEAREST_PATH_HIT() = default;
    // A copy points at its own segment data.
    NEAREST_PATH_HIT(const NEAREST_PATH_HIT& other) { *this = other; }
    NEAREST_PATH_HIT& operator=(const NEAREST_PATH_HIT& other);
};

// The topmost visible, unlocked object at (x, y) in the tree: a folder tries
// its children from the topmost down, any other object (groups included)
// answers by its bounds grown by one unit and, with FIND_AT_POINT_OUTLINE,
// by its outline. Null when none.
CQZ_MivoObject* FindObjectAtPoint(double x, double y, CQZ_MivoObject* object,
                                  FIND_AT_POINT_FLAGS flags);
// The node or segment of the object's editing outline nearest to (x, y): a
// node within 3 units at once; else the node when it is within 4, or when
// no segment lies within 4 units or none nearer; else the segment. False
// (the record cleared) for a locked object or when nothing is near.
bool FindNearestPointOnPath(double x, double y, CQZ_MivoObject* object, NEAREST_PATH_HIT& hit);
// The nearest hit among the page's selected objects whose bounds hold the
// point; failing that, in the object under the point (7 units around). A
// text set on a path counts as its path.
bool FindNearestPathSegment(PAGE_DATA* page, double x, double y, NEAREST_PATH_HIT& hit);
// Clears the record.
void FreeNearestSegmentResult(NEAREST_PATH_HIT& hit);
