#pragma once
// Angles and swivel arcs of the blade compensation, in degrees.
#include <vector>

#include "device/commands/cut_point.h"

// Direction of a→b by the arc tangent, in (−180, 180].
double DirectionDegrees(const CUT_POINT& a, const CUT_POINT& b);
// The same brought into [0, 360).
double DirectionDegreesPositive(const CUT_POINT& a, const CUT_POINT& b);
// The point at distance from a towards b; a itself when they coincide.
CUT_POINT MoveTowards(const CUT_POINT& a, const CUT_POINT& from, const CUT_POINT& to,
                      double distance);
// Corner arc about centre from the direction of from to that of to, 22 degrees
// apart, the end direction itself, then a copy of to. The first point lies on
// from.
void AppendCornerArc(const CUT_POINT& from, const CUT_POINT& to, const CUT_POINT& centre,
                     double radius, std::vector<CUT_POINT>& output);
// Lead-in arc points 20 degrees apart, then a copy of end.
void AppendLeadInArc(const CUT_POINT& start, const CUT_POINT& end, const CUT_POINT& centre,
                     double radius, std::vector<CUT_POINT>& output);
