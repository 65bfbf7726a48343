#pragma once
// Real roots of quadratics and cubics, and cubic-line intersections.

#include <vector>

#include "geometry/math/point_2d.h"

// Coefficient lists hold c0 + c1 t + c2 t^2 + c3 t^3 in ascending powers.

// Appends (without clearing) the real roots of a t^2 + b t + c that lie in
// [0, 1]; returns how many it appended.
int SolveQuadraticInUnitInterval(double a, double b, double c, std::vector<double>& roots);
// The same roots into a caller's array, for the hot paths that would
// otherwise allocate a list for every curve; returns how many it wrote.
int SolveQuadraticInUnitInterval(double a, double b, double c, double (&roots)[2]);

// Drops negligible (|c| <= 1e-8) coefficients from the highest power down.
void TrimPolynomial(std::vector<double>& coefficients);

// Clears roots and fills in the real roots of a cubic given as exactly four
// coefficients; returns their number.
int SolveCubic(const std::vector<double>& coefficients, std::vector<double>& roots);

// Crossings of the cubic P0..P3 with the segment p-q, as points and their
// curve parameters in the same order; returns the number of points.
int IntersectCubicWithSegment(const POINT_2D& P0, const POINT_2D& P1, const POINT_2D& P2,
                              const POINT_2D& P3, const POINT_2D& p, const POINT_2D& q,
                              std::vector<POINT_2D>& points, std::vector<double>& parameters);
