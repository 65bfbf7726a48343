#pragma once
// Small helpers of the operator behaviours: holding popped operands,
// failing with a code, pushing new values, and 32-bit integer arithmetic
// that wraps instead of overflowing.
#include <cstdint>
#include <memory>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_object.h"

struct PsObjectReleaser {
    void operator()(CQZ_PostscriptVM_Object* object) const { ReleaseObject(object); }
};
// A popped operand: dropped when the holder goes.
using PsHeld = std::unique_ptr<CQZ_PostscriptVM_Object, PsObjectReleaser>;

inline PsHeld PopPsOperand(POSTSCRIPT_INTERPRETER* context) {
    return PsHeld(context->operandStack.Pop());
}

// The composite form of "copy": the destination (array, string or
// dictionary) was popped already; the source is popped here.
bool PsCopyComposite(POSTSCRIPT_INTERPRETER* context, PsHeld destination);

inline bool FailPs(POSTSCRIPT_INTERPRETER* context, int32_t code) {
    context->errorCode = code;
    return false;
}

inline bool IsPsNumber(const CQZ_PostscriptVM_Object* object) {
    return object->typeCode == PS_TYPE_INTEGER || object->typeCode == PS_TYPE_REAL;
}

// Counts the work of reading a key's text: a string key is read character
// by character (false past the budget).
inline bool CountPsKeyText(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* key) {
    return key->typeCode != PS_TYPE_STRING || CountPostscriptOperations(context, key->GetLength());
}

// A procedure: an array with the executable attribute 1.
inline bool IsPsProcedure(const CQZ_PostscriptVM_Object* object) {
    return object->typeCode == PS_TYPE_ARRAY && object->executable == 1;
}

void PushPsInt(POSTSCRIPT_INTERPRETER* context, int32_t value);
void PushPsReal(POSTSCRIPT_INTERPRETER* context, double value);
void PushPsBool(POSTSCRIPT_INTERPRETER* context, bool value);

// Two's-complement arithmetic on 32 bits.
inline int32_t PsWrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t PsWrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t PsWrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Whether an operator that runs procedures may go on: false once the run was
// halted (budget exceeded or cancelled), whatever the procedure answered.
inline bool PsRunGoesOn(const POSTSCRIPT_INTERPRETER* context) {
    return context->limitExceeded == 0;
}
