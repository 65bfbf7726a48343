// Operators on the operand stack alone, and the behaviours many names share.
#include <utility>

#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_values.h"

// Rearranges, copies, counts and drops operands, and supplies the push helpers that the other
// operators use for their results. Each push allocates a new object and gives it to the stack.
// Popped operands sit in holders that drop them on return unless they are released back to the
// stack, so an operator that fails halfway has already consumed what it popped.
void PushPsInt(POSTSCRIPT_INTERPRETER* context, int32_t value) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Int(value));
}

void PushPsReal(POSTSCRIPT_INTERPRETER* context, double value) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Real(value));
}

// Stores exactly 0 or 1, which keeps bitwise operations on two such booleans within 0 and 1.
void PushPsBool(POSTSCRIPT_INTERPRETER* context, bool value) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Boolean(value ? 1 : 0));
}

bool PsNoEffect(POSTSCRIPT_INTERPRETER*) {
    return true;
}

bool PsDiscardOne(POSTSCRIPT_INTERPRETER* context) {
    if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return true;
}

bool PsDiscardTwo(POSTSCRIPT_INTERPRETER* context) {
    for (int i = 0; i < 2; ++i) {
        // Popping goes one at a time: with a single operand on the stack, that one is lost before
        // the underflow is reported.
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

bool PsDiscardFour(POSTSCRIPT_INTERPRETER* context) {
    for (int i = 0; i < 4; ++i) {
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

bool PsPop(POSTSCRIPT_INTERPRETER* context) {
    return PsDiscardOne(context);
}

bool PsExch(POSTSCRIPT_INTERPRETER* context) {
    PsHeld b = PopPsOperand(context);
    if (!b) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld a = PopPsOperand(context);
    if (!a) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The former top goes back first and so ends up below: "1 2 exch" leaves 2 1. Releasing the
    // holders keeps them from dropping objects the stack now has.
    context->operandStack.Push(b.release());
    context->operandStack.Push(a.release());
    return true;
}

bool PsDup(POSTSCRIPT_INTERPRETER* context) {
    // Only peeks, so the original keeps its place and the clone lands above it.
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    context->operandStack.Push(top->Clone());
    return true;
}

bool PsCopy(POSTSCRIPT_INTERPRETER* context) {
    PsHeld top = PopPsOperand(context);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // An integer is a count; anything else, a real included, is handed over whole to the composite
    // form of "copy".
    if (top->typeCode != PS_TYPE_INTEGER) return PsCopyComposite(context, std::move(top));
    // The count has already left the stack, so it is not among the copied operands: "a b 2 copy"
    // leaves a b a b.
    context->operandStack.CopyTop(top->GetInt());
    return true;
}

bool PsIndex(POSTSCRIPT_INTERPRETER* context) {
    PsHeld n = PopPsOperand(context);
    if (!n) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(n.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    const int32_t depth = n->GetInt();
    // Counted from the top once n itself is gone, so 0 copies the top operand. A negative n is
    // consumed and changes nothing else, without an error.
    if (depth >= 0) context->operandStack.IndexCopy(depth);
    return true;
}

bool PsRoll(POSTSCRIPT_INTERPRETER* context) {
    PsHeld j = PopPsOperand(context);
    if (!j) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(j.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld n = PopPsOperand(context);
    if (!n) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(n.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // The stack rolls by j modulo n at once, however large j is.
    context->operandStack.Roll(n->GetInt(), j->GetInt());
    return true;
}

bool PsClear(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.ReleaseAll();
    return true;
}

bool PsCount(POSTSCRIPT_INTERPRETER* context) {
    // The size is read before the push, so the result does not count itself: three operands give
    // 3.
    PushPsInt(context, context->operandStack.Size());
    return true;
}

bool PsMark(POSTSCRIPT_INTERPRETER* context) {
    return ExecuteObject(context, new CQZ_PostscriptVM_Object_Mark("["));
}

bool PsClearToMark(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.ClearToMark();
    return true;
}

bool PsCountToMark(POSTSCRIPT_INTERPRETER* context) {
    // As with "count", the number is taken before its own push.
    PushPsInt(context, context->operandStack.CountToMark());
    return true;
}
