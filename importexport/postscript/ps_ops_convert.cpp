// Type, attribute and conversion operators, and the virtual-memory
// operators, which keep nothing but the graphics state across "save" and
// "restore". Numbers become text in the "C" notation whatever the user's
// locale, in a work area of fixed size.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_graphics_states.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"
#include "platform/text/c_locale.h"

namespace {

// Room for every text the conversions make: the longest "%f" real that
// fits, 32 binary digits, a sign.
constexpr size_t kPsWorkArea = 64;

// The texts are string literals, so the pointer stays valid without an owner. A type code that has
// no case gives an empty text instead of a failure, so PsType can build its name from the result
// without testing it.
const char* PsTypeName(int32_t typeCode) {
    switch (typeCode) {
    case PS_TYPE_BOOLEAN: return "booleantype";
    case PS_TYPE_FONT: return "fonttype";
    case PS_TYPE_INTEGER: return "integertype";
    case PS_TYPE_MARK: return "marktype";
    case PS_TYPE_NAME: return "nametype";
    case PS_TYPE_NULL: return "nulltype";
    case PS_TYPE_OPERATOR: return "operatortype";
    case PS_TYPE_REAL: return "realtype";
    case PS_TYPE_ARRAY: return "arraytype";
    case PS_TYPE_DICT: return "dicttype";
    case PS_TYPE_FILE: return "filetype";
    case PS_TYPE_GSTATE: return "gstatetype";
    case PS_TYPE_PACKED_ARRAY: return "packedarraytype";
    case PS_TYPE_SAVE: return "savetype";
    case PS_TYPE_STRING: return "stringtype";
    default: return "";
    }
}

// std::to_chars writes no closing zero, so the string is built from the range up to result.ptr.
// The error code needs no test: the longest text, "-2147483648", takes 11 of the 64 characters.
std::string PsIntegerText(int32_t value) {
    char buffer[kPsWorkArea];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Six decimals; a value too large for that in the work area is written in
// its shortest exact form instead ("1e+300").
std::string PsRealText(double value) {
    // These 63 characters decide where the fixed form ends: 56 digits, the point and six decimals
    // just fill them, and a minus sign costs one of the digits. So 2.5 gives "2.500000", while
    // 1e+60 needs 61 digits before the point and goes on to the second attempt.
    char buffer[kPsWorkArea - 1];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    // After a failed attempt the buffer's content is unspecified, so the second call starts again
    // at its beginning. Without a format argument std::to_chars picks the shortest text that reads
    // back as the same value.
    if (result.ec != std::errc()) result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return "-nostringval-";
    return std::string(buffer, result.ptr);
}

// The 32 bits of the value as an unsigned number in upper-case digits.
std::string PsRadixText(int32_t value, int radix) {
    char buffer[kPsWorkArea];
    // The cast turns a negative number into its two's complement bits: -1 becomes "FFFFFFFF" in
    // radix 16 and 32 ones in radix 2, the longest result. std::to_chars requires a radix from 2
    // to 36; nothing is tested here, so the caller has to keep to that range, as PsCvRS does.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(value), radix);
    std::string text(buffer, result.ptr);
    // std::to_chars writes the digits above 9 as lower-case letters, so 255 in radix 16 arrives
    // here as "ff" and leaves as "FF".
    std::transform(text.begin(), text.end(), text.begin(), platform::AsciiUpper);
    return text;
}

// Gives the text that "cvs" writes. Types without a text of their own, such as arrays,
// dictionaries, marks and null, give "-nostringval-" and are not an error.
std::string PsValueText(CQZ_PostscriptVM_Object* object) {
    switch (object->typeCode) {
    case PS_TYPE_BOOLEAN: return object->GetInt() ? "true" : "false";
    case PS_TYPE_INTEGER: return PsIntegerText(object->GetInt());
    case PS_TYPE_REAL: return PsRealText(object->GetReal());
    case PS_TYPE_NAME:
    case PS_TYPE_OPERATOR:
    case PS_TYPE_STRING: return object->GetText();
    default: return "-nostringval-";
    }
}

// Writes the text into the string and pushes the part of it that the text
// covers (sharing its characters), as "cvs" and "cvrs" answer.
void PushPsConvertedText(POSTSCRIPT_INTERPRETER* context, PsHeld string, const std::string& text) {
    // The cast is unchecked, so callers must have tested for PS_TYPE_STRING before they hand the
    // object over; PsCvS and PsCvRS both do so right after popping it.
    auto* target = static_cast<CQZ_PostscriptVM_Object_String*>(string.get());
    target->SetText(text.c_str());
    CQZ_PostscriptVM_Object_String* written =
        target->GetInterval(0, static_cast<int32_t>(text.size()));
    // With an interval, the stack gets that new object and the reference in "string" is dropped on
    // return. Without one, the whole string is pushed instead, and release() hands its reference
    // to the stack so that it is not dropped as well.
    context->operandStack.Push(written ? written : string.release());
}

// Shared first step of "cvi", "cvr" and "cvn". Only integers, reals and strings pass; anything
// else has already left the stack when the type check fails. The length is charged before the
// caller converts, so a long string counts against the operation budget, and a false result from
// the count ends the operator.
bool PopPsConvertible(POSTSCRIPT_INTERPRETER* context, PsHeld& object) {
    object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const int32_t type = object->typeCode;
    if (type != PS_TYPE_INTEGER && type != PS_TYPE_REAL && type != PS_TYPE_STRING) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    // A string is read character by character.
    return CountPostscriptOperations(context, object->GetLength());
}

bool PsSetTopAccess(POSTSCRIPT_INTERPRETER* context, int32_t access) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The object is changed where it lies on the stack, without a copy, so whoever else holds a
    // reference to it sees the new access as well.
    top->access = access;
    return true;
}

bool PsPushAccessTest(POSTSCRIPT_INTERPRETER* context, int32_t access) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PushPsBool(context, object->access == access);
    return true;
}

