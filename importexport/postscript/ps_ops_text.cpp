// The text operators: "setfont" and "currentfont", the "show" family,
// "charpath" and "stringwidth". Each character's glyph comes from the
// context's glyph source by the name the font's Encoding gives it, is
// mapped by the font's matrix from the current point, and the glyphs of one
// string are filled as one path in the fill colour; the current point
// advances by the glyphs' widths and the spacings the operator adds.
#include <cmath>
#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_glyph_source.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

// What an operator adds to the glyphs' own advances, in user space.
struct PS_SPACING {
    double ax = 0.0, ay = 0.0;  // after every glyph
    // The default -1 matches no character, since codes come from bytes and run from 0 to 255.
    int32_t widthCode = -1;     // after each glyph of this code...
    double cx = 0.0, cy = 0.0;  // ...this
    // "xshow", "yshow", "xyshow": the displacements replace the widths.
    const std::vector<double>* displacements = nullptr;
    int32_t displacementAxes = 0;  // 1 x, 2 y, 3 both
};

CQZ_PostscriptVM_Object_Dict* CurrentFont(CQZ_PostscriptVM_Object_GState* state) {
    return state->font && state->font->typeCode == PS_TYPE_DICT
               ? static_cast<CQZ_PostscriptVM_Object_Dict*>(state->font)
               : nullptr;
}

// Falls back to a scale of 0.001 when the font has no six-element FontMatrix array, so an outline
// point at 500 lands 0.5 user units from the glyph's origin.
MATRIX_3X3 FontMatrixOf(CQZ_PostscriptVM_Object_Dict* font) {
    MATRIX_3X3 matrix{{{0.001, 0, 0}, {0, 0.001, 0}, {0, 0, 1}}};
    CQZ_PostscriptVM_Object* value = font->Lookup("FontMatrix");
    if (value && (value->typeCode == PS_TYPE_ARRAY || value->typeCode == PS_TYPE_PACKED_ARRAY) &&
        value->GetLength() == 6) {
        ReadMatrixArray(static_cast<CQZ_PostscriptVM_Object_Array*>(value), matrix);
    }
    return matrix;
}

// Gives an empty name when Encoding is no array, is too short for the code or holds a null
// element. The glyph lookup still runs then, as FindGlyph receives the code beside the name.
std::string GlyphNameOf(CQZ_PostscriptVM_Object_Dict* font, int32_t code) {
    CQZ_PostscriptVM_Object* encoding = font->Lookup("Encoding");
    if (!encoding ||
        (encoding->typeCode != PS_TYPE_ARRAY && encoding->typeCode != PS_TYPE_PACKED_ARRAY) ||
        code >= encoding->GetLength()) {
        return {};
    }
    CQZ_PostscriptVM_Object* name =
        static_cast<CQZ_PostscriptVM_Object_Array*>(encoding)->ElementAt(code);
    return name ? name->GetText() : std::string();
}

