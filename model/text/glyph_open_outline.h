#pragma once
// Walking a FreeType outline for a single-line font: the same segments as
// FT_Outline_Decompose gives, contour by contour, but without the line that
// closes each contour, so strokes stay open. A contour whose last curve ends
// on a control point still ends at its start point.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

// 0, or FT_Err_Invalid_Outline for contour ends out of order or range, a
// contour starting with a cubic control point, a cubic control point without
// a second one, or a cubic control point right after a quadratic one; or
// the first non-zero answer of a callback. The shift and delta of `funcs`
// are not applied.
int DecomposeOpenOutline(const FT_Outline& outline, const FT_Outline_Funcs& funcs, void* user);
