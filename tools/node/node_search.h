#pragma once
// What the node tool's press and hover are on: the node or segment of an
// outline nearest to a point, searched in the selected objects (or, over
// the pen, in the pen's path alone), and the tolerances that make a hit.
#include "geometry/path/nearest_on_path.h"

class CQZ_MivoObject;
class SELECTION_SET;
struct PAGE_DATA;

// The search result with the object whose outline holds it.
struct NODE_SEARCH_RESULT {
    PATH_POINT_SEARCH found;
    CQZ_MivoObject* object = nullptr;
};

// The tolerances in internal units at the zoom: 4 for nodes and 2 for
// segments at zoom 1 and below, the preferences' node_hit_tolerance and
// segment_hit_tolerance above.
double NodeHitTolerance(double zoom);
double SegmentHitTolerance(double zoom);

// The object's outline searched at (x, y) inches; false when it has none.
bool FindNearestPointOnPath(CQZ_MivoObject* object, double x, double y,
                            NODE_SEARCH_RESULT& result);
// The nearest outline point among the selected objects whose bounds (grown
// by 7 internal units) hold (x, y) inches; when none qualifies, the topmost
// object of the page within 7 internal units. False when nothing is found.
bool FindNearestPathSegment(PAGE_DATA* page, SELECTION_SET* selection, double x, double y,
                            NODE_SEARCH_RESULT& result);

// Whether the result is on a node, or on a segment, within the tolerances.
bool IsNodeHit(const NODE_SEARCH_RESULT& result, double zoom);
bool IsSegmentHit(const NODE_SEARCH_RESULT& result, double zoom);
