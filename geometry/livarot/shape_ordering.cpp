#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

// A key that is not a number compares equal to everything, so the pivot always
// equals itself and every partition makes progress.
int compareKeys(const PointOrderEntry& a, const PointOrderEntry& b) {
    if (a.primary < b.primary) {
        return -1;
    }
    if (b.primary < a.primary) {
        return 1;
    }
    if (a.secondary < b.secondary) {
        return -1;
    }
    if (b.secondary < a.secondary) {
        return 1;
    }
    if (a.tie != b.tie) {
        return a.tie < b.tie ? -1 : 1;
    }
    return 0;
}

// In-place three-way quicksort of the entries (each a point's keys and index), by a three-way
// comparison. The order of points with equal keys is that of the swaps, so it is kept exactly
// as the points were once swapped one pair at a time; any entry type whose comparisons come
// out the same is swapped the same way.
template <class Entry, class Compare>
void quickSortEntries(std::vector<Entry>& v, int first, int last, const Compare& compare) {
    while (last > first) {
        if (last - first == 1) {
            if (compare(v[first], v[last]) > 0) {
                std::swap(v[first], v[last]);
            }
            return;
        }
        const Entry pivot = v[(first + last) / 2];
        int lt = first, i = first, gt = last;
        while (i <= gt) {
            const int c = compare(v[i], pivot);
            if (c < 0) {
                // Until a key equal to the pivot turns up, lt and i move together: nothing to
                // swap.
                if (lt != i) {
                    std::swap(v[lt], v[i]);
                }
                ++lt;
                ++i;
            } else if (c > 0) {
                std::swap(v[i], v[gt--]);
            } else {
                ++i;
            }
        }
        // Recurse into the smaller side so the stack stays logarithmic.
        if (lt - first < last - gt) {
            quickSortEntries(v, first, lt - 1, compare);
            first = gt + 1;
        } else {
            quickSortEntries(v, gt + 1, last, compare);
            last = lt - 1;
        }
    }
}

// A point's place on the sweep's grid as one number ordered as its keys (y, then x) are, and
// its index: a smaller entry than PointOrderEntry, compared in one step.
struct GridOrderEntry {
    std::int64_t key;
    int index;
};

int compareGridKeys(const GridOrderEntry& a, const GridOrderEntry& b) {
    return a.key < b.key ? -1 : (b.key < a.key ? 1 : 0);
}

// Whether a coordinate is a whole number of grid steps that 32 bits hold, and that number.
bool gridSteps(double v, std::int64_t& steps) {
    const double t = v * SHAPE_GRID;
    if (!(std::fabs(t) < 2147483647.0)) {
        return false;
    }
    // Within that range the truncated value is exact, and equals t only for a whole number.
    steps = static_cast<std::int64_t>(t);
    return static_cast<double>(steps) == t;
}

// Keys that are all numbers with strictly increasing tie-breaks are all distinct: they have a
// single sorted order, which any sort reaches.
bool distinctNumbers(const std::vector<PointOrderEntry>& v) {
    for (size_t k = 0; k < v.size(); ++k) {
        if (v[k].primary != v[k].primary || v[k].secondary != v[k].secondary ||
            (k > 0 && v[k].tie <= v[k - 1].tie)) {
            return false;
        }
    }
    return true;
}

