// The node tool's search for the node or segment under a point.
#include "tools/node/node_search.h"

#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/object/object.h"

namespace {

// Finds the outline point nearest to a position, first in the selection and then in the page's
// topmost object, and judges separately whether it counts as a hit. Positions arrive in inches
// while distances and tolerances are internal units. The search sets no limit on the distance to
// the outline, so callers need IsNodeHit or IsSegmentHit to decide.
constexpr double kObjectReach = 7.0;  // internal units around an object's bounds

}  // namespace

double NodeHitTolerance(double zoom) {
    return zoom > 1.0 ? CQZ_Preferences::Global().node_hit_tolerance : 4.0;
}

double SegmentHitTolerance(double zoom) {
    return zoom > 1.0 ? CQZ_Preferences::Global().segment_hit_tolerance : 2.0;
}

bool FindNearestPointOnPath(CQZ_MivoObject* object, double x, double y,
                            NODE_SEARCH_RESULT& result) {
    result = NODE_SEARCH_RESULT{};
    CQZ_MivoPathList* list = object != nullptr ? object->GetPathList(PATH_LIST_OWN) : nullptr;
    if (list == nullptr || !FindNearestPointOnPath(*list, x * INTERNAL_UNITS_PER_INCH,
                                                   y * INTERNAL_UNITS_PER_INCH, result.found)) {
        return false;
    }
    result.object = object;
    return true;
}

bool FindNearestPathSegment(PAGE_DATA* page, SELECTION_SET* selection, double x, double y,
                            NODE_SEARCH_RESULT& result) {
    result = NODE_SEARCH_RESULT{};
    const double px = x * INTERNAL_UNITS_PER_INCH, py = y * INTERNAL_UNITS_PER_INCH;
    if (selection != nullptr) {
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            const BOX_2D& b = object->GetBounds();
            // A cheap test on the grown bounds spares the outline search for objects that are too
            // far away.
            if (px < b.x0 - kObjectReach || px > b.x1 + kObjectReach ||
                py < b.y0 - kObjectReach || py > b.y1 + kObjectReach) {
                continue;
            }
            NODE_SEARCH_RESULT candidate;
            // The strict comparison keeps the earlier object when two are equally near.
            if (FindNearestPointOnPath(object, x, y, candidate) &&
                (result.object == nullptr || candidate.found.distance < result.found.distance)) {
                result = candidate;
            }
        }
    }
    // A selected outline wins even if an unselected one lies closer.
    if (result.object != nullptr) return true;
    if (page == nullptr) return false;
    const double reach = kObjectReach / INTERNAL_UNITS_PER_INCH;
    CQZ_MivoObject* top = page->HitTestTop(x, y, reach, reach);
    return top != nullptr && FindNearestPointOnPath(top, x, y, result);
}

// The limit itself is no hit: at zoom 1 a node 3.9 units away counts and one at 4 does not.
bool IsNodeHit(const NODE_SEARCH_RESULT& result, double zoom) {
    return result.found.node != nullptr && result.found.nodeDistance < NodeHitTolerance(zoom);
}

bool IsSegmentHit(const NODE_SEARCH_RESULT& result, double zoom) {
    return result.found.segmentStart != nullptr &&
           result.found.segmentDistance < SegmentHitTolerance(zoom);
}
