#pragma once
// No-fit polygons: the path that a moving polygon B's first point (its
// reference point) traces while B slides around a fixed polygon A touching
// it. Outside A (outer NFP) every reference position strictly inside the
// NFP makes B overlap A; inside a bin (inner NFP) every position inside it
// keeps B within the bin. The nesting lists the pairs its placement order
// needs, computes them here and keeps them in a cache keyed by a short text.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shapeops/nesting/nest_polygon.h"

using NFP_LIST = std::vector<std::unique_ptr<NEST_POLYGON>>;
// A key present with an empty list: computed, and B does not fit (inner
// NFPs only). A missing key: not available.
using NFP_CACHE = std::map<std::string, NFP_LIST>;

struct NFP_KEY {
    std::int32_t a = kNestBinId;  // the fixed polygon's id
    std::int32_t b = 0;           // the moving part's id
    bool inside = false;          // the inner NFP of the bin
    double aRotation = 0.0;       // degrees
    double bRotation = 0.0;

    // "A:%d,B:%d,inside:%d,Arotation:%d,Brotation:%d", the rotations
    // truncated toward zero.
    std::string ToString() const;
};

struct NFP_PAIR {
    const NEST_POLYGON* a = nullptr;  // not owned
    const NEST_POLYGON* b = nullptr;
    NFP_KEY key;
};

// The pairs the placement of an order needs: per part, its inner NFP with
// the bin, then its outer NFPs with every part before it. Keys already in
// the cache keep their entries and yield no pair; the cache keeps only the
// keys of this order.
std::vector<NFP_PAIR> BuildNfpPairs(const std::vector<const NEST_POLYGON*>& order,
                                    const std::vector<double>& rotations, const NEST_POLYGON* bin,
                                    NFP_CACHE& cache);

// Computes the pairs in order into the cache; stops before the next pair once
// the stop flag is set.
void ComputeNfps(const std::vector<NFP_PAIR>& pairs, NFP_CACHE& cache,
                 const std::atomic<bool>& stopRequested);

// The inner NFP of B in an axis-parallel rectangle A; empty when B's box is
// wider or higher than A's.
NFP_LIST RectangleInnerNfp(const NEST_POLYGON& a, const NEST_POLYGON& b);
// The outer NFP as the Minkowski sum of A and -B (edge by edge when both are
// convex, else Clipper's), moved by B's first point; empty when the sum is.
NFP_LIST MinkowskiDifferenceNfp(const NEST_POLYGON& a, const NEST_POLYGON& b);
// The NFP traced by sliding B around (or inside) A; empty when the orbit
// fails or, inside, when no start position exists. Closes both rings and
// marks A's visited vertices.
NFP_LIST OrbitNfp(NEST_POLYGON& a, NEST_POLYGON& b, bool inside);
