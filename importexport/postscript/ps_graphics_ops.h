#pragma once
// What the graphics operators share: the current state, number operands and
// the colour setters that serve both the PostScript and the Illustrator
// names.
#include <string>

#include "importexport/postscript/postscript_interpreter.h"

class CQZ_PostscriptVM_Object_GState;

// Which colour an operator sets; None pops and checks but sets nothing.
enum class PsColorTarget { Fill, Stroke, Both, None };

CQZ_PostscriptVM_Object_GState* CurrentPsState(POSTSCRIPT_INTERPRETER* context);
// Pops `count` operands (the top into the last value), each read with
// GetReal; code 3 when one is missing, code 2 when one is no number.
bool PopPsNumbers(POSTSCRIPT_INTERPRETER* context, double* values, int count);
// Sets the colour or colours and clears the pattern.
void SetPsColor(CQZ_PostscriptVM_Object_GState* state, PsColorTarget target, const double rgb[3]);
bool SetPsGray(POSTSCRIPT_INTERPRETER* context, PsColorTarget target);
bool SetPsRgb(POSTSCRIPT_INTERPRETER* context, PsColorTarget target);
bool SetPsCmyk(POSTSCRIPT_INTERPRETER* context, PsColorTarget target);
// Sets both colours from components of a device space ("DeviceGray" one,
// "DeviceRGB" three, "DeviceCMYK" four); other spaces change nothing.
void ApplyColorComponents(CQZ_PostscriptVM_Object_GState* state, const std::string& space,
                          const double* components);

// Path construction and painting, shared with the Illustrator names.
bool PsMoveTo(POSTSCRIPT_INTERPRETER* context);
bool PsLineTo(POSTSCRIPT_INTERPRETER* context);
bool PsCurveTo(POSTSCRIPT_INTERPRETER* context);
bool PsClosePath(POSTSCRIPT_INTERPRETER* context);
bool PsNewPath(POSTSCRIPT_INTERPRETER* context);
// The "v" form (the last point is the first control point) or the "y" form
// (the end point is the second control point).
bool PsCurveInsert(POSTSCRIPT_INTERPRETER* context, bool endIsSecondControl);

// A painting sequence: close first or not, then fill, stroke or both.
enum PsPaintSteps : int {
    PS_PAINT_CLOSE = 1,
    PS_PAINT_FILL = 2,
    PS_PAINT_STROKE = 4,
    PS_PAINT_EVEN_ODD = 8,  // the fill counts its inside even-odd
};
bool PaintPsPath(POSTSCRIPT_INTERPRETER* context, int steps);
// Announces what the next fill paints with: the fill colour; a shading
// pattern's gradient; for a tiling pattern, which the receiver cannot tile,
// a light neutral grey that keeps the area visible without hiding what lies
// under it in black.
void AnnouncePsFillPaint(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_GState* state);
