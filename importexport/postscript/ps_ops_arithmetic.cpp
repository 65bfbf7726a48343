// Arithmetic operators: integers wrap on 32 bits, reals follow IEEE doubles
// without errors, and integer division never traps.
#include <cmath>
#include <limits>

#include "foundation/system/classic_random.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"

namespace {

// Operands and results are angles in degrees while the cmath functions work in radians: sine and
// cosine multiply by this factor, PsAtan divides by it.
constexpr double kPsRadiansPerDegree = 0.017453292519943295;

// Pops b, then a; both must be numbers.
bool PopPsNumberPair(POSTSCRIPT_INTERPRETER* context, PsHeld& a, PsHeld& b) {
    // The top of the stack is the right-hand operand: "7 2 sub" pops b = 2, then a = 7. A wrong
    // type in b fails before a is popped, and what was popped is not put back.
    b = PopPsOperand(context);
    if (!b) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(b.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    a = PopPsOperand(context);
    if (!a) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(a.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}

bool PopPsNumber(POSTSCRIPT_INTERPRETER* context, PsHeld& a) {
    a = PopPsOperand(context);
    if (!a) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(a.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}

bool BothPsIntegers(const PsHeld& a, const PsHeld& b) {
    return a->typeCode == PS_TYPE_INTEGER && b->typeCode == PS_TYPE_INTEGER;
}

template <typename IntOp, typename RealOp>
bool PsBinaryArithmetic(POSTSCRIPT_INTERPRETER* context, IntOp intOp, RealOp realOp) {
    PsHeld a, b;
    if (!PopPsNumberPair(context, a, b)) return false;
    if (BothPsIntegers(a, b)) {
        PushPsInt(context, intOp(a->GetInt(), b->GetInt()));
    } else {
        PushPsReal(context, realOp(a->GetReal(), b->GetReal()));
    }
    return true;
}

// Pushes a real whatever the operand's type, so the integer 9 has the square root 3.0. The domain
// is not checked either: the square root of -1 goes on the stack as NaN.
template <typename RealOp>
bool PsRealFunction(POSTSCRIPT_INTERPRETER* context, RealOp realOp) {
    PsHeld a;
    if (!PopPsNumber(context, a)) return false;
    PushPsReal(context, realOp(a->GetReal()));
    return true;
}

}  // namespace

// As integers, 2147483647 and 1 wrap to -2147483648; if either is a real the sum is 2147483648.0.
bool PsAdd(POSTSCRIPT_INTERPRETER* context) {
    return PsBinaryArithmetic(context, PsWrapAdd, [](double a, double b) { return a + b; });
}

bool PsSub(POSTSCRIPT_INTERPRETER* context) {
    return PsBinaryArithmetic(context, PsWrapSub, [](double a, double b) { return a - b; });
}

bool PsMul(POSTSCRIPT_INTERPRETER* context) {
    return PsBinaryArithmetic(context, PsWrapMul, [](double a, double b) { return a * b; });
}

// The quotient is a real even for two integers: 6 and 3 give 2.0. A zero divisor is not refused as
// in PsIDiv: 1 / 0 gives infinity and 0 / 0 gives NaN.
bool PsDiv(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsNumberPair(context, a, b)) return false;
    PushPsReal(context, a->GetReal() / b->GetReal());
    return true;
}

// Integer division by zero has no result: it fails as out of range rather
// than trapping. The one quotient that overflows, -2147483648 / -1, wraps.
bool PsIDiv(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsNumberPair(context, a, b)) return false;
    const int32_t dividend = a->GetInt();
    const int32_t divisor = b->GetInt();
    if (divisor == 0) return FailPs(context, PS_ERROR_RANGE_CHECK);
    if (divisor == -1) {
        PushPsInt(context, PsWrapSub(0, dividend));
    } else {
        // C++ division drops the fraction towards zero: -7 / 2 gives -3, not -4.
        PushPsInt(context, dividend / divisor);
    }
    return true;
}

bool PsMod(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsNumberPair(context, a, b)) return false;
    const int32_t dividend = a->GetInt();
    const int32_t divisor = b->GetInt();
    if (divisor == 0) return FailPs(context, PS_ERROR_RANGE_CHECK);
    // The remainder takes the sign of the dividend: -5 and 3 give -2. A divisor of -1 is answered
    // without dividing, because -2147483648 % -1 can trap although its remainder is 0.
    PushPsInt(context, divisor == -1 ? 0 : dividend % divisor);
    return true;
}

