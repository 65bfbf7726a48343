#pragma once
// B-splines on single-precision floats: evaluation by de Boor's algorithm,
// knot insertion, resizing, splitting and conversion into Bezier segments.
// Every operation returns 0 on success and a negative error code on failure
// (see GetBSplineErrorText). Operations taking an out record accept the
// spline itself as out (in place), except CopyBSpline.

#include <cstddef>

struct BSPLINE {
    size_t deg = 0;
    size_t order = 0;        // deg + 1
    size_t dim = 0;          // coordinates per control point
    size_t nCtrl = 0;        // control points, nCtrl > deg
    size_t nKnots = 0;       // nCtrl + order
    float* ctrl = nullptr;   // nCtrl * dim
    float* knots = nullptr;  // nKnots, not decreasing
};

struct BSPLINE_EVALUATION {
    float u = 0.0f;
    size_t k = 0;  // knot span of u
    size_t s = 0;  // multiplicity of u
    size_t h = 0;  // deg - s
    size_t dim = 0;
    size_t nPoints = 0;
    float* points = nullptr;  // the de Boor triangle, row after row
    float* result = nullptr;  // into points: the curve point at u
};

enum : int {
    BSPLINE_ERR_MALLOC = -1,
    BSPLINE_ERR_OVERFLOW = -2,
    BSPLINE_ERR_DIM_ZERO = -3,
    BSPLINE_ERR_DEG_GE_NCTRL = -4,
    BSPLINE_ERR_UNDEFINED_AT_U = -5,
    BSPLINE_ERR_MULTIPLICITY = -6,
    BSPLINE_ERR_INPUT_IS_OUTPUT = -7,
};

bool FloatsNearlyEqual(float a, float b);

int CreateBSpline(size_t deg, size_t dim, size_t nCtrl, BSPLINE* out);
int CopyBSpline(const BSPLINE* in, BSPLINE* out);
void ReleaseBSpline(BSPLINE* spline);
void ReleaseBSplineEvaluation(BSPLINE_EVALUATION* eval);

int FindKnotSpan(const BSPLINE* spline, float u, size_t* k, size_t* s);
int EvaluateBSpline(const BSPLINE* spline, float u, BSPLINE_EVALUATION* out);
int InsertKnots(const BSPLINE* spline, const BSPLINE_EVALUATION* eval, size_t n, BSPLINE* out);
int ResizeBSpline(const BSPLINE* spline, ptrdiff_t n, bool atBack, BSPLINE* out);
int SplitBSplineAt(const BSPLINE* spline, float u, BSPLINE* out, size_t* k);
int ConvertBSplineToBezierSegments(const BSPLINE* spline, BSPLINE* out);

const char* GetBSplineErrorText(int code);
