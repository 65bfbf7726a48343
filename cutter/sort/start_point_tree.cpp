/*
 * Keeps a fixed set of points in an implicit k-d tree and answers nearest-point and
 * extreme-coordinate queries over the points not yet taken out. The constructor reorders a single
 * array so that the middle of an index range is that range's node, with the two halves beside it
 * as children. Node boxes are set once and do not shrink; a removal clears an alive flag and
 * refreshes the live counts and lowest live orders on the way from the root. Both searches start
 * from the whole range and skip subtrees with no live point, outside the query box, or unable to
 * improve the answer.
 */
#include "cutter/sort/start_point_tree.h"

#include <algorithm>
#include <limits>

namespace {

// Serves both as the neutral value for the minimum in Refresh and as the mark of a search that
// found nothing, so a real order must be smaller.
constexpr std::uint32_t kNoOrder = std::numeric_limits<std::uint32_t>::max();
// Fills the slots of orders that no point carries, since the numbers may have gaps.
constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

// Touching sides count as meeting, in line with PointInBox, so a subtree whose one match lies on
// the border is not skipped.
bool BoxesMeet(const BOX_2D& a, const BOX_2D& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

bool PointInBox(const POINT_2D& p, const BOX_2D& box) {
    return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
}

// The distance from `from` to the nearest point of the box, never more than
// the distance to any point inside it (the subtractions round monotonically).
double DistanceToBox(const POINT_2D& from, const BOX_2D& box) {
    // A point inside the box clamps to itself, at distance 0. From (5, 2) to a box of 0..3 by 0..3
    // the nearest point is (3, 2), at distance 2.
    const POINT_2D nearest{std::clamp(from.x, box.x0, box.x1), std::clamp(from.y, box.y0, box.y1)};
    return Distance(from, nearest);
}

}  // namespace

struct START_POINT_TREE::NEAREST_SEARCH {
    POINT_2D from;
    BOX_2D window;
    double bestDistance = std::numeric_limits<double>::infinity();
    std::uint32_t bestOrder = kNoOrder;

