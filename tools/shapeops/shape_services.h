#pragma once
// The shape operations the tools library provides to the object model: one
// record of the weld and erase factory, the mask tracer and the cubic fitter,
// which the main window keeps for the program's life and installs in the
// model services at start-up (Install); the tools' tests install it per test.
#include "shapeops/boolean_operation.h"
#include "shapeops/cubic_fitter.h"
#include "tools/shapeops/run_tracer.h"

struct TOOL_SHAPE_SERVICES {
    // Sets ModelServices().booleanOperationFactory and curveFitter to these,
    // and bitmapTracer unless one is installed already.
    void Install();
    // Clears each of the three that is still one of these (before they go).
    void Uninstall();

    CQZ_ClipperBooleanOperationFactory booleanOperations;
    CQZ_RunTracer tracer;
    CQZ_CubicCurveFitter fitter;
};
