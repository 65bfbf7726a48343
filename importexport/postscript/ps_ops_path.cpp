// Path construction and painting. Points are mapped through the matrix in
// force when they are given; painting hands the current path to the
// receiver and clears it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

struct PsDevicePoint {
    double x;
    double y;
};

PsDevicePoint MapToDevice(const CQZ_PostscriptVM_Object_GState* state, double x, double y) {
    const MATRIX_3X3& m = state->ctm;
    return {m.m[0][0] * x + m.m[1][0] * y + m.m[2][0], m.m[0][1] * x + m.m[1][1] * y + m.m[2][1]};
}

// Pops `count` coordinates (the top into the last), read with GetReal and
// not type-checked; code 3 when one is missing.
bool PopPsCoordinates(POSTSCRIPT_INTERPRETER* context, double* values, int count) {
    for (int i = count - 1; i >= 0; --i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        values[i] = operand->GetReal();
    }
    return true;
}

void MovePsTo(CQZ_PostscriptVM_Object_GState* state, double x, double y) {
    state->currentPoint[0] = x;
    state->currentPoint[1] = y;
    const PsDevicePoint device = MapToDevice(state, x, y);
    state->subpathStart[0] = device.x;
    state->subpathStart[1] = device.y;
    StartSubpath(state->path, device.x, device.y);
}

void LinePsTo(CQZ_PostscriptVM_Object_GState* state, double x, double y) {
    state->currentPoint[0] = x;
    state->currentPoint[1] = y;
    const PsDevicePoint device = MapToDevice(state, x, y);
    AppendLinePoint(state->path, device.x, device.y);
}

void CurvePsTo(CQZ_PostscriptVM_Object_GState* state, const double* v) {
    state->currentPoint[0] = v[4];
    state->currentPoint[1] = v[5];
    const PsDevicePoint p1 = MapToDevice(state, v[0], v[1]);
    const PsDevicePoint p2 = MapToDevice(state, v[2], v[3]);
    const PsDevicePoint p3 = MapToDevice(state, v[4], v[5]);
    AppendCurvePoints(state->path, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}

void ClosePsSubpath(CQZ_PostscriptVM_Object_GState* state) {
    if (!state->path.current) return;
    AppendLinePoint(state->path, state->subpathStart[0], state->subpathStart[1]);
    state->path.current->closed = 1;
}

}  // namespace

bool PsMoveTo(POSTSCRIPT_INTERPRETER* context) {
    double v[2];
    if (!PopPsCoordinates(context, v, 2)) return false;
    MovePsTo(CurrentPsState(context), v[0], v[1]);
    return true;
}

bool PsRMoveTo(POSTSCRIPT_INTERPRETER* context) {
    double v[2];
    if (!PopPsCoordinates(context, v, 2)) return false;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    MovePsTo(state, state->currentPoint[0] + v[0], state->currentPoint[1] + v[1]);
    return true;
}

bool PsLineTo(POSTSCRIPT_INTERPRETER* context) {
    double v[2];
    if (!PopPsCoordinates(context, v, 2)) return false;
    LinePsTo(CurrentPsState(context), v[0], v[1]);
    return true;
}

bool PsRLineTo(POSTSCRIPT_INTERPRETER* context) {
    double v[2];
    if (!PopPsCoordinates(context, v, 2)) return false;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    LinePsTo(state, state->currentPoint[0] + v[0], state->currentPoint[1] + v[1]);
    return true;
}

bool PsCurveTo(POSTSCRIPT_INTERPRETER* context) {
    double v[6];
    if (!PopPsCoordinates(context, v, 6)) return false;
    CurvePsTo(CurrentPsState(context), v);
    return true;
}

bool PsRCurveTo(POSTSCRIPT_INTERPRETER* context) {
    double v[6];
    if (!PopPsCoordinates(context, v, 6)) return false;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    for (int i = 0; i < 6; ++i) v[i] += state->currentPoint[i % 2];
    CurvePsTo(state, v);
    return true;
}

bool PsCurveInsert(POSTSCRIPT_INTERPRETER* context, bool endIsSecondControl) {
    double v[4];
    if (!PopPsCoordinates(context, v, 4)) return false;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    state->currentPoint[0] = v[2];
    state->currentPoint[1] = v[3];
    POSTSCRIPT_SUBPATH* subpath = state->path.current;
    if (!subpath) return true;
    const PsDevicePoint given = MapToDevice(state, v[0], v[1]);
    const PsDevicePoint end = MapToDevice(state, v[2], v[3]);
    if (endIsSecondControl) {
        AppendCurvePoints(state->path, given.x, given.y, end.x, end.y, end.x, end.y);
    } else {
        const POSTSCRIPT_PATH_POINT last = subpath->points.back();
        AppendCurvePoints(state->path, last.x, last.y, given.x, given.y, end.x, end.y);
    }
    return true;
}

bool PsClosePath(POSTSCRIPT_INTERPRETER* context) {
    ClosePsSubpath(CurrentPsState(context));
    return true;
}