// Puts the point named by indexAt(k) at index first + k for k < n, with its work records, and
// renames the ends of the edges at the moved points; indexAt(k) is left at -1. Without
// movePoints only the work records move (the points themselves are about to go).
template <class IndexAt>
void reorderShapePoints(Shape& s, int first, int n, const IndexAt& indexAt,
                        std::vector<int>& renamedEdges, bool movePoints = true) {
    std::vector<ShapePoint>& points = s.points;
    renamedEdges.clear();
    if (first == 0 && n == s.pointCount()) {
        // Every point may move: one pass along the edges renames their ends through a table
        // of new names (kept in renamedEdges), where walking each point's list would jump
        // about the memory.
        renamedEdges.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            renamedEdges[static_cast<size_t>(indexAt(k))] = k;
        }
        for (ShapeEdge& ed : s.edges) {
            if (ed.start >= 0 && ed.start < n) {
                ed.start = renamedEdges[static_cast<size_t>(ed.start)];
            }
            if (ed.end >= 0 && ed.end < n) {
                ed.end = renamedEdges[static_cast<size_t>(ed.end)];
            }
        }
    } else {
        // New names are written encoded below -1, so that no renamed end can be taken for
        // another point's old name while the lists are walked.
        auto encode = [](int p) { return -p - 2; };
        for (int k = 0; k < n; ++k) {
            const int from = indexAt(k);
            if (from == first + k) {
                continue;
            }
            int guard = points[from].inDegree + points[from].outDegree + 1;
            for (int e = points[from].firstEdge; e >= 0 && guard-- > 0;) {
                ShapeEdge& ed = s.edges[e];
                renamedEdges.push_back(e);
                if (ed.start == from) {
                    ed.start = encode(first + k);
                    e = ed.nextAtStart;
                } else {
                    ed.end = encode(first + k);
                    e = ed.nextAtEnd;
                }
            }
        }
        for (const int e : renamedEdges) {
            ShapeEdge& ed = s.edges[e];
            if (ed.start < -1) {
                ed.start = encode(ed.start);
            }
            if (ed.end < -1) {
                ed.end = encode(ed.end);
            }
        }
    }
    // Gather in place, cycle by cycle: index first + k takes the point at indexAt(k), which
    // frees that index for the entry that names it next.
    const bool pointDataOn = s.pointDataOn, pointResultOn = s.pointResultOn;
    for (int k = 0; k < n; ++k) {
        if (indexAt(k) < 0 || indexAt(k) == first + k) {
            continue;
        }
        const ShapePoint held = movePoints ? points[first + k] : ShapePoint{};
        const PointSweepData heldData = pointDataOn ? s.pointData[first + k] : PointSweepData{};
        const ResultPointData heldResult =
            pointResultOn ? s.pointResult[first + k] : ResultPointData{};
        int j = k;
        for (;;) {
            const int from = indexAt(j);
            indexAt(j) = -1;
            if (from == first + k) {
                if (movePoints) {
                    points[first + j] = held;
                }
                if (pointDataOn) {
                    s.pointData[first + j] = heldData;
                }
                if (pointResultOn) {
                    s.pointResult[first + j] = heldResult;
                }
                break;
            }
            if (movePoints) {
                points[first + j] = points[from];
            }
            if (pointDataOn) {
                s.pointData[first + j] = s.pointData[from];
            }
            if (pointResultOn) {
                s.pointResult[first + j] = s.pointResult[from];
            }
            j = from - first;
        }
    }
}

int octantCode(double dx, double dy) {
    if (dx == 0.0) {
        if (dy < 0.0) {
            return 0;
        }
        if (dy > 0.0) {
            return 4;
        }
        return -1;
    }
    if (dx > 0.0) {
        if (dy < 0.0) {
            return 1;
        }
        if (dy == 0.0) {
            return 2;
        }
        return 3;
    }
    if (dy > 0.0) {
        return 5;
    }
    if (dy == 0.0) {
        return 6;
    }
    return 7;
}

struct EdgeDirection {
    int edge;
    bool starts;
    double dx, dy;
};

}  // namespace

int CompareEdgeDirections(double adx, double ady, double bdx, double bdy, bool aStarts,
                          bool bStarts) {
    const int ca = octantCode(adx, ady);
    const int cb = octantCode(bdx, bdy);
    if (ca != cb) {
        return ca < cb ? 1 : -1;
    }
    const double c = adx * bdy - ady * bdx;
    if (c > 1e-6) {
        return 1;
    }
    if (c < -1e-6) {
        return -1;
    }
    if (aStarts == bStarts) {
        return 0;
    }
    return aStarts ? -1 : 1;
}

void Shape::SortPoints() {
    if (pointCount() > 0) {
        SortPointsRounded(0, pointCount() - 1);
    }
}

namespace {

// The grid entries of points first..last in sorted order (the quicksort's, so equal points keep
// the same order); false when some rounded point is off the grid.
bool sortedGridEntries(const std::vector<PointSweepData>& pointData, int first, int last,
                       std::vector<GridOrderEntry>& order) {
    order.reserve(static_cast<size_t>(last - first + 1));
    bool onGrid = true;
    for (int i = first; i <= last && onGrid; ++i) {
        std::int64_t x = 0, y = 0;
        onGrid = gridSteps(pointData[i].roundedY, y) && gridSteps(pointData[i].roundedX, x);
        order.push_back({y * 4294967296LL + (x + 2147483648LL), i});
    }
    if (onGrid) {
        quickSortEntries(order, 0, last - first, compareGridKeys);
    }
    return onGrid;
}

}  // namespace

bool Shape::SortPointsToFirstEdges(std::vector<int>& firstEdges) {
    const int n = pointCount();
    std::vector<GridOrderEntry> order;
    if (n < 1 || !pointDataOn || !sortedGridEntries(pointData, 0, n - 1, order)) {
        return false;
    }
    firstEdges.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        firstEdges[static_cast<size_t>(k)] =
            points[static_cast<size_t>(order[static_cast<size_t>(k)].index)].firstEdge;
    }
    reorderShapePoints(
        *this, 0, n, [&order](int k) -> int& { return order[static_cast<size_t>(k)].index; },
        renamedEdges, false);
    std::vector<int>().swap(renamedEdges);
    return true;
}