// Runs the string through the current font: its glyphs' outlines into
// `outlines` (device space) unless null, the current point advanced.
// False past the budget.
bool LayOutPsText(POSTSCRIPT_INTERPRETER* context, const std::vector<uint8_t>& bytes,
                  const PS_SPACING& spacing, POSTSCRIPT_PATH* outlines, double advance[2]) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    // Zeroed before any return, so callers may pass an uninitialised array and still read a
    // defined advance after success.
    advance[0] = advance[1] = 0.0;
    CQZ_PostscriptVM_Object_Dict* font = CurrentFont(state);
    // Without a font or a glyph source the text counts as laid out with no outlines and no
    // advance; the operator succeeds and the program goes on.
    if (!font || !context->glyphSource) return true;
    const MATRIX_3X3 fm = FontMatrixOf(font);
    CQZ_PostscriptVM_Object* nameObject = font->Lookup("FontName");
    const std::string fontName = nameObject ? nameObject->GetText() : std::string();
    const auto program = context->fontPrograms.find(fontName);
    const std::vector<uint8_t>* carried =
        program == context->fontPrograms.end() ? nullptr : &program->second;
    const MATRIX_3X3& ctm = state->ctm;
    const auto toDevice = [&ctm](double x, double y, double& dx, double& dy) {
        dx = ctm.m[0][0] * x + ctm.m[1][0] * y + ctm.m[2][0];
        dy = ctm.m[0][1] * x + ctm.m[1][1] * y + ctm.m[2][1];
    };
    // Layout works on local copies and leaves the state's current point alone. The callers add the
    // advance after success, so a run stopped by the budget does not move the point, and
    // PsStringWidth can measure without moving it.
    double x = state->currentPoint[0], y = state->currentPoint[1];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // One operation per character is charged even when only measuring, which bounds long
        // strings of absent glyphs.
        if (!CountPostscriptOperation(context)) return false;
        const int32_t code = bytes[i];
        POSTSCRIPT_GLYPH glyph;
        const bool found = context->glyphSource->FindGlyph(fontName, carried,
                                                           GlyphNameOf(font, code), code, glyph);
        if (found && outlines) {
            for (const std::vector<POSTSCRIPT_PATH_POINT>& contour : glyph.contours) {
                if (contour.empty()) continue;
                if (!CountPostscriptOperations(context, static_cast<int64_t>(contour.size())))
                    return false;
                double device[6];
                for (size_t k = 0; k < contour.size();) {
                    const POSTSCRIPT_PATH_POINT& p = contour[k];
                    // A curve needs the flagged point and two more, and the first point can only
                    // start the subpath. In a contour of four points a flag at k = 1 takes points
                    // 1 to 3, as 1 + 2 < 4; a flag at k = 2 has too few left and becomes a line.
                    const bool curve = p.curveFlag && k > 0 && k + 2 < contour.size();
                    const size_t take = curve ? 3 : 1;
                    for (size_t j = 0; j < take; ++j) {
                        const POSTSCRIPT_PATH_POINT& q = contour[k + j];
                        // The font matrix turns glyph units into a user-space offset, the pen
                        // position is added, and only then does the CTM map to device space. With
                        // the 0.001 scale and the pen at x = 100, a glyph x of 500 becomes user x
                        // 100.5.
                        toDevice(x + fm.m[0][0] * q.x + fm.m[1][0] * q.y + fm.m[2][0],
                                 y + fm.m[0][1] * q.x + fm.m[1][1] * q.y + fm.m[2][1],
                                 device[2 * j], device[2 * j + 1]);
                    }
                    if (k == 0) {
                        StartSubpath(*outlines, device[0], device[1]);
                    } else if (curve) {
                        AppendCurvePoints(*outlines, device[0], device[1], device[2], device[3],
                                          device[4], device[5]);
                    } else {
                        AppendLinePoint(*outlines, device[0], device[1]);
                    }
                    k += take;
                }
                // Closing also makes the next StartSubpath open a new subpath after a one-point
                // contour instead of moving that point.
                if (outlines->current) outlines->current->closed = 1;
            }
        }
        double dx = 0.0, dy = 0.0;
        if (spacing.displacements) {
            const std::vector<double>& given = *spacing.displacements;
            const size_t per = spacing.displacementAxes == 3 ? 2 : 1;
            const size_t at = i * per;
            // A list too short for the string gives the remaining characters no displacement. For
            // axes 3 and i = 2, `at` is 4, so six numbers are needed; with five, this character
            // moves the pen by zero.
            if (at + per <= given.size()) {
                if (spacing.displacementAxes & 1) dx = given[at];
                if (spacing.displacementAxes == 2) dy = given[at];
                if (spacing.displacementAxes == 3) dy = given[at + 1];
            }
        } else if (found) {
            // The advance is a horizontal vector in glyph space, so only row 0 of the font matrix
            // applies and its translation does not: 600 with the default matrix moves x by 0.6. A
            // rotated font also moves y.
            dx = fm.m[0][0] * glyph.advance;
            dy = fm.m[0][1] * glyph.advance;
        }
        dx += spacing.ax;
        dy += spacing.ay;
        if (code == spacing.widthCode) {
            dx += spacing.cx;
            dy += spacing.cy;
        }
        // A step with an infinite or NaN part is dropped whole; added once, it would spoil the
        // position of the glyphs that follow and the current point.
        if (std::isfinite(dx) && std::isfinite(dy)) {
            x += dx;
            y += dy;
            advance[0] += dx;
            advance[1] += dy;
        }
    }
    return true;
}

