#pragma once
// Least-squares fitting of one cubic to a run of polyline vertices.

#include <vector>

#include "geometry/math/point_2d.h"

namespace livarot {

class PathDescrCubicTo;

// Vertex data and parameters kept between the tries of one start vertex, so
// that a longer try only loads the added vertices and starts from the refined
// parameters of the previous try.
struct CubicFitWork {
    int count = 0;     // vertices of the last try
    int capacity = 0;  // entries of each list
    int loaded = 0;    // vertices whose coordinates and segment lengths are loaded
    std::vector<double> xs, ys;
    std::vector<double> residuals;
    std::vector<double> params;    // u_i, the parameter of vertex i on the cubic
    std::vector<double> segments;  // seg_0 = 0, seg_i = |V_i - V_i-1|
    double total = 0.0;            // chord length of the current try

    // Grows every list to 2n + 1 entries when n entries do not fit.
    void Reserve(int n);
    // Forgets everything cached for the previous start vertex.
    void Restart() { count = loaded = 0; }
};

// Least-squares fit of the inner control points of the cubic from (x0, y0) to
// (xe, ye) through the first n entries of the lists at parameters u. Writes
// the cubic's tangents; false (zero tangents) when the system is singular.
bool FitCubicLeastSquares(double x0, double y0, double xe, double ye, std::vector<double>& xs,
                          std::vector<double>& ys, std::vector<double>& residuals,
                          const std::vector<double>& u, int n, PathDescrCubicTo& cubic);

// The four control points of a cubic: its ends p0 and p3, its handles p1 and p2.
struct BezierControls {
    POINT_2D p0, p1, p2, p3;
};

// One Newton step from t towards the point of the cubic nearest to q.
double RefineBezierParameter(const POINT_2D& q, const BezierControls& cubic, double t);

}  // namespace livarot
