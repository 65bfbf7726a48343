#pragma once
// The Shift constraint of the straight-line tools (knife, stencil bridge) and
// of the pen's next anchor: the line's end held to the nearest multiple of 45
// degrees about its start.

// (x, y) turned about (sx, sy) onto the nearest multiple of 45 degrees at the
// same distance (the angle's whole degrees beyond a multiple decide: more
// than 22 rounds away from zero); all in the same units.
void ConstrainTo45Degrees(double sx, double sy, double& x, double& y);
