/*
 * Gives the operators one common function shape: the context comes in, and success or failure goes
 * out. Operands and results travel over the context's operand stack, and an error travels in its
 * errorCode, so the functions need no other link to one another. Because the signatures are alike,
 * one function pointer type fits them all. The operand order noted below is that of the PostScript
 * language, written left to right with the top of the stack last; popping therefore meets the
 * operands from right to left.
 */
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
// The mark goes as well, whereas counttomark leaves everything in place: after "mark 1 2" it adds
// a 2.
bool PsClearToMark(POSTSCRIPT_INTERPRETER* context);
// Two forms share the name: an integer on top asks for that many stack elements to be duplicated,
// a composite on top is a destination to fill. PsCopyComposite serves the second and expects the
// destination to be popped already.
bool PsCopy(POSTSCRIPT_INTERPRETER* context);
bool PsCount(POSTSCRIPT_INTERPRETER* context);
bool PsCountToMark(POSTSCRIPT_INTERPRETER* context);
bool PsDup(POSTSCRIPT_INTERPRETER* context);
bool PsExch(POSTSCRIPT_INTERPRETER* context);
// Counting starts at 0 below the index operand: "7 8 9 2 index" pushes 7.
bool PsIndex(POSTSCRIPT_INTERPRETER* context);
bool PsMark(POSTSCRIPT_INTERPRETER* context);
bool PsPop(POSTSCRIPT_INTERPRETER* context);
// The top operand is the shift and the one below it the group size: "7 8 9 3 1 roll" leaves 9 7 8,
// and a shift of -1 leaves 8 9 7.
bool PsRoll(POSTSCRIPT_INTERPRETER* context);

// Arithmetic.
bool PsAbs(POSTSCRIPT_INTERPRETER* context);
bool PsAdd(POSTSCRIPT_INTERPRETER* context);
// Takes numerator and denominator and answers degrees from 0 to 360, not radians: "-1 0 atan" is
// 270.
bool PsAtan(POSTSCRIPT_INTERPRETER* context);
bool PsCeiling(POSTSCRIPT_INTERPRETER* context);
bool PsCos(POSTSCRIPT_INTERPRETER* context);
bool PsDiv(POSTSCRIPT_INTERPRETER* context);
// This is a power with the base below the exponent, not e to the x: "9 0.5 exp" is 3.
bool PsExp(POSTSCRIPT_INTERPRETER* context);
bool PsFloor(POSTSCRIPT_INTERPRETER* context);
// The quotient is cut towards zero, so "-7 2 idiv" is -3. In C++ a zero divisor and the smallest
// integer divided by -1 are both undefined, and the wrapping helpers cover just add, subtract and
// multiply.
bool PsIDiv(POSTSCRIPT_INTERPRETER* context);
bool PsLn(POSTSCRIPT_INTERPRETER* context);
bool PsLog(POSTSCRIPT_INTERPRETER* context);
// The result takes the sign of the dividend: "-5 3 mod" is -2.
bool PsMod(POSTSCRIPT_INTERPRETER* context);
bool PsMul(POSTSCRIPT_INTERPRETER* context);
bool PsNeg(POSTSCRIPT_INTERPRETER* context);
bool PsRand(POSTSCRIPT_INTERPRETER* context);
// Halves go up in PostScript, so -6.5 becomes -6, where std::round would give -7.
bool PsRound(POSTSCRIPT_INTERPRETER* context);
bool PsSin(POSTSCRIPT_INTERPRETER* context);
bool PsSqrt(POSTSCRIPT_INTERPRETER* context);
bool PsSrand(POSTSCRIPT_INTERPRETER* context);
bool PsSub(POSTSCRIPT_INTERPRETER* context);
bool PsTruncate(POSTSCRIPT_INTERPRETER* context);

// Relational, boolean and bitwise.
bool PsAnd(POSTSCRIPT_INTERPRETER* context);
// A positive shift goes left and a negative one right: "7 3 bitshift" is 56. C++ leaves shifts by
// a negative count or by 32 and more undefined for 32-bit values.
bool PsBitShift(POSTSCRIPT_INTERPRETER* context);
// Numbers compare by value across types, so 4 equals 4.0; strings compare by their characters,
// arrays by identity.
bool PsEq(POSTSCRIPT_INTERPRETER* context);
bool PsFalse(POSTSCRIPT_INTERPRETER* context);
bool PsGe(POSTSCRIPT_INTERPRETER* context);
bool PsGt(POSTSCRIPT_INTERPRETER* context);
bool PsLe(POSTSCRIPT_INTERPRETER* context);
bool PsLt(POSTSCRIPT_INTERPRETER* context);
bool PsNe(POSTSCRIPT_INTERPRETER* context);
// Logical for a boolean but bitwise for an integer: "52 not" is -53.
bool PsNot(POSTSCRIPT_INTERPRETER* context);
bool PsOr(POSTSCRIPT_INTERPRETER* context);
bool PsTrue(POSTSCRIPT_INTERPRETER* context);
bool PsXor(POSTSCRIPT_INTERPRETER* context);

