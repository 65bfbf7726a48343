/*
 * Computes points, lengths, bounds and nearest distances of a cubic by brute force, slowly but
 * without calling the functions under test. Everything rests on ReferencePoint, which the other
 * functions call at evenly spaced parameters; only the control points are read, never the stored
 * length.
 */
#pragma once
// Independent reference computations of cubic results, for the curve tests.

#include <cmath>

#include "geometry/math/cubic_segment.h"

// Independent reference computations for cubic results: the Bernstein form
// sampled densely.
inline POINT_2D ReferencePoint(const CUBIC_SEGMENT& c, double t) {
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return POINT_2D{b0 * c.P0.x + b1 * c.P1.x + b2 * c.P2.x + b3 * c.P3.x,
                    b0 * c.P0.y + b1 * c.P1.y + b2 * c.P2.y + b3 * c.P3.y};
}

inline double ReferenceLength(const CUBIC_SEGMENT& c, int samples = 20000) {
    // Chords cut corners, so the sum approaches the arc from below as samples grow.
    double sum = 0;
    POINT_2D prev = c.P0;
    for (int i = 1; i <= samples; ++i) {
        const POINT_2D p = ReferencePoint(c, static_cast<double>(i) / samples);
        sum += std::hypot(p.x - prev.x, p.y - prev.y);
        prev = p;
    }
    return sum;
}

inline BOX_2D ReferenceBounds(const CUBIC_SEGMENT& c, int samples = 20000) {
    // Starting from P0 covers t = 0, so the loop can begin at 1 and no made-up starting limits are
    // needed.
    BOX_2D box{c.P0.x, c.P0.y, c.P0.x, c.P0.y};
    for (int i = 1; i <= samples; ++i) {
        const POINT_2D p = ReferencePoint(c, static_cast<double>(i) / samples);
        box.x0 = std::fmin(box.x0, p.x);
        box.y0 = std::fmin(box.y0, p.y);
        box.x1 = std::fmax(box.x1, p.x);
        box.y1 = std::fmax(box.y1, p.y);
    }
    return box;
}

// Dense search refined by ternary search around the best sample.
inline double ReferenceNearestDistance(const CUBIC_SEGMENT& c, const POINT_2D& p,
                                       double* bestT = nullptr) {
    auto dist = [&](double t) {
        const POINT_2D q = ReferencePoint(c, t);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    const int samples = 4000;
    int best = 0;
    for (int i = 1; i <= samples; ++i) {
        if (dist(static_cast<double>(i) / samples) < dist(static_cast<double>(best) / samples))
            best = i;
    }
    // The bracket reaches one sample to either side, cut to the curve's range: best = 0 gives 0 to
    // 1/4000.
    double lo = std::fmax(0.0, (best - 1.0) / samples), hi = std::fmin(1.0, (best + 1.0) / samples);
    // Each round keeps two thirds of the bracket, so 200 rounds narrow it down to rounding; this
    // relies on a single dip inside it.
    for (int k = 0; k < 200; ++k) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (dist(m1) < dist(m2))
            hi = m2;
        else
            lo = m1;
    }
    if (bestT) *bestT = (lo + hi) / 2;
    return dist((lo + hi) / 2);
}
