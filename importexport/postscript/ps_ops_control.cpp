// Control operators. Procedures run on the native stack through
// ExecuteObject, so every nesting counts against the depth limit; "exit"
// and "stop" work through the context's two flags. Every loop pass counts
// as an operation, so a loop that never ends stops at the budget or when the
// caller cancels.
#include <cstdint>

#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

// Pops the procedure on top; false with code 2 (it is dropped) when it is
// none, code 3 when the stack is empty.
bool PopPsProcedure(POSTSCRIPT_INTERPRETER* context, PsHeld& proc) {
    proc = PopPsOperand(context);
    if (!proc) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsProcedure(proc.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}

bool PopPsBoolean(POSTSCRIPT_INTERPRETER* context, PsHeld& flag) {
    flag = PopPsOperand(context);
    if (!flag) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (flag->typeCode != PS_TYPE_BOOLEAN) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}

bool PopPsLoopNumber(POSTSCRIPT_INTERPRETER* context, PsHeld& number) {
    number = PopPsOperand(context);
    if (!number) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(number.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}

// The control value runs on 64 bits so that a limit near the end of the
// 32-bit range ends the loop instead of wrapping around.
void RunPsIntegerFor(POSTSCRIPT_INTERPRETER* context, int64_t value, int64_t step, int64_t limit,
                     CQZ_PostscriptVM_Object* proc) {
    while (step >= 0 ? value <= limit : value >= limit) {
        if (!CountPostscriptOperation(context)) return;
        PushPsInt(context, static_cast<int32_t>(value));
        if (!proc->Execute(context)) return;
        value += step;
        if (context->exitRequested) return;
    }
}

void RunPsRealFor(POSTSCRIPT_INTERPRETER* context, double value, double step, double limit,
                  CQZ_PostscriptVM_Object* proc) {
    while (step >= 0 ? value <= limit : value >= limit) {
        if (!CountPostscriptOperation(context)) return;
        PushPsReal(context, value);
        if (!proc->Execute(context)) return;
        value += step;
        if (context->exitRequested) return;
    }
}

}  // namespace

bool PsExec(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const bool looksUp =
        (object->typeCode == PS_TYPE_NAME || object->typeCode == PS_TYPE_OPERATOR) &&
        object->executable == 1;
    if (looksUp) {
        ExecuteObject(context, object.release());
    } else {
        object->Execute(context);
    }
    // What happened inside stays in errorCode; the run goes on.
    return PsRunGoesOn(context);
}

bool PsIf(POSTSCRIPT_INTERPRETER* context) {
    PsHeld proc, flag;
    if (!PopPsProcedure(context, proc)) return false;
    if (!PopPsBoolean(context, flag)) return false;
    if (flag->GetInt() == 0) return true;
    return proc->Execute(context);
}

bool PsIfElse(POSTSCRIPT_INTERPRETER* context) {
    PsHeld whenFalse, whenTrue, flag;
    if (!PopPsProcedure(context, whenFalse)) return false;
    if (!PopPsProcedure(context, whenTrue)) return false;
    if (!PopPsBoolean(context, flag)) return false;
    return (flag->GetInt() != 0 ? whenTrue : whenFalse)->Execute(context);
}

bool PsFor(POSTSCRIPT_INTERPRETER* context) {
    PsHeld proc, limit, step, initial;
    if (!PopPsProcedure(context, proc)) return false;
    if (!PopPsLoopNumber(context, limit)) return false;
    if (!PopPsLoopNumber(context, step)) return false;
    if (!PopPsLoopNumber(context, initial)) return false;
    context->exitRequested = 0;
    const bool integers = initial->typeCode == PS_TYPE_INTEGER &&
                          step->typeCode == PS_TYPE_INTEGER && limit->typeCode == PS_TYPE_INTEGER;
    if (integers) {
        RunPsIntegerFor(context, initial->GetInt(), step->GetInt(), limit->GetInt(), proc.get());
    } else {
        RunPsRealFor(context, initial->GetReal(), step->GetReal(), limit->GetReal(), proc.get());
    }
    context->exitRequested = 0;  // the exit, if any, was this loop's
    return PsRunGoesOn(context);
}

bool PsRepeat(POSTSCRIPT_INTERPRETER* context) {
    PsHeld proc, count;
    if (!PopPsProcedure(context, proc)) return false;
    if (!PopPsLoopNumber(context, count)) return false;
    context->exitRequested = 0;
    for (int32_t left = count->GetInt(); left > 0; --left) {
        if (!CountPostscriptOperation(context)) break;
        if (!proc->Execute(context)) break;
        if (context->exitRequested) break;
    }
    context->exitRequested = 0;
    return PsRunGoesOn(context);
}

bool PsLoop(POSTSCRIPT_INTERPRETER* context) {
    PsHeld proc;
    if (!PopPsProcedure(context, proc)) return false;
    context->stopRequested = 0;
    context->exitRequested = 0;
    while (!context->stopRequested && !context->exitRequested) {
        if (!CountPostscriptOperation(context)) return false;
        if (!proc->Execute(context) || context->stopRequested) break;
    }
    context->exitRequested = 0;
    if (!PsRunGoesOn(context)) return false;
    return context->errorCode == PS_ERROR_EXIT || context->errorCode == PS_ERROR_STOP;
}

bool PsExit(POSTSCRIPT_INTERPRETER* context) {
    context->errorCode = PS_ERROR_EXIT;
    context->exitRequested = 1;
    return true;
}

bool PsStop(POSTSCRIPT_INTERPRETER* context) {
    context->stopRequested = 1;
    return FailPs(context, PS_ERROR_STOP);
}

bool PsStopped(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const bool ok = object->Execute(context);
    object.reset();
    // An exit does not reach past "stopped" to a loop outside it.
    context->exitRequested = 0;
    if (!PsRunGoesOn(context)) return false;
    PushPsBool(context, !ok || context->errorCode == PS_ERROR_STOP);
    return true;
}

bool PsQuit(POSTSCRIPT_INTERPRETER* context) {
    return FailPs(context, PS_ERROR_QUIT);
}
