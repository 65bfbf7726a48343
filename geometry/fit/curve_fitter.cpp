/*
 * Turns a run of points into straight and cubic segments, each starting where the one before
 * ended. For each segment the window of points grows greedily, and every trial window is fitted by
 * least squares, tested against the squared tolerance and refined once. Fits are held as end
 * points plus end derivatives and turned into Bezier control points when evaluated or output.
 * Trial windows live in a local state that loads each point once per segment, while the caller's
 * fitter holds separate buffers for refitting the last accepted window after a failed trial.
 */
#include "geometry/fit/curve_fitter.h"

#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/math/matrix.h"

namespace {

constexpr int32_t kInitialCapacity = 2000;
// A power of two, so halving passes through every smaller power down to 1 and then reaches 0,
// which ends the search.
constexpr int32_t kFirstStep = 64;
constexpr double kSpotLength = 0.0001;
constexpr double kSingularDeterminant = 0.000001;
constexpr double kNewtonDenominator = 0.0000001;
constexpr double kRefineSlack = 0.00001;
constexpr double kOneThird = 0.3333;
// A cubic whose handles both lie within this distance of the chord is output as a straight line.
constexpr double kChordDistance = 0.01;
constexpr int32_t kPlainErrorAbove = 20;

struct Bernstein {
    double b0, b1, b2, b3;
};

// The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Bernstein Weights(double t) {
    const double s = 1.0 - t;
    return Bernstein{s * s * s, 3.0 * t * s * s, 3.0 * t * t * s, t * t * t};
}

struct ControlPoints {
    POINT_2D p0, p1, p2, p3;
};

// The end derivatives of a cubic Bezier are three times its first and last legs, hence the thirds:
// p0 = (0, 0) with d0 = (3, 0) gives p1 = (1, 0).
ControlPoints ToControlPoints(const FITTED_CUBIC& c) {
    return ControlPoints{c.p0,
                         {c.p0.x + c.d0.x / 3.0, c.p0.y + c.d0.y / 3.0},
                         {c.p3.x - c.d1.x / 3.0, c.p3.y - c.d1.y / 3.0},
                         c.p3};
}

POINT_2D Evaluate(const ControlPoints& c, double t) {
    const Bernstein b = Weights(t);
    return POINT_2D{b.b0 * c.p0.x + b.b1 * c.p1.x + b.b2 * c.p2.x + b.b3 * c.p3.x,
                    b.b0 * c.p0.y + b.b1 * c.p1.y + b.b2 * c.p2.y + b.b3 * c.p3.y};
}

POINT_2D FirstDerivative(const ControlPoints& c, double t) {
    const double s = 1.0 - t;
    const double a = 3.0 * s * s, b = 6.0 * s * t, d = 3.0 * t * t;
    return POINT_2D{a * (c.p1.x - c.p0.x) + b * (c.p2.x - c.p1.x) + d * (c.p3.x - c.p2.x),
                    a * (c.p1.y - c.p0.y) + b * (c.p2.y - c.p1.y) + d * (c.p3.y - c.p2.y)};
}

POINT_2D SecondDerivative(const ControlPoints& c, double t) {
    const double s = 1.0 - t;
    return POINT_2D{
        6.0 * s * (c.p2.x - 2.0 * c.p1.x + c.p0.x) + 6.0 * t * (c.p3.x - 2.0 * c.p2.x + c.p1.x),
        6.0 * s * (c.p2.y - 2.0 * c.p1.y + c.p0.y) + 6.0 * t * (c.p3.y - 2.0 * c.p2.y + c.p1.y)};
}

