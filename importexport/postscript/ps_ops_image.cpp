// The image operators: the dictionary form of "image" and "colorimage"
// decodes a picture; the five-operand forms and "imagemask" consume their
// operands and deliver nothing.
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_image.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

// The top operand and the four below it.
bool DiscardImageOperands(POSTSCRIPT_INTERPRETER* context) {
    for (int i = 0; i < 4; ++i) {
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

}  // namespace

bool PsColorImage(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (top->typeCode != PS_TYPE_DICT) return DiscardImageOperands(context);
    CQZ_PostscriptParser_Image record(context);
    DecodeImageDictionary(&record, static_cast<CQZ_PostscriptVM_Object_Dict*>(top.get()), context);
    return true;
}

bool PsImageMask(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (top->typeCode == PS_TYPE_DICT) return true;
    return DiscardImageOperands(context);
}
