#pragma once
// CQZ_PostscriptParser_Gradient: what the receiver gets for a shading, a
// gradient type, its geometry in device space and its colour stops. The
// receiver does not evaluate PostScript functions: each piece of a stitching
// function is reduced to the colours at its two ends.
#include <cstdint>
#include <vector>

#include "foundation/system/color.h"
#include "geometry/math/matrix.h"

struct POSTSCRIPT_INTERPRETER;
class CQZ_PostscriptVM_Object_GState;
class CQZ_PostscriptVM_Object;

struct POSTSCRIPT_GRADIENT_STOP {
    double position = 0.0;
    CQZ_Color color{};  // black, RGB model
};

class CQZ_PostscriptParser_Gradient {
public:
    explicit CQZ_PostscriptParser_Gradient(POSTSCRIPT_INTERPRETER* owner);
    virtual ~CQZ_PostscriptParser_Gradient();
    CQZ_PostscriptParser_Gradient(const CQZ_PostscriptParser_Gradient&) = delete;
    CQZ_PostscriptParser_Gradient& operator=(const CQZ_PostscriptParser_Gradient&) = delete;

    int32_t gradientType = 0;  // 0 nothing usable, 2 axial, 3 radial
    std::vector<POSTSCRIPT_GRADIENT_STOP> stops;
    POSTSCRIPT_INTERPRETER* context;
    // Private state that turns function outputs into RGB (owned).
    CQZ_PostscriptVM_Object_GState* colorState;
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    double axialX0 = 0.0, axialY0 = 0.0, axialX1 = 0.0, axialY1 = 0.0;
    double radialX0 = 0.0, radialY0 = 0.0, radialR0 = 0.0;
    double radialX1 = 0.0, radialY1 = 0.0, radialR1 = 0.0;
    double t0 = 0.0, t1 = 1.0;  // domain of the shading
};

// Fills the gradient from a pattern made by "makepattern" or "shfill".
// Both callers deliver the gradient whatever this answers: false when the
// pattern is none of ours or its shading is missing or unusable.
bool BuildGradientFromPattern(CQZ_PostscriptParser_Gradient* gradient,
                              CQZ_PostscriptVM_Object* pattern);
