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

bool PsSetPattern(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode != PS_TYPE_DICT) return true;
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    ReleaseObject(state->pattern);
    state->pattern = operand.release();
    return true;
}

bool PsShFill(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld pattern(new CQZ_PostscriptVM_Object_DictPattern);
    auto* shadingPattern = static_cast<CQZ_PostscriptVM_Object_DictPattern*>(pattern.get());
    shadingPattern->patternType = 2;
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

bool PsEoFill(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    if (!state->pattern) return PaintPsPath(context, PS_PAINT_FILL);
    POSTSCRIPT_PATH& path = state->path;
    if (!PathIsFinite(path)) {
        ClearPath(path);
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    if (context->OnSetPaintGradient) {
        auto* gradient = new CQZ_PostscriptParser_Gradient(context);
        BuildGradientFromPattern(gradient, state->pattern);
        context->OnSetPaintGradient(gradient, context->userData);
    }
    if (context->OnFillPath) context->OnFillPath(&path, context->userData);
    ClearPath(path);
    return true;
}
