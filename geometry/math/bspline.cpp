/*
 * Stores, evaluates, splits and converts B-splines kept as flat float arrays: nCtrl control points
 * of dim floats each and nCtrl + order knots. FindKnotSpan locates a parameter, EvaluateBSpline
 * builds de Boor's triangle of points there, and InsertKnots takes the new control points from
 * that triangle. SplitBSplineAt joins these steps to bring a knot to multiplicity order, and the
 * Bezier conversion repeats it along the curve. Knots are taken to ascend; only the conversion
 * checks it. Each BSPLINE or BSPLINE_EVALUATION owns its arrays until its release function runs.
 */
#include "geometry/math/bspline.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void ZeroSpline(BSPLINE* s) {
    *s = BSPLINE{};
}

// Multiplications and sums of counts taken from outside data must not wrap
// into a small allocation.
bool MulOverflows(size_t a, size_t b) {
    return b != 0 && a > SIZE_MAX / b;
}

float* AllocFloats(size_t count) {
    // malloc(0) may return null, which the callers would take for a failed allocation.
    if (count == 0) count = 1;
    if (MulOverflows(count, sizeof(float))) return nullptr;
    return static_cast<float*>(std::malloc(count * sizeof(float)));
}

}  // namespace

bool FloatsNearlyEqual(float a, float b) {
    double da = a, db = b;
    double diff = da - db;
    if (std::fabs(diff) <= 1e-7) return true;
    double m = std::fabs(da) > std::fabs(db) ? da : db;
    return std::fabs(diff / m) <= 1e-5;
}

// Overwrites out without freeing what it held. On success both arrays are allocated but not
// filled; on failure out stays zeroed.
int CreateBSpline(size_t deg, size_t dim, size_t nCtrl, BSPLINE* out) {
    ZeroSpline(out);
    if (dim == 0) return BSPLINE_ERR_DIM_ZERO;
    if (deg >= nCtrl) return BSPLINE_ERR_DEG_GE_NCTRL;
    size_t order = deg + 1;
    if (nCtrl > SIZE_MAX - order || MulOverflows(nCtrl, dim)) return BSPLINE_ERR_MALLOC;
    float* ctrl = AllocFloats(nCtrl * dim);
    float* knots = AllocFloats(nCtrl + order);
    if (!ctrl || !knots) {
        std::free(ctrl);
        std::free(knots);
        return BSPLINE_ERR_MALLOC;
    }
    out->deg = deg;
    out->order = order;
    out->dim = dim;
    out->nCtrl = nCtrl;
    out->nKnots = nCtrl + order;
    out->ctrl = ctrl;
    out->knots = knots;
    return 0;
}

int CopyBSpline(const BSPLINE* in, BSPLINE* out) {
    // CreateBSpline zeroes out first, which would wipe the input if they were the same.
    if (in == out) return BSPLINE_ERR_INPUT_IS_OUTPUT;
    int code = CreateBSpline(in->deg, in->dim, in->nCtrl, out);
    if (code < 0) return code;
    std::memcpy(out->ctrl, in->ctrl, in->nCtrl * in->dim * sizeof(float));
    std::memcpy(out->knots, in->knots, in->nKnots * sizeof(float));
    return 0;
}

void ReleaseBSpline(BSPLINE* spline) {
    std::free(spline->ctrl);
    std::free(spline->knots);
    ZeroSpline(spline);
}

void ReleaseBSplineEvaluation(BSPLINE_EVALUATION* eval) {
    std::free(eval->points);
    *eval = BSPLINE_EVALUATION{};
}

// Adds to *s, so the caller must start it at 0. The loop stops at the first knot clearly above u,
// and *kOut is the knot before that. With deg 2 and knots 0 0 0 1 2 2 2, u = 1 gives s = 1 and
// *kOut = 3.
int FindKnotSpan(const BSPLINE* spline, float u, size_t* kOut, size_t* s) {
    size_t k = 0;
    while (k < spline->nKnots) {
        if (FloatsNearlyEqual(spline->knots[k], u))
            ++*s;
        else if (spline->knots[k] > u)
            break;
        ++k;
    }
    if (*s > spline->order) return BSPLINE_ERR_MULTIPLICITY;
    // Keeps u within knots[deg]..knots[nKnots - deg - 1]. Adding s lets the end of that range
    // through: in 0 0 0 1 2 2 2, u = 2 stops at k = 7 with s = 3, and the limit is 7 - 2 - 1 + 3 =
    // 7.
    if (k <= spline->deg || (k == spline->nKnots && *s == 0) ||
        k > spline->nKnots - spline->deg - 1 + *s)
        return BSPLINE_ERR_UNDEFINED_AT_U;
    *kOut = k - 1;
    return 0;
}