    // Judges real points and a subtree's lower bound alike. With the best at distance 5 and order
    // 7, a subtree bounded by 5 is still entered if its lowest live order is 3, but not if it is
    // 9.
    bool Beats(double distance, std::uint32_t order) const {
        return distance < bestDistance || (distance == bestDistance && order < bestOrder);
    }
};

START_POINT_TREE::START_POINT_TREE(std::vector<START_POINT> startPoints)
    : points(std::move(startPoints)),
      nodes(points.size()),
      alive(points.size(), 1),
      live(points.size()) {
    // Build moves the points about, so positionOfOrder can be filled only after it.
    Build(0, points.size());
    std::uint32_t maxOrder = 0;
    for (const START_POINT& p : points) maxOrder = std::max(maxOrder, p.order);
    // The highest order is widened before 1 is added, so the sum does not wrap at 32 bits. Orders
    // 2 and 5 give six slots, four of them without a position.
    positionOfOrder.assign(points.empty() ? 0 : std::size_t{maxOrder} + 1, kNoPosition);
    for (std::size_t i = 0; i < points.size(); ++i) positionOfOrder[points[i].order] = i;
}

// Seven points put the root at 3, with children [0, 3) and [4, 7). The children are built before
// Refresh runs, as it reads their stored values.
void START_POINT_TREE::Build(std::size_t lo, std::size_t hi) {
    if (lo >= hi) return;
    BOX_2D spread;
    SetBoxToPoint(spread, points[lo].point.x, points[lo].point.y);
    for (std::size_t i = lo + 1; i < hi; ++i) GrowBox(spread, points[i].point.x, points[i].point.y);
    const bool byX = spread.x1 - spread.x0 >= spread.y1 - spread.y0;
    const std::size_t mid = lo + (hi - lo) / 2;
    // Splits along the wider side of the spread. Points equal to the middle one may land in either
    // half; the searches prune by boxes and not by the split coordinate, so this does no harm.
    std::nth_element(points.begin() + static_cast<std::ptrdiff_t>(lo),
                     points.begin() + static_cast<std::ptrdiff_t>(mid),
                     points.begin() + static_cast<std::ptrdiff_t>(hi),
                     [byX](const START_POINT& a, const START_POINT& b) {
                         return byX ? a.point.x < b.point.x : a.point.y < b.point.y;
                     });
    Build(lo, mid);
    Build(mid + 1, hi);
    nodes[mid].box = spread;
    Refresh(lo, hi);
}

// Live count and lowest live order of the node of [lo, hi) from its point
// and its two children.
void START_POINT_TREE::Refresh(std::size_t lo, std::size_t hi) {
    // No child links are stored, so this middle must be computed the same way in Build and in all
    // the walks.
    const std::size_t mid = lo + (hi - lo) / 2;
    NODE& node = nodes[mid];
    node.liveCount = alive[mid] ? 1 : 0;
    node.minLiveOrder = alive[mid] ? points[mid].order : kNoOrder;
    for (const auto& [childLo, childHi] : {std::pair{lo, mid}, std::pair{mid + 1, hi}}) {
        if (childLo >= childHi) continue;
        const NODE& child = nodes[childLo + (childHi - childLo) / 2];
        node.liveCount += child.liveCount;
        node.minLiveOrder = std::min(node.minLiveOrder, child.minLiveOrder);
    }
}

void START_POINT_TREE::Remove(std::uint32_t order) {
    if (order >= positionOfOrder.size()) return;
    const std::size_t position = positionOfOrder[order];
    if (position == kNoPosition || !alive[position]) return;
    alive[position] = 0;
    --live;
    // Every node on the way from the root to the point, refreshed bottom-up.
    // Each step halves the range, so the way is never longer than the bits
    // of a size.
    constexpr std::size_t kLongestWay = 64;
    std::size_t wayLo[kLongestWay];
    std::size_t wayHi[kLongestWay];
    std::size_t steps = 0;
    std::size_t lo = 0;
    std::size_t hi = points.size();
    while (lo < hi && steps < kLongestWay) {
        wayLo[steps] = lo;
        wayHi[steps] = hi;
        ++steps;
        const std::size_t mid = lo + (hi - lo) / 2;
        if (position == mid) break;
        if (position < mid) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // A node takes its values from its children's stored ones, so the deepest node has to be
    // redone first. Nodes off this way do not contain the point and stay right.
    while (steps > 0) {
        --steps;
        Refresh(wayLo[steps], wayHi[steps]);
    }
}

bool START_POINT_TREE::Nearest(POINT_2D from, const BOX_2D& window, std::uint32_t& order) const {
    NEAREST_SEARCH search{from, window};
    SearchNearest(0, points.size(), search);
    if (search.bestOrder == kNoOrder) return false;
    order = search.bestOrder;
    return true;
}

void START_POINT_TREE::SearchNearest(std::size_t lo, std::size_t hi, NEAREST_SEARCH& search) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const NODE& node = nodes[mid];
    if (node.liveCount == 0 || !BoxesMeet(node.box, search.window)) return;
    // The box and the window meet here, so the sides of their overlap are in order, as std::clamp
    // requires.
    const BOX_2D reach{
        std::max(node.box.x0, search.window.x0), std::max(node.box.y0, search.window.y0),
        std::min(node.box.x1, search.window.x1), std::min(node.box.y1, search.window.y1)};
    // Neither the distance nor the order of a live point in the window can be below these two
    // bounds, so a subtree that fails here holds nothing better.
    if (!search.Beats(DistanceToBox(search.from, reach), node.minLiveOrder)) return;
    const START_POINT& own = points[mid];
    if (alive[mid] && PointInBox(own.point, search.window)) {
        const double d = Distance(search.from, own.point);
        if (search.Beats(d, own.order)) {
            search.bestDistance = d;
            search.bestOrder = own.order;
        }
    }
    // The nearer child first, so the other is more often cut off.
    std::pair<std::size_t, std::size_t> first{lo, mid};
    std::pair<std::size_t, std::size_t> second{mid + 1, hi};
    const auto boxDistance = [&](const std::pair<std::size_t, std::size_t>& range) {
        if (range.first >= range.second) return std::numeric_limits<double>::infinity();
        return DistanceToBox(search.from,
                             nodes[range.first + (range.second - range.first) / 2].box);
    };
    // An empty child counts as infinitely far. The visiting order affects speed and not the
    // answer, because Beats settles ties by order.
    if (boxDistance(second) < boxDistance(first)) std::swap(first, second);
    SearchNearest(first.first, first.second, search);
    SearchNearest(second.first, second.second, search);
}

bool START_POINT_TREE::Extreme(const BOX_2D& region, int axis, bool largest, double& value) const {
    bool found = false;
    SearchExtreme(0, points.size(), region, axis, largest, found, value);
    return found;
}

void START_POINT_TREE::SearchExtreme(std::size_t lo, std::size_t hi, const BOX_2D& region, int axis,
                                     bool largest, bool& found, double& value) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const NODE& node = nodes[mid];
    if (node.liveCount == 0 || !BoxesMeet(node.box, region)) return;
    const auto coordinate = [axis](const POINT_2D& p) { return axis == 0 ? p.x : p.y; };
    // Once a value is known, the box side bounds what the subtree can offer: looking for the
    // largest with 40 in hand, a box ending at 38 or 40 is skipped.
    if (found) {
        const double bound = largest ? (axis == 0 ? node.box.x1 : node.box.y1)
                                     : (axis == 0 ? node.box.x0 : node.box.y0);
        if (largest ? bound <= value : bound >= value) return;
    }
    const START_POINT& own = points[mid];
    if (alive[mid] && PointInBox(own.point, region)) {
        const double c = coordinate(own.point);
        if (!found || (largest ? c > value : c < value)) {
            value = c;
            found = true;
        }
    }
    SearchExtreme(lo, mid, region, axis, largest, found, value);
    SearchExtreme(mid + 1, hi, region, axis, largest, found, value);
}
