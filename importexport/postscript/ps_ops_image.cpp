// The image operators: "image" and "colorimage" in their dictionary and
// operand forms, and "imagemask" in its operand form, decode a picture.
#include <algorithm>
#include <utility>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_image.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

// The top operand and the four below it.
bool DiscardImageOperands(POSTSCRIPT_INTERPRETER* context) {
    // Together with the top operand, already popped by the caller, this clears the five operands
    // of an image call. The operator then succeeds without decoding a picture, and fails only when
    // fewer than four operands are left.
    for (int i = 0; i < 4; ++i) {
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

// width height bits matrix, under the data sources; a mask has its
// polarity (a boolean) where the sample size stands and 1-bit samples.
bool PopImageGeometry(POSTSCRIPT_INTERPRETER* context, PS_IMAGE_OPERANDS& operands) {
    // The matrix is on top and the width deepest. Any data sources have to be popped before this
    // is called, and operands.mask has to be set already.
    PsHeld matrix = PopPsOperand(context);
    PsHeld bits = PopPsOperand(context);
    PsHeld height = PopPsOperand(context);
    PsHeld width = PopPsOperand(context);
    // Testing the width alone covers all four: it is popped last, so if any earlier pop found the
    // stack empty, this one did too. The other three can be used without a null test from here on.
    if (!width) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const bool third = operands.mask ? bits->typeCode == PS_TYPE_BOOLEAN : IsPsNumber(bits.get());
    if (!IsPsNumber(width.get()) || !IsPsNumber(height.get()) || !third ||
        (matrix->typeCode != PS_TYPE_ARRAY && matrix->typeCode != PS_TYPE_PACKED_ARRAY)) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    operands.width = width->GetInt();
    operands.height = height->GetInt();
    if (operands.mask) {
        // For a mask the third operand is a boolean, so the sample size is fixed here and not read
        // from the stack.
        operands.polarity = bits->GetInt() != 0;
        operands.bitsPerComponent = 1;
    } else {
        operands.bitsPerComponent = bits->GetInt();
    }
    // A matrix of another length is not an error; operands.matrix then keeps the value it had
    // before the call.
    if (matrix->GetLength() == 6) {
        ReadMatrixArray(static_cast<CQZ_PostscriptVM_Object_Array*>(matrix.get()), operands.matrix);
    }
    return true;
}

// Accepts a procedure or a string, and gives false for null, so callers can pass a pointer without
// testing it.
bool IsImageSource(CQZ_PostscriptVM_Object* object) {
    return object && (IsPsProcedure(object) || object->typeCode == PS_TYPE_STRING);
}

// "width height bits matrix source image": grey samples.
bool ImageFromOperands(POSTSCRIPT_INTERPRETER* context, PsHeld source) {
    if (!IsImageSource(source.get())) return DiscardImageOperands(context);
    PS_IMAGE_OPERANDS operands;
    if (!PopImageGeometry(context, operands)) return false;
    // Only a raw pointer is stored. The held source, taken by value, keeps the object alive until
    // decoding has finished.
    operands.sources.push_back(source.get());
    DecodeImageOperands(operands, context);
    return true;
}

}  // namespace

bool PsImage(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // A dictionary carries all the parameters itself; any other operand is treated as the data
    // source of the five-operand form.
    if (top->typeCode != PS_TYPE_DICT) return ImageFromOperands(context, std::move(top));
    CQZ_PostscriptParser_Image record(context);
    DecodeImageDictionary(&record, static_cast<CQZ_PostscriptVM_Object_Dict*>(top.get()), context);
    return true;
}

// "width height bits matrix source... multi components colorimage": one
// source, or one for each component when multi is true.
bool PsColorImage(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (top->typeCode == PS_TYPE_DICT) {
        CQZ_PostscriptParser_Image record(context);
        DecodeImageDictionary(&record, static_cast<CQZ_PostscriptVM_Object_Dict*>(top.get()),
                              context);
        return true;
    }
    // Without an integer component count the number of sources cannot be known, so the operands
    // are discarded as for an unusable source.
    if (top->typeCode != PS_TYPE_INTEGER) return DiscardImageOperands(context);
    PsHeld multi = PopPsOperand(context);
    if (!multi) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (multi->typeCode != PS_TYPE_BOOLEAN) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PS_IMAGE_OPERANDS operands;
    operands.components = top->GetInt();
    operands.planes = multi->GetInt() != 0;
    // Grey, RGB and CMYK are the accepted counts. The test also bounds the size of the sources
    // vector below.
    if (operands.components != 1 && operands.components != 3 && operands.components != 4) {
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    // "true 3 colorimage" takes three sources, one for each component, while "false 3 colorimage"
    // takes a single source that carries all three.
    const int32_t count = operands.planes ? operands.components : 1;
    std::vector<PsHeld> sources(static_cast<size_t>(count));
    // The last component's source is on top, so filling from the end puts the sources in component
    // order.
    for (int32_t i = count - 1; i >= 0; --i) {
        sources[static_cast<size_t>(i)] = PopPsOperand(context);
        if (!sources[static_cast<size_t>(i)]) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        if (!IsImageSource(sources[static_cast<size_t>(i)].get())) {
            return FailPs(context, PS_ERROR_TYPE_CHECK);
        }
    }
    if (!PopImageGeometry(context, operands)) return false;
    // These are raw pointers, and the sources vector is what holds the objects, so it has to
    // outlive the decoding call below.
    for (const PsHeld& source : sources) operands.sources.push_back(source.get());
    DecodeImageOperands(operands, context);
    return true;
}

// "width height polarity matrix source imagemask": 1-bit samples that
// paint the fill colour.
bool PsImageMask(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The dictionary form is consumed and succeeds without a picture being decoded.
    if (top->typeCode == PS_TYPE_DICT) return true;
    if (!IsImageSource(top.get())) return DiscardImageOperands(context);
    PS_IMAGE_OPERANDS operands;
    // Set before PopImageGeometry, which uses the flag to decide whether the third operand must be
    // a boolean or a number.
    operands.mask = true;
    if (!PopImageGeometry(context, operands)) return false;
    const CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    // Mask samples carry no colour of their own, so the fill colour in force at this call is
    // copied in for the decoder.
    std::copy(state->fillColor, state->fillColor + 3, operands.maskColor);
    operands.sources.push_back(top.get());
    DecodeImageOperands(operands, context);
    return true;
}
