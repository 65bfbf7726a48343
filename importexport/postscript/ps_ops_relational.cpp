// Relational, boolean and bitwise operators.
#include <cstring>
#include <string>

#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

// Compares and combines the top two operands and pushes one result. The binary operators share one
// pop helper, then go through an equality test, an ordering template or a bitwise template, with
// the actual operation passed in as a lambda. Operands are consumed before their types are
// checked, so a failed operator does not put them back. Equality accepts any pair of types, while
// ordering and logic reject pairs they cannot handle.
bool IsPsText(const CQZ_PostscriptVM_Object* object) {
    return object->typeCode == PS_TYPE_NAME || object->typeCode == PS_TYPE_STRING;
}

// Texts compare as unsigned bytes up to the first zero byte.
int ComparePsTexts(CQZ_PostscriptVM_Object* a, CQZ_PostscriptVM_Object* b) {
    // Local strings keep both buffers alive for the comparison.
    const std::string left = a->GetText();
    const std::string right = b->GetText();
    return std::strcmp(left.c_str(), right.c_str());
}

// Numbers compare by value across types, so 1 equals 1.0, and a name equals a string with the same
// text. Two nulls or two marks are equal. Whatever remains, such as two arrays, is equal only when
// both pointers name the same object, not when the contents match.
bool PsObjectsEqual(CQZ_PostscriptVM_Object* a, CQZ_PostscriptVM_Object* b) {
    if (IsPsNumber(a) && IsPsNumber(b)) {
        // Two integers stay integers; one real operand is enough to compare both as reals.
        if (a->typeCode == PS_TYPE_INTEGER && b->typeCode == PS_TYPE_INTEGER) {
            return a->GetInt() == b->GetInt();
        }
        return a->GetReal() == b->GetReal();
    }
    if (IsPsText(a) && IsPsText(b)) return ComparePsTexts(a, b) == 0;
    if (a->typeCode == b->typeCode) {
        switch (a->typeCode) {
        case PS_TYPE_BOOLEAN: return a->GetInt() == b->GetInt();
        case PS_TYPE_NULL:
        case PS_TYPE_MARK: return true;
        default: break;
        }
    }
    return a == b;
}

// The top goes into b and the one below into a, so callers can read the test in program order: "3
// 5 lt" gives a = 3, b = 5 and tests 3 < 5. When only one operand exists, it is already gone when
// the underflow is reported.
bool PopPsPair(POSTSCRIPT_INTERPRETER* context, PsHeld& a, PsHeld& b) {
    b = PopPsOperand(context);
    if (!b) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    a = PopPsOperand(context);
    if (!a) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return true;
}

// The order of two numbers, names or strings; false (code 2) for any
// other pair.
template <typename Test>
bool PsOrdering(POSTSCRIPT_INTERPRETER* context, Test test) {
    PsHeld a, b;
    if (!PopPsPair(context, a, b)) return false;
    bool result;
    if (IsPsNumber(a.get()) && IsPsNumber(b.get())) {
        if (a->typeCode == PS_TYPE_INTEGER && b->typeCode == PS_TYPE_INTEGER) {
            result = test(a->GetInt(), b->GetInt());
        } else {
            result = test(a->GetReal(), b->GetReal());
        }
    } else if (IsPsText(a.get()) && IsPsText(b.get())) {
        // The sign of the comparison against 0 stands in for the two texts, so the same lambda
        // serves: for (a) and (b) it is negative, and "lt" tests negative < 0, which is true.
        result = test(ComparePsTexts(a.get(), b.get()), 0);
    } else {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    PushPsBool(context, result);
    return true;
}

template <typename Op>
bool PsLogical(POSTSCRIPT_INTERPRETER* context, Op op) {
    PsHeld a, b;
    if (!PopPsPair(context, a, b)) return false;
    if (a->typeCode == PS_TYPE_BOOLEAN && b->typeCode == PS_TYPE_BOOLEAN) {
        PushPsBool(context, op(a->GetInt(), b->GetInt()) != 0);
        return true;
    }
    // Only the top is tested: a boolean below an integer reads as 0 or 1.
    if (!IsPsNumber(b.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // A mixed pair lands here too: "true 6 and" computes 1 & 6 and pushes the integer 0, not a
    // boolean.
    PushPsInt(context, op(a->GetInt(), b->GetInt()));
    return true;
}

}  // namespace

bool PsEq(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsPair(context, a, b)) return false;
    PushPsBool(context, PsObjectsEqual(a.get(), b.get()));
    return true;
}

bool PsNe(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsPair(context, a, b)) return false;
    // The exact negation of "eq", so a pair of unrelated types gives true rather than a type
    // error.
    PushPsBool(context, !PsObjectsEqual(a.get(), b.get()));
    return true;
}

bool PsGe(POSTSCRIPT_INTERPRETER* context) {
    // The parameters are generic because the template calls the lambda with integers as well as
    // with reals.
    return PsOrdering(context, [](auto x, auto y) { return x >= y; });
}

bool PsGt(POSTSCRIPT_INTERPRETER* context) {
    return PsOrdering(context, [](auto x, auto y) { return x > y; });
}

bool PsLe(POSTSCRIPT_INTERPRETER* context) {
    return PsOrdering(context, [](auto x, auto y) { return x <= y; });
}

bool PsLt(POSTSCRIPT_INTERPRETER* context) {
    return PsOrdering(context, [](auto x, auto y) { return x < y; });
}

bool PsAnd(POSTSCRIPT_INTERPRETER* context) {
    return PsLogical(context, [](int32_t x, int32_t y) { return x & y; });
}

bool PsOr(POSTSCRIPT_INTERPRETER* context) {
    return PsLogical(context, [](int32_t x, int32_t y) { return x | y; });
}

bool PsXor(POSTSCRIPT_INTERPRETER* context) {
    return PsLogical(context, [](int32_t x, int32_t y) { return x ^ y; });
}

bool PsNot(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a = PopPsOperand(context);
    if (!a) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (a->typeCode == PS_TYPE_INTEGER) {
        PushPsInt(context, ~a->GetInt());
    } else if (a->typeCode == PS_TYPE_BOOLEAN) {
        // A bitwise complement would not do for booleans: ~1 is -2, which still counts as true.
        // Integers do take it, so 5 becomes -6.
        PushPsBool(context, a->GetInt() == 0);
    } else {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    return true;
}

bool PsTrue(POSTSCRIPT_INTERPRETER* context) {
    PushPsBool(context, true);
    return true;
}

bool PsFalse(POSTSCRIPT_INTERPRETER* context) {
    PushPsBool(context, false);
    return true;
}

bool PsBitShift(POSTSCRIPT_INTERPRETER* context) {
    PsHeld shift = PopPsOperand(context);
    if (!shift) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(shift.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld value = PopPsOperand(context);
    if (!value) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(value.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // Widened to 64 bits so that negating the smallest 32-bit integer below cannot overflow.
    const int64_t places = shift->GetInt();
    const int32_t bits = value->GetInt();
    if (places > 0) {
        // The remainder keeps the count within 0 to 31, as C++ leaves wider shifts of a 32-bit
        // value undefined. Shifting as unsigned lets bits run into the sign position: "7 3
        // bitshift" gives 56.
        PushPsInt(context, static_cast<int32_t>(static_cast<uint32_t>(bits) << (places % 32)));
    } else {
        // Negative counts shift right, so "7 -1 bitshift" gives 3; a count of 0 also comes here
        // and returns the value as it was.
        PushPsInt(context, bits >> ((-places) % 32));
    }
    return true;
}
