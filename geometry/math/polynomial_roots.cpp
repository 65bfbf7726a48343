/*
 * Finds real roots in closed form and uses them to cut a cubic Bezier with a straight segment. The
 * intersection puts the curve into the line's equation, which leaves a polynomial in t;
 * TrimPolynomial lowers its degree where leading terms vanish, and the remaining size picks the
 * linear, quadratic or cubic solution. Roots outside [0, 1] are dropped, and the rest are turned
 * into points and tested against the segment's extent. The quadratic solver is separate from that
 * path.
 */
#include "geometry/math/polynomial_roots.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNegligible = 1e-8;

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
// first: -8 gives -(8^(1/3)) = -2.
double RealCubeRoot(double x) {
    if (x >= 0.0) {
        return std::pow(x, 0.3333333333333333);
    }
    return -std::pow(-x, 0.3333333333333333);
}

void AppendIfInUnitInterval(double t, double (&roots)[2], int& count) {
    if (t >= 0.0 && t <= 1.0) {
        roots[count++] = t;
    }
}

double Lerp(double a, double b, double t) {
    return (b - a) * t + a;
}

}  // namespace

int SolveQuadraticInUnitInterval(double a, double b, double c, double (&roots)[2]) {
    const double d = b * b - 4.0 * a * c;
    int count = 0;
    if (d < 0.0) {
        return 0;
    }
    if (a == 0.0) {
        // The polynomial is linear here. If b is 0 too, the quotient is infinite or NaN and the
        // interval test rejects it, so a constant yields no root.
        AppendIfInUnitInterval(-(c / b), roots, count);
    } else if (d == 0.0) {
        AppendIfInUnitInterval((std::sqrt(d) - b) / (2.0 * a), roots, count);
    } else {
        // For 2t^2 - 3t + 1, d is 1 and the roots come out as 1, then 0.5: with a positive a the
        // larger one is written first.
        const double s = std::sqrt(d);
        AppendIfInUnitInterval((s - b) / (2.0 * a), roots, count);
        AppendIfInUnitInterval((-s - b) / (2.0 * a), roots, count);
    }
    return count;
}

int SolveQuadraticInUnitInterval(double a, double b, double c, std::vector<double>& roots) {
    double found[2];
    const int count = SolveQuadraticInUnitInterval(a, b, c, found);
    roots.insert(roots.end(), found, found + count);
    return count;
}

void TrimPolynomial(std::vector<double>& coefficients) {
    // Stops at the first coefficient that counts, so small ones below it stay and the size is the
    // degree plus one: {1, 2, 0, 1e-9} becomes {1, 2}.
    while (!coefficients.empty() && std::fabs(coefficients.back()) <= kNegligible) {
        coefficients.pop_back();
    }
}

int SolveCubic(const std::vector<double>& coefficients, std::vector<double>& roots) {
    roots.clear();
    if (coefficients.size() != 4 || coefficients[3] == 0.0) {
        return 0;
    }
    const double c3 = coefficients[3];
    const double A = coefficients[2] / c3;
    const double B = coefficients[1] / c3;
    const double C = coefficients[0] / c3;
    // Substituting t = x - A/3 removes the square term and leaves x^3 + p x + q; subtracting s
    // undoes the shift in each root. D then separates the cases: one real root above zero, three
    // below, repeated roots within the tolerance.
    const double p = (3.0 * B - A * A) / 3.0;
    const double q = (2.0 * A * A * A - 9.0 * A * B + 27.0 * C) / 27.0;
    const double D = p * p * p / 27.0 + q * q / 4.0;
    const double h = q / 2.0;
    const double s = A / 3.0;
    if (std::fabs(D) > kNegligible && D > 0.0) {
        const double r = std::sqrt(D);
        roots.push_back(RealCubeRoot(r - h) + RealCubeRoot(-h - r) - s);
    } else if (std::fabs(D) > kNegligible && D < 0.0) {
        // D < 0 forces p < 0, so this square root is real. For t^3 - t, phi is pi/6 and the roots
        // come out as 1, -1 and 0.
        const double g = std::sqrt(-p / 3.0);
        const double phi = std::atan2(std::sqrt(-D), -h) / 3.0;
        const double sqrt3 = std::sqrt(3.0);
        roots.push_back(2.0 * g * std::cos(phi) - s);
        roots.push_back(-s - g * (std::cos(phi) + sqrt3 * std::sin(phi)));
        roots.push_back(-s - g * (std::cos(phi) - sqrt3 * std::sin(phi)));
    } else {
        // For t^3 - 3t + 2, h = 1 gives u = -1: the simple root -2, then the double root 1, pushed
        // once.
        const double u = -RealCubeRoot(h);
        roots.push_back(2.0 * u - s);
        roots.push_back(-u - s);
    }
    return static_cast<int>(roots.size());
}

