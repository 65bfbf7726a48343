// The node editing tools' search for the node and segment under a point.
#include "geometry/path/nearest_on_path.h"

#include <vector>

#include "geometry/math/line_measures.h"
#include "geometry/math/nearest_point.h"
#include "geometry/path/path_list.h"
#include "geometry/path/segment_walk.h"

namespace {

// Anchors always; a handle only where the view drew it.
bool IsSearchable(const PATH_NODE* node) {
    // A handle needs both flags set; either one at zero keeps it out of the node search.
    return !node->IsControl() || (node->handleShown != 0 && node->visible != 0);
}

// The segment's nearest point to p and its parameter; the distance.
double NearestOnSegment(const PATH_SEGMENT& s, const POINT_2D& p, POINT_2D& nearest, double& t) {
    if (s.cubic) {
        NearestPointOnCubic(CubicOf(s), p, nearest, &t);
        return Distance(p, nearest);
    }
    const POINT_2D a = s.start->Position(), b = s.end->Position();
    const double d = DistancePointToSegment(p, a, b, &nearest);
    const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    // DistancePointToSegment gives the point but not its parameter, so t is the projection of
    // nearest on the segment. From (0,0) to (10,0) with p at (4,3), nearest is (4,0) and t is 40 /
    // 100 = 0.4. A segment of zero length has no direction to divide by and gets 0.
    t = length2 > 0 ? ((nearest.x - a.x) * (b.x - a.x) + (nearest.y - a.y) * (b.y - a.y)) / length2
                    : 0.0;
    return d;
}

}  // namespace

bool FindNearestPointOnPath(const CQZ_MivoPathList& list, double x, double y,
                            PATH_POINT_SEARCH& result) {
    result = PATH_POINT_SEARCH{};
    const POINT_2D p{x, y};
    bool haveNode = false, haveSegment = false;
    std::vector<PATH_NODE*> shown;
    for (BEZIER_PATH* path : list.paths) {
        // A copy of the node pointers, so that cutting the tail below leaves the path's own list
        // whole.
        shown = path->nodes;
        // The last three nodes stay out of both searches: 7 nodes leave 4, and a path of 3 or
        // fewer leaves none.
        if ((path->drawState & kDrawStateTrailingHidden) != 0) shown.resize(shown.size() > 3 ? shown.size() - 3 : 0);
        for (PATH_NODE* node : shown) {
            if (!IsSearchable(node)) continue;
            const double d = Distance(p, node->Position());
            // Strictly less, so of nodes at equal distance the first one met wins, as with a
            // closed outline's coinciding first and last anchors.
            if (!haveNode || d < result.nodeDistance) {
                haveNode = true;
                result.node = node;
                result.nodePath = path;
                result.nodeDistance = d;
                // The node's path stands in until some segment is found; from then on result.path
                // follows the nearest segment, even if a node of another path is closer.
                if (!haveSegment) result.path = path;
            }
        }
        WalkSegments(shown, [&](const PATH_SEGMENT& s) {
            POINT_2D nearest{0, 0};
            double t = 0;
            const double d = NearestOnSegment(s, p, nearest, t);
            if (!haveSegment || d < result.segmentDistance) {
                haveSegment = true;
                result.segmentStart = s.start;
                result.segmentEnd = s.end;
                result.segmentDistance = d;
                result.t = t;
                result.x = nearest.x;
                result.y = nearest.y;
                result.path = path;
            }
            return true;
        });
    }
    // Nothing has been written to the result by then, so the caller sees it in its reset state.
    if (!haveNode && !haveSegment) return false;
    if (haveNode && haveSegment) {
        result.distance = result.nodeDistance < result.segmentDistance ? result.nodeDistance
                                                                       : result.segmentDistance;
    } else {
        result.distance = haveNode ? result.nodeDistance : result.segmentDistance;
    }
    return true;
}
