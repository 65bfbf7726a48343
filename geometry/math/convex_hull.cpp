#include "geometry/math/convex_hull.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>

#include "geometry/math/saturated_int.h"

namespace {

// Products of coordinate differences are formed in 64 bits: in 32 bits they
// wrap for outlines a few metres across.
int64_t Cross(const HULL_INT_POINT& a, const HULL_INT_POINT& b, const HULL_INT_POINT& c) {
    return (int64_t(a.x) - c.x) * (int64_t(b.y) - c.y) -
           (int64_t(a.y) - c.y) * (int64_t(b.x) - c.x);
}

double CrossFrom(const POINT_2D& a, const POINT_2D& b, const POINT_2D& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

void CONVEX_HULL_WORK::SplitByBaseLine() {
    std::sort(points.begin(), points.end(), [](const HULL_INT_POINT& a, const HULL_INT_POINT& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    left = points.front();
    right = points.back();
    setA.clear();
    setB.clear();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const HULL_INT_POINT& p = points[i];
        int64_t cross = (int64_t(left.x) - right.x) * (int64_t(p.y) - right.y) -
                        (int64_t(left.y) - right.y) * (int64_t(p.x) - right.x);
        (cross < 0 ? setA : setB).push_back(p);
    }
    points.erase(points.end() - 1);
    points.erase(points.begin());
}

void CONVEX_HULL_WORK::BuildChain(std::vector<HULL_INT_POINT> set,
                                  std::vector<HULL_INT_POINT>& chain, int sign) {
    set.push_back(right);
    chain.clear();
    chain.push_back(left);
    for (const HULL_INT_POINT& p : set) {
        chain.push_back(p);
        while (chain.size() >= 3) {
            size_t n = chain.size();
            int64_t v = Cross(chain[n - 3], chain[n - 2], chain[n - 1]);
            if (v * sign > 0) {
                break;
            }
            chain.erase(chain.begin() + static_cast<ptrdiff_t>(n - 2));
        }
    }
}

void CONVEX_HULL_WORK::JoinChains() {
    hull = chainB;
    for (size_t i = chainA.size() - 1; i-- > 0;) {
        hull.push_back(chainA[i]);
    }
}

bool ComputeIntegerConvexHull(const POINT_LIST& points, POINT_LIST& out) {
    if (points.size() < 3) {
        return false;
    }
    CONVEX_HULL_WORK work;
    work.points.reserve(points.size());
    for (const POINT_2D* p : points) {
        work.points.push_back(HULL_INT_POINT{SaturatedTruncate(p->x), SaturatedTruncate(p->y)});
    }
    work.SplitByBaseLine();
    work.BuildChain(work.setB, work.chainB, 1);
    work.BuildChain(work.setA, work.chainA, -1);
    work.JoinChains();
    for (const HULL_INT_POINT& p : work.hull) {
        AppendNewPoint(out, p.x, p.y);
    }
    return true;
}

namespace {

// One monotone chain over points in the given order; only strictly positive
// turns survive. The chain's last point is dropped (it starts the other one).
template <typename It>
void BuildMonotoneChain(It begin, It end, POINT_LIST& chain) {
    DeleteAllPointers(chain);
    for (It it = begin; it != end; ++it) {
        const POINT_2D& p = **it;
        while (chain.size() >= 2 && CrossFrom(*chain[chain.size() - 2], *chain.back(), p) <= 0) {
            delete chain.back();
            chain.pop_back();
        }
        chain.push_back(new POINT_2D(p));
    }
    if (!chain.empty()) {
        delete chain.back();
        chain.pop_back();
    }
}

}  // namespace

void ComputeConvexHull(POINT_LIST& points, POINT_LIST& out) {
    if (points.empty()) {
        return;
    }
    POINT_LIST forward;
    POINT_LIST backward;
    BuildMonotoneChain(points.begin(), points.end(), forward);
    BuildMonotoneChain(points.rbegin(), points.rend(), backward);
    std::reverse(points.begin(), points.end());
    AppendPointCopies(out, backward);
    AppendPointCopies(out, forward);
    AppendNewPoint(out, points.front()->x, points.front()->y);
    DestroyPointerVector(forward);
    DestroyPointerVector(backward);
}
