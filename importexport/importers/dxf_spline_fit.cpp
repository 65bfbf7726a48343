#include "importexport/importers/dxf_spline_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr size_t kDegree = 3;

// The nonzero basis functions N[span - 3 .. span] of the cubic at u.
std::array<double, kDegree + 1> CubicBasis(const std::vector<double>& knots, size_t span,
                                           double u) {
    std::array<double, kDegree + 1> n{1, 0, 0, 0}, left{}, right{};
    for (size_t j = 1; j <= kDegree; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0;
        for (size_t r = 0; r < j; ++r) {
            const double sum = right[r + 1] + left[j - r];
            const double term = sum != 0 ? n[r] / sum : 0;
            n[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        n[j] = saved;
    }
    return n;
}

// The tangent direction at the first (or last) of the points from the five
// nearest it: the chords there, extended past the end by repeating their
// change, weighted by how sharply the neighbouring chords turn.
POINT_2D EstimatedEndTangent(const std::vector<POINT_2D>& points, bool atStart) {
    const long n = static_cast<long>(points.size());
    // Chord j runs from point j - 1 to point j; those before the first and
    // after the last continue the chords' change.
    auto chord = [&](long j) -> POINT_2D {
        auto inner = [&](long i) {
            return points[static_cast<size_t>(i)] - points[static_cast<size_t>(i - 1)];
        };
        const POINT_2D first = 2.0 * inner(1) - inner(2);
        const POINT_2D last = 2.0 * inner(n - 1) - inner(n - 2);
        if (j == -1) return 2.0 * first - inner(1);
        if (j == 0) return first;
        if (j == n) return last;
        if (j == n + 1) return 2.0 * last - inner(n - 1);
        return inner(j);
    };
    const long k = atStart ? 0 : n - 1;
    const double before = std::fabs(Cross(chord(k - 1), chord(k)));
    const double after = std::fabs(Cross(chord(k + 1), chord(k + 2)));
    const double alpha = before + after > 0 ? before / (before + after) : 0.5;
    return (1 - alpha) * chord(k) + alpha * chord(k + 1);
}

// Solves the rows of the interpolation, each with its nonzero coefficients
// within three columns before and four after the diagonal, by elimination
// without exchanging rows (the basis rows of an interpolation need none).
// The right-hand sides become the solution; false for a zero pivot.
constexpr long kBandBefore = 3, kBandAfter = 4;
using BandRow = std::array<double, kBandBefore + 1 + kBandAfter>;

bool SolveBanded(std::vector<BandRow>& rows, std::vector<POINT_2D>& values) {
    const long count = static_cast<long>(rows.size());
    auto at = [&](long row, long column) -> double& {
        return rows[static_cast<size_t>(row)][static_cast<size_t>(column - row + kBandBefore)];
    };
    for (long r = 1; r < count; ++r) {
        for (long c = std::max(0L, r - kBandBefore); c < r; ++c) {
            const double pivot = at(c, c);
            if (at(r, c) == 0) continue;
            if (pivot == 0 || !std::isfinite(pivot)) return false;
            const double factor = at(r, c) / pivot;
            for (long j = c; j <= std::min(count - 1, c + kBandAfter); ++j)
                at(r, j) -= factor * at(c, j);
            values[static_cast<size_t>(r)] -= factor * values[static_cast<size_t>(c)];
        }
    }
    for (long r = count - 1; r >= 0; --r) {
        POINT_2D value = values[static_cast<size_t>(r)];
        for (long j = r + 1; j <= std::min(count - 1, r + kBandAfter); ++j)
            value -= at(r, j) * values[static_cast<size_t>(j)];
        const double pivot = at(r, r);
        if (pivot == 0 || !std::isfinite(pivot)) return false;
        values[static_cast<size_t>(r)] = value * (1.0 / pivot);
        if (!std::isfinite(values[static_cast<size_t>(r)].x) ||
            !std::isfinite(values[static_cast<size_t>(r)].y))
            return false;
    }
    return true;
}

}  // namespace

bool SplineThroughFitPoints(const DXF_SPLINE& spline, DXF_SPLINE& out) {
    // A point repeated at once adds no chord and no parameter of its own.
    std::vector<POINT_2D> points;
    for (const POINT_2D& p : spline.fitPoints) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (points.empty() || !(p == points.back())) points.push_back(p);
    }
    const size_t n = points.size();
    if (n < 2) return false;
    std::vector<double> parameters{0};
    double length = 0;
    for (size_t i = 1; i < n; ++i) {
        length += Distance(points[i - 1], points[i]);
        parameters.push_back(length);
    }
    if (!std::isfinite(length) || length <= 0) return false;
    for (double& t : parameters) t /= length;
    parameters.back() = 1;

    out = DXF_SPLINE{};
    out.closed = spline.closed;
    const bool given =
        spline.startTangent.SquaredLength() > 0 && spline.endTangent.SquaredLength() > 0;
    if (!given && n == 2) {
        // Two points and no tangents: the straight line between them.
        out.degree = 1;
        out.controls = points;
        out.knots = {0, 0, 1, 1};
        return true;
    }
    POINT_2D start = given ? spline.startTangent : EstimatedEndTangent(points, true);
    POINT_2D end = given ? spline.endTangent : EstimatedEndTangent(points, false);
    if (start.SquaredLength() == 0) start = points[1] - points[0];
    if (end.SquaredLength() == 0) end = points[n - 1] - points[n - 2];
    start = start.Normalized() * length;
    end = end.Normalized() * length;

    // Clamped cubic knots with the inner parameters as inner knots: n + 2
    // control points, two more than the points for the two tangents.
    out.degree = static_cast<int>(kDegree);
    out.knots.assign(kDegree + 1, 0.0);
    out.knots.insert(out.knots.end(), parameters.begin() + 1, parameters.end() - 1);
    out.knots.insert(out.knots.end(), kDegree + 1, 1.0);
    const size_t count = n + 2;
    std::vector<BandRow> rows(count, BandRow{});
    std::vector<POINT_2D> values(count);
    auto set = [&rows](size_t row, size_t column, double value) {
        rows[row][column + kBandBefore - row] = value;
    };
    // The ends pass through the first and last points; the rows beside them
    // fix the first and last derivatives.
    set(0, 0, 1);
    values[0] = points[0];
    set(1, 0, -1);
    set(1, 1, 1);
    values[1] = start * (out.knots[kDegree + 1] / kDegree);
    set(count - 2, count - 2, -1);
    set(count - 2, count - 1, 1);
    values[count - 2] = end * ((1 - out.knots[out.knots.size() - kDegree - 2]) / kDegree);
    set(count - 1, count - 1, 1);
    values[count - 1] = points[n - 1];
    // Every inner point lies on the curve at its parameter.
    for (size_t k = 1; k + 1 < n; ++k) {
        const size_t row = k + 1, span = kDegree + k;
        const std::array<double, kDegree + 1> basis = CubicBasis(out.knots, span, parameters[k]);
        for (size_t j = 0; j <= kDegree; ++j) {
            const size_t column = span - kDegree + j;
            if (basis[j] != 0) set(row, column, basis[j]);
        }
        values[row] = points[k];
    }
    if (!SolveBanded(rows, values)) return false;
    out.controls = std::move(values);
    return true;
}
