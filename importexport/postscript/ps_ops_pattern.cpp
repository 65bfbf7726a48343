// Pattern and shading operators, and "eofill", the one fill that paints
// with the current pattern.
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_gradient.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_path.h"
#include "importexport/postscript/ps_pattern.h"

// Turns pattern and shading dictionaries into paint. One operator parses a dictionary into a
// pattern object on the operand stack, and another moves such an object into the graphics state.
// From there the fill announcement, which PaintPsPath calls just before the fill callback, picks
// what the receiver paints with: a gradient, a flat grey or the plain fill colour. Direct shading
// skips the graphics state and wraps its dictionary in a temporary pattern, so both routes build
// gradients through the same function.
bool PsMakePattern(POSTSCRIPT_INTERPRETER* context) {
    PsHeld matrixOperand = PopPsOperand(context);
    if (!matrixOperand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (matrixOperand->typeCode != PS_TYPE_ARRAY &&
        matrixOperand->typeCode != PS_TYPE_PACKED_ARRAY) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(matrixOperand.get());
    if (array->GetLength() <= 5) return FailPs(context, PS_ERROR_RANGE_CHECK);
    PsHeld dict = PopPsOperand(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (dict->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);

    MATRIX_3X3 operand;
    ReadMatrixArray(array, operand);
    auto* pattern = new CQZ_PostscriptVM_Object_DictPattern;
    // Pattern space maps through the operand first, then through the
    // current transformation (row vectors: M x CTM).
    MultiplyMatrices3x3(operand, CurrentPsState(context)->ctm, pattern->matrix);
    ParsePattern(context, pattern, static_cast<CQZ_PostscriptVM_Object_Dict*>(dict.get()));
    context->operandStack.Push(pattern);
    return true;
}

namespace {

// The colour components an uncoloured pattern takes below it: as many as
// the space under the pattern space ("[/Pattern /DeviceRGB]"), or the
// current space when that is not a pattern space yet.
int32_t UncolouredPatternComponents(const CQZ_PostscriptVM_Object_GState* state) {
    std::string space = state->ColorSpaceName();
    if (space == "Pattern") {
        // Element 0 is the name "Pattern" itself and element 1 the space beneath it. With no
        // element there the name stays empty, and the count below becomes 0.
        CQZ_PostscriptVM_Object* base = state->colorArray->ElementAt(1);
        space = base ? base->GetText() : std::string();
    }
    // One index or one tint selects the colour in these spaces, whatever space lies beneath them.
    if (space == "Indexed" || space == "Separation") return 1;
    return space.empty() || space == "Pattern" ? 0 : ColorComponentCount(space);
}

}  // namespace

bool PsSetPattern(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // Any other operand is dropped without an error, and the pattern set before stays in force.
    if (operand->typeCode != PS_TYPE_DICT) return true;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    // An uncoloured tiling pattern comes with the colour to paint it in.
    auto* made = dynamic_cast<CQZ_PostscriptVM_Object_DictPattern*>(operand.get());
    if (made && made->patternType == 1 && made->paintType == 2) {
        // The components are popped only to keep the stack balanced; their values are not used.
        // Over DeviceRGB that takes three numbers. If one is missing, the operator fails before
        // the current pattern is touched.
        for (int32_t left = UncolouredPatternComponents(state); left > 0; --left) {
            if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        }
    }
    ReleaseObject(state->pattern);
    // The release hands the object from the local holder to the graphics state, which would
    // otherwise be left pointing at an operand dropped on return.
    state->pattern = operand.release();
    return true;
}

bool PsShFill(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // The holder drops this temporary pattern on return, after the callback has run.
    PsHeld pattern(new CQZ_PostscriptVM_Object_DictPattern);
    auto* shadingPattern = static_cast<CQZ_PostscriptVM_Object_DictPattern*>(pattern.get());
    shadingPattern->patternType = 2;
    // There is no pattern matrix to combine here, so shading coordinates map through the current
    // matrix alone.
    shadingPattern->matrix = CurrentPsState(context)->ctm;
    shadingPattern->shading = new CQZ_PostscriptVM_Object_DictShading;
    ParseShading(context, shadingPattern->shading,
                 static_cast<CQZ_PostscriptVM_Object_Dict*>(operand.get()));
    if (context->OnShadingFill) {
        auto* gradient = new CQZ_PostscriptParser_Gradient(context);
        BuildGradientFromPattern(gradient, shadingPattern);
        context->OnShadingFill(gradient, context->userData);
    }
    return true;
}

// Tries the choices in order and stops at the first that applies. A gradient goes out without any
// colour call. A pattern that yields no gradient becomes grey, and the fill colour is announced
// only when no pattern is set.
void AnnouncePsFillPaint(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_GState* state) {
    auto* pattern = dynamic_cast<CQZ_PostscriptVM_Object_DictPattern*>(state->pattern);
    if (pattern && pattern->patternType == 2 && context->OnSetPaintGradient) {
        auto* gradient = new CQZ_PostscriptParser_Gradient(context);
        if (BuildGradientFromPattern(gradient, pattern) && !gradient->stops.empty()) {
            context->OnSetPaintGradient(gradient, context->userData);
            return;
        }
        // Reached only when the gradient was not handed over: the build failed or left no stops.
        delete gradient;
    }
    if (!context->OnSetColor) return;
    if (state->pattern) {
        constexpr double kPatternGrey = 0.8;
        context->OnSetColor(kPatternGrey, kPatternGrey, kPatternGrey, context->userData);
        return;
    }
    context->OnSetColor(state->fillColor[0], state->fillColor[1], state->fillColor[2],
                        context->userData);
}

bool PsEoFill(POSTSCRIPT_INTERPRETER* context) {
    // The even-odd bit only changes the winding flag on the path; announcing, painting and
    // clearing run as for a plain fill.
    return PaintPsPath(context, PS_PAINT_FILL | PS_PAINT_EVEN_ODD);
}
