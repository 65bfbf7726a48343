#pragma once
// The run loop: takes one object at a time from a token source and executes
// it, between creating the run's dictionaries and releasing them. The file
// reader is one token source; tests use a list of their own.
#include <cstdint>

#include "importexport/postscript/ps_token_source.h"

struct POSTSCRIPT_INTERPRETER;

// Makes the standard, Illustrator and halftone dictionaries (systemdict at
// `languageLevel` when that is 1 to 3), runs the loop until the source ends,
// `running` drops to 0 or a step fails, then releases the dictionaries, the
// graphics states of the list and the resource categories. The operand and
// file stacks keep their contents. True unless a step failed with an error
// code.
bool RunPostscriptProgram(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptTokenSource& source,
                          int32_t languageLevel);
