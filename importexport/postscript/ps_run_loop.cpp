#include "importexport/postscript/ps_run_loop.h"

#include <utility>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_page.h"
#include "importexport/postscript/ps_resources.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"

namespace {

// Ends the loop: true when it ended normally.
bool RunPsSteps(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptTokenSource& source) {
    while (true) {
        CQZ_PostscriptVM_Object* object = source.NextToken(context, 0);
        if (!object) {
            // The input stopped before its end: the reader gave the code.
            if (const int32_t failure = source.InputFailure()) {
                context->errorCode = failure;
                return false;
            }
            if (source.AtEnd()) return CheckPostscriptBudget(context);
            // The reader's own objects count against the budget too.
            if (!CheckPostscriptBudget(context)) return false;
            context->errorCode = PS_ERROR_STACK_UNDERFLOW;
            return false;
        }
        if (object->typeCode == PS_TYPE_STRUCTURED_COMMENT) {
            auto* comment = static_cast<CQZ_PostscriptVM_Object_CommentStructured*>(object);
            if (!HandleStructuredComment(context, comment)) return false;
            if (!CheckPostscriptBudget(context)) return false;
        } else if (!ExecuteObject(context, object)) {
            return false;
        }
        // An exit outside every loop has nothing to end.
        context->exitRequested = 0;
        if (!context->running) return true;
    }
}

void ReleasePsRunDictionaries(POSTSCRIPT_INTERPRETER* context) {
    // The program's input is the run's.
    ReleaseObject(std::exchange(context->programFile, nullptr));
    context->dictStack.ReleaseAll();
    ReleaseGraphicsStates(context->graphicsStates);
    context->halftoneStack.ReleaseAll();
    ReleaseResourceCategories(context->resourceStore);
}

}  // namespace

bool RunPostscriptProgram(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptTokenSource& source,
                          int32_t languageLevel) {
    CQZ_PostscriptAccountScope scope(context->account);
    context->errorCode = PS_ERROR_NONE;
    CreateStandardDictionaries(context, languageLevel);
    // The previous run released its states: "gsave" and "grestore" need one
    // in the list to return to.
    if (context->graphicsStates.graphicsStateStack.empty()) {
        context->graphicsStates.graphicsStateStack.push_back(new CQZ_PostscriptVM_Object_GState);
    }
    CreateHalftoneDictionaries(context);
    ReleaseResourceCategories(context->resourceStore);
    InitResourceCategories(context->resourceStore);
    CQZ_PostscriptTokenSource* outerSource = context->tokenSource;
    context->tokenSource = &source;
    context->running = 1;
    const bool ended = RunPsSteps(context, source);
    // An "exit" or "stop" that a loop or "stopped" absorbed leaves its code
    // behind; a run that ended normally did not fail through it.
    if (ended && (context->errorCode == PS_ERROR_EXIT || context->errorCode == PS_ERROR_STOP)) {
        context->errorCode = PS_ERROR_NONE;
    }
    context->running = 0;
    context->tokenSource = outerSource;
    RestorePostscriptReceiver(context);
    ReleasePsRunDictionaries(context);
    return ended || context->errorCode == PS_ERROR_NONE;
}