int IntersectCubicWithSegment(const POINT_2D& P0, const POINT_2D& P1, const POINT_2D& P2,
                              const POINT_2D& P3, const POINT_2D& p, const POINT_2D& q,
                              std::vector<POINT_2D>& points, std::vector<double>& parameters) {
    points.clear();
    parameters.clear();
    const double minX = std::min(p.x, q.x);
    const double maxX = std::max(p.x, q.x);
    const double minY = std::min(p.y, q.y);
    const double maxY = std::max(p.y, q.y);

    const double A = p.y - q.y;
    const double B = q.x - p.x;
    const double C = p.x * q.y - q.x * p.y;

    const POINT_2D a3{-P0.x + 3.0 * P1.x - 3.0 * P2.x + P3.x,
                      -P0.y + 3.0 * P1.y - 3.0 * P2.y + P3.y};
    const POINT_2D a2{3.0 * P0.x - 6.0 * P1.x + 3.0 * P2.x, 3.0 * P0.y - 6.0 * P1.y + 3.0 * P2.y};
    const POINT_2D a1{-3.0 * P0.x + 3.0 * P1.x, -3.0 * P0.y + 3.0 * P1.y};
    const POINT_2D a0 = P0;

    std::vector<double> c{A * a0.x + B * a0.y + C, A * a1.x + B * a1.y, A * a2.x + B * a2.y,
                          A * a3.x + B * a3.y};
    // A straight curve parallel to the line keeps just the constant term, and one lying on it, or
    // p equal to q, keeps nothing; these reach the default case and give no crossings.
    TrimPolynomial(c);

    std::vector<double> roots;
    switch (c.size()) {
    case 2:
        if (c[1] != 0.0) {
            roots.push_back(-(c[0] / c[1]));
        }
        break;
    case 3:
        if (c[2] != 0.0) {
            const double G = c[1] / c[2];
            const double F = G * G - 4.0 * c[0] / c[2];
            if (F > 0.0) {
                roots.push_back((std::sqrt(F) - G) * 0.5);
                roots.push_back(0.5 * (-G - std::sqrt(F)));
            } else if (F == 0.0) {
                roots.push_back(-0.5 * G);
            }
        }
        break;
    case 4: SolveCubic(c, roots); break;
    default: break;
    }

    for (double t : roots) {
        // Written as a negation so that a NaN root is skipped too.
        if (!(t >= 0.0 && t <= 1.0)) {
            continue;
        }
        const double ax = Lerp(P0.x, P1.x, t), ay = Lerp(P0.y, P1.y, t);
        const double bx = Lerp(P1.x, P2.x, t), by = Lerp(P1.y, P2.y, t);
        const double cx = Lerp(P2.x, P3.x, t), cy = Lerp(P2.y, P3.y, t);
        const double dx = Lerp(ax, bx, t), dy = Lerp(ay, by, t);
        const double ex = Lerp(bx, cx, t), ey = Lerp(by, cy, t);
        const double x = Lerp(dx, ex, t);
        const double y = Lerp(dy, ey, t);
        bool accepted;
        // On a vertical or horizontal segment one range has zero width, which rounding in the
        // computed point could miss, so the other coordinate alone decides.
        if (p.x == q.x) {
            accepted = minY <= y && y <= maxY;
        } else if (p.y == q.y) {
            accepted = minX <= x && x <= maxX;
        } else {
            accepted = minX <= x && x <= maxX && minY <= y && y <= maxY;
        }
        if (accepted) {
            parameters.push_back(t);
            points.push_back(POINT_2D{x, y});
        }
    }
    return static_cast<int>(points.size());
}
