// Snapping a rectangle's edges to the grid, the guidelines and the sorted
// object lines.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "editing/snap/snap_lines.h"
#include "geometry/units.h"

namespace {

// Decides which lines a proposed rectangle snaps to. SnapRectToGrid clears the hits and tries the
// grid, then the guidelines, and stops as soon as one of them has snapped an axis; otherwise it
// searches the sorted object lines. Grid and guideline hits are written into one result line per
// axis that the guideline list holds, so a later snap overwrites them, while object hits point at
// the list entries themselves. Doubles are checked against the int32 range before they are cast to
// positions.
int ToleranceFor(const SNAP_SETTINGS& settings, SNAP_FLAGS flags) {
    // The callers compare with <=, so a tolerance of 0 still accepts a line at exactly the value.
    return (flags & SNAP_EXACT) != 0 ? 0 : settings.tolerance;
}

bool FitsInt(double value) {
    // The limits are one unit wider than int32 because the cast truncates: 2147483647.5 still
    // becomes 2147483647, while 2147483648.0 has no int32 value and is refused.
    return std::isfinite(value) && value > std::numeric_limits<int32_t>::min() - 1.0 &&
           value < std::numeric_limits<int32_t>::max() + 1.0;
}

// The hit line of one axis takes the position and becomes the hit.
void Hit(SNAP_LINE& line, int32_t position, const SNAP_LINE*& hit) {
    // Every field is set because the line is reused and may still hold the previous snap.
    line.position = position;
    line.from = 0;
    line.to = 0;
    line.object = nullptr;
    line.gridOrGuide = true;
    hit = &line;
}

// The grid line nearest to the value (a multiple of the step), when it lies
// within the tolerance.
bool NearGridLine(double value, double step, int tolerance, int32_t& position) {
    // With step 25 and value 60, floor(2.4 + 0.5) is 2, so the line is 50, at distance 10. A value
    // halfway between two lines goes to the upper one: 62.5 gives 75. The step must be above 0,
    // which SnapToGrid checks.
    const double line = std::floor(value / step + 0.5) * step;
    if (!FitsInt(line) || !(std::fabs(line - value) <= tolerance)) return false;
    // With a fractional step the position loses its fraction, after the tolerance was tested on
    // the exact line: 37.5 is kept as 37.
    position = static_cast<int32_t>(line);
    return true;
}

// One axis of the grid: the low edge first, then the high one.
bool SnapAxisToGrid(double low, double high, bool snapLow, bool snapHigh, double step,
                    int tolerance, SNAP_LINE& line, const SNAP_LINE*& lowHit,
                    const SNAP_LINE*& highHit) {
    int32_t position = 0;
    // An axis has a single result line, so one edge at most can hit. The low edge wins whenever it
    // is within the tolerance, even if the high edge lies closer to its own grid line.
    if (snapLow && NearGridLine(low, step, tolerance, position)) {
        Hit(line, position, lowHit);
        return true;
    }
    if (snapHigh && NearGridLine(high, step, tolerance, position)) {
        Hit(line, position, highHit);
        return true;
    }
    return false;
}

// One axis of the guidelines: the nearest guideline within the tolerance
// of either edge; on a tie the earlier guideline, and the low edge before
// the high one.
bool SnapAxisToGuides(const std::vector<std::unique_ptr<CQZ_MivoGuideline>>& guides, bool vertical,
                      double low, double high, bool snapLow, bool snapHigh, int tolerance,
                      SNAP_LINE& line, const SNAP_LINE*& lowHit, const SNAP_LINE*& highHit) {
    double best = std::numeric_limits<double>::infinity();
    double bestPosition = 0.0;
    // Remembers which of the caller's pointers to set, so neither is touched until the whole list
    // has been compared.
    const SNAP_LINE** bestHit = nullptr;
    for (const auto& guide : guides) {
        const double c = INTERNAL_UNITS_PER_INCH * (vertical ? guide->x : guide->y);
        if (!FitsInt(c)) continue;
        const double toLow = std::fabs(low - c);
        const double toHigh = std::fabs(high - c);
        // Both edges compete for the same best distance. With edges 100 and 200, tolerance 10 and
        // guidelines at 103 and 199, the first sets best to 3 on the low edge and the second beats
        // it with 1 on the high edge.
        if (snapLow && toLow <= tolerance && toLow < best) {
            best = toLow;
            bestPosition = c;
            bestHit = &lowHit;
        }
        if (snapHigh && toHigh <= tolerance && toHigh < best) {
            best = toHigh;
            bestPosition = c;
            bestHit = &highHit;
        }
    }
    if (bestHit == nullptr) return false;
    Hit(line, static_cast<int32_t>(bestPosition), *bestHit);
    return true;
}

// The rectangle's value truncated toward zero, as the lines hold positions.
int32_t TruncatedValue(double value) {
    if (!FitsInt(value)) {
        // Out-of-range values are clamped to the nearer limit; NaN fails the comparison and gets
        // the minimum.
        return value > 0 ? std::numeric_limits<int32_t>::max()
                         : std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int SNAP_HITS::Count() const {
    int count = 0;
    for (const SNAP_LINE* hit : {left, centerX, right, top, centerY, bottom}) {
        count += hit != nullptr ? 1 : 0;
    }
    return count;
}

const SNAP_LINE* SNAP_LINES::FindNearest(const LineList& list, int32_t value, int tolerance) {
    // The front line is read below to seed the search, so an empty list has to leave here.
    if (list.empty()) return nullptr;
    // Distances in 64 bits: two int32 positions may lie 2^32 apart.
    const auto distance = [value](const SNAP_LINE& line) {
        return std::llabs(static_cast<int64_t>(value) - line.position);
    };
    const SNAP_LINE* best = list.front().get();
    int64_t bestDistance = distance(*best);
    // The search visits the lines on both sides of the value, so the
    // nearest is among those it meets.
    size_t low = 0;
    size_t high = list.size();  // one past the last candidate
    // The list must be sorted by ascending position. With lines at 10, 20, 30, 40 and value 27,
    // the search meets 20 (distance 7), moves right, meets 30 (distance 3) and ends with 30 as the
    // best.
    while (low < high) {
        const size_t middle = low + (high - low - 1) / 2;
        const SNAP_LINE* line = list[middle].get();
        const int64_t d = distance(*line);
        if (d < bestDistance) {
            best = line;
            bestDistance = d;
        }
        // Nothing can be nearer than distance 0, so the search ends here.
        if (line->position == value) return line;
        if (value < line->position) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // The tolerance plays no part in the search itself; it only decides whether the nearest line
    // counts.
    return bestDistance <= tolerance ? best : nullptr;
}

int SNAP_LINES::SnapToGrid(const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits) {
    const SNAP_SETTINGS settings = ReadSnapSettings();
    const double step = INTERNAL_UNITS_PER_INCH * settings.gridStep;
    // The default grid step is 0, which would otherwise be a divisor in NearGridLine.
    if (!std::isfinite(step) || step <= 0.0) return 0;
    const int tolerance = ToleranceFor(settings, flags);
    int axes = 0;
    // The axes are independent and have separate result lines, so x and y can both snap in one
    // call.
    axes += SnapAxisToGrid(rect.x0, rect.x1, (flags & SNAP_LEFT) != 0, (flags & SNAP_RIGHT) != 0,
                           step, tolerance, lists.xSnapResult, hits.left, hits.right)
                ? 1
                : 0;
    axes += SnapAxisToGrid(rect.y0, rect.y1, (flags & SNAP_TOP) != 0, (flags & SNAP_BOTTOM) != 0,
                           step, tolerance, lists.ySnapResult, hits.top, hits.bottom)
                ? 1
                : 0;
    return axes;
}

int SNAP_LINES::SnapToGuides(const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits) {
    const int tolerance = ToleranceFor(ReadSnapSettings(), flags);
    int axes = 0;
    axes += SnapAxisToGuides(lists.vertical, true, rect.x0, rect.x1, (flags & SNAP_LEFT) != 0,
                             (flags & SNAP_RIGHT) != 0, tolerance, lists.xSnapResult, hits.left,
                             hits.right)
                ? 1
                : 0;
    axes += SnapAxisToGuides(lists.horizontal, false, rect.y0, rect.y1, (flags & SNAP_TOP) != 0,
                             (flags & SNAP_BOTTOM) != 0, tolerance, lists.ySnapResult, hits.top,
                             hits.bottom)
                ? 1
                : 0;
    return axes;
}

int SnapRectToGrid(SNAP_LINES& lines, const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits) {
    // The grid and guideline searches write a pointer only when they hit, so stale ones must be
    // cleared first.
    hits = SNAP_HITS{};
    const SNAP_SETTINGS settings = ReadSnapSettings();
    if (settings.snapToGrid) {
        const int snapped = lines.SnapToGrid(rect, flags, hits);
        // One snapped axis is enough to stop: if the grid catches only x, y stays unsnapped even
        // with a guideline beside it.
        if (snapped > 0) return snapped;
    }
    if (settings.snapToGuides) {
        const int snapped = lines.SnapToGuides(rect, flags, hits);
        if (snapped > 0) return snapped;
    }
    const int tolerance = ToleranceFor(settings, flags);
    const auto& vertical = lines.Vertical();
    const auto& horizontal = lines.Horizontal();
    if ((flags & SNAP_LEFT) != 0) {
        // Unlike the grid and the guidelines, object lines are looked up for each edge separately,
        // so left and right can both hit.
        hits.left = SNAP_LINES::FindNearest(vertical, TruncatedValue(rect.x0), tolerance);
    }
    if ((flags & SNAP_RIGHT) != 0) {
        hits.right = SNAP_LINES::FindNearest(vertical, TruncatedValue(rect.x1), tolerance);
    }
    if ((flags & SNAP_TOP) != 0) {
        hits.top = SNAP_LINES::FindNearest(horizontal, TruncatedValue(rect.y0), tolerance);
    }
    if ((flags & SNAP_BOTTOM) != 0) {
        hits.bottom = SNAP_LINES::FindNearest(horizontal, TruncatedValue(rect.y1), tolerance);
    }
    if (settings.snapToCenters) {
        const double cx = (rect.x1 - rect.x0) * 0.5 + rect.x0;
        const double cy = (rect.y1 - rect.y0) * 0.5 + rect.y0;
        // The centres depend on the setting alone; no edge flag switches them off.
        hits.centerX = SNAP_LINES::FindNearest(vertical, TruncatedValue(cx), tolerance);
        hits.centerY = SNAP_LINES::FindNearest(horizontal, TruncatedValue(cy), tolerance);
    }
    return hits.Count();
}
