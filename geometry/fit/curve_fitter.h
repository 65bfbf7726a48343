#pragma once
// The least-squares fitter of cubic Bezier segments to dense polylines.

#include <cstdint>
#include <vector>

#include "geometry/math/point_2d.h"

class BEZIER_PATH;
struct PATH_NODE;

// A cubic in end-derivative form: the inner control points are
// P1 = p0 + d0 / 3 and P2 = p3 - d1 / 3; a straight segment has d0 = d1 = 0.
struct FITTED_CUBIC {
    POINT_2D p0;
    POINT_2D d0;
    POINT_2D d1;
    POINT_2D p3;
};

// One emitted piece of a fitted outline: a line or a cubic to `end`, starting
// where the previous piece ended.
struct CURVE_FIT_SEGMENT {
    bool isCubic;
    POINT_2D handle1;
    POINT_2D handle2;
    POINT_2D end;
};

// Greedy least-squares fitter of cubics to a dense polyline. Initialise once,
// fit any number of polylines, then free.
struct CURVE_FITTER {
    BEZIER_PATH* result = nullptr;
    int32_t windowSize = 0;
    const std::vector<POINT_2D>* input = nullptr;
    int32_t windowStart = 0;
    int32_t capacity = 0;
    // Work buffers for refitting a window from scratch, `capacity` entries each.
    std::vector<double> chordLengths;
    std::vector<double> segmentLengths;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> parameters;
    std::vector<uint8_t> flags;
};

void InitCurveFitter(CURVE_FITTER* fitter);
void FreeCurveFitter(CURVE_FITTER* fitter);

// Fits the points within the tolerance and appends the pieces, from the
// first point on, to `out` (which is emptied first). False, with nothing
// appended, for fewer than two points.
bool FitCurveSegments(CURVE_FITTER* fitter, const std::vector<POINT_2D>& points, double tolerance,
                      std::vector<CURVE_FIT_SEGMENT>& out);

// Fits cubics and lines to the current positions of the nodes (read as plain
// points) and returns a new path owned by the caller; null for fewer than two
// points. The nodes are not changed.
BEZIER_PATH* FitBezierPath(CURVE_FITTER* fitter, const std::vector<PATH_NODE*>& points,
                           double tolerance);

// Fits one window of m points (cumulative chord lengths in `chord`, chord[0]
// = 0) into `cubic`; `parameters` is scratch room for m values. True when the
// cubic follows the points within the squared tolerance.
bool FitCurveWindow(const double* xs, const double* ys, const double* chord, int32_t m,
                    double toleranceSquared, double* parameters, FITTED_CUBIC& cubic);