bool PsNewPath(POSTSCRIPT_INTERPRETER* context) {
    ClearPath(CurrentPsState(context)->path);
    return true;
}

namespace {

constexpr double kPsRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Goes to a point of an arc's start: a line from the subpath in progress,
// else a new subpath.
void GoPsTo(CQZ_PostscriptVM_Object_GState* state, double x, double y) {
    if (state->path.current) {
        LinePsTo(state, x, y);
    } else {
        MovePsTo(state, x, y);
    }
}

// The circle's arc from `start` over `sweep` degrees (positive
// counterclockwise) in user space, as cubic pieces of at most 90 degrees.
void AppendPsArc(CQZ_PostscriptVM_Object_GState* state, double cx, double cy, double r,
                 double start, double sweep) {
    const double a0 = start * kPsRadiansPerDegree;
    GoPsTo(state, cx + r * std::cos(a0), cy + r * std::sin(a0));
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    const double step = sweep * kPsRadiansPerDegree / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * r;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = a0 + step * i, t1 = t0 + step;
        const double x0 = cx + r * std::cos(t0), y0 = cy + r * std::sin(t0);
        const double x3 = cx + r * std::cos(t1), y3 = cy + r * std::sin(t1);
        const double v[6] = {x0 - k * std::sin(t0),
                             y0 + k * std::cos(t0),
                             x3 + k * std::sin(t1),
                             y3 - k * std::cos(t1),
                             x3,
                             y3};
        CurvePsTo(state, v);
    }
}

// "arc" and "arcn": the end angle moves by whole turns until it lies on the
// drawing side of the start; more than two turns draw two.
bool PsCircleArc(POSTSCRIPT_INTERPRETER* context, bool clockwise) {
    double v[5];
    if (!PopPsCoordinates(context, v, 5)) return false;
    for (double value : v)
        if (!std::isfinite(value)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    double sweep = v[4] - v[3];
    if (!clockwise && sweep < 0) sweep -= 360.0 * std::floor(sweep / 360.0);
    if (clockwise && sweep > 0) sweep -= 360.0 * std::ceil(sweep / 360.0);
    if (std::fabs(sweep) > 720.0)
        sweep = std::copysign(360.0 + std::fmod(std::fabs(sweep), 360.0), sweep);
    AppendPsArc(CurrentPsState(context), v[0], v[1], std::fabs(v[2]), v[3], sweep);
    return true;
}

// "arct" and "arcto": a line towards (x1, y1), then the arc of radius r
// that touches both lines; "arcto" pushes the two touching points.
bool PsTangentArc(POSTSCRIPT_INTERPRETER* context, bool pushPoints) {
    double v[5];
    if (!PopPsCoordinates(context, v, 5)) return false;
    for (double value : v)
        if (!std::isfinite(value)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    const double x0 = state->currentPoint[0], y0 = state->currentPoint[1];
    const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], r = std::fabs(v[4]);
    double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    double t[4] = {x1, y1, x1, y1};
    const double cross = ax * by - ay * bx;
    if (la > 0 && lb > 0 && r > 0 && std::fabs(cross) > 1e-12 * la * lb) {
        ax /= la, ay /= la, bx /= lb, by /= lb;
        const double half = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0)) / 2.0;
        const double reach = r / std::tan(half);
        t[0] = x1 + ax * reach, t[1] = y1 + ay * reach;
        t[2] = x1 + bx * reach, t[3] = y1 + by * reach;
        const double mx = ax + bx, my = ay + by, lm = std::hypot(mx, my);
        const double cx = x1 + mx / lm * r / std::sin(half);
        const double cy = y1 + my / lm * r / std::sin(half);
        const double start = std::atan2(t[1] - cy, t[0] - cx) / kPsRadiansPerDegree;
        double sweep = std::atan2(t[3] - cy, t[2] - cx) / kPsRadiansPerDegree - start;
        // The path turns left (counterclockwise) when the corner's cross
        // product of travel is positive.
        const bool left = cross < 0;
        if (left && sweep < 0) sweep += 360.0;
        if (!left && sweep > 0) sweep -= 360.0;
        AppendPsArc(state, cx, cy, r, start, sweep);
    } else {
        GoPsTo(state, x1, y1);
    }
    if (pushPoints)
        for (double value : t) PushPsReal(context, value);
    return true;
}

}  // namespace

bool PsArc(POSTSCRIPT_INTERPRETER* context) {
    return PsCircleArc(context, false);
}

bool PsArcN(POSTSCRIPT_INTERPRETER* context) {
    return PsCircleArc(context, true);
}

bool PsArcT(POSTSCRIPT_INTERPRETER* context) {
    return PsTangentArc(context, false);
}

bool PsArcTo(POSTSCRIPT_INTERPRETER* context) {
    return PsTangentArc(context, true);
}