int EvaluateBSpline(const BSPLINE* spline, float u, BSPLINE_EVALUATION* out) {
    *out = BSPLINE_EVALUATION{};
    size_t k = 0, s = 0;
    int code = FindKnotSpan(spline, u, &k, &s);
    if (code < 0) return code;

    const size_t deg = spline->deg, dim = spline->dim;
    // Snaps u to the knot it matched, so that knots inserted later from out->u repeat it exactly.
    if (FloatsNearlyEqual(spline->knots[k], u)) u = spline->knots[k];
    size_t h = s > deg ? 0 : deg - s;

    const float* ctrl = spline->ctrl;
    // With order equal knots the curve is already cut here, so control points are its values: one
    // at either end of the spline, otherwise the last of the left piece and the first of the
    // right. The result is then the right one.
    if (s == spline->order) {
        bool atEnd = k == deg || k == spline->nKnots - 1;
        size_t nPoints = atEnd ? 1 : 2;
        float* points = AllocFloats(nPoints * dim);
        if (!points) return BSPLINE_ERR_MALLOC;
        size_t first = k == deg ? 0 : k - s;
        std::memcpy(points, ctrl + first * dim, nPoints * dim * sizeof(float));
        out->points = points;
        out->result = points + (nPoints - 1) * dim;
        out->nPoints = nPoints;
    } else {
        // Rows of h + 1, h, ... 1 points, stored one after another. For deg 3 and s = 1, h is 2:
        // six points, with rows at offsets 0, 3 and 5, the last being the curve point.
        size_t nPoints = (h + 1) * (h + 2) / 2;
        float* points = AllocFloats(nPoints * dim);
        if (!points) return BSPLINE_ERR_MALLOC;
        std::memcpy(points, ctrl + (k - deg) * dim, (h + 1) * dim * sizeof(float));
        size_t prevRow = 0;  // offset (in points) of row r - 1
        size_t row = h + 1;  // offset of row r
        for (size_t r = 1; r <= h; ++r) {
            size_t firstL = k - deg + r;
            // Stopping at k - s leaves out the knots equal to u. So knots[l] lies below u and
            // knots[l + deg - r + 1], at index k + 1 or later, above it: the divisor is not zero.
            for (size_t l = firstL; l <= k - s; ++l) {
                float a =
                    (u - spline->knots[l]) / (spline->knots[l + deg - r + 1] - spline->knots[l]);
                // Row r - 1 begins with l = k - deg + r - 1.
                const float* p0 = points + (prevRow + (l - 1) - (firstL - 1)) * dim;
                const float* p1 = p0 + dim;
                float* q = points + (row + l - firstL) * dim;
                for (size_t c = 0; c < dim; ++c) q[c] = (1.0f - a) * p0[c] + a * p1[c];
            }
            prevRow = row;
            row += h + 1 - r;
        }
        out->points = points;
        out->result = points + (nPoints - 1) * dim;
        out->nPoints = nPoints;
    }
    out->u = u;
    out->k = k;
    out->s = s;
    out->h = h;
    out->dim = dim;
    return 0;
}