// Least-squares inner control points for the parameters t; false (with the
// derivatives zeroed) when the normal equations are singular.
bool SolveInnerPoints(const double* xs, const double* ys, int32_t m, const double* t,
                      FITTED_CUBIC& cubic) {
    // The symmetric 2 x 2 normal matrix is shared by x and y; only the right-hand sides differ.
    double a11 = 0.0, a12 = 0.0, a22 = 0.0;
    double rx1 = 0.0, ry1 = 0.0, rx2 = 0.0, ry2 = 0.0;
    const POINT_2D p0 = cubic.p0, p3 = cubic.p3;
    // The first and last points are left out because the curve is pinned to them.
    for (int32_t k = 1; k < m - 1; ++k) {
        const Bernstein b = Weights(t[k]);
        // What remains of the point once the share of the fixed end points is taken away; the
        // inner control points have to explain it.
        const double rx = xs[k] - b.b0 * p0.x - b.b3 * p3.x;
        const double ry = ys[k] - b.b0 * p0.y - b.b3 * p3.y;
        a11 += b.b1 * b.b1;
        a12 += b.b1 * b.b2;
        a22 += b.b2 * b.b2;
        rx1 += b.b1 * rx;
        ry1 += b.b1 * ry;
        rx2 += b.b2 * rx;
        ry2 += b.b2 * ry;
    }
    const double det = a11 * a22 - a12 * a12;
    // Written as a negation so that a NaN determinant also counts as singular.
    if (!(std::fabs(det) >= kSingularDeterminant)) {
        cubic.d0 = POINT_2D{0.0, 0.0};
        cubic.d1 = POINT_2D{0.0, 0.0};
        return false;
    }
    // The 2 x 2 system is padded with a 1 on the diagonal, so the upper left block of the inverse
    // is the inverse wanted.
    MATRIX_3X3 inverse = {{{a11, a12, 0.0}, {a12, a22, 0.0}, {0.0, 0.0, 1.0}}};
    if (!InvertMatrix3x3(inverse)) {
        // A badly conditioned system falls back to the identity; the error
        // test that follows judges the result.
        inverse = MATRIX_3X3::Identity();
    }
    const double(&n)[3][3] = inverse.m;
    const POINT_2D p1{n[0][0] * rx1 + n[0][1] * rx2, n[0][0] * ry1 + n[0][1] * ry2};
    const POINT_2D p2{n[1][0] * rx1 + n[1][1] * rx2, n[1][0] * ry1 + n[1][1] * ry2};
    cubic.d0 = POINT_2D{3.0 * (p1.x - p0.x), 3.0 * (p1.y - p0.y)};
    cubic.d1 = POINT_2D{3.0 * (p3.x - p2.x), 3.0 * (p3.y - p2.y)};
    return true;
}

// Squared error of a fit over the interior points. Windows above 20 points get a plain sum, not a
// mean, so one tolerance is stricter for them: 30 interior points each 0.1 off give 0.3. Shorter
// windows weight each squared error by chord length and divide by the whole length.
double WindowError(const double* xs, const double* ys, const double* chord, int32_t m,
                   const double* t, const FITTED_CUBIC& cubic) {
    const ControlPoints c = ToControlPoints(cubic);
    double sum = 0.0;
    if (m > kPlainErrorAbove) {
        for (int32_t k = 1; k < m - 1; ++k) {
            const POINT_2D q = Evaluate(c, t[k]);
            const double d = Distance(q, POINT_2D{xs[k], ys[k]});
            sum += d * d;
        }
        return sum;
    }
    double previous = 0.0;  // squared distance at the window's first point
    for (int32_t k = 1; k < m - 1; ++k) {
        const POINT_2D q = Evaluate(c, t[k]);
        const double d = Distance(q, POINT_2D{xs[k], ys[k]});
        // The curve is also compared halfway between neighbouring points, which catches a bulge
        // that passes through the points themselves.
        const POINT_2D mid = Evaluate(c, (t[k - 1] + t[k]) / 2.0);
        const double e =
            Distance(mid, POINT_2D{(xs[k - 1] + xs[k]) / 2.0, (ys[k - 1] + ys[k]) / 2.0});
        const double ck = chord[k] - chord[k - 1];
        sum += ck * (previous + d * d + e * e) * kOneThird;
        previous = d * d;
    }
    // The caller has already turned away windows shorter than `kSpotLength`, so this does not
    // divide by zero.
    return sum / chord[m - 1];
}

// Points of the window grown so far for the segment being built: loaded once,
// whatever the number of fits tried on them.
struct WindowState {
    // Number of leading entries valid for the current start. It must be reset when the start
    // moves, or points of the old segment would be reused.
    int32_t loaded = 0;
    std::vector<double> xs, ys, chord, segment, parameters;

    void Reset() { loaded = 0; }

    void Load(const std::vector<POINT_2D>& points, int32_t start, int32_t m) {
        // Growing to about twice the need keeps reallocations rare (65 points give room for 131),
        // and resizing preserves the entries already loaded.
        if (static_cast<int32_t>(xs.size()) < m) {
            const size_t size = static_cast<size_t>(2 * m + 1);
            xs.resize(size);
            ys.resize(size);
            chord.resize(size);
            segment.resize(size);
            parameters.resize(size);
        }
        // Chord lengths are running sums from the start and do not depend on m. After a failed
        // trial of 65 points, one of 33 loads nothing.
        for (int32_t k = loaded; k < m; ++k) {
            const POINT_2D& p = points[static_cast<size_t>(start + k)];
            xs[k] = p.x;
            ys[k] = p.y;
            segment[k] = k == 0 ? 0.0 : Distance(p, POINT_2D{xs[k - 1], ys[k - 1]});
            chord[k] = k == 0 ? 0.0 : chord[k - 1] + segment[k];
        }
        if (m > loaded) {
            loaded = m;
        }
    }
};

