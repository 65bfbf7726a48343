/*
 * Finds the point of a cubic nearest to P by locating the parameters where the offset from P is
 * perpendicular to the tangent. That condition is a degree-5 polynomial, held as Bezier control
 * points whose x is the parameter and whose y is the value. Recursive halving isolates its zeros,
 * using sign changes to discard empty halves and a flatness test to stop. The zeros include
 * farthest points as well as nearest ones, so the caller compares the distances at all of them and
 * at both ends.
 */
#include "geometry/math/nearest_point.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxDepth = 64;
constexpr int kDegree = 5;
constexpr int kMaxRoots = 5;
// 2^-65, half the narrowest parameter span that the halving reaches.
const double kFlatness = std::ldexp(1.0, -(kMaxDepth + 1));

// Entry [i][j] is C(2,i) C(3,j) / C(5,i+j), the factor that turns a product of quadratic and cubic
// Bernstein terms into a quintic one; for i = j = 1 it is 2 x 3 / 10 = 0.6.
constexpr double kProductWeights[3][4] = {
    {1.0, 0.6, 0.3, 0.1},
    {0.4, 0.6, 0.6, 0.4},
    {0.1, 0.3, 0.6, 1.0},
};

// Zero counts as positive, so a root exactly on a split is found in one half only: signs -, 0 show
// a change, 0, + do not.
int Sign(double v) {
    return v < 0.0 ? -1 : 1;
}

}  // namespace

POINT_2D* MakeDistancePolynomial(const POINT_2D& P, const POINT_2D* V) {
    POINT_2D c[4];
    POINT_2D d[3];
    for (int j = 0; j < 4; ++j) {
        c[j] = Subtract(V[j], P);
    }
    for (int i = 0; i < 3; ++i) {
        d[i] = Subtract(V[i + 1], V[i]);
        d[i].Scale(3.0);
    }
    double cd[3][4];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            cd[i][j] = Dot(d[i], c[j]);
        }
    }
    // The caller owns this array and must release it with delete[].
    auto* w = new POINT_2D[kDegree + 1];
    for (int k = 0; k <= kDegree; ++k) {
        // Evenly spaced x values make x equal to the parameter, and halving preserves this, so
        // roots can be read straight from x.
        w[k].x = static_cast<double>(k) / kDegree;
        w[k].y = 0.0;
        // The limits keep j within 0..3 and i = k - j within 0..2; for k = 4, j runs over 2 and 3.
        for (int j = std::max(0, k - 2); j <= std::min(k, 3); ++j) {
            const int i = k - j;
            w[k].y += cd[i][j] * kProductWeights[i][j];
        }
    }
    return w;
}

// The curve crosses zero no more often than its control values change sign, so a count of 0 rules
// out a crossing.
int CountSignChanges(const POINT_2D* w, int degree) {
    int changes = 0;
    int previous = Sign(w[0].y);
    for (int k = 1; k <= degree; ++k) {
        const int sign = Sign(w[k].y);
        if (sign != previous) {
            ++changes;
        }
        previous = sign;
    }
    return changes;
}

bool IsFlatWithinTolerance(const POINT_2D* w, int degree) {
    const int n = degree;
    // a x + b y + c = 0 is the line through the two end points. The caller has already found
    // exactly one sign change, so the ends differ in sign and a is not zero.
    const double a = w[0].y - w[n].y;
    const double b = w[n].x - w[0].x;
    const double c = w[0].x * w[n].y - w[n].x * w[0].y;
    double above = 0.0;
    double below = 0.0;
    for (int k = 1; k < n; ++k) {
        const double v = a * w[k].x + b * w[k].y + c;
        if (v > above) {
            above = v;
        } else if (v < below) {
            below = v;
        }
    }
    // i1 and i2 are where the parallels through the farthest control points on each side meet the
    // axis; the root lies between them.
    const double i1 = (c - above) / -a;
    const double i2 = (c - below) / -a;
    return std::max(i1, i2) - std::min(i1, i2) < kFlatness;
}

