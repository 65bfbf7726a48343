/*
 * Fits single cubics to runs of polyline vertices, with both ends fixed and the tangents found by
 * least squares. TryFitCubic loads the run into a CubicFitWork, gives each vertex a parameter by
 * its share of the run's length, and hands over to FitAndRefine, which solves, measures the miss,
 * moves the parameters and solves again. RefitCubic does this from scratch with a work area of its
 * own. Successive tries share one CubicFitWork, so they must begin at the same vertex until it is
 * restarted.
 */
#include <cmath>

#include "geometry/livarot/affine_matrix.h"
#include "geometry/livarot/cubic_fit.h"
#include "geometry/livarot/path.h"

namespace livarot {

namespace {

POINT_2D BezierAt(const BezierControls& p, double t) {
    double s = 1.0 - t;
    double a = s * s * s, b = 3.0 * t * s * s, c = 3.0 * t * t * s, d = t * t * t;
    return p.p0 * a + p.p1 * b + p.p2 * c + p.p3 * d;
}

double SquaredMiss(const POINT_2D& a, double x, double y) {
    return SquaredLength(a - POINT_2D{x, y});
}

// Error of the cubic p0, c1, c2, p3 over the first n vertices at parameters u.
// Short runs are judged by the mean squared miss along the run (at the
// vertices and at the middle of each segment, weighted by the segment length
// when segmentWeight is set); long runs by the plain sum at the vertices.
double FitError(const CubicFitWork& w, int n, const BezierControls& cubic, bool segmentWeight) {
    const std::vector<double>& u = w.params;
    if (n > 20) {
        double sum = 0.0;
        for (int i = 1; i <= n - 2; ++i) {
            sum += SquaredMiss(BezierAt(cubic, u[i]), w.xs[i], w.ys[i]);
        }
        return sum;
    }
    double sum = 0.0;
    double ePrev = 0.0;
    // The end vertices are skipped because the cubic's ends are those very vertices.
    for (int i = 1; i <= n - 2; ++i) {
        double e = SquaredMiss(BezierAt(cubic, u[i]), w.xs[i], w.ys[i]);
        double h = SquaredMiss(BezierAt(cubic, (u[i - 1] + u[i]) / 2), (w.xs[i - 1] + w.xs[i]) / 2,
                               (w.ys[i - 1] + w.ys[i]) / 2);
        // Averages the squared misses at the previous vertex, at this one and at the middle
        // between them; ePrev starts at 0 for the fixed first vertex.
        double term = (ePrev + e + h) * 0.3333;
        sum += segmentWeight ? term * w.segments[i] : term;
        ePrev = e;
    }
    // TryFitCubic and RefitCubic return early on a run of almost no length, so total is not zero
    // here.
    return sum / w.total;
}

void SetTangents(PathDescrCubicTo& cubic, double stx, double sty, double etx, double ety) {
    cubic.startTangentX = stx;
    cubic.startTangentY = sty;
    cubic.endTangentX = etx;
    cubic.endTangentY = ety;
}

// The fit shared by the tries and the refit: least squares, one Newton step
// on every parameter, least squares again, keeping the better tangents.
bool FitAndRefine(CubicFitWork& w, int n, double tolerance, bool segmentWeight,
                  PathDescrCubicTo& cubic) {
    const POINT_2D v0{w.xs[0], w.ys[0]};
    const POINT_2D ve{w.xs[n - 1], w.ys[n - 1]};
    // A single inner vertex would give a singular system, so the two legs serve as tangents and
    // the fit is accepted unmeasured: (0,0), (1,2), (3,2) gives start (1,2) and end (2,0).
    if (n == 3) {
        SetTangents(cubic, w.xs[1] - v0.x, w.ys[1] - v0.y, ve.x - w.xs[1], ve.y - w.ys[1]);
        return true;
    }
    if (!FitCubicLeastSquares(v0.x, v0.y, ve.x, ve.y, w.xs, w.ys, w.residuals, w.params, n,
                              cubic)) {
        return false;
    }
    const double st[2] = {cubic.startTangentX, cubic.startTangentY};
    const double et[2] = {cubic.endTangentX, cubic.endTangentY};
    // A tangent is three times the offset between an end and its control point, hence the division
    // by 3.
    const BezierControls controls{v0, POINT_2D{v0.x + st[0] / 3, v0.y + st[1] / 3},
                                  POINT_2D{ve.x - et[0] / 3, ve.y - et[1] / 3}, ve};
    const double e1 = FitError(w, n, controls, segmentWeight);
    // A miss that is not a number counts as too large.
    if (!(e1 < tolerance * tolerance)) {
        return false;
    }
    for (int i = 1; i <= n - 2; ++i) {
        double t = RefineBezierParameter(POINT_2D{w.xs[i], w.ys[i]}, controls, w.params[i]);
        // Parameters must not run backwards along the polyline: after 0.5, a step to 0.45 is
        // raised to 0.5.
        w.params[i] = w.params[i - 1] > t ? w.params[i - 1] : t;
    }
    bool second =
        FitCubicLeastSquares(v0.x, v0.y, ve.x, ve.y, w.xs, w.ys, w.residuals, w.params, n, cubic);
    if (second) {
        const double e2 = FitError(w, n, controls, segmentWeight);
        second = e2 < e1 + 1e-5;
    }
    // The second solve has already overwritten the tangents, with zeros if it was singular, so the
    // first ones are put back.
    if (!second) {
        SetTangents(cubic, st[0], st[1], et[0], et[1]);
    }
    // The first solve met the tolerance, so the answer is true whichever tangents remain.
    return true;
}

// Loads vertices loaded .. n - 1 of the run starting at first.
void LoadVertices(const std::vector<PolylineVertex>& polyline, int first, int n, CubicFitWork& w) {
    // Vertices from earlier tries are not read again, so the loaded values, and segments[i] as the
    // distance from vertex i - 1, are right only while first is unchanged.
    for (int i = w.loaded; i < n; ++i) {
        const PolylineVertex& v = polyline[static_cast<size_t>(first + i)];
        w.xs[i] = v.x;
        w.ys[i] = v.y;
        if (i == 0) {
            w.segments[0] = 0.0;
        } else {
            double dx = v.x - w.xs[i - 1], dy = v.y - w.ys[i - 1];
            w.segments[i] = std::sqrt(dx * dx + dy * dy);
        }
    }
    if (n > w.loaded) {
        w.loaded = n;
    }
}

// Chord-length position: a run of zero length puts every parameter at 0
// instead of dividing by zero.
double ChordParameter(double chord, double total) {
    return total > 0.0 ? chord / total : 0.0;
}

}  // namespace

void CubicFitWork::Reserve(int n) {
    if (n < capacity) {
        return;
    }
    // A request for 66 vertices makes room for 133; resize keeps the values already loaded.
    capacity = 2 * n + 1;
    for (std::vector<double>* list : {&xs, &ys, &residuals, &params, &segments}) {
        list->resize(static_cast<size_t>(capacity), 0.0);
    }
}

// Solves the 2 by 2 normal equations for the inner control points, x and y apart but with the same
// matrix, since that depends on the parameters alone. A false answer comes with zero tangents.
bool FitCubicLeastSquares(double x0, double y0, double xe, double ye, std::vector<double>& xs,
                          std::vector<double>& ys, std::vector<double>& residuals,
                          const std::vector<double>& u, int n, PathDescrCubicTo& cubic) {
    double a11 = 0.0, a12 = 0.0, a22 = 0.0;
    for (int i = 1; i <= n - 2; ++i) {
        double t = u[i], s = 1.0 - t;
        double b1 = 3.0 * t * s * s, b2 = 3.0 * t * t * s;
        a11 += b1 * b1;
        a12 += b1 * b2;
        a22 += b2 * b2;
    }
    // The system is singular with a single inner vertex, or when all parameters coincide, as they
    // do at 0 for a run of zero length.
    if (std::fabs(a11 * a22 - a12 * a12) < 1e-6) {
        SetTangents(cubic, 0.0, 0.0, 0.0, 0.0);
        return false;
    }
    xs[0] = x0;
    ys[0] = y0;
    xs[n - 1] = xe;
    ys[n - 1] = ye;
    AffineMatrix system;
    system.a = a11;
    system.b = a12;
    system.c = a12;
    system.d = a22;
    const AffineMatrix inv = InvertAffineMatrix(system);

    auto solve = [&](const std::vector<double>& values, double start, double end, double& c1,
                     double& c2) {
        double r1 = 0.0, r2 = 0.0;
        for (int i = 1; i <= n - 2; ++i) {
            double t = u[i], s = 1.0 - t;
            // Once the share of the fixed ends is taken away, the rest is what the two inner
            // control points have to account for.
            double r = values[i] - s * s * s * start - t * t * t * end;
            residuals[i] = r;
            r1 += 3.0 * t * s * s * r;
            r2 += 3.0 * t * t * s * r;
        }
        c1 = inv.a * r1 + inv.c * r2 + inv.e;
        c2 = inv.b * r1 + inv.d * r2 + inv.f;
    };
    double c1x, c2x, c1y, c2y;
    solve(xs, x0, xe, c1x, c2x);
    solve(ys, y0, ye, c1y, c2y);
    // With ends at 0 and 3 and control points at 1 and 2, both tangents come out as 3.
    SetTangents(cubic, 3.0 * (c1x - x0), 3.0 * (c1y - y0), 3.0 * (xe - c2x), 3.0 * (ye - c2y));
    return true;
}

double RefineBezierParameter(const POINT_2D& q, const BezierControls& cubic, double t) {
    const POINT_2D &p0 = cubic.p0, &p1 = cubic.p1, &p2 = cubic.p2, &p3 = cubic.p3;
    const POINT_2D b = BezierAt(cubic, t);
    const double s = 1.0 - t;
    // First derivative: 3 [(1-t)^2 (P1-P0) + 2t(1-t)(P2-P1) + t^2 (P3-P2)].
    const double d1x =
        3.0 * (s * s * (p1.x - p0.x) + 2.0 * t * s * (p2.x - p1.x) + t * t * (p3.x - p2.x));
    const double d1y =
        3.0 * (s * s * (p1.y - p0.y) + 2.0 * t * s * (p2.y - p1.y) + t * t * (p3.y - p2.y));
    // Second derivative: 6 [(1-t)(P2 - 2P1 + P0) + t(P3 - 2P2 + P1)].
    const double d2x = 6.0 * (s * (p2.x - 2.0 * p1.x + p0.x) + t * (p3.x - 2.0 * p2.x + p1.x));
    const double d2y = 6.0 * (s * (p2.y - 2.0 * p1.y + p0.y) + t * (p3.y - 2.0 * p2.y + p1.y));
    const double dx = q.x - b.x, dy = q.y - b.y;
    // One Newton step toward the parameter where the curve runs at right angles to the line to q.
    // For controls at x = 0, 1, 2, 3, t = 0.5 and q at 1.8, the step is 0.9 / 9, giving 0.6.
    const double denominator = d1x * d1x + d1y * d1y - (d2x * dx + d2y * dy);
    if (std::fabs(2.0 * denominator) <= 1e-7) {
        return t;
    }
    return t + (d1x * dx + d1y * dy) / denominator;
}

bool Path::TryFitCubic(int first, int n, CubicFitWork& work, double tolerance,
                       PathDescrCubicTo& cubic) const {
    work.Reserve(n);
    LoadVertices(polyline, first, n, work);

    const int m = work.count;
    double total = 0.0;
    for (int i = 1; i < n; ++i) {
        total += work.segments[i];
    }
    work.total = total;
    // A longer run keeps the refined spacing of its old vertices, shrunk to their share of the new
    // length: from length 6 to 10, 0.5 becomes 0.3, and a new vertex at chord 8 gets 0.8. A
    // shorter run starts over from chord lengths, and an equal one keeps its parameters.
    if (n > m) {
        double chord = 0.0;
        for (int i = 1; i < m; ++i) {
            chord += work.segments[i];
        }
        const double ratio = ChordParameter(chord, total);
        for (int i = 0; i < m; ++i) {
            work.params[i] *= ratio;
        }
        for (int i = m; i < n; ++i) {
            if (i > 0) {
                chord += work.segments[i];
            }
            work.params[i] = ChordParameter(chord, total);
        }
    } else if (n < m) {
        double chord = 0.0;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                chord += work.segments[i];
            }
            work.params[i] = ChordParameter(chord, total);
        }
    }
    // Set even if the fit then fails, because the parameters now belong to a run of n.
    work.count = n;

    cubic.x = work.xs[n - 1];
    cubic.y = work.ys[n - 1];
    SetTangents(cubic, 0.0, 0.0, 0.0, 0.0);
    // Zero tangents put the control points on the ends, which draws a straight segment; that is
    // taken as a fit.
    if (n <= 2 || total < 1e-4) {
        return true;
    }
    return FitCubicRefined(work, tolerance, cubic);
}

bool Path::FitCubicRefined(CubicFitWork& work, double tolerance, PathDescrCubicTo& cubic) const {
    return FitAndRefine(work, work.count, tolerance, true, cubic);
}

// Fits the run anew from plain chord-length parameters. The answer of FitAndRefine is not
// consulted: whatever tangents it leaves in cubic stand.
void Path::RefitCubic(int first, int n, double tolerance, PathDescrCubicTo& cubic) const {
    if (n == 2) {
        return;
    }
    CubicFitWork work;
    work.Reserve(n);
    LoadVertices(polyline, first, n, work);
    work.count = n;
    cubic.x = work.xs[n - 1];
    cubic.y = work.ys[n - 1];
    SetTangents(cubic, 0.0, 0.0, 0.0, 0.0);
    if (n == 3) {
        FitAndRefine(work, n, tolerance, false, cubic);
        return;
    }
    double total = 0.0;
    for (int i = 1; i < n; ++i) {
        total += work.segments[i];
    }
    work.total = total;
    double chord = 0.0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            chord += work.segments[i];
        }
        work.params[i] = ChordParameter(chord, total);
    }
    if (total < 1e-5) {
        return;
    }
    FitAndRefine(work, n, tolerance, false, cubic);
}

}  // namespace livarot
