// Recursive least-squares cubic fitting of freehand strokes.
#include "shapeops/freehand_fit.h"

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "geometry/path/bezier_path.h"

namespace {

// Turns a list of stroke points into a chain of cubic Beziers appended to one path.
// FitFreehandCurve creates the path and its starting point; FREEHAND_FITTER copies the points and
// works on index ranges of that copy. A range of three or more points gets chord-length
// parameters, a least-squares cubic and an error measurement, and is then appended or divided at
// its worst point. The left part is finished before the right, because CurveTo receives only the
// controls and the end of a cubic, so each piece must begin where the previous one ended.
struct FIT_VECTOR {
    double x;
    double y;
};

FIT_VECTOR operator+(FIT_VECTOR a, FIT_VECTOR b) {
    return {a.x + b.x, a.y + b.y};
}
FIT_VECTOR operator-(FIT_VECTOR a, FIT_VECTOR b) {
    return {a.x - b.x, a.y - b.y};
}
FIT_VECTOR operator*(FIT_VECTOR a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(FIT_VECTOR a, FIT_VECTOR b) {
    return a.x * b.x + a.y * b.y;
}
double Length(FIT_VECTOR a) {
    return std::sqrt(Dot(a, a));
}

// A zero vector stays zero.
FIT_VECTOR Unit(FIT_VECTOR a) {
    const double length = Length(a);
    return length != 0.0 ? a * (1.0 / length) : a;
}

struct FIT_CUBIC {
    FIT_VECTOR p[4];
};

FIT_VECTOR Evaluate(const FIT_CUBIC& c, double t) {
    const double s = 1.0 - t;
    return c.p[0] * (s * s * s) + c.p[1] * (3 * s * s * t) + c.p[2] * (3 * s * t * t) +
           c.p[3] * (t * t * t);
}

FIT_VECTOR FirstDerivative(const FIT_CUBIC& c, double t) {
    const double s = 1.0 - t;
    return (c.p[1] - c.p[0]) * (3 * s * s) + (c.p[2] - c.p[1]) * (6 * s * t) +
           (c.p[3] - c.p[2]) * (3 * t * t);
}

FIT_VECTOR SecondDerivative(const FIT_CUBIC& c, double t) {
    return (c.p[2] - c.p[1] * 2 + c.p[0]) * (6 * (1.0 - t)) +
           (c.p[3] - c.p[2] * 2 + c.p[1]) * (6 * t);
}

class FREEHAND_FITTER {
public:
    // Copies the coordinates, so the nodes are not needed after construction; no node pointer may
    // be null. The path is held by reference and must outlive the fitter.
    FREEHAND_FITTER(const std::vector<PATH_NODE*>& nodes, double errorValue, BEZIER_PATH& into)
        : error(errorValue), path(into) {
        points.reserve(nodes.size());
        for (const PATH_NODE* node : nodes) points.push_back({node->x, node->y});
    }

    // Needs at least two points, which FitFreehandCurve checks. Both end tangents point into the
    // stroke: the right one runs from the last point back to its neighbour.
    void Run() {
        const size_t last = points.size() - 1;
        const FIT_VECTOR left = Unit(points[1] - points[0]);
        const FIT_VECTOR right = Unit(points[last - 1] - points[last]);
        Fit(0, last, left, right);
    }

private:
    void Append(const FIT_CUBIC& c) {
        path.CurveTo(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
    }

    // Gives each point its share of the travelled length: gaps of 3 and 1 yield 0, 0.75 and 1. If
    // all points coincide the total is 0 and the parameters stay 0 instead of being divided by it.
    std::vector<double> ChordParameters(size_t first, size_t last) const {
        std::vector<double> u(last - first + 1, 0.0);
        for (size_t i = first + 1; i <= last; ++i) {
            u[i - first] = u[i - first - 1] + Length(points[i] - points[i - 1]);
        }
        const double total = u.back();
        if (total > 0.0) {
            for (double& value : u) value /= total;
        }
        return u;
    }

    // The ends are fixed on the first and last point and the tangent directions are given, so only
    // the two tangent lengths alpha1 and alpha2 are unknown. The loop sums the normal equations
    // for them; r is what remains of a point when both inner controls sit on the ends.
    FIT_CUBIC Generate(size_t first, size_t last, const std::vector<double>& u, FIT_VECTOR t1,
                       FIT_VECTOR t2) const {
        const FIT_VECTOR start = points[first];
        const FIT_VECTOR end = points[last];
        double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
        for (size_t i = first; i <= last; ++i) {
            const double t = u[i - first];
            const double s = 1.0 - t;
            const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
            const FIT_VECTOR a1 = t1 * b1;
            const FIT_VECTOR a2 = t2 * b2;
            c11 += Dot(a1, a1);
            c12 += Dot(a1, a2);
            c22 += Dot(a2, a2);
            const FIT_VECTOR r = points[i] - start * (b0 + b1) - end * (b2 + b3);
            x1 += Dot(a1, r);
            x2 += Dot(a2, r);
        }
        // Cramer's rule for the 2x2 system. A zero tangent, for example, makes det 0 and leaves
        // both lengths 0; with a chord of 9 the check below then sets both to 3.
        const double det = c11 * c22 - c12 * c12;
        double alpha1 = det != 0.0 ? (x1 * c22 - c12 * x2) / det : 0.0;
        double alpha2 = det != 0.0 ? (c11 * x2 - x1 * c12) / det : 0.0;
        const double chord = Length(end - start);
        // A negative or vanishing tangent length: the control points go a
        // third along the chord instead.
        if (!(alpha1 >= 1e-6 * chord) || !(alpha2 >= 1e-6 * chord)) alpha1 = alpha2 = chord / 3.0;
        return FIT_CUBIC{{start, start + t1 * alpha1, end + t2 * alpha2, end}};
    }

    // The largest squared distance over the interior points; the later point
    // wins a tie.
    double MaxError(size_t first, size_t last, const FIT_CUBIC& c, const std::vector<double>& u,
                    size_t& split) const {
        double worst = 0.0;
        // The midpoint is only a starting value, used if no distance compares as greater or equal,
        // as with NaN. In a range of three or more points it is an interior index too.
        split = (first + last) / 2;
        for (size_t i = first + 1; i < last; ++i) {
            const FIT_VECTOR d = Evaluate(c, u[i - first]) - points[i];
            const double distance = Dot(d, d);
            if (distance >= worst) {
                worst = distance;
                split = i;
            }
        }
        return worst;
    }

    // One Newton step per point towards the parameter where the curve's offset from the point is
    // perpendicular to its tangent. A zero denominator leaves the parameter alone; results are
    // neither clamped to 0..1 nor sorted.
    void Reparameterize(size_t first, size_t last, const FIT_CUBIC& c,
                        std::vector<double>& u) const {
        for (size_t i = first; i <= last; ++i) {
            double& t = u[i - first];
            const FIT_VECTOR d = Evaluate(c, t) - points[i];
            const FIT_VECTOR q1 = FirstDerivative(c, t);
            const FIT_VECTOR q2 = SecondDerivative(c, t);
            const double denominator = Dot(q1, q1) + Dot(d, q2);
            if (denominator != 0.0) t -= Dot(d, q1) / denominator;
        }
    }

    void Fit(size_t first, size_t last, FIT_VECTOR t1, FIT_VECTOR t2) {
        // Two points end the recursion without an error test. The controls lie a third of the
        // distance along the tangents: (0,0) and (9,0) with tangents along the chord give (3,0)
        // and (6,0).
        if (last == first + 1) {
            const double d = Length(points[last] - points[first]) / 3.0;
            Append(FIT_CUBIC{
                {points[first], points[first] + t1 * d, points[last] + t2 * d, points[last]}});
            return;
        }
        std::vector<double> u = ChordParameters(first, last);
        FIT_CUBIC cubic = Generate(first, last, u, t1, t2);
        size_t split = first + 1;
        double worst = MaxError(first, last, cubic, u, split);
        if (worst < error) {
            Append(cubic);
            return;
        }
        // A near miss gets up to four rounds of better parameters before splitting. With error 4,
        // a worst value of 9 is retried (below 16) and 20 splits at once; with error 1 or less
        // this branch is never entered.
        if (worst < error * error) {
            for (int round = 0; round < 4; ++round) {
                Reparameterize(first, last, cubic, u);
                cubic = Generate(first, last, u, t1, t2);
                worst = MaxError(first, last, cubic, u, split);
                if (worst < error) {
                    Append(cubic);
                    return;
                }
            }
        }
        // Half the vector from the next neighbour to the previous one, so it points backwards:
        // neighbours (0,0) and (6,8) give (-0.6,-0.8). It serves as the left piece's end tangent
        // and, negated, as the right piece's start tangent, which keeps the direction continuous
        // at the joint. The split index is always interior, so both ranges shrink.
        const FIT_VECTOR centre =
            Unit(((points[split - 1] - points[split]) + (points[split] - points[split + 1])) * 0.5);
        Fit(first, split, t1, centre);
        Fit(split, last, centre * -1.0, t2);
    }

    std::vector<FIT_VECTOR> points;
    // Compared directly with squared distances: 4 accepts points less than 2 units from the curve
    // at their parameter.
    double error;
    BEZIER_PATH& path;
};

}  // namespace

BEZIER_PATH* FitFreehandCurve(BEZIER_PATH*& out, const std::vector<PATH_NODE*>& points,
                              double error) {
    out = nullptr;
    if (points.empty()) return nullptr;
    auto path = std::make_unique<BEZIER_PATH>();
    path->MoveTo(points.front()->x, points.front()->y);
    if (points.size() > 1) {
        // With a bound of 0 no cubic passes the strict comparison, so fitting goes down to one
        // cubic per pair of neighbouring points.
        const double bound = std::isfinite(error) && error > 0.0 ? error : 0.0;
        FREEHAND_FITTER fitter(points, bound, *path);
        fitter.Run();
    }
    out = path.release();
    return out;
}
