#pragma once
// Cubic Bezier segments: evaluation, length, splitting and tight bounds.

#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"

// One cubic Bezier segment with its cached sampled length.
struct CUBIC_SEGMENT {
    POINT_2D P0;    // start point
    POINT_2D P1;    // first control point
    POINT_2D P2;    // second control point
    POINT_2D P3;    // end point
    double length;  // written by ApproximateCubicLength and by CubicParameterAtLength past the end
};

// B(t) by de Casteljau; t is used at single precision.
void EvaluateCubicAt(const CUBIC_SEGMENT& segment, float t, POINT_2D& point);
void EvaluateCubicFromPoints(POINT_2D& point, const POINT_2D& P0, const POINT_2D& P1,
                             const POINT_2D& P2, const POINT_2D& P3, float t);

// B(t) and B'(t); reversed takes the curve from P3 back to P0.
void EvaluateCubicWithTangent(const CUBIC_SEGMENT& segment, double t, POINT_2D& point,
                              POINT_2D& derivative, bool reversed);

// Length of fifty chords at t = 0.02, 0.04, ..., 1; also cached in the segment.
double ApproximateCubicLength(CUBIC_SEGMENT& segment);

// Bounds of ApproximateCubicLength found without sampling: its chords join
// points of the curve, so their sum is at least the chord from P0 to P3 and
// at most the control polygon (both widened by the rounding of the samples'
// single-precision square roots). False when the bounds cannot be trusted: a
// coordinate that is not a number, or lengths beyond single precision.
bool SampledCubicLengthBounds(const CUBIC_SEGMENT& segment, double& lower, double& upper);

// floor(ApproximateCubicLength / step) when the bounds alone settle it (the
// segment's cached length is not written); -1 when only sampling can tell.
double SettledCubicStepCount(const CUBIC_SEGMENT& segment, double step);

// The parameter at which the sampled length from the start (from the end with
// fromEnd, parameter of the reversed curve) first exceeds distance. False when
// the whole length does not; segment.length then holds it.
bool CubicParameterAtLength(CUBIC_SEGMENT& segment, double distance, double& t, bool fromEnd);

void SplitCubicBezierAt(const CUBIC_SEGMENT& segment, CUBIC_SEGMENT& first, CUBIC_SEGMENT& second,
                        double t);

// Tight box of the curve: x0 = minX, y0 = minY, x1 = maxX, y1 = maxY.
void GetCubicBounds(const CUBIC_SEGMENT& segment, BOX_2D& box);

// Point of a Bezier of degree 0 to 3 (degree + 1 control points). Other
// degrees give (0, 0).
void EvaluateBezierOfDegree(POINT_2D& point, int degree, const POINT_2D* controlPoints, double t);
