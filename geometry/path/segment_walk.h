#pragma once
// The one walk over a path's segments that drawing, output and measures share.

#include <cstddef>
#include <vector>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/path_node.h"

// One segment of a path: a line (start, end) or a cubic (start, handle1,
// handle2, end).
struct PATH_SEGMENT {
    bool cubic;
    PATH_NODE* start;
    PATH_NODE* handle1;  // null for a line
    PATH_NODE* handle2;  // null for a line
    PATH_NODE* end;
};

// A flattening keeps a point only where it lies farther than this, on some
// axis, from the last point it kept: every segment's end lies within it, on
// both axes, of a point kept.
constexpr double kFlattenMergeDistance = 0.5;

// Which coordinate pair of a node a computation reads.
struct CurrentPair {
    static POINT_2D Of(const PATH_NODE* n) { return n->Position(); }
};
struct StoredPair {
    static POINT_2D Of(const PATH_NODE* n) { return n->StoredPosition(); }
};

// The cubic of a cubic segment, from the pair that Pair reads.
template <typename Pair = CurrentPair>
CUBIC_SEGMENT CubicOf(const PATH_SEGMENT& s) {
    return CUBIC_SEGMENT{Pair::Of(s.start), Pair::Of(s.handle1), Pair::Of(s.handle2),
                         Pair::Of(s.end), 0.0};
}

// Index of the first node that is not a handle; nodes.size() when none.
inline size_t FirstAnchorIndex(const std::vector<PATH_NODE*>& nodes) {
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) {
        ++i;
    }
    return i;
}

// Walks the segments that follow the node at index first, in order. A handle
// starts a cubic of three nodes; the walk stops where fewer remain. visit
// returns false to stop early.
template <typename Visit>
void WalkSegmentsFrom(const std::vector<PATH_NODE*>& nodes, size_t first, Visit&& visit) {
    const size_t count = nodes.size();
    size_t i = first;
    while (i + 1 < count) {
        PATH_NODE* start = nodes[i];
        PATH_NODE* following = nodes[i + 1];
        PATH_SEGMENT segment;
        if (following->IsControl()) {
            if (i + 3 >= count) {
                return;
            }
            segment = PATH_SEGMENT{true, start, following, nodes[i + 2], nodes[i + 3]};
            i += 3;
        } else {
            segment = PATH_SEGMENT{false, start, nullptr, nullptr, following};
            i += 1;
        }
        if (!visit(segment)) {
            return;
        }
    }
}

// The segments after the first anchor (leading handles skipped).
template <typename Visit>
void WalkSegments(const std::vector<PATH_NODE*>& nodes, Visit&& visit) {
    WalkSegmentsFrom(nodes, FirstAnchorIndex(nodes), visit);
}
