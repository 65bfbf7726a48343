#pragma once
// The nearest node and the nearest point of an outline to a point, for the
// node editing tools: which node or segment a press or the pointer is on.
#include "geometry/path/bezier_path.h"

class CQZ_MivoPathList;

// What the search found; distances in internal units (1/96 inch).
struct PATH_POINT_SEARCH {
    // The nearest node: an anchor, or a handle the view drew (handleShown);
    // null when the outline has none.
    PATH_NODE* node = nullptr;
    BEZIER_PATH* nodePath = nullptr;  // the path holding node
    double nodeDistance = 0.0;
    // The nearest segment (start and end anchors), the curve parameter of
    // its nearest point and that point; null ends when there is no segment.
    PATH_NODE* segmentStart = nullptr;
    PATH_NODE* segmentEnd = nullptr;
    double t = 0.0;
    double x = 0.0, y = 0.0;
    double segmentDistance = 0.0;
    BEZIER_PATH* path = nullptr;  // the path of the nearest segment, else of the node
    // The smaller of the two distances found.
    double distance = 0.0;

    bool Found() const { return node != nullptr || segmentStart != nullptr; }
};

// Searches every path of the list at (x, y), internal units (current
// coordinates). False, with the result left empty, when the list has no
// node.
bool FindNearestPointOnPath(const CQZ_MivoPathList& list, double x, double y,
                            PATH_POINT_SEARCH& result);
