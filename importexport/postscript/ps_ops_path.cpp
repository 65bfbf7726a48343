// Path construction and painting. Points are mapped through the matrix in
// force when they are given; painting hands the current path to the
// receiver and clears it.
#include <cmath>

#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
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

bool PsArc(POSTSCRIPT_INTERPRETER* context) {
    double v[5];
    return PopPsCoordinates(context, v, 5);
}

bool PsCurrentPoint(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    PushPsReal(context, state->currentPoint[0]);
    PushPsReal(context, state->currentPoint[1]);
    return true;
}

bool PsPathBBox(POSTSCRIPT_INTERPRETER* context) {
    for (int i = 0; i < 4; ++i) PushPsReal(context, 0.0);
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
        if (context->OnSetColor) {
            context->OnSetColor(state->fillColor[0], state->fillColor[1], state->fillColor[2],
                                user);
        }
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
    if (context->OnClipPath) context->OnClipPath(&path, context->userData);
    ClearPath(path);
    return true;
}
