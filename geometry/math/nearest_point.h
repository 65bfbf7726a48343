#pragma once
// The point of a cubic Bezier segment nearest to a given point.

#include "geometry/math/cubic_segment.h"
#include "geometry/math/point_2d.h"

// Closest point of the cubic to P and, when t is given, its parameter. Ties
// keep the earliest candidate (start point, roots in order, end point).
void NearestPointOnCubic(const CUBIC_SEGMENT& segment, const POINT_2D& P, POINT_2D& nearest,
                         double* t);

// The degree-5 Bezier polynomial (B(t) - P) . B'(t) as six control points with
// abscissae k/5. The caller releases it with delete[].
POINT_2D* MakeDistancePolynomial(const POINT_2D& P, const POINT_2D* V);

// Roots in [0, 1] of the polynomial's control polygon w (at most five).
int CollectPolynomialRoots(const POINT_2D* w, int degree, double* roots, int depth);
int CountSignChanges(const POINT_2D* w, int degree);
bool IsFlatWithinTolerance(const POINT_2D* w, int degree);
double ChordAxisCrossing(const POINT_2D* w, int degree);

// Point at t of a Bezier of degree up to 5; left and right, when given,
// receive the control points of the two halves.
POINT_2D SubdivideBezier(const POINT_2D* V, int degree, double t, POINT_2D* left, POINT_2D* right);
