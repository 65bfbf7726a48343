#pragma once
// START_POINT_TREE: the start points of one sorter list's unplaced entries,
// for the sweeps of the cut order sorter. It answers which entry starts
// nearest to a point inside the current window (ties going to the entry
// earlier in the list) and how far the window must grow before another one
// enters, each in logarithmic time on spread-out designs, so a sweep over a
// large job does not compare every pair of paths. Only finite points belong
// here; an entry is taken out once it is placed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"

class START_POINT_TREE {
public:
    struct START_POINT {
        POINT_2D point;
        std::uint32_t order;  // the entry's position in its list; unique
    };

    explicit START_POINT_TREE(std::vector<START_POINT> points);

    std::size_t Count() const { return live; }

    // The order of the live point nearest to `from` whose point lies inside
    // the window, bounds included; among equally near ones the lowest order.
    // False when no live point lies inside the window.
    bool Nearest(POINT_2D from, const BOX_2D& window, std::uint32_t& order) const;
    // Takes the point of that order out; nothing when it is not live.
    void Remove(std::uint32_t order);
    // The smallest (or with largest, the largest) x (axis 0) or y (axis 1)
    // of the live points inside the region, bounds included; the region's
    // sides may be infinite. False when none lies there.
    bool Extreme(const BOX_2D& region, int axis, bool largest, double& value) const;

private:
    struct NODE {
        BOX_2D box;  // every point of the node's range
        std::uint32_t liveCount;
        std::uint32_t minLiveOrder;
    };
    struct NEAREST_SEARCH;

    void Build(std::size_t lo, std::size_t hi);
    void Refresh(std::size_t lo, std::size_t hi);
    void SearchNearest(std::size_t lo, std::size_t hi, NEAREST_SEARCH& search) const;
    void SearchExtreme(std::size_t lo, std::size_t hi, const BOX_2D& region, int axis, bool largest,
                       bool& found, double& value) const;

    // Tree order: the node of range [lo, hi) sits at (lo + hi) / 2.
    std::vector<START_POINT> points;
    std::vector<NODE> nodes;
    std::vector<std::uint8_t> alive;
    std::vector<std::size_t> positionOfOrder;
    std::size_t live = 0;
};
