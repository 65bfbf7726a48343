#pragma once
// ExecuteObject: the single execution step of the run loop, of procedures and
// of the operators that run an object. It takes over the caller's reference
// in every case: the object ends on the operand stack or is released.
//   - an executable name or operator is looked up through the dictionary
//     stack; a found value's Execute runs in place, a name nothing defines is
//     pushed (no error);
//   - "]" and ">>" build an array or dictionary down to their mark (type
//     check without one); other marks are pushed;
//   - comments are dropped; everything else is pushed.
// Nesting deeper than the context's limit, or any budget exceeded, fails the
// step with PS_ERROR_LIMIT_CHECK, and every later step of the run fails too.
#include <cstdint>

#include "importexport/postscript/ps_object.h"

struct POSTSCRIPT_INTERPRETER;

bool ExecuteObject(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object);

// False, recording PS_ERROR_LIMIT_CHECK, once any budget of the context is
// exceeded.
bool CheckPostscriptBudget(POSTSCRIPT_INTERPRETER* context);

// Counts one operation (an execution step, a pass of a loop); false, with
// PS_ERROR_LIMIT_CHECK past the budget or PS_ERROR_CANCELLED once the caller
// asked, and every later step fails too.
bool CountPostscriptOperation(POSTSCRIPT_INTERPRETER* context);

// Counts the work of an operator over `count` elements (making, copying or
// searching them) as that many operations, so that a loop over a large
// container ends at the budget like any other long loop.
bool CountPostscriptOperations(POSTSCRIPT_INTERPRETER* context, int64_t count);
