/*
 * Cubic Beziers are sampled, measured, split and boxed here by three evaluations of the same
 * curve: repeated interpolation (which also yields the split halves), Bernstein weights for the
 * walk to a given length, and power-basis coefficients where the derivative is wanted too. They
 * agree in exact arithmetic but may differ in the last bits, so swapping one for another can
 * change results. The two length walks step t by the same constant, add up single-precision chords
 * and may write the segment's cached length. The bounds come from the end points alone, without
 * sampling, and can settle a step count before a walk is needed.
 */
#include "geometry/math/cubic_segment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/math/polynomial_roots.h"

namespace {

constexpr double kLengthStep = 0.02;
// Tied to kLengthStep: 50 x 0.02 = 1. Changing one without the other ends the walk short of P3 or
// repeats the end point.
constexpr int kLengthSteps = 50;

// A, B, C are the first round of interpolation, D and E the second, and M the point on the curve.
// P0, A, D, M control the part before t, and M, E, C, P3 the part after it.
struct Casteljau {
    POINT_2D A, B, C, D, E, M;
};

Casteljau DeCasteljau(const POINT_2D& P0, const POINT_2D& P1, const POINT_2D& P2,
                      const POINT_2D& P3, double t) {
    Casteljau r;
    r.A = Lerp(P0, P1, t);
    r.B = Lerp(P1, P2, t);
    r.C = Lerp(P2, P3, t);
    r.D = Lerp(r.A, r.B, t);
    r.E = Lerp(r.B, r.C, t);
    r.M = Lerp(r.D, r.E, t);
    return r;
}

// The chord is measured with a single-precision square root.
double SinglePrecisionChord(const POINT_2D& a, const POINT_2D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The squared length is narrowed before the root: above about 3.4e38 it becomes infinite, and
    // a tiny one such as 1e-46 becomes zero, so distinct points can give a zero chord.
    return static_cast<double>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
}

// The weights add up to (u + t)^3 = 1; at t = 0.5 they are 0.125, 0.375, 0.375, 0.125. At t = 1
// the first three vanish, and finite control points give P3 itself.
POINT_2D Bernstein(const POINT_2D& P0, const POINT_2D& P1, const POINT_2D& P2, const POINT_2D& P3,
                   double t) {
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * t * u * u;
    const double b2 = 3.0 * t * t * u;
    const double b3 = t * t * t;
    return POINT_2D{b0 * P0.x + b1 * P1.x + b2 * P2.x + b3 * P3.x,
                    b0 * P0.y + b1 * P1.y + b2 * P2.y + b3 * P3.y};
}

}  // namespace

void EvaluateCubicAt(const CUBIC_SEGMENT& segment, float t, POINT_2D& point) {
    point = DeCasteljau(segment.P0, segment.P1, segment.P2, segment.P3, t).M;
}

void EvaluateCubicFromPoints(POINT_2D& point, const POINT_2D& P0, const POINT_2D& P1,
                             const POINT_2D& P2, const POINT_2D& P3, float t) {
    point = DeCasteljau(P0, P1, P2, P3, t).M;
}

void EvaluateCubicWithTangent(const CUBIC_SEGMENT& segment, double t, POINT_2D& point,
                              POINT_2D& derivative, bool reversed) {
    // Reading the control points backwards traces the same curve with t standing for 1 - t, so the
    // derivative then points towards the segment's P0.
    const POINT_2D& P0 = reversed ? segment.P3 : segment.P0;
    const POINT_2D& P1 = reversed ? segment.P2 : segment.P1;
    const POINT_2D& P2 = reversed ? segment.P1 : segment.P2;
    const POINT_2D& P3 = reversed ? segment.P0 : segment.P3;
    // Coefficients of B(t) = a3 t^3 + a2 t^2 + a1 t + P0. With P1 equal to P0, a1 is zero and the
    // derivative at t = 0 gives no direction.
    const POINT_2D a3{P3.x - 3.0 * P2.x + 3.0 * P1.x - P0.x, P3.y - 3.0 * P2.y + 3.0 * P1.y - P0.y};
    const POINT_2D a2{3.0 * P2.x - 6.0 * P1.x + 3.0 * P0.x, 3.0 * P2.y - 6.0 * P1.y + 3.0 * P0.y};
    const POINT_2D a1{3.0 * P1.x - 3.0 * P0.x, 3.0 * P1.y - 3.0 * P0.y};
    const double t2 = t * t;
    const double t3 = t2 * t;
    point =
        POINT_2D{a3.x * t3 + a2.x * t2 + a1.x * t + P0.x, a3.y * t3 + a2.y * t2 + a1.y * t + P0.y};
    derivative =
        POINT_2D{3.0 * a3.x * t2 + 2.0 * a2.x * t + a1.x, 3.0 * a3.y * t2 + 2.0 * a2.y * t + a1.y};
}

