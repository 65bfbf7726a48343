/*
 * Executes one object at a time: it is counted, checked against the nesting limit, then pushed,
 * dropped, or run through the value its name has in the dictionary stack. Running a value can lead
 * back into ExecuteObject, which is why depth is tracked in the context. limitExceeded is a latch
 * shared by all the checks: once it is set, every later count or budget check fails.
 */
#include "importexport/postscript/ps_execute.h"

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_trace.h"

namespace {

// Counts one level of nesting for the lifetime of a step.
class PostscriptDepthGuard {
public:
    explicit PostscriptDepthGuard(POSTSCRIPT_INTERPRETER* c) : context(c) {
        ++context->executionDepth;
    }
    ~PostscriptDepthGuard() { --context->executionDepth; }
    // A copy would lower the depth a second time for a single increment.
    PostscriptDepthGuard(const PostscriptDepthGuard&) = delete;
    PostscriptDepthGuard& operator=(const PostscriptDepthGuard&) = delete;

private:
    POSTSCRIPT_INTERPRETER* context;
};

// Always false, so callers can return it directly. The cancelled code survives only with the latch
// set; any other earlier code gives way to the limit check.
bool FailOnPsLimit(POSTSCRIPT_INTERPRETER* context) {
    // A cancelled run keeps its own code through every later step.
    if (context->errorCode != PS_ERROR_CANCELLED || !context->limitExceeded) {
        context->errorCode = PS_ERROR_LIMIT_CHECK;
    }
    context->limitExceeded = 1;
    return false;
}

// The count of executed names moves only when tracing is compiled in.
void TracePsExecutedName(POSTSCRIPT_INTERPRETER* context, const CQZ_PostscriptVM_Object* name,
                         const CQZ_PostscriptVM_Object_Dict* where) {
    if constexpr (kPostscriptTrace) {
        const uint32_t count = context->account ? ++context->account->executedNames : 0;
        if (where) {
            PS_TRACE("--------- execute %u: %s from %s", count, name->text.c_str(),
                     where->text.c_str());
        } else {
            PS_TRACE("--------- execute %u: %s", count, name->text.c_str());
        }
    }
}

// Consumes the name's reference: an undefined name hands it to the operand stack, a defined one is
// released after its value has run.
bool ExecutePsName(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* name) {
    CQZ_PostscriptVM_Object_Dict* where = nullptr;
    CQZ_PostscriptVM_Object* value = context->dictStack.LookupName(name->text, &where);
    if (!value) {
        PS_TRACE("--------- MISSING OP: %s", name->text.c_str());
        context->operandStack.Push(name);
        return true;
    }
    TracePsExecutedName(context, name, where);
    // The value may redefine its own name while it runs ("/a {/a 0 def ...}
    // def"), which would release it mid-run: hold it for the run.
    RetainObject(value);
    const bool ok = value->Execute(context);
    ReleaseObject(value);
    ReleaseObject(name);
    return ok;
}

bool ExecutePsMark(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* mark) {
    CQZ_PostscriptVM_Object* built = nullptr;
    if (mark->text == "]") {
        ReleaseObject(mark);
        built = context->operandStack.MakeArrayToMark();
    } else if (mark->text == ">>") {
        ReleaseObject(mark);
        built = context->operandStack.MakeDictToMark();
    } else {
        context->operandStack.Push(mark);
        return true;
    }
    // Null means that no array or dictionary could be built down to a mark; otherwise the new
    // object's reference passes to the stack.
    if (!built) {
        context->errorCode = PS_ERROR_TYPE_CHECK;
        return false;
    }
    context->operandStack.Push(built);
    return true;
}

// Names and operators that are not executable fall through to the push as data, like numbers or
// arrays. Only ExecutePsName calls Execute here.
bool ExecutePsStep(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object) {
    switch (object->typeCode) {
    case PS_TYPE_NAME:
    case PS_TYPE_OPERATOR:
        if (object->executable == 1) return ExecutePsName(context, object);
        break;
    case PS_TYPE_MARK: return ExecutePsMark(context, object);
    case PS_TYPE_COMMENT:
    case PS_TYPE_STRUCTURED_COMMENT: ReleaseObject(object); return true;
    default: break;
    }
    context->operandStack.Push(object);
    return true;
}

}  // namespace

// Pushes in this file report nothing, so a stack that overflowed during a step is noticed here
// through its flag.
bool CheckPostscriptBudget(POSTSCRIPT_INTERPRETER* context) {
    if (context->limitExceeded) return FailOnPsLimit(context);
    const bool exceeded = (context->account && context->account->exceeded) ||
                          context->operandStack.overflowed || context->dictStack.overflowed ||
                          context->fileStack.overflowed || context->halftoneStack.overflowed;
    return exceeded ? FailOnPsLimit(context) : true;
}

bool CountPostscriptOperation(POSTSCRIPT_INTERPRETER* context) {
    return CountPostscriptOperations(context, 1);
}

bool CountPostscriptOperations(POSTSCRIPT_INTERPRETER* context, int64_t count) {
    if (context->limitExceeded) return FailOnPsLimit(context);
    // Relaxed order is enough, since the flag guards no other data. The code and the latch are set
    // together so that FailOnPsLimit recognises the cancellation later.
    if (context->cancelRequested.load(std::memory_order_relaxed)) {
        context->errorCode = PS_ERROR_CANCELLED;
        context->limitExceeded = 1;
        return false;
    }
    // A negative count adds nothing, so the total never falls. The budget itself may be used up:
    // with a limit of 1000, operation 1000 passes and 1001 fails.
    context->operationCount += count > 0 ? count : 0;
    if (context->operationCount > context->limits.operations) return FailOnPsLimit(context);
    return true;
}

bool ExecuteObject(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object) {
    if (!object) return true;
    // The outermost step sees depth 0, so a limit of N lets N steps nest. The refused object is
    // still released, as its reference was taken over.
    if (!CountPostscriptOperation(context) ||
        context->executionDepth >= context->limits.executionDepth) {
        ReleaseObject(object);
        return FailOnPsLimit(context);
    }
    CQZ_PostscriptAccountScope scope(context->account);
    PostscriptDepthGuard depth(context);
    const bool ok = ExecutePsStep(context, object);
    // The budget is checked first so that it is also checked after a failed step; the other order
    // would skip it.
    return CheckPostscriptBudget(context) && ok;
}