void Shape::SortPointsRounded(int first, int last) {
    if (last <= first) {
        return;
    }
    // Rounded points lie on the grid: each point's keys make one whole number, sorted with the
    // same swaps (so equal points keep the same order) in smaller entries. Should some key be
    // off the grid, the keys themselves are sorted.
    std::vector<GridOrderEntry> order;
    if (sortedGridEntries(pointData, first, last, order)) {
        reorderShapePoints(
            *this, first, last - first + 1,
            [&order](int k) -> int& { return order[static_cast<size_t>(k)].index; }, renamedEdges);
    } else {
        std::vector<GridOrderEntry>().swap(order);
        sortPoints(first, last, [this](int i) {
            return PointOrderEntry{pointData[i].roundedY, pointData[i].roundedX, 0, i};
        });
    }
    if (first == 0 && last == pointCount() - 1) {
        // A whole-shape sort happens once per sweep: do not keep its scratch.
        std::vector<PointOrderEntry>().swap(pointOrder);
        std::vector<int>().swap(renamedEdges);
    }
}

void Shape::SortPointRange(int first, int last) {
    sortPoints(first, last, [this](int i) {
        return PointOrderEntry{points[i].y, points[i].x, pointData[i].oldIndex, i};
    });
}

void Shape::sortLine(int first, int last) {
    lineIndex.resize(static_cast<size_t>(std::max(last - first + 1, 0)));
    sortPoints(
        first, last,
        [this](int i) {
            return PointOrderEntry{points[i].y, points[i].x, i, i};
        },
        lineIndex.data());
}

Shape::LineKey* Shape::sortLongLine(int first, int m) {
    lineKeys.resize(static_cast<size_t>(m));
    LineKey* const order = lineKeys.data();
    for (int k = 0; k < m; ++k) {
        order[k] = LineKey{points[first + k].x, k};
    }
    std::sort(order, order + m, [](const LineKey& a, const LineKey& b) {
        return a.x < b.x || (a.x == b.x && a.offset < b.offset);
    });
    return order;
}

bool Shape::assembleLevelLine(int first, int last, int& end) {
    // A line of fresh points (no edges: a line's points get theirs once it is sorted), all at
    // one y and x a number: sorted by x and then index (distinct keys, so the one sorted
    // order), and written over once from their keys, equal ones merged. A short line is
    // sorted by insertion into place as its points are checked.
    constexpr int kShortLine = 32;
    const int m = last - first + 1;
    if (pointDataOn) {
        return false;
    }
    // The same y to the bit (a zero keeps its sign), so that the points written back from it
    // are those that were there.
    const double y = points[first].y;
    if (y != y) {
        return false;
    }
    const std::uint64_t yBits = std::bit_cast<std::uint64_t>(y);
    auto fresh = [yBits](const ShapePoint& p) {
        return p.x == p.x && std::bit_cast<std::uint64_t>(p.y) == yBits && p.inDegree == 0 &&
               p.outDegree == 0 && p.firstEdge == -1 && p.lastEdge == -1;
    };
    std::array<LineKey, kShortLine> shortOrder;
    LineKey* order = shortOrder.data();
    if (m <= kShortLine) {
        for (int k = 0; k < m; ++k) {
            const ShapePoint& p = points[first + k];
            if (!fresh(p)) {
                return false;
            }
            const double x = p.x;
            int j = k;
            // Indices come in increasing order: an equal position stays behind.
            for (; j > 0 && x < order[j - 1].x; --j) {
                order[j] = order[j - 1];
            }
            order[j] = LineKey{x, k};
        }
    } else {
        for (int i = first; i <= last; ++i) {
            if (!fresh(points[i])) {
                return false;
            }
        }
        order = sortLongLine(first, m);
    }
    if (pointResultOn) {
        heldResults.assign(pointResult.begin() + first, pointResult.begin() + last + 1);
    }
    lineIndex.resize(static_cast<size_t>(m));
    int kept = first - 1;
    for (int k = 0; k < m; ++k) {
        const int from = order[k].offset;
        if (k > 0 && order[k].x == order[k - 1].x) {
            lineIndex[static_cast<size_t>(from)] = kept;
            if (pointResultOn) {
                MergeWindingEdge(pointResult[kept], heldResults[static_cast<size_t>(from)]);
            }
            continue;
        }
        ++kept;
        // A fresh point is its coordinates and nothing else.
        points[kept] = ShapePoint{order[k].x, y};
        if (pointResultOn) {
            pointResult[kept] = heldResults[static_cast<size_t>(from)];
        }
        lineIndex[static_cast<size_t>(from)] = kept;
    }
    end = kept + 1;
    return true;
}