double ChordAxisCrossing(const POINT_2D* w, int degree) {
    const int n = degree;
    // Ends (0, -1) and (1, 3) give 0 + 1 x 1 / 4 = 0.25. The ends must differ in y.
    return w[0].x - w[0].y * (w[n].x - w[0].x) / (w[n].y - w[0].y);
}

POINT_2D SubdivideBezier(const POINT_2D* V, int degree, double t, POINT_2D* left, POINT_2D* right) {
    POINT_2D levels[kDegree + 1][kDegree + 1];
    // Keeps the index within the fixed triangle of levels.
    degree = std::clamp(degree, 0, kDegree);
    for (int i = 0; i <= degree; ++i) {
        levels[0][i] = V[i];
    }
    for (int j = 1; j <= degree; ++j) {
        for (int i = 0; i <= degree - j; ++i) {
            levels[j][i].x = (1.0 - t) * levels[j - 1][i].x + t * levels[j - 1][i + 1].x;
            levels[j][i].y = (1.0 - t) * levels[j - 1][i].y + t * levels[j - 1][i + 1].y;
        }
    }
    for (int j = 0; j <= degree; ++j) {
        if (left != nullptr) {
            left[j] = levels[j][0];
        }
        if (right != nullptr) {
            // The left half takes the first entry of each level, the right half the last, in
            // reverse level order; right[0] and left[degree] are both the split point.
            right[j] = levels[degree - j][j];
        }
    }
    return levels[degree][0];
}

int CollectPolynomialRoots(const POINT_2D* w, int degree, double* roots, int depth) {
    const int n = degree;
    const int changes = CountSignChanges(w, degree);
    if (changes == 0) {
        return 0;
    }
    // At the depth limit the polygon spans 2^-64 of the parameter range: any
    // roots left in it are one root. (Without this, rounding can keep several
    // sign changes alive and the recursion would never end.)
    if (depth >= kMaxDepth) {
        roots[0] = (w[0].x + w[n].x) / 2.0;
        return 1;
    }
    if (changes == 1 && IsFlatWithinTolerance(w, degree)) {
        roots[0] = ChordAxisCrossing(w, degree);
        return 1;
    }
    POINT_2D left[kDegree + 1];
    POINT_2D right[kDegree + 1];
    SubdivideBezier(w, degree, 0.5, left, right);
    double leftRoots[kMaxRoots];
    double rightRoots[kMaxRoots];
    const int leftCount = CollectPolynomialRoots(left, degree, leftRoots, depth + 1);
    const int rightCount = CollectPolynomialRoots(right, degree, rightRoots, depth + 1);
    // A degree-5 polynomial has at most five roots; never write past them.
    int count = 0;
    // Left before right keeps the roots in rising order of parameter.
    for (int i = 0; i < leftCount && count < kMaxRoots; ++i) {
        roots[count++] = leftRoots[i];
    }
    for (int i = 0; i < rightCount && count < kMaxRoots; ++i) {
        roots[count++] = rightRoots[i];
    }
    return count;
}

void NearestPointOnCubic(const CUBIC_SEGMENT& segment, const POINT_2D& P, POINT_2D& nearest,
                         double* t) {
    const POINT_2D V[4] = {segment.P0, segment.P1, segment.P2, segment.P3};
    POINT_2D* w = MakeDistancePolynomial(P, V);
    double roots[kMaxRoots];
    const int count = CollectPolynomialRoots(w, kDegree, roots, 0);
    delete[] w;

    // The ends are not roots in general, so P0 starts as the best candidate and P3 is tried last.
    // Strict comparisons keep the earlier candidate on a tie.
    double best = SquaredLength(Subtract(P, V[0]));
    double bestT = 0.0;
    for (int i = 0; i < count; ++i) {
        const POINT_2D q = SubdivideBezier(V, 3, roots[i], nullptr, nullptr);
        const double d = SquaredLength(Subtract(P, q));
        if (d < best) {
            best = d;
            bestT = roots[i];
        }
    }
    if (SquaredLength(Subtract(P, V[3])) < best) {
        bestT = 1.0;
    }
    if (t != nullptr) {
        *t = bestT;
    }
    nearest = SubdivideBezier(V, 3, bestT, nullptr, nullptr);
}