// Adds or drops |n| control points and as many knots, at the back or the front, which keeps nKnots
// = nCtrl + order. Added entries are left unset for the caller to fill.
int ResizeBSpline(const BSPLINE* spline, ptrdiff_t n, bool atBack, BSPLINE* out) {
    if (n == 0) return out == spline ? 0 : CopyBSpline(spline, out);

    const size_t oldCtrl = spline->nCtrl, oldKnots = spline->nKnots, dim = spline->dim;
    // A negative n wraps when cast, and the unsigned sum then subtracts it. Dropping more than
    // there is gives a huge count, caught below as newCtrl > oldCtrl.
    const size_t newCtrl = oldCtrl + static_cast<size_t>(n);
    const size_t newKnots = oldKnots + static_cast<size_t>(n);
    int code = 0;
    if (newCtrl <= spline->deg)
        code = BSPLINE_ERR_DEG_GE_NCTRL;
    else if ((n < 0 && newCtrl > oldCtrl) || (n > 0 && newKnots < oldKnots))
        code = BSPLINE_ERR_OVERFLOW;
    if (code < 0) {
        if (out != spline) ZeroSpline(out);
        return code;
    }

    float* ctrl;
    float* knots;
    BSPLINE target{};
    if (out != spline) {
        code = CreateBSpline(spline->deg, dim, newCtrl, out);
        if (code < 0) return code;
        ctrl = out->ctrl;
        knots = out->knots;
    } else {
        // In place, both new arrays must exist before the old ones are freed, so a failure leaves
        // the spline as it was.
        if (MulOverflows(newCtrl, dim)) return BSPLINE_ERR_MALLOC;
        ctrl = AllocFloats(newCtrl * dim);
        knots = AllocFloats(newKnots);
        if (!ctrl || !knots) {
            std::free(ctrl);
            std::free(knots);
            return BSPLINE_ERR_MALLOC;
        }
        target = *spline;
        target.nCtrl = newCtrl;
        target.nKnots = newKnots;
    }

    size_t keptCtrl = oldCtrl < newCtrl ? oldCtrl : newCtrl;
    size_t keptKnots = oldKnots < newKnots ? oldKnots : newKnots;
    size_t srcCtrl = 0, dstCtrl = 0, srcKnot = 0, dstKnot = 0;
    if (!atBack) {
        if (n < 0) {
            srcCtrl = srcKnot = static_cast<size_t>(-n);
        } else {
            dstCtrl = dstKnot = static_cast<size_t>(n);
        }
    }
    std::memcpy(ctrl + dstCtrl * dim, spline->ctrl + srcCtrl * dim, keptCtrl * dim * sizeof(float));
    std::memcpy(knots + dstKnot, spline->knots + srcKnot, keptKnots * sizeof(float));

    if (out == spline) {
        std::free(out->ctrl);
        std::free(out->knots);
        target.ctrl = ctrl;
        target.knots = knots;
        *out = target;
    }
    return 0;
}

// eval must come from this same spline, unchanged since, as its k, h and points are used as
// indices and data here. Since s + n may not exceed order, n is at most h + 1.
int InsertKnots(const BSPLINE* spline, const BSPLINE_EVALUATION* eval, size_t n, BSPLINE* out) {
    if (eval->s + n > spline->order) {
        if (out != spline) ZeroSpline(out);
        return BSPLINE_ERR_MULTIPLICITY;
    }
    const size_t deg = spline->deg, dim = spline->dim, k = eval->k, h = eval->h;
    // Read before the resize, which changes these counts when out is the spline itself.
    const size_t oldCtrl = spline->nCtrl, oldKnots = spline->nKnots;
    int code = ResizeBSpline(spline, static_cast<ptrdiff_t>(n), true, out);
    if (code < 0) return code;
    if (n == 0) return 0;

    const size_t N = h + 1;
    // Shift the unaffected tail of control points and knots towards the end;
    // out holds the old entries at their old indices after the resize.
    for (size_t i = oldCtrl; i-- > k - deg + N;)
        std::memcpy(out->ctrl + (i + n) * dim, out->ctrl + i * dim, dim * sizeof(float));
    // Like the loop above, runs from the last entry down, so that none is overwritten before it
    // has moved.
    for (size_t i = oldKnots; i-- > k + 1;) out->knots[i + n] = out->knots[i];

    // Offsets of the triangle's rows.
    auto rowStart = [h](size_t r) { return r * (h + 1) - r * (r - 1) / 2; };
    const float* tri = eval->points;
    float* dst = out->ctrl + (k - deg) * dim;
    // The h + 1 old points give way to h + 1 + n: the first point of rows 0 to n - 1, all of row
    // n, then the last point of rows n - 1 back to 0. With h = 2 and n = 1 that is 1 + 2 + 1 = 4.
    // For n = h + 1 there is no row n, and the tip is written twice, once for each side of the
    // cut.
    for (size_t r = 0; r < n; ++r, dst += dim)
        std::memcpy(dst, tri + rowStart(r) * dim, dim * sizeof(float));
    if (n <= h) {
        size_t count = N - n;
        std::memcpy(dst, tri + rowStart(n) * dim, count * dim * sizeof(float));
        dst += count * dim;
    }
    for (size_t r = n; r-- > 0; dst += dim) {
        size_t last = rowStart(r) + (h - r);
        std::memcpy(dst, tri + last * dim, dim * sizeof(float));
    }
    for (size_t i = 1; i <= n; ++i) out->knots[k + i] = eval->u;
    return 0;
}