// The point in user space; under a matrix without an inverse it has none
// there, and programs that try matrices test them so.
bool PsCurrentPoint(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    MATRIX_3X3 inverse;
    if (!InvertPsMatrix(state->ctm, inverse)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    PushPsReal(context, state->currentPoint[0]);
    PushPsReal(context, state->currentPoint[1]);
    return true;
}

// "pathbbox": the user-space box around the device box of the current path,
// curves counted by their control points; a move that ends the path counts
// only when it is all there is. Programs centre and align text by it (the
// height of a capital through "charpath"), so four zeros would misplace it.
// An empty path, or a matrix with no inverse, gives four zeros.
bool PsPathBBox(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    const POSTSCRIPT_PATH& path = state->path;
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    bool any = false;
    const auto take = [&](const std::unique_ptr<POSTSCRIPT_SUBPATH>& subpath) {
        for (const POSTSCRIPT_PATH_POINT& p : subpath->points) {
            if (!any) {
                box[0] = box[2] = p.x, box[1] = box[3] = p.y;
                any = true;
            }
            box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
        }
    };
    const size_t count = path.subpaths.size();
    for (size_t i = 0; i < count; ++i) {
        const bool trailingMove = i + 1 == count && i > 0 &&
                                  path.subpaths[i]->points.size() == 1 && !path.subpaths[i]->closed;
        if (!trailingMove) take(path.subpaths[i]);
    }
    MATRIX_3X3 inverse;
    double user[4] = {0.0, 0.0, 0.0, 0.0};
    if (any && InvertPsMatrix(state->ctm, inverse)) {
        const double corners[4][2] = {
            {box[0], box[1]}, {box[2], box[1]}, {box[2], box[3]}, {box[0], box[3]}};
        for (int k = 0; k < 4; ++k) {
            const double x = inverse.m[0][0] * corners[k][0] + inverse.m[1][0] * corners[k][1] +
                             inverse.m[2][0];
            const double y = inverse.m[0][1] * corners[k][0] + inverse.m[1][1] * corners[k][1] +
                             inverse.m[2][1];
            if (k == 0) {
                user[0] = user[2] = x, user[1] = user[3] = y;
            }
            user[0] = std::min(user[0], x), user[1] = std::min(user[1], y);
            user[2] = std::max(user[2], x), user[3] = std::max(user[3], y);
        }
    }
    for (double value : user) PushPsReal(context, value);
    return true;
}

bool PsInFill(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (IsPsNumber(top.get()) && !PopPsOperand(context)) {
        return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    PushPsBool(context, false);
    return true;
}

bool PaintPsPath(POSTSCRIPT_INTERPRETER* context, int steps) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    if (steps & PS_PAINT_CLOSE) ClosePsSubpath(state);
    POSTSCRIPT_PATH& path = state->path;
    // Infinite or undefined coordinates (a division by zero upstream) would
    // reach the receiver's integer conversions: the paint fails instead.
    if (!PathIsFinite(path)) {
        ClearPath(path);
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    void* user = context->userData;
    if (steps & PS_PAINT_FILL) {
        path.nonZeroWinding = (steps & PS_PAINT_EVEN_ODD) ? 0 : 1;
        AnnouncePsFillPaint(context, state);
        if (context->OnFillPath) context->OnFillPath(&path, user);
    }
    if (steps & PS_PAINT_STROKE) {
        if (context->OnSetColor) {
            context->OnSetColor(state->strokeColor[0], state->strokeColor[1], state->strokeColor[2],
                                user);
        }
        if (context->OnStrokePath) context->OnStrokePath(&path, user);
    }
    ClearPath(path);
    return true;
}

bool PsFill(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_FILL);
}

bool PsStroke(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_STROKE);
}

bool PsClip(POSTSCRIPT_INTERPRETER* context) {
    POSTSCRIPT_PATH& path = CurrentPsState(context)->path;
    if (!PathIsFinite(path)) {
        ClearPath(path);
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    // Kept for "clippath". Without geometry the receiver clips nothing
    // away, so the clip stays what it was.
    if (!path.subpaths.empty()) {
        std::unique_ptr<POSTSCRIPT_PATH>& kept = CurrentPsState(context)->clipPath;
        if (!kept) kept = std::make_unique<POSTSCRIPT_PATH>();
        CopyPath(path, *kept);
    }
    if (context->OnClipPath) context->OnClipPath(&path, context->userData);
    ClearPath(path);
    return true;
}

bool PsClipPath(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    if (state->clipPath && !state->clipPath->subpaths.empty()) {
        CopyPath(*state->clipPath, state->path);
        return true;
    }
    // The page: the header's bounding box, else a letter-sized sheet.
    double box[4] = {0, 0, 612, 792};
    if (context->dscHeader && context->dscHeader->hasBoundingBox) {
        std::copy(context->dscHeader->boundingBox, context->dscHeader->boundingBox + 4, box);
    }
    POSTSCRIPT_PATH& path = state->path;
    ClearPath(path);
    StartSubpath(path, box[0], box[1]);
    AppendLinePoint(path, box[2], box[1]);
    AppendLinePoint(path, box[2], box[3]);
    AppendLinePoint(path, box[0], box[3]);
    AppendLinePoint(path, box[0], box[1]);
    path.current->closed = 1;
    return true;
}
