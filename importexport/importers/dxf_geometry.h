#pragma once
// The geometry the DXF adapter works out itself: bulged polyline segments as
// circular arcs and splines sampled along their knot spans.
#include <vector>

#include "importexport/importers/dxf_reader.h"

struct DXF_VERTEX {
    double x, y;
    double bulge;  // tan(sweep / 4), negative clockwise
};

struct DXF_SPLINE {
    int degree = 0;
    bool closed = false;
    std::vector<POINT_2D> controls;
    std::vector<double> weights;  // one a control point; empty: all 1
    std::vector<double> knots;
    // A spline given by the points it passes through instead (no control
    // points), with its end tangents where the drawing gives them (else 0).
    std::vector<POINT_2D> fitPoints;
    POINT_2D startTangent{0, 0}, endTangent{0, 0};
};

// One cubic Bezier segment from the current point.
struct DXF_CUBIC {
    POINT_2D c1, c2, end;
};

// The handle length, over the radius, of one cubic segment of a circular arc
// whose sweep is twice `halfSweep`: 4/3 tan(sweep / 4), on the circle at both
// ends and in the middle. (0.5523 tan(halfSweep) agrees only for a quarter
// turn and bends a bulge of 0.5 off its circle by 4 % of the radius.)
double ArcHandleFactor(double halfSweep);

// The circular arc from p to q of bulge b as cubic segments: one up to a
// bulge of 0.5, more for larger sweeps (a half circle and beyond).
std::vector<DXF_CUBIC> BulgeArcCubics(POINT_2D p, POINT_2D q, double bulge);

// begin polyline, move to the first vertex, a line or arc to each further
// vertex (and back to the first when closed and the last vertex bulges),
// end polyline.
void EmitPolyline(const DXF_READER_CALLBACKS& cb, const std::vector<DXF_VERTEX>& vertices, bool closed);

// The spline's points along its knot spans, thirty a span, and its end point
// as line-to events between begin and end polyline. A spline given by fit points alone is first
// turned into the cubic through them (importexport/importers/
// dxf_spline_fit.h). A spline of degree 0 or without knots gives the end
// alone; one whose knots or weights do not fit its degree and control points
// gives nothing.
void EmitSpline(const DXF_READER_CALLBACKS& cb, const DXF_SPLINE& spline);

// The point of the spline, rational when it has weights, at u, which lies in
// span s (knots[s] <= u < knots[s + 1]).
POINT_2D EvaluateSplineAt(const DXF_SPLINE& spline, size_t span, double u);