double ApproximateCubicLength(CUBIC_SEGMENT& segment) {
    POINT_2D prev = segment.P0;
    // The first sample is one step in, because P0 already serves as the previous point.
    double t = kLengthStep;
    double sum = 0.0;
    for (int i = 0; i < kLengthSteps; ++i) {
        POINT_2D point;
        EvaluateCubicFromPoints(point, segment.P0, segment.P1, segment.P2, segment.P3,
                                static_cast<float>(t));
        sum += SinglePrecisionChord(prev, point);
        prev = point;
        t += kLengthStep;
        // Repeated addition of 0.02 gathers rounding error; the clamp stops t from running beyond
        // the end of the curve.
        if (t > 1.0) {
            t = 1.0;
        }
    }
    segment.length = sum;
    return sum;
}

bool SampledCubicLengthBounds(const CUBIC_SEGMENT& segment, double& lower, double& upper) {
    // Each sampled chord is rounded twice at single precision: well under
    // this relative margin; the absolute one covers the end sample, which
    // de Casteljau may put an ulp off P3.
    constexpr double kRelativeMargin = 1e-5;
    constexpr double kAbsoluteMargin = 1e-6;
    // Far below where a squared chord overflows single precision.
    constexpr double kLargestLength = 1e15;
    const double chord = Distance(segment.P0, segment.P3);
    const double polygon = Distance(segment.P0, segment.P1) + Distance(segment.P1, segment.P2) +
                           Distance(segment.P2, segment.P3);
    // Both tests are negated so that a NaN, which fails every ordered comparison, is refused as
    // well.
    if (!(polygon < kLargestLength) || !(chord >= 0.0)) return false;
    // For (0,0), (0,3), (4,3), (4,0) the chord is 4 and the polygon 10, giving about 3.99996 and
    // 10.0001. When P0 and P3 coincide the margin would make the lower bound negative, hence the
    // floor at zero.
    lower = std::max(0.0, chord * (1 - kRelativeMargin) - kAbsoluteMargin);
    upper = polygon * (1 + kRelativeMargin) + kAbsoluteMargin;
    return true;
}

double SettledCubicStepCount(const CUBIC_SEGMENT& segment, double step) {
    double lower = 0.0, upper = 0.0;
    if (!(step > 0.0) || !SampledCubicLengthBounds(segment, lower, upper)) return -1.0;
    // With bounds of about 4 and 10, a step of 11 gives 0 on both sides and is settled; a step of
    // 5 gives 0 and 2, so the answer is -1.
    const double fewest = std::floor(lower / step);
    return fewest == std::floor(upper / step) ? fewest : -1.0;
}

bool CubicParameterAtLength(CUBIC_SEGMENT& segment, double distance, double& t, bool fromEnd) {
    // Swapping the ends here lets one loop serve both directions; t then counts from the end the
    // walk starts at.
    const POINT_2D& P0 = fromEnd ? segment.P3 : segment.P0;
    const POINT_2D& P1 = fromEnd ? segment.P2 : segment.P1;
    const POINT_2D& P2 = fromEnd ? segment.P1 : segment.P2;
    const POINT_2D& P3 = fromEnd ? segment.P0 : segment.P3;
    POINT_2D prev = P0;
    double tPrev = 0.0;
    double tNow = kLengthStep;
    double sum = 0.0;
    for (int i = 0; i < kLengthSteps; ++i) {
        const POINT_2D point = Bernstein(P0, P1, P2, P3, tNow);
        const double chord = SinglePrecisionChord(prev, point);
        sum += chord;
        // The comparison is strict: a distance equal to the whole length runs through the loop,
        // returns false and leaves t unwritten.
        if (sum > distance) {
            // Interpolate inside the last step. Only a negative distance
            // (or a zero chord) can put the fraction outside the step; keep
            // the answer inside the curve.
            double fraction = chord != 0.0 ? (chord - (sum - distance)) / chord : 0.0;
            fraction = std::clamp(fraction, 0.0, 1.0);
            // If this chord of length 1 brings the sum to 10.5 and the distance is 10, the
            // fraction is 0.5; between t = 0.20 and 0.22 that gives 0.21.
            t = tPrev + fraction * (tNow - tPrev);
            return true;
        }
        prev = point;
        tPrev = tNow;
        tNow = std::min(tNow + kLengthStep, 1.0);
    }
    // Reached only after all the steps, so an early return leaves the cached length alone. t stays
    // in double precision here, so this sum may differ slightly from that of
    // ApproximateCubicLength.
    segment.length = sum;
    return false;
}