template <class KeyOf>
void Shape::sortPoints(int first, int last, const KeyOf& keyOf, int* sortedPlace) {
    if (last <= first) {
        return;
    }
    pointOrder.clear();
    // Exact room: a whole-shape sort takes this scratch beside the sweep's work arrays, and
    // growing it step by step would hold up to three times as much at once.
    pointOrder.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) {
        pointOrder.push_back(keyOf(i));
    }
    if (distinctNumbers(pointOrder)) {
        // One sorted order: the library's sort finds the quicksort's.
        std::sort(pointOrder.begin(), pointOrder.end(),
                  [](const PointOrderEntry& a, const PointOrderEntry& b) {
                      return compareKeys(a, b) < 0;
                  });
    } else {
        quickSortEntries(pointOrder, 0, last - first, compareKeys);
    }
    if (sortedPlace != nullptr) {
        for (int k = 0; k <= last - first; ++k) {
            sortedPlace[pointOrder[k].index - first] = first + k;
        }
    }
    reorderPoints(first);
}

void Shape::reorderPoints(int first) {
    reorderShapePoints(
        *this, first, static_cast<int>(pointOrder.size()),
        [this](int k) -> int& { return pointOrder[static_cast<size_t>(k)].index; }, renamedEdges);
}

void Shape::SortEdges() {
    if (!edgesChanged) {
        return;
    }
    edgesChanged = false;
    std::vector<EdgeDirection> list;
    std::vector<EdgeDirection> scratch;
    for (int p = 0; p < pointCount(); ++p) {
        ShapePoint& pt = points[p];
        if (pt.inDegree + pt.outDegree <= 1) {
            continue;
        }
        if (pt.inDegree + pt.outDegree == 2 && pt.firstEdge >= 0) {
            // Two edges (most points of a clean polygon): the second goes first only when it
            // strictly comes first, as the merge below would order them.
            const int a = pt.firstEdge, b = NextAt(p, a);
            if (b >= 0 && b != a && NextAt(p, b) < 0) {
                auto direction = [&](int e, double& dx, double& dy) {
                    const bool starts = edges[e].start == p;
                    dx = starts ? edges[e].dx : -edges[e].dx;
                    dy = starts ? edges[e].dy : -edges[e].dy;
                    return starts;
                };
                double adx, ady, bdx, bdy;
                const bool aStarts = direction(a, adx, ady);
                const bool bStarts = direction(b, bdx, bdy);
                const bool swapped =
                    CompareEdgeDirections(bdx, bdy, adx, ady, bStarts, aStarts) > 0;
                const int first = swapped ? b : a, second = swapped ? a : b;
                pt.firstEdge = first;
                pt.lastEdge = second;
                auto link = [&](int e, int prev, int next) {
                    ShapeEdge& ed = edges[e];
                    if (ed.start == p) {
                        ed.prevAtStart = prev;
                        ed.nextAtStart = next;
                    } else {
                        ed.prevAtEnd = prev;
                        ed.nextAtEnd = next;
                    }
                };
                link(first, -1, second);
                link(second, first, -1);
                continue;
            }
        }
        list.clear();
        int guard = pt.inDegree + pt.outDegree + 1;
        for (int e = pt.firstEdge; e >= 0 && guard-- > 0; e = NextAt(p, e)) {
            const bool starts = edges[e].start == p;
            list.push_back({e, starts, starts ? edges[e].dx : -edges[e].dx,
                            starts ? edges[e].dy : -edges[e].dy});
        }
        // Bottom-up merge sort: safe whatever the comparison does with near-equal directions.
        const size_t n = list.size();
        scratch.resize(n);
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi) {
                    const EdgeDirection& a = list[i];
                    const EdgeDirection& b = list[j];
                    // Take from the right run only when it strictly comes first.
                    if (CompareEdgeDirections(b.dx, b.dy, a.dx, a.dy, b.starts, a.starts) > 0) {
                        scratch[k++] = list[j++];
                    } else {
                        scratch[k++] = list[i++];
                    }
                }
                while (i < mid) {
                    scratch[k++] = list[i++];
                }
                while (j < hi) {
                    scratch[k++] = list[j++];
                }
            }
            list.swap(scratch);
        }
        pt.firstEdge = list.front().edge;
        pt.lastEdge = list.back().edge;
        for (size_t k = 0; k < n; ++k) {
            const int prev = k > 0 ? list[k - 1].edge : -1;
            const int next = k + 1 < n ? list[k + 1].edge : -1;
            ShapeEdge& ed = edges[list[k].edge];
            if (list[k].starts) {
                ed.prevAtStart = prev;
                ed.nextAtStart = next;
            } else {
                ed.prevAtEnd = prev;
                ed.nextAtEnd = next;
            }
        }
    }
}

}  // namespace livarot
