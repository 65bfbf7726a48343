#include <algorithm>
#include <vector>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

struct PointKey {
    double primary, secondary;
    int tie;
};

// A key that is not a number compares equal to everything, so the pivot always
// equals itself and every partition makes progress.
int compareKeys(const PointKey& a, const PointKey& b) {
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

// In-place three-way quicksort that moves points only through SwapPoints,
// so edges and work records follow them.
template <class KeyOf>
void quickSortPoints(Shape& s, int first, int last, const KeyOf& keyOf) {
    while (last > first) {
        if (last - first == 1) {
            if (compareKeys(keyOf(first), keyOf(last)) > 0) {
                s.SwapPoints(first, last);
            }
            return;
        }
        const PointKey pivot = keyOf((first + last) / 2);
        int lt = first, i = first, gt = last;
        while (i <= gt) {
            const int c = compareKeys(keyOf(i), pivot);
            if (c < 0) {
                s.SwapPoints(lt++, i++);
            } else if (c > 0) {
                s.SwapPoints(i, gt--);
            } else {
                ++i;
            }
        }
        // Recurse into the smaller side so the stack stays logarithmic.
        if (lt - first < last - gt) {
            quickSortPoints(s, first, lt - 1, keyOf);
            first = gt + 1;
        } else {
            quickSortPoints(s, gt + 1, last, keyOf);
            last = lt - 1;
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

void Shape::SortPointsRounded(int first, int last) {
    quickSortPoints(*this, first, last, [this](int i) {
        return PointKey{pointData[i].roundedY, pointData[i].roundedX, 0};
    });
}

void Shape::SortPointRange(int first, int last) {
    quickSortPoints(*this, first, last, [this](int i) {
        return PointKey{points[i].y, points[i].x, pointData[i].oldIndex};
    });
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