// Shows the string: its glyphs filled, the current point moved on.
bool ShowPsText(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* text,
                const PS_SPACING& spacing) {
    if (text->typeCode != PS_TYPE_STRING) return FailPs(context, PS_ERROR_TYPE_CHECK);
    std::vector<uint8_t> bytes;
    static_cast<CQZ_PostscriptVM_Object_String*>(text)->GetBytes(bytes);
    POSTSCRIPT_PATH outlines;
    double advance[2];
    if (!LayOutPsText(context, bytes, spacing, &outlines, advance)) return false;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    state->currentPoint[0] += advance[0];
    state->currentPoint[1] += advance[1];
    // Strings without outlines reach no callback, though the current point has moved, and one
    // non-finite coordinate keeps the whole string from being painted.
    if (outlines.subpaths.empty() || !PathIsFinite(outlines)) return true;
    AnnouncePsFillPaint(context, state);
    // The path lives in this frame, so the pointer handed over is valid only during the call.
    if (context->OnFillPath) context->OnFillPath(&outlines, context->userData);
    return true;
}

// The values come back in the order they were written, so for "ax ay" values[0] is ax; the
// callers' indexing depends on it.
bool PopPsSpacingNumbers(POSTSCRIPT_INTERPRETER* context, double* values, int count) {
    return PopPsNumbers(context, values, count);
}

// The numbers of an "xshow" operand (an array of numbers).
bool ReadDisplacements(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* array,
                       std::vector<double>& out) {
    if (array->typeCode != PS_TYPE_ARRAY && array->typeCode != PS_TYPE_PACKED_ARRAY)
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    auto* elements = static_cast<CQZ_PostscriptVM_Object_Array*>(array);
    if (!CountPostscriptOperations(context, elements->GetLength())) return false;
    for (int32_t i = 0; i < elements->GetLength(); ++i) {
        CQZ_PostscriptVM_Object* element = elements->ElementAt(i);
        if (!element || !IsPsNumber(element)) return FailPs(context, PS_ERROR_TYPE_CHECK);
        out.push_back(element->GetReal());
    }
    return true;
}

// The number array is on top of the stack and the string beneath it. Testing only the string for
// underflow covers both: if the second pop yields an object, the first did too.
bool DisplacedShow(POSTSCRIPT_INTERPRETER* context, int32_t axes) {
    PsHeld numbers = PopPsOperand(context);
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    std::vector<double> displacements;
    if (!ReadDisplacements(context, numbers.get(), displacements)) return false;
    PS_SPACING spacing;
    spacing.displacements = &displacements;
    spacing.displacementAxes = axes;
    return ShowPsText(context, text.get(), spacing);
}

}  // namespace

bool PsSetFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // A non-dictionary operand is consumed and the present font stays.
    if (font->typeCode != PS_TYPE_DICT) return true;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    CQZ_PostscriptVM_Object* previous = state->font;
    // The popped reference passes to the state without a new retain. The old font is released
    // after the field is replaced, so the state never points at a released object.
    state->font = font.release();
    ReleaseObject(previous);
    return true;
}