// Control.
bool PsExec(POSTSCRIPT_INTERPRETER* context);
bool PsIf(POSTSCRIPT_INTERPRETER* context);
// The procedure for false lies on top, the one for true below it and the condition at the bottom.
bool PsIfElse(POSTSCRIPT_INTERPRETER* context);
// Operands are start, step, limit and procedure; "1 2 6 {} for" leaves 1 3 5. With a negative step
// the limit is a lower bound.
bool PsFor(POSTSCRIPT_INTERPRETER* context);
bool PsRepeat(POSTSCRIPT_INTERPRETER* context);
// A procedure without an exit would repeat for ever; PsRunGoesOn turning false is the sign for an
// operator that runs procedures to give up.
bool PsLoop(POSTSCRIPT_INTERPRETER* context);
bool PsExit(POSTSCRIPT_INTERPRETER* context);
bool PsStop(POSTSCRIPT_INTERPRETER* context);
// Leaves true when the procedure was ended by a stop and false when it ran to its end.
bool PsStopped(POSTSCRIPT_INTERPRETER* context);
bool PsQuit(POSTSCRIPT_INTERPRETER* context);

// Files and filters.
bool PsFile(POSTSCRIPT_INTERPRETER* context);
bool PsRead(POSTSCRIPT_INTERPRETER* context);
bool PsReadString(POSTSCRIPT_INTERPRETER* context);
bool PsReadHexString(POSTSCRIPT_INTERPRETER* context);
bool PsReadLine(POSTSCRIPT_INTERPRETER* context);
bool PsFilePosition(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentFile(POSTSCRIPT_INTERPRETER* context);
bool PsFilter(POSTSCRIPT_INTERPRETER* context);
bool PsStatus(POSTSCRIPT_INTERPRETER* context);
bool PsEexec(POSTSCRIPT_INTERPRETER* context);
bool PsStringWidth(POSTSCRIPT_INTERPRETER* context);
bool PsIsoLatin1Encoding(POSTSCRIPT_INTERPRETER* context);

// Arrays, strings and composite access.
bool PsArray(POSTSCRIPT_INTERPRETER* context);
bool PsString(POSTSCRIPT_INTERPRETER* context);
bool PsLength(POSTSCRIPT_INTERPRETER* context);
bool PsGet(POSTSCRIPT_INTERPRETER* context);
bool PsPut(POSTSCRIPT_INTERPRETER* context);
// The two numbers are start and count, not start and end: "(abcde) 1 3 getinterval" is (bcd).
bool PsGetInterval(POSTSCRIPT_INTERPRETER* context);
bool PsPutInterval(POSTSCRIPT_INTERPRETER* context);
bool PsForAll(POSTSCRIPT_INTERPRETER* context);
// The array itself ends on top of its elements, which lets a following astore fill it again.
bool PsALoad(POSTSCRIPT_INTERPRETER* context);
bool PsAStore(POSTSCRIPT_INTERPRETER* context);
// A match leaves rest, match, beginning and true: "(abbc) (bb) search" gives (c) (bb) (a) true.
// Without a match just the string and false remain, so the stack depth depends on the outcome.
bool PsSearch(POSTSCRIPT_INTERPRETER* context);
bool PsAnchorSearch(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentPacking(POSTSCRIPT_INTERPRETER* context);
bool PsSetPacking(POSTSCRIPT_INTERPRETER* context);

// Type, attribute and conversion.
bool PsType(POSTSCRIPT_INTERPRETER* context);
bool PsCvLit(POSTSCRIPT_INTERPRETER* context);
bool PsCvX(POSTSCRIPT_INTERPRETER* context);
bool PsXCheck(POSTSCRIPT_INTERPRETER* context);
bool PsRCheck(POSTSCRIPT_INTERPRETER* context);
bool PsWCheck(POSTSCRIPT_INTERPRETER* context);
bool PsExecuteOnly(POSTSCRIPT_INTERPRETER* context);
bool PsNoAccess(POSTSCRIPT_INTERPRETER* context);
bool PsReadOnly(POSTSCRIPT_INTERPRETER* context);
bool PsGCheck(POSTSCRIPT_INTERPRETER* context);
bool PsCvI(POSTSCRIPT_INTERPRETER* context);
bool PsCvN(POSTSCRIPT_INTERPRETER* context);
bool PsCvR(POSTSCRIPT_INTERPRETER* context);
// Operands are number, radix and a string to receive the digits: 123 in radix 16 is 7B.
bool PsCvRS(POSTSCRIPT_INTERPRETER* context);
bool PsCvS(POSTSCRIPT_INTERPRETER* context);

// Virtual memory.
bool PsSave(POSTSCRIPT_INTERPRETER* context);
bool PsRestore(POSTSCRIPT_INTERPRETER* context);
bool PsVmStatus(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentGlobal(POSTSCRIPT_INTERPRETER* context);
bool PsSetGlobal(POSTSCRIPT_INTERPRETER* context);

// Dictionaries.
bool PsBegin(POSTSCRIPT_INTERPRETER* context);
bool PsEnd(POSTSCRIPT_INTERPRETER* context);
bool PsDef(POSTSCRIPT_INTERPRETER* context);
bool PsLoad(POSTSCRIPT_INTERPRETER* context);
// Replaces the value in whichever dictionary on the stack already has the key, whereas def writes
// to the current one.
bool PsStore(POSTSCRIPT_INTERPRETER* context);
bool PsKnown(POSTSCRIPT_INTERPRETER* context);
// Leaves the dictionary and true, or false alone, so callers must test the boolean before popping
// further.
bool PsWhere(POSTSCRIPT_INTERPRETER* context);
bool PsUndef(POSTSCRIPT_INTERPRETER* context);
bool PsDict(POSTSCRIPT_INTERPRETER* context);
bool PsMaxLength(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentDict(POSTSCRIPT_INTERPRETER* context);
bool PsCountDictStack(POSTSCRIPT_INTERPRETER* context);
bool PsDictStack(POSTSCRIPT_INTERPRETER* context);
bool PsSystemDict(POSTSCRIPT_INTERPRETER* context);
bool PsUserDict(POSTSCRIPT_INTERPRETER* context);
bool PsGlobalDict(POSTSCRIPT_INTERPRETER* context);
bool PsErrorDict(POSTSCRIPT_INTERPRETER* context);
bool PsInternalDict(POSTSCRIPT_INTERPRETER* context);
bool PsGlobalFontDirectory(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentPageDevice(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentSystemParams(POSTSCRIPT_INTERPRETER* context);
bool PsTakeParameterDict(POSTSCRIPT_INTERPRETER* context);

// Fonts, text and system queries.
bool PsFindFont(POSTSCRIPT_INTERPRETER* context);
bool PsMakeFont(POSTSCRIPT_INTERPRETER* context);
bool PsDefineFont(POSTSCRIPT_INTERPRETER* context);
bool PsNull(POSTSCRIPT_INTERPRETER* context);
bool PsScaleFont(POSTSCRIPT_INTERPRETER* context);
bool PsSetFont(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentFont(POSTSCRIPT_INTERPRETER* context);
bool PsShow(POSTSCRIPT_INTERPRETER* context);
bool PsAShow(POSTSCRIPT_INTERPRETER* context);
bool PsWidthShow(POSTSCRIPT_INTERPRETER* context);
bool PsAWidthShow(POSTSCRIPT_INTERPRETER* context);
bool PsCharPath(POSTSCRIPT_INTERPRETER* context);
bool PsSetCacheDevice(POSTSCRIPT_INTERPRETER* context);
bool PsSetCacheDevice2(POSTSCRIPT_INTERPRETER* context);
bool PsXShow(POSTSCRIPT_INTERPRETER* context);
bool PsYShow(POSTSCRIPT_INTERPRETER* context);
bool PsXYShow(POSTSCRIPT_INTERPRETER* context);
bool PsCacheStatus(POSTSCRIPT_INTERPRETER* context);
bool PsSetCacheLimit(POSTSCRIPT_INTERPRETER* context);
bool PsFontMatrixKludge(POSTSCRIPT_INTERPRETER* context);
bool PsUserTime(POSTSCRIPT_INTERPRETER* context);
bool PsVersion(POSTSCRIPT_INTERPRETER* context);
bool PsBind(POSTSCRIPT_INTERPRETER* context);

// Graphics state, colour, matrices, paths and painting.
bool PsArc(POSTSCRIPT_INTERPRETER* context);
bool PsArcN(POSTSCRIPT_INTERPRETER* context);
bool PsArcT(POSTSCRIPT_INTERPRETER* context);
// Differs from arct in leaving the two tangent points on the stack as four numbers.
bool PsArcTo(POSTSCRIPT_INTERPRETER* context);
bool PsClip(POSTSCRIPT_INTERPRETER* context);
// The current path becomes the clip path (the page before any clip).
bool PsClipPath(POSTSCRIPT_INTERPRETER* context);
bool PsConcat(POSTSCRIPT_INTERPRETER* context);
// Takes two matrices and a third to receive their product; with row vectors the first matrix acts
// first.
bool PsConcatMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentBlackGeneration(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentCmykColor(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentColor(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentColorSpace(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentColorTransfer(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentDash(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentFlat(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentGState(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentGray(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentHalftone(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentHsbColor(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentLineCap(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentLineJoin(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentLineWidth(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentMiterLimit(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentPoint(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentRgbColor(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentScreen(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentStrokeAdjust(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentTransfer(POSTSCRIPT_INTERPRETER* context);
bool PsCurrentUndercolorRemoval(POSTSCRIPT_INTERPRETER* context);
// Transforms a distance, so the translation tx ty plays no part, unlike in transform.
bool PsDTransform(POSTSCRIPT_INTERPRETER* context);
bool PsDefaultMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsEoFill(POSTSCRIPT_INTERPRETER* context);
bool PsFill(POSTSCRIPT_INTERPRETER* context);
bool PsGRestore(POSTSCRIPT_INTERPRETER* context);
bool PsGRestoreAll(POSTSCRIPT_INTERPRETER* context);
bool PsGSave(POSTSCRIPT_INTERPRETER* context);
bool PsGState(POSTSCRIPT_INTERPRETER* context);
bool PsIDTransform(POSTSCRIPT_INTERPRETER* context);
bool PsITransform(POSTSCRIPT_INTERPRETER* context);
bool PsIdentMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsInFill(POSTSCRIPT_INTERPRETER* context);
bool PsInitGraphics(POSTSCRIPT_INTERPRETER* context);
bool PsInitMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsInvertMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsPathBBox(POSTSCRIPT_INTERPRETER* context);
// The three points are all relative to the current point at the start, not each to the one before.
bool PsRCurveTo(POSTSCRIPT_INTERPRETER* context);
bool PsRLineTo(POSTSCRIPT_INTERPRETER* context);
bool PsRMoveTo(POSTSCRIPT_INTERPRETER* context);
bool PsRotate(POSTSCRIPT_INTERPRETER* context);
bool PsScale(POSTSCRIPT_INTERPRETER* context);
bool PsSetCmykColor(POSTSCRIPT_INTERPRETER* context);
bool PsSetColor(POSTSCRIPT_INTERPRETER* context);
bool PsSetColorSpace(POSTSCRIPT_INTERPRETER* context);
bool PsSetColorTransfer(POSTSCRIPT_INTERPRETER* context);
bool PsSetDash(POSTSCRIPT_INTERPRETER* context);
bool PsSetFlat(POSTSCRIPT_INTERPRETER* context);
bool PsSetGState(POSTSCRIPT_INTERPRETER* context);
bool PsSetGray(POSTSCRIPT_INTERPRETER* context);
bool PsSetHsbColor(POSTSCRIPT_INTERPRETER* context);
bool PsSetLineCap(POSTSCRIPT_INTERPRETER* context);
bool PsSetLineJoin(POSTSCRIPT_INTERPRETER* context);
bool PsSetLineWidth(POSTSCRIPT_INTERPRETER* context);
bool PsSetMatrix(POSTSCRIPT_INTERPRETER* context);
bool PsSetMiterLimit(POSTSCRIPT_INTERPRETER* context);
bool PsSetOverprint(POSTSCRIPT_INTERPRETER* context);
bool PsSetRgbColor(POSTSCRIPT_INTERPRETER* context);
bool PsSetStrokeAdjust(POSTSCRIPT_INTERPRETER* context);
bool PsSetTransfer(POSTSCRIPT_INTERPRETER* context);
bool PsStroke(POSTSCRIPT_INTERPRETER* context);
bool PsTransform(POSTSCRIPT_INTERPRETER* context);
bool PsTranslate(POSTSCRIPT_INTERPRETER* context);

// Patterns, shadings and images.
bool PsMakePattern(POSTSCRIPT_INTERPRETER* context);
bool PsSetPattern(POSTSCRIPT_INTERPRETER* context);
bool PsShFill(POSTSCRIPT_INTERPRETER* context);
// The operand count varies: the number of components lies on top and a boolean below it. If that
// is true, one data source per component follows, otherwise a single one.
bool PsColorImage(POSTSCRIPT_INTERPRETER* context);
bool PsImage(POSTSCRIPT_INTERPRETER* context);
bool PsImageMask(POSTSCRIPT_INTERPRETER* context);
