#include "geometry/path/enclosure_bounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry/math/crossing_range.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/segment_walk.h"

namespace {

// Relative to the coordinates at hand: far more than the rounding of a
// sample, of a crossing or of the flattening's distance test.
constexpr double kRoundingSlack = 1e-8;

// The least a coordinate of a point kept near a segment end at c can be,
// and the most.
double KeptAtLeast(double c) {
    return c - kFlattenMergeDistance - kRoundingSlack * (std::fabs(c) + 1.0);
}

double KeptAtMost(double c) {
    return c + kFlattenMergeDistance + kRoundingSlack * (std::fabs(c) + 1.0);
}

}  // namespace

ENCLOSURE_BOUNDS MeasureEnclosureBounds(const BEZIER_PATH& path) {
    ENCLOSURE_BOUNDS bounds;
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    const size_t first = FirstAnchorIndex(nodes);
    if (first >= nodes.size()) return bounds;
    // The first anchor is the polyline's first point, exactly.
    const POINT_2D start = nodes[first]->Position();
    if (!IsCrossingSafe(start)) return bounds;
    BOX_2D cover{start.x, start.y, start.x, start.y};
    BOX_2D ends = cover;
    bool anyEnd = false;
    bool sensible = true;
    WalkSegmentsFrom(nodes, first, [&](const PATH_SEGMENT& s) {
        for (const PATH_NODE* node : {s.handle1, s.handle2, s.end}) {
            if (node == nullptr) continue;
            const POINT_2D p = node->Position();
            if (!IsCrossingSafe(p)) {
                sensible = false;
                return false;
            }
            GrowBox(cover, p.x, p.y);
        }
        const POINT_2D end = s.end->Position();
        if (anyEnd) {
            GrowBox(ends, end.x, end.y);
        } else {
            ends = BOX_2D{end.x, end.y, end.x, end.y};
            anyEnd = true;
        }
        return true;
    });
    if (!sensible) return bounds;
    const double magnitude = std::max(
        {std::fabs(cover.x0), std::fabs(cover.y0), std::fabs(cover.x1), std::fabs(cover.y1)});
    const double slack = kRoundingSlack * magnitude;
    bounds.cover = BOX_2D{cover.x0 - slack, cover.y0 - slack, cover.x1 + slack, cover.y1 + slack};
    bounds.reach = BOX_2D{start.x, start.y, start.x, start.y};
    if (anyEnd) {
        bounds.reach.x0 = std::min(start.x, KeptAtMost(ends.x0));
        bounds.reach.y0 = std::min(start.y, KeptAtMost(ends.y0));
        bounds.reach.x1 = std::max(start.x, KeptAtLeast(ends.x1));
        bounds.reach.y1 = std::max(start.y, KeptAtLeast(ends.y1));
    }
    bounds.usable = true;
    return bounds;
}

bool MayEncloseByBounds(const ENCLOSURE_BOUNDS& outer, const ENCLOSURE_BOUNDS& inner) {
    if (!outer.usable || !inner.usable) return true;
    return BoxHolds(outer.cover, inner.reach);
}

namespace {

thread_local ENCLOSURE_MEMO* currentMemo = nullptr;

bool EarlierPath(const std::pair<const BEZIER_PATH*, ENCLOSURE_MEMO::KEPT>& a,
                 const BEZIER_PATH* b) {
    return std::less<const BEZIER_PATH*>()(a.first, b);
}

}  // namespace

ENCLOSURE_MEMO::ENCLOSURE_MEMO() : previous(currentMemo) {
    currentMemo = this;
}

ENCLOSURE_MEMO::~ENCLOSURE_MEMO() {
    currentMemo = previous;
}

ENCLOSURE_MEMO* ENCLOSURE_MEMO::Current() {
    return currentMemo;
}

void ENCLOSURE_MEMO::Keep(const BEZIER_PATH* path, KEPT made) {
    if (path == nullptr) return;
    kept.emplace_back(path, std::move(made));
    ordered = kept.size() < 2;
}

bool ENCLOSURE_MEMO::Take(const BEZIER_PATH* path, KEPT& out) {
    // Sorted once by path, the first time one is asked for, so that an
    // object of many paths finds each in logarithmic time.
    if (!ordered) {
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
            return std::less<const BEZIER_PATH*>()(a.first, b.first);
        });
        ordered = true;
    }
    auto it = std::lower_bound(kept.begin(), kept.end(), path, EarlierPath);
    if (it == kept.end() || it->first != path) return false;
    out = std::move(it->second);
    // Taken once: a second ask finds nothing.
    it->second = KEPT{};
    return out.measured || out.flattened;
}
