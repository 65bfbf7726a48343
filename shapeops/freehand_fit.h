#pragma once
// The freehand stroke's curve fit: recursive least-squares fitting of cubic
// Beziers to the stroke's points, split at the worst point until every
// piece is close enough. The error value bounds the squared distance of the
// points from the curve.
#include <vector>

class BEZIER_PATH;
struct PATH_NODE;

// A new path owned by the caller (also stored in `out`): a move to the first
// point, then the fitted cubics; a single point gives the move alone; null
// (and `out` null) without points. A negative or non-finite error counts as
// 0.
BEZIER_PATH* FitFreehandCurve(BEZIER_PATH*& out, const std::vector<PATH_NODE*>& points,
                              double error);
