// Font, text and font-cache operators, and three small system queries. The
// interpreter has no fonts: these operators only keep the operand stack in
// the shape a file expects, with null where a font would be. Shown text
// paints nothing.
#include <cstdint>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

bool DiscardPsOperands(POSTSCRIPT_INTERPRETER* context, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

bool PushPsNull(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Null);
    return true;
}

}  // namespace

bool PsFindFont(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 1) && PushPsNull(context);
}

// "scalefont", "makefont" and "definefont".
bool PsMakeFont(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 2) && PushPsNull(context);
}

// "null" and "currentfont".
bool PsNull(POSTSCRIPT_INTERPRETER* context) {
    return PushPsNull(context);
}

bool PsAShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 3);
}

// "awidthshow" and "setcachedevice".
bool PsAWidthShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 6);
}

bool PsSetCacheDevice2(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 10);
}

// "xshow", "yshow" and "xyshow".
bool PsXYShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 2);
}

bool PsCacheStatus(POSTSCRIPT_INTERPRETER* context) {
    for (int32_t value : {1000, 10000, 1101, 11001, 1202, 12002}) PushPsInt(context, value);
    PushPsInt(context, context->cacheLimit);
    return true;
}

bool PsSetCacheLimit(POSTSCRIPT_INTERPRETER* context) {
    PsHeld limit = PopPsOperand(context);
    if (!limit) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    context->cacheLimit = limit->GetInt();
    return true;
}

bool PsFontMatrixKludge(POSTSCRIPT_INTERPRETER* context) {
    auto* matrix = new CQZ_PostscriptVM_Object_Array;
    for (double value : {0.001, 0.0, 0.0, 0.001, 0.0, 0.0}) {
        matrix->Append(new CQZ_PostscriptVM_Object_Real(value));
    }
    context->operandStack.Push(matrix);
    return true;
}

bool PsUserTime(POSTSCRIPT_INTERPRETER* context) {
    PushPsInt(context, 0);
    return true;
}

bool PsVersion(POSTSCRIPT_INTERPRETER* context) {
    static const char kVersion[] = "1.0";
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(
        reinterpret_cast<const uint8_t*>(kVersion), sizeof kVersion - 1));
    return true;
}

// Names of the procedure itself are bound; nested procedures are left alone.
bool PsBind(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsProcedure(top)) return FailPs(context, PS_ERROR_TYPE_CHECK);
    static_cast<CQZ_PostscriptVM_Object_Array*>(top)->BindNames(context);
    return true;
}