bool PsCurrentFont(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* font = CurrentPsState(context)->font;
    // The stack gets a reference of its own, so a later setfont cannot free the font while the
    // program still holds it.
    context->operandStack.Push(font ? RetainObject(font) : new CQZ_PostscriptVM_Object_Null);
    return true;
}

bool PsShow(POSTSCRIPT_INTERPRETER* context) {
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return ShowPsText(context, text.get(), PS_SPACING{});
}

// "ax ay string ashow".
bool PsAShow(POSTSCRIPT_INTERPRETER* context) {
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PS_SPACING spacing;
    double a[2];
    if (!PopPsSpacingNumbers(context, a, 2)) return false;
    spacing.ax = a[0];
    spacing.ay = a[1];
    return ShowPsText(context, text.get(), spacing);
}

// "cx cy char string widthshow".
bool PsWidthShow(POSTSCRIPT_INTERPRETER* context) {
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    double v[3];
    if (!PopPsSpacingNumbers(context, v, 3)) return false;
    PS_SPACING spacing;
    spacing.cx = v[0];
    spacing.cy = v[1];
    // The fraction is cut off, so 65.0 and 65.9 both select code 65; a value of 300 selects
    // nothing.
    spacing.widthCode = static_cast<int32_t>(v[2]);
    return ShowPsText(context, text.get(), spacing);
}

// "cx cy char ax ay string awidthshow".
bool PsAWidthShow(POSTSCRIPT_INTERPRETER* context) {
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    double v[5];
    if (!PopPsSpacingNumbers(context, v, 5)) return false;
    PS_SPACING spacing;
    spacing.cx = v[0];
    spacing.cy = v[1];
    // With cx 2, char 32 and ax 1, a character of code 32 moves the pen by its width plus 3 and
    // the others by their width plus 1.
    spacing.widthCode = static_cast<int32_t>(v[2]);
    spacing.ax = v[3];
    spacing.ay = v[4];
    return ShowPsText(context, text.get(), spacing);
}

bool PsXShow(POSTSCRIPT_INTERPRETER* context) {
    return DisplacedShow(context, 1);
}

bool PsYShow(POSTSCRIPT_INTERPRETER* context) {
    return DisplacedShow(context, 2);
}

bool PsXYShow(POSTSCRIPT_INTERPRETER* context) {
    return DisplacedShow(context, 3);
}

// "string bool charpath": the glyphs' outlines join the current path.
bool PsCharPath(POSTSCRIPT_INTERPRETER* context) {
    PsHeld flag = PopPsOperand(context);
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (text->typeCode != PS_TYPE_STRING) return FailPs(context, PS_ERROR_TYPE_CHECK);
    std::vector<uint8_t> bytes;
    static_cast<CQZ_PostscriptVM_Object_String*>(text.get())->GetBytes(bytes);
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    double advance[2];
    // Outlines go straight into the graphics state's path and nothing is painted. An open subpath
    // holding just a moveto is reused by the first contour.
    if (!LayOutPsText(context, bytes, PS_SPACING{}, &state->path, advance)) return false;
    state->currentPoint[0] += advance[0];
    state->currentPoint[1] += advance[1];
    return true;
}

// "string stringwidth wx wy": the advance of the string in user space.
bool PsStringWidth(POSTSCRIPT_INTERPRETER* context) {
    PsHeld text = PopPsOperand(context);
    if (!text) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    double advance[2] = {0.0, 0.0};
    if (text->typeCode == PS_TYPE_STRING) {
        std::vector<uint8_t> bytes;
        static_cast<CQZ_PostscriptVM_Object_String*>(text.get())->GetBytes(bytes);
        // Null outlines skip the contour work, so measuring costs one operation per character and
        // leaves the path alone.
        if (!LayOutPsText(context, bytes, PS_SPACING{}, nullptr, advance)) return false;
    }
    PushPsReal(context, advance[0]);
    PushPsReal(context, advance[1]);
    return true;
}