// On success *k is the index of the last knot equal to u, which now occurs order times.
int SplitBSplineAt(const BSPLINE* spline, float u, BSPLINE* out, size_t* k) {
    *k = 0;
    BSPLINE_EVALUATION eval;
    int code = EvaluateBSpline(spline, u, &eval);
    if (code < 0) {
        if (out != spline) ZeroSpline(out);
        return code;
    }
    if (eval.s == spline->order) {
        if (out != spline) code = CopyBSpline(spline, out);
        if (code == 0) *k = eval.k;
    } else {
        // s + h + 1 = order: with deg 3 and s = 1, three more knots make four.
        code = InsertKnots(spline, &eval, eval.h + 1, out);
        if (code == 0) *k = eval.k + eval.h + 1;
    }
    ReleaseBSplineEvaluation(&eval);
    return code;
}

// If a step after the copy fails, out keeps a partly converted spline that still has to be
// released.
int ConvertBSplineToBezierSegments(const BSPLINE* spline, BSPLINE* out) {
    // A knot vector that decreases (or holds NaN) would send the splitting
    // below back to earlier knots without end: refuse it.
    for (size_t i = 0; i < spline->nKnots; ++i) {
        if (!std::isfinite(spline->knots[i])) return BSPLINE_ERR_UNDEFINED_AT_U;
        if (i > 0 && spline->knots[i] < spline->knots[i - 1] &&
            !FloatsNearlyEqual(spline->knots[i], spline->knots[i - 1]))
            return BSPLINE_ERR_UNDEFINED_AT_U;
    }
    int code = 0;
    if (out != spline) {
        code = CopyBSpline(spline, out);
        if (code < 0) return code;
    }
    size_t k = 0;
    const size_t deg = out->deg, order = out->order;
    // Cuts off what lies before the domain, leaving order equal knots in front. For deg 2, knots 0
    // 1 2 3 4 5 become 0 1 2 2 2 3 4 5 with k = 4, and dropping k - deg = 2 entries gives 2 2 2 3
    // 4 5.
    if (!FloatsNearlyEqual(out->knots[0], out->knots[deg])) {
        code = SplitBSplineAt(out, out->knots[deg], out, &k);
        if (code < 0) return code;
        code =
            ResizeBSpline(out, static_cast<ptrdiff_t>(deg) - static_cast<ptrdiff_t>(k), false, out);
        if (code < 0) return code;
    }
    // The same at the back: 2 2 2 3 4 5 is split at 3, giving k = 5 of 8 knots, and the last two
    // are dropped.
    if (!FloatsNearlyEqual(out->knots[out->nKnots - 1], out->knots[out->nKnots - order])) {
        code = SplitBSplineAt(out, out->knots[out->nKnots - order], out, &k);
        if (code < 0) return code;
        code = ResizeBSpline(
            out, static_cast<ptrdiff_t>(k + 1) - static_cast<ptrdiff_t>(out->nKnots), true, out);
        if (code < 0) return code;
    }
    // The first and last order knots are clamped by now. Each split sets k to the last copy of its
    // knot, so the increment reaches the next distinct one; nKnots is read afresh because splits
    // enlarge it.
    k = order;
    while (k < out->nKnots - order) {
        code = SplitBSplineAt(out, out->knots[k], out, &k);
        if (code < 0) return code;
        ++k;
    }
    return 0;
}

const char* GetBSplineErrorText(int code) {
    switch (code) {
    case BSPLINE_ERR_MALLOC: return "malloc failed";
    case BSPLINE_ERR_OVERFLOW: return "over/underflow detected";
    case BSPLINE_ERR_DIM_ZERO: return "dim == 0";
    case BSPLINE_ERR_DEG_GE_NCTRL: return "deg >= number of control points";
    case BSPLINE_ERR_UNDEFINED_AT_U: return "spline is undefined at given u";
    case BSPLINE_ERR_MULTIPLICITY: return "s > order";
    case BSPLINE_ERR_INPUT_IS_OUTPUT: return "input == output";
    default: return "unkown error";
    }
}