// A negative base with a fractional exponent has no real power, so std::pow gives NaN and that is
// pushed.
bool PsExp(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a, b;
    if (!PopPsNumberPair(context, a, b)) return false;
    PushPsReal(context, std::pow(a->GetReal(), b->GetReal()));
    return true;
}

bool PsAtan(POSTSCRIPT_INTERPRETER* context) {
    PsHeld num, den;
    if (!PopPsNumberPair(context, num, den)) return false;
    double angle = std::atan2(num->GetReal(), den->GetReal()) / kPsRadiansPerDegree;
    // atan2 answers from -180 to 180 degrees, and negative angles move up a full turn: -1 over 0
    // gives -90, pushed as 270. Using both operands' signs also lets a zero denominator through.
    if (angle < 0) angle += 360.0;
    PushPsReal(context, angle);
    return true;
}

bool PsNeg(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a;
    if (!PopPsNumber(context, a)) return false;
    if (a->typeCode == PS_TYPE_INTEGER) {
        // Subtracting from 0 with wrapping keeps -2147483648 as it is, where a plain negation
        // would be undefined in C++.
        PushPsInt(context, PsWrapSub(0, a->GetInt()));
    } else {
        PushPsReal(context, -a->GetReal());
    }
    return true;
}

bool PsAbs(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a;
    if (!PopPsNumber(context, a)) return false;
    if (a->typeCode == PS_TYPE_INTEGER) {
        const int32_t value = a->GetInt();
        // -2147483648 has no positive counterpart: it stays.
        PushPsInt(context, value < 0 ? PsWrapSub(0, value) : value);
    } else {
        PushPsReal(context, std::fabs(a->GetReal()));
    }
    return true;
}

bool PsCeiling(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::ceil(x); });
}

bool PsFloor(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::floor(x); });
}

bool PsRound(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a;
    if (!PopPsNumber(context, a)) return false;
    if (a->typeCode == PS_TYPE_INTEGER) {
        PushPsInt(context, a->GetInt());
    } else {
        // Halves go up, not away from zero: 6.5 gives 7.0, and -6.5 gives floor(-6.0) = -6.0.
        // std::round would give -7.0 for the latter.
        PushPsReal(context, std::floor(a->GetReal() + 0.5));
    }
    return true;
}

bool PsTruncate(POSTSCRIPT_INTERPRETER* context) {
    PsHeld a;
    if (!PopPsNumber(context, a)) return false;
    if (a->typeCode == PS_TYPE_INTEGER) {
        PushPsInt(context, a->GetInt());
    } else {
        // Through a 32-bit integer (the real's GetInt saturates).
        PushPsReal(context, a->GetInt());
    }
    return true;
}

bool PsSqrt(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::sqrt(x); });
}

bool PsLn(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::log(x); });
}

bool PsLog(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::log10(x); });
}

bool PsSin(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::sin(x * kPsRadiansPerDegree); });
}

bool PsCos(POSTSCRIPT_INTERPRETER* context) {
    return PsRealFunction(context, [](double x) { return std::cos(x * kPsRadiansPerDegree); });
}

// Draws from the generator that PsSrand seeds, so each call also moves the sequence on.
bool PsRand(POSTSCRIPT_INTERPRETER* context) {
    PushPsInt(context, ThreadClassicRandom().Next());
    return true;
}

bool PsSrand(POSTSCRIPT_INTERPRETER* context) {
    PsHeld seed;
    if (!PopPsNumber(context, seed)) return false;
    // The cast keeps the bit pattern of a negative seed: -1 becomes 4294967295.
    ThreadClassicRandom().seed = static_cast<uint32_t>(seed->GetInt());
    return true;
}