// "cvlit" and "cvx": a name becomes a new name, anything else changes in place.
void PushPsWithExecutable(POSTSCRIPT_INTERPRETER* context, PsHeld object, int32_t executable) {
    if (object->typeCode == PS_TYPE_NAME) {
        // The name object may also be held elsewhere, for instance by a dictionary from which
        // "load" pushed it. Setting the flag on it would change it there too, so a new name with
        // the same text takes the flag.
        context->operandStack.Push(new CQZ_PostscriptVM_Object_Name(object->text, executable));
        return;
    }
    // Here the object keeps its identity: other references to it see the changed flag, and
    // release() passes the held reference back to the stack.
    object->executable = executable;
    context->operandStack.Push(object.release());
}

}  // namespace

bool PsType(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Name(PsTypeName(object->typeCode), 0));
    return true;
}

bool PsCvLit(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    // An empty stack is no failure here: nothing is pushed and the operator returns true, whereas
    // PsCvX reports an underflow.
    if (!object) return true;
    PushPsWithExecutable(context, std::move(object), 0);
    return true;
}

bool PsCvX(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PushPsWithExecutable(context, std::move(object), 1);
    return true;
}

bool PsXCheck(POSTSCRIPT_INTERPRETER* context) {
    return PsPushAccessTest(context, PS_ACCESS_EXECUTE_ONLY);
}

bool PsRCheck(POSTSCRIPT_INTERPRETER* context) {
    return PsPushAccessTest(context, PS_ACCESS_READ_ONLY);
}

bool PsWCheck(POSTSCRIPT_INTERPRETER* context) {
    return PsPushAccessTest(context, PS_ACCESS_UNLIMITED);
}

bool PsExecuteOnly(POSTSCRIPT_INTERPRETER* context) {
    return PsSetTopAccess(context, PS_ACCESS_EXECUTE_ONLY);
}

bool PsNoAccess(POSTSCRIPT_INTERPRETER* context) {
    return PsSetTopAccess(context, PS_ACCESS_NONE);
}

bool PsReadOnly(POSTSCRIPT_INTERPRETER* context) {
    return PsSetTopAccess(context, PS_ACCESS_READ_ONLY);
}

bool PsGCheck(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The answer rests on the numeric order of the type codes, not on the object's content. A type
    // code added outside the range from PS_TYPE_BOOLEAN to PS_TYPE_STRING would answer false.
    PushPsBool(context, object->typeCode >= PS_TYPE_BOOLEAN && object->typeCode <= PS_TYPE_STRING);
    return true;
}