void AllocateBuffers(CURVE_FITTER* fitter, int32_t capacity) {
    FreeCurveFitter(fitter);
    fitter->capacity = capacity;
    const size_t size = static_cast<size_t>(capacity);
    fitter->chordLengths.assign(size, 0.0);
    fitter->segmentLengths.assign(size, 0.0);
    fitter->xs.assign(size, 0.0);
    fitter->ys.assign(size, 0.0);
    fitter->parameters.assign(size, 0.0);
    fitter->flags.assign(size, 0);
}

// Refits the window start .. start + m - 1 from scratch in the fitter's own
// buffers.
bool FitStandalone(CURVE_FITTER* fitter, const std::vector<POINT_2D>& points, int32_t start,
                   int32_t m, double toleranceSquared, FITTED_CUBIC& cubic) {
    // Freeing the buffers leaves `capacity` unchanged, so the size test alone would miss released
    // buffers. A window of 2500 points against a capacity of 2000 allocates 3500.
    if (m > fitter->capacity || fitter->xs.empty()) {
        AllocateBuffers(fitter, m > fitter->capacity ? m + 1000 : fitter->capacity);
    }
    double* xs = fitter->xs.data();
    double* ys = fitter->ys.data();
    double* chord = fitter->chordLengths.data();
    double* segment = fitter->segmentLengths.data();
    for (int32_t k = 0; k < m; ++k) {
        const POINT_2D& p = points[static_cast<size_t>(start + k)];
        xs[k] = p.x;
        ys[k] = p.y;
        segment[k] = k == 0 ? 0.0 : Distance(p, POINT_2D{xs[k - 1], ys[k - 1]});
        chord[k] = k == 0 ? 0.0 : chord[k - 1] + segment[k];
    }
    fitter->windowStart = start;
    fitter->windowSize = m;
    return FitCurveWindow(xs, ys, chord, m, toleranceSquared, fitter->parameters.data(), cubic);
}

}  // namespace

void InitCurveFitter(CURVE_FITTER* fitter) {
    fitter->result = nullptr;
    fitter->windowSize = 0;
    fitter->input = nullptr;
    fitter->windowStart = 0;
    AllocateBuffers(fitter, kInitialCapacity);
}

void FreeCurveFitter(CURVE_FITTER* fitter) {
    // Swapping with an empty temporary gives the memory back, which `clear()` would not do.
    std::vector<double>().swap(fitter->chordLengths);
    std::vector<double>().swap(fitter->segmentLengths);
    std::vector<double>().swap(fitter->xs);
    std::vector<double>().swap(fitter->ys);
    std::vector<double>().swap(fitter->parameters);
    std::vector<uint8_t>().swap(fitter->flags);
}

// Needs m of at least 1, running chord lengths starting at 0, and room for m parameters in `t`. On
// false, `cubic` has been overwritten and must not be used as a fit.
bool FitCurveWindow(const double* xs, const double* ys, const double* chord, int32_t m,
                    double toleranceSquared, double* t, FITTED_CUBIC& cubic) {
    cubic.p0 = POINT_2D{xs[0], ys[0]};
    cubic.p3 = POINT_2D{xs[m - 1], ys[m - 1]};
    cubic.d0 = POINT_2D{0.0, 0.0};
    cubic.d1 = POINT_2D{0.0, 0.0};
    if (m <= 2) {
        return true;
    }
    const double length = chord[m - 1];
    // Points that practically coincide are accepted with zero derivatives, which also keeps the
    // division below away from zero.
    if (length < kSpotLength) {
        return true;
    }
    // Parameters follow the distance travelled: chord lengths 0, 1 and 4 become 0, 0.25 and 1.
    for (int32_t k = 0; k < m; ++k) {
        t[k] = chord[k] / length;
    }
    // A single interior point always makes the normal equations singular (a11 * a22 equals a12 *
    // a12), so three points take their two legs as derivatives and pass without an error test.
    if (m == 3) {
        cubic.d0 = POINT_2D{xs[1] - xs[0], ys[1] - ys[0]};
        cubic.d1 = POINT_2D{xs[2] - xs[1], ys[2] - ys[1]};
        return true;
    }
    if (!SolveInnerPoints(xs, ys, m, t, cubic)) {
        return false;
    }
    const double error = WindowError(xs, ys, chord, m, t, cubic);
    if (!(error < toleranceSquared)) {
        return false;
    }

    // One Newton step per interior parameter towards the nearest curve point,
    // then a second solve that is kept only when it does not do worse.
    const FITTED_CUBIC first = cubic;
    const ControlPoints c = ToControlPoints(cubic);
    for (int32_t k = 1; k < m - 1; ++k) {
        const POINT_2D q = Evaluate(c, t[k]);
        const POINT_2D d1 = FirstDerivative(c, t[k]);
        const POINT_2D d2 = SecondDerivative(c, t[k]);
        const double ex = q.x - xs[k], ey = q.y - ys[k];
        // First and second derivatives of the squared distance between the curve and the point;
        // their quotient is the Newton step. A denominator near zero leaves the parameter as it
        // is.
        const double numerator = 2.0 * (ex * d1.x + ey * d1.y);
        const double denominator = 2.0 * (d1.x * d1.x + d1.y * d1.y + ex * d2.x + ey * d2.y);
        if (std::fabs(denominator) > kNewtonDenominator) {
            t[k] -= numerator / denominator;
        }
        // Keeps the parameters in the order of the points; as t[0] stays 0, none drops below 0.
        if (t[k] < t[k - 1]) {
            t[k] = t[k - 1];
        }
    }
    // A failed solve has zeroed the derivatives, so the first fit, already within tolerance, is
    // restored.
    if (!SolveInnerPoints(xs, ys, m, t, cubic)) {
        cubic = first;
        return true;
    }
    const double refined = WindowError(xs, ys, chord, m, t, cubic);
    if (!(refined < error + kRefineSlack)) {
        cubic = first;
    }
    return true;
}