void SplitCubicBezierAt(const CUBIC_SEGMENT& segment, CUBIC_SEGMENT& first, CUBIC_SEGMENT& second,
                        double t) {
    const Casteljau c = DeCasteljau(segment.P0, segment.P1, segment.P2, segment.P3, t);
    // The end points are copied before the first write, so either output may be the input segment
    // itself. The outputs' length fields are not touched; measure the halves before reading them.
    const POINT_2D P0 = segment.P0;
    const POINT_2D P3 = segment.P3;
    first.P0 = P0;
    first.P1 = c.A;
    first.P2 = c.D;
    first.P3 = c.M;
    second.P0 = c.M;
    second.P1 = c.E;
    second.P2 = c.C;
    second.P3 = P3;
}

void GetCubicBounds(const CUBIC_SEGMENT& segment, BOX_2D& box) {
    const POINT_2D& P0 = segment.P0;
    const POINT_2D& P1 = segment.P1;
    const POINT_2D& P2 = segment.P2;
    const POINT_2D& P3 = segment.P3;
    // ax t^2 + bx t + cx is x'(t), and likewise for y; inside the curve an extreme of a coordinate
    // can only lie where its derivative is zero.
    const double ax = 3.0 * P3.x - 9.0 * P2.x + 9.0 * P1.x - 3.0 * P0.x;
    const double bx = 6.0 * P2.x - 12.0 * P1.x + 6.0 * P0.x;
    const double cx = 3.0 * P1.x - 3.0 * P0.x;
    const double ay = 3.0 * P3.y - 9.0 * P2.y + 9.0 * P1.y - 3.0 * P0.y;
    const double by = 6.0 * P2.y - 12.0 * P1.y + 6.0 * P0.y;
    const double cy = 3.0 * P1.y - 3.0 * P0.y;
    // The turning points across x, then across y, as the box grows by them.
    double xRoots[2];
    double yRoots[2];
    const int xCount = SolveQuadraticInUnitInterval(ax, bx, cx, xRoots);
    const int yCount = SolveQuadraticInUnitInterval(ay, by, cy, yRoots);
    double roots[4];
    int count = 0;
    for (int i = 0; i < xCount; ++i) roots[count++] = xRoots[i];
    for (int i = 0; i < yCount; ++i) roots[count++] = yRoots[i];

    // Start from the start point itself: a fixed sentinel would clip curves
    // lying beyond it.
    SetBoxToPoint(box, P0.x, P0.y);
    GrowBox(box, P3.x, P3.y);
    // Points found for one axis also grow the other, harmlessly, as they lie on the curve. For y
    // values 0, 4, 4, 0, y' = 12 - 24t is zero at t = 0.5, where y = 3: the box stops at 3, not at
    // the control points' 4.
    for (int i = 0; i < count; ++i) {
        POINT_2D point;
        POINT_2D derivative;
        EvaluateCubicWithTangent(segment, roots[i], point, derivative, false);
        GrowBox(box, point.x, point.y);
    }
}

void EvaluateBezierOfDegree(POINT_2D& point, int degree, const POINT_2D* controlPoints, double t) {
    if (degree < 0 || degree > 3 || controlPoints == nullptr) {
        point = POINT_2D{0.0, 0.0};
        return;
    }
    // Four slots are what limits the degree to 3. Working on a copy leaves the caller's control
    // points unchanged.
    POINT_2D V[4];
    for (int i = 0; i <= degree; ++i) {
        V[i] = controlPoints[i];
    }
    for (int r = 1; r <= degree; ++r) {
        // j must rise: V[j] is overwritten from V[j] and V[j + 1], and the latter still has to
        // hold the previous round's value.
        for (int j = 0; j <= degree - r; ++j) {
            V[j] =
                POINT_2D{(1.0 - t) * V[j].x + t * V[j + 1].x, (1.0 - t) * V[j].y + t * V[j + 1].y};
        }
    }
    point = V[0];
}
