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

// The walk's rule on node indices: from first, a handle after a node starts
// a cubic of three nodes, else a line of one; the walk stops where fewer
// remain. isHandle(i) says whether node i is a handle; visit(cubic, i) gets
// each segment by the index of its start and returns false to stop early.
template <typename IsHandle, typename Visit>
void WalkSegmentIndices(size_t count, size_t first, IsHandle&& isHandle, Visit&& visit) {
    size_t i = first;
    while (i + 1 < count) {
        const bool cubic = isHandle(i + 1);
        if (cubic && i + 3 >= count) {
            return;
        }
        if (!visit(cubic, i)) {
            return;
        }
        i += cubic ? 3 : 1;
    }
}

// Walks the segments that follow the node at index first, in order. A handle
// starts a cubic of three nodes; the walk stops where fewer remain. visit
// returns false to stop early.
template <typename Visit>
void WalkSegmentsFrom(const std::vector<PATH_NODE*>& nodes, size_t first, Visit&& visit) {
    WalkSegmentIndices(
        nodes.size(), first, [&nodes](size_t i) { return nodes[i]->IsControl(); },
        [&](bool cubic, size_t i) {
            const PATH_SEGMENT segment =
                cubic ? PATH_SEGMENT{true, nodes[i], nodes[i + 1], nodes[i + 2], nodes[i + 3]}
                      : PATH_SEGMENT{false, nodes[i], nullptr, nullptr, nodes[i + 1]};
            return visit(segment);
        });
}

// The segments after the first anchor (leading handles skipped).
template <typename Visit>
void WalkSegments(const std::vector<PATH_NODE*>& nodes, Visit&& visit) {
    WalkSegmentsFrom(nodes, FirstAnchorIndex(nodes), visit);
}
