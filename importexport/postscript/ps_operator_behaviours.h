#pragma once
// The behaviour functions of the systemdict operators. Each pops its
// operands top first, drops them when done (also on failure) and answers
// false with `errorCode` set when it fails.
#include "importexport/postscript/postscript_interpreter.h"

// Shared by many names.
bool PsNoEffect(POSTSCRIPT_INTERPRETER* context);
bool PsDiscardOne(POSTSCRIPT_INTERPRETER* context);
bool PsDiscardTwo(POSTSCRIPT_INTERPRETER* context);
bool PsDiscardFour(POSTSCRIPT_INTERPRETER* context);

// Operand stack.
bool PsClear(POSTSCRIPT_INTERPRETER* context);
bool PsClearToMark(POSTSCRIPT_INTERPRETER* context);
bool PsCopy(POSTSCRIPT_INTERPRETER* context);
bool PsCount(POSTSCRIPT_INTERPRETER* context);
bool PsCountToMark(POSTSCRIPT_INTERPRETER* context);
bool PsDup(POSTSCRIPT_INTERPRETER* context);
bool PsExch(POSTSCRIPT_INTERPRETER* context);
bool PsIndex(POSTSCRIPT_INTERPRETER* context);
bool PsMark(POSTSCRIPT_INTERPRETER* context);
bool PsPop(POSTSCRIPT_INTERPRETER* context);
bool PsRoll(POSTSCRIPT_INTERPRETER* context);

// Arithmetic.
bool PsAbs(POSTSCRIPT_INTERPRETER* context);
bool PsAdd(POSTSCRIPT_INTERPRETER* context);
bool PsAtan(POSTSCRIPT_INTERPRETER* context);
bool PsCeiling(POSTSCRIPT_INTERPRETER* context);
bool PsCos(POSTSCRIPT_INTERPRETER* context);
bool PsDiv(POSTSCRIPT_INTERPRETER* context);
bool PsExp(POSTSCRIPT_INTERPRETER* context);
bool PsFloor(POSTSCRIPT_INTERPRETER* context);
bool PsIDiv(POSTSCRIPT_INTERPRETER* context);
bool PsLn(POSTSCRIPT_INTERPRETER* context);
bool PsLog(POSTSCRIPT_INTERPRETER* context);
bool PsMod(POSTSCRIPT_INTERPRETER* context);
bool PsMul(POSTSCRIPT_INTERPRETER* context);
bool PsNeg(POSTSCRIPT_INTERPRETER* context);
bool PsRand(POSTSCRIPT_INTERPRETER* context);
bool PsRound(POSTSCRIPT_INTERPRETER* context);
bool PsSin(POSTSCRIPT_INTERPRETER* context);
bool PsSqrt(POSTSCRIPT_INTERPRETER* context);
bool PsSrand(POSTSCRIPT_INTERPRETER* context);
bool PsSub(POSTSCRIPT_INTERPRETER* context);
bool PsTruncate(POSTSCRIPT_INTERPRETER* context);

// Relational, boolean and bitwise.
bool PsAnd(POSTSCRIPT_INTERPRETER* context);
bool PsBitShift(POSTSCRIPT_INTERPRETER* context);
bool PsEq(POSTSCRIPT_INTERPRETER* context);
bool PsFalse(POSTSCRIPT_INTERPRETER* context);
bool PsGe(POSTSCRIPT_INTERPRETER* context);
bool PsGt(POSTSCRIPT_INTERPRETER* context);
bool PsLe(POSTSCRIPT_INTERPRETER* context);
bool PsLt(POSTSCRIPT_INTERPRETER* context);
bool PsNe(POSTSCRIPT_INTERPRETER* context);
bool PsNot(POSTSCRIPT_INTERPRETER* context);
bool PsOr(POSTSCRIPT_INTERPRETER* context);
bool PsTrue(POSTSCRIPT_INTERPRETER* context);
bool PsXor(POSTSCRIPT_INTERPRETER* context);

// Control.
bool PsExec(POSTSCRIPT_INTERPRETER* context);
bool PsIf(POSTSCRIPT_INTERPRETER* context);
bool PsIfElse(POSTSCRIPT_INTERPRETER* context);
bool PsFor(POSTSCRIPT_INTERPRETER* context);
bool PsRepeat(POSTSCRIPT_INTERPRETER* context);
bool PsLoop(POSTSCRIPT_INTERPRETER* context);
bool PsExit(POSTSCRIPT_INTERPRETER* context);
bool PsStop(POSTSCRIPT_INTERPRETER* context);
bool PsStopped(POSTSCRIPT_INTERPRETER* context);
bool PsQuit(POSTSCRIPT_INTERPRETER* context);

// Files and filters.
bool PsFile(POSTSCRIPT_INTERPRETER* context);
bool PsRead(POSTSCRIPT_INTERPRETER* context);
bool PsReadString(POSTSCRIPT_INTERPRETER* context);
bool PsReadLine(POSTSCRIPT_INTERPRETER* context);
bool PsFilePosition(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentFile(POSTSCRIPT_INTERPRETER* context);
bool PsFilter(POSTSCRIPT_INTERPRETER* context);
