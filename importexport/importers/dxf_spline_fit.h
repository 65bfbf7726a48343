#pragma once
// A spline that a drawing gives by the points it passes through (fit points)
// and no control points: the cubic B-spline through them, as drawing
// programs make it. Its parameters follow the chord lengths between the
// points, its inner knots are those parameters, and its end tangents are the
// drawing's own or, where it gives none, estimated from the five points
// nearest each end; either is scaled to the length of the polyline through
// the points.
#include "importexport/importers/dxf_geometry.h"

// The control points and knots of the cubic through `spline`'s fit points
// into `out` (closed as `spline` is); false with fewer than two distinct
// points, or points too many or too far apart to solve for.
bool SplineThroughFitPoints(const DXF_SPLINE& spline, DXF_SPLINE& out);