bool PsCvI(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object;
    if (!PopPsConvertible(context, object)) return false;
    // The object converts itself; PopPsConvertible has made sure that it is a number or a string.
    PushPsInt(context, object->GetInt());
    return true;
}

bool PsCvR(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object;
    if (!PopPsConvertible(context, object)) return false;
    PushPsReal(context, object->GetReal());
    return true;
}

bool PsCvN(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object;
    if (!PopPsConvertible(context, object)) return false;
    // The new name takes over the operand's executable flag, so an executable string becomes an
    // executable name and a literal one a literal name.
    context->operandStack.Push(
        new CQZ_PostscriptVM_Object_Name(object->GetText(), object->executable));
    return true;
}

bool PsCvS(POSTSCRIPT_INTERPRETER* context) {
    PsHeld string = PopPsOperand(context);
    if (!string) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (string->typeCode != PS_TYPE_STRING) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The charge comes before PsValueText copies the text, so an object too long for the remaining
    // budget ends the operator before that work is done.
    if (!CountPostscriptOperations(context, object->GetLength())) return false;
    PushPsConvertedText(context, std::move(string), PsValueText(object.get()));
    return true;
}

// Radix 10 writes reals with six decimals and integers signed; radixes 2 to
// 36 write the 32 bits unsigned; any other radix writes signed decimals.
bool PsCvRS(POSTSCRIPT_INTERPRETER* context) {
    // The operands come off in reverse order: the string, the radix, then the number. Each is
    // tested before the next is popped, so after a failure the deeper ones are still on the stack.
    PsHeld string = PopPsOperand(context);
    if (!string) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (string->typeCode != PS_TYPE_STRING) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld radix = PopPsOperand(context);
    if (!radix) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(radix.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld number = PopPsOperand(context);
    if (!number) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(number.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    const int32_t base = radix->GetInt();
    std::string text;
    // Examples of the choice: 2.5 in radix 10 gives "2.500000", and -5 in radix 10 falls through
    // to the last branch and gives "-5". In radix 16, -5 gives "FFFFFFFB". A radix of 1 or 40 also
    // ends in the last branch, where a real is first turned into an integer by GetInt.
    if (base == 10 && number->typeCode == PS_TYPE_REAL) {
        text = PsRealText(number->GetReal());
    } else if (base >= 2 && base <= 36 && base != 10) {
        text = PsRadixText(number->GetInt(), base);
    } else {
        text = PsIntegerText(number->GetInt());
    }
    PushPsConvertedText(context, std::move(string), text);
    return true;
}

bool PsSave(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Save);
    // The save object is not given the state; the copy goes onto graphicsStates, from which
    // PsRestore pops one entry.
    PushGraphicsStateCopy(context->graphicsStates);
    return true;
}

bool PsRestore(POSTSCRIPT_INTERPRETER* context) {
    PsHeld save = PopPsOperand(context);
    if (!save) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The test comes before the pop of the graphics state, so a wrong operand leaves
    // graphicsStates as it was.
    if (save->typeCode != PS_TYPE_SAVE) return FailPs(context, PS_ERROR_TYPE_CHECK);
    save.reset();
    PopGraphicsState(context->graphicsStates);
    return true;
}

// The three answers are constants, in PostScript's order of level, used and maximum; an earlier
// "save" does not raise the level.
bool PsVmStatus(POSTSCRIPT_INTERPRETER* context) {
    PushPsInt(context, 0);
    PushPsInt(context, 0);
    PushPsInt(context, 1);
    return true;
}

bool PsCurrentGlobal(POSTSCRIPT_INTERPRETER* context) {
    PushPsBool(context, context->globalMode != 0);
    return true;
}

bool PsSetGlobal(POSTSCRIPT_INTERPRETER* context) {
    PsHeld flag = PopPsOperand(context);
    if (!flag) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (flag->typeCode != PS_TYPE_BOOLEAN) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // The mode is kept as exactly 0 or 1, and PsCurrentGlobal turns it back into a boolean.
    context->globalMode = flag->GetInt() == 1 ? 1 : 0;
    return true;
}