// Returns false with `out` empty for fewer than two points. Segments store only their end point;
// the first starts at points[0].
bool FitCurveSegments(CURVE_FITTER* fitter, const std::vector<POINT_2D>& points, double tolerance,
                      std::vector<CURVE_FIT_SEGMENT>& out) {
    out.clear();
    const int32_t n = static_cast<int32_t>(points.size());
    if (n < 2) {
        return false;
    }
    if (fitter->xs.empty()) {
        AllocateBuffers(fitter, kInitialCapacity);
    }
    fitter->input = &points;
    const double toleranceSquared = tolerance * tolerance;
    WindowState state;
    POINT_2D last = points[0];
    int32_t start = 0;
    while (start < n - 1) {
        // Two neighbouring points are always joined without a fit, so every round advances by at
        // least one point.
        int32_t end = start + 1;
        int32_t step = kFirstStep;
        state.Reset();
        FITTED_CUBIC cubic{points[static_cast<size_t>(start)],
                           {0.0, 0.0},
                           {0.0, 0.0},
                           points[static_cast<size_t>(end)]};
        while (step > 0) {
            // Keeps the trial end inside the points. With n = 10 and end = 1, the step falls from
            // 64 to 8, and the trial covers all 10 points.
            if (end + step >= n) {
                step /= 2;
                continue;
            }
            const int32_t m = end + step - start + 1;
            state.Load(points, start, m);
            if (FitCurveWindow(state.xs.data(), state.ys.data(), state.chord.data(), m,
                               toleranceSquared, state.parameters.data(), cubic)) {
                // The step is kept after a success, so the window can grow by the same amount
                // again.
                end += step;
            } else {
                // The failed trial overwrote `cubic`; refitting the last accepted window restores
                // the invariant that `cubic` belongs to `end` when the loop stops.
                FitStandalone(fitter, points, start, end - start + 1, toleranceSquared, cubic);
                step /= 2;
            }
        }

        const POINT_2D p3 = points[static_cast<size_t>(end)];
        CURVE_FIT_SEGMENT segment{false, {0.0, 0.0}, {0.0, 0.0}, p3};
        if (end - start + 1 > 2) {
            const POINT_2D p1{last.x + cubic.d0.x / 3.0, last.y + cubic.d0.y / 3.0};
            const POINT_2D p2{p3.x - cubic.d1.x / 3.0, p3.y - cubic.d1.y / 3.0};
            // A Bezier curve stays within the hull of its control points, so if both handles are
            // this close to the chord, the whole curve is too.
            if (DistancePointToSegment(p1, last, p3, nullptr) > kChordDistance ||
                DistancePointToSegment(p2, last, p3, nullptr) > kChordDistance) {
                segment.isCubic = true;
                segment.handle1 = p1;
                segment.handle2 = p2;
            }
        }
        out.push_back(segment);
        last = p3;
        start = end;
    }
    // The fitter points at the caller's vector only during the call, so no dangling pointer is
    // left behind.
    fitter->input = nullptr;
    return true;
}
