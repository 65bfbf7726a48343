// Matrix operators. The matrix of "translate", "scale", "rotate" and "concat"
// goes before the current one (new x current), so it acts in user space.
#include <cmath>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_values.h"

// Converts between six-element PostScript arrays and 3x3 matrices, and runs the operators that
// build, combine, invert and apply them. Points are row vectors, so the array [a b c d tx ty]
// fills the first two columns row by row, and the translation sits in the bottom row. Operators
// that change the current matrix compute the new one in a local variable and install it through
// ReplacePsCtm, which also restates the current point. Operators that return a matrix write into
// the array supplied on the stack and push that same array back.
void ReadMatrixArray(CQZ_PostscriptVM_Object_Array* array, MATRIX_3X3& matrix) {
    auto element = [array](int32_t index) {
        CQZ_PostscriptVM_Object* object = array->ElementAt(index);
        return object ? object->GetReal() : 0.0;
    };
    matrix.m[0][0] = element(0);
    matrix.m[0][1] = element(1);
    matrix.m[0][2] = 0.0;
    matrix.m[1][0] = element(2);
    matrix.m[1][1] = element(3);
    matrix.m[1][2] = 0.0;
    matrix.m[2][0] = element(4);
    matrix.m[2][1] = element(5);
    matrix.m[2][2] = 1.0;
}

// The reverse of ReadMatrixArray, leaving out the constant third column. A shorter array receives
// only what fits, and elements after the sixth in a longer one are left alone.
void WriteMatrixArray(const MATRIX_3X3& matrix, CQZ_PostscriptVM_Object_Array* array) {
    const double values[6] = {matrix.m[0][0], matrix.m[0][1], matrix.m[1][0],
                              matrix.m[1][1], matrix.m[2][0], matrix.m[2][1]};
    for (int32_t i = 0; i < 6 && i < array->GetLength(); ++i) {
        array->SetElement(i, new CQZ_PostscriptVM_Object_Real(values[i]));
    }
}

// The inverse is built in a local matrix and assigned only on success, so both arguments may be
// the same object, as MapPsPoint and PsInvertMatrix rely on, and a failure leaves the output as it
// was. For [2 0 0 4 10 20] the determinant is 8 and the result is [0.5 0 0 0.25 -5 -5].
bool InvertPsMatrix(const MATRIX_3X3& matrix, MATRIX_3X3& inverse) {
    const double a = matrix.m[0][0], b = matrix.m[0][1];
    const double c = matrix.m[1][0], d = matrix.m[1][1];
    const double tx = matrix.m[2][0], ty = matrix.m[2][1];
    const double determinant = a * d - b * c;
    if (determinant == 0.0 || !std::isfinite(determinant)) return false;
    MATRIX_3X3 result = MATRIX_3X3::Identity();
    result.m[0][0] = d / determinant;
    result.m[0][1] = -b / determinant;
    result.m[1][0] = -c / determinant;
    result.m[1][1] = a / determinant;
    result.m[2][0] = (c * ty - d * tx) / determinant;
    result.m[2][1] = (b * tx - a * ty) / determinant;
    // A very small determinant passes the zero test but can still make a quotient overflow, so
    // each element of the result is checked as well.
    for (const auto& row : result.m) {
        for (double value : row) {
            if (!std::isfinite(value)) return false;
        }
    }
    inverse = result;
    return true;
}

namespace {

// Returns a reference to the live matrix, so a caller that needs a stable value has to copy it.
MATRIX_3X3& CurrentPsCtm(POSTSCRIPT_INTERPRETER* context) {
    return CurrentGraphicsState(context->graphicsStates)->ctm;
}

// Makes `next` the current matrix. The current point keeps its place on the
// page, so it is given anew in the new user space ("currentpoint" and the
// relative operators read it there); a matrix without an inverse leaves it
// as given.
void ReplacePsCtm(POSTSCRIPT_INTERPRETER* context, const MATRIX_3X3& next) {
    CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context->graphicsStates);
    MATRIX_3X3 inverse;
    if (InvertPsMatrix(next, inverse)) {
        // Still the old matrix, which takes the point to its place on the page; the new inverse
        // then brings it back to user space. With an identity matrix and the point at (10, 10), a
        // "2 2 scale" gives the point as (5, 5).
        const MATRIX_3X3& m = state->ctm;
        const double x = state->currentPoint[0], y = state->currentPoint[1];
        const double dx = m.m[0][0] * x + m.m[1][0] * y + m.m[2][0];
        const double dy = m.m[0][1] * x + m.m[1][1] * y + m.m[2][1];
        const double ux = inverse.m[0][0] * dx + inverse.m[1][0] * dy + inverse.m[2][0];
        const double uy = inverse.m[0][1] * dx + inverse.m[1][1] * dy + inverse.m[2][1];
        // If either coordinate overflows, both keep their old values, so the point is never half
        // updated.
        if (std::isfinite(ux) && std::isfinite(uy)) {
            state->currentPoint[0] = ux;
            state->currentPoint[1] = uy;
        }
    }
    // Has to come last, since m above refers to this same matrix and the conversion needs its old
    // contents.
    state->ctm = next;
}

// The cast is unchecked, so the object must first have passed CheckMatrixOperand or an equal test
// of its type.
CQZ_PostscriptVM_Object_Array* AsMatrixArray(CQZ_PostscriptVM_Object* object) {
    return static_cast<CQZ_PostscriptVM_Object_Array*>(object);
}

// The array test: an array of at least six elements, else code 2 or 6.
bool CheckMatrixOperand(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object) {
    // Null stands for an empty stack, so callers can pass the result of a pop directly.
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (object->typeCode != PS_TYPE_ARRAY) return FailPs(context, PS_ERROR_TYPE_CHECK);
    if (object->GetLength() < 6) return FailPs(context, PS_ERROR_RANGE_CHECK);
    return true;
}

bool IsPsArrayOnTop(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    return top && top->typeCode == PS_TYPE_ARRAY;
}

// Pops `count` numbers (top last in `values`); code 3 when one is missing.
bool PopPsReals(POSTSCRIPT_INTERPRETER* context, double* values, int count) {
    for (int i = count - 1; i >= 0; --i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        values[i] = operand->GetReal();
    }
    return true;
}

// An elementary matrix's operator: with an array on top the array receives
// the matrix; otherwise the matrix goes before the current one.
template <typename Build>
bool ApplyElementaryMatrix(POSTSCRIPT_INTERPRETER* context, int count, Build build) {
    // Stays empty when no array is on top, and that later decides where the matrix goes. "10 20
    // matrix translate" leaves the array [1 0 0 1 10 20] on the stack and does not touch the
    // current matrix.
    PsHeld array;
    if (IsPsArrayOnTop(context)) {
        array = PopPsOperand(context);
        if (!CheckMatrixOperand(context, array.get())) return false;
    }
    // Room for two operands, so count must not be more than 2.
    double values[2] = {0.0, 0.0};
    if (!PopPsReals(context, values, count)) return false;
    const MATRIX_3X3 matrix = build(values);
    if (array) {
        WriteMatrixArray(matrix, AsMatrixArray(array.get()));
        // Release hands the held object over to the stack; otherwise the holder would let go of it
        // on return.
        context->operandStack.Push(array.release());
        return true;
    }
    // A separate product is needed because CurrentPsCtm refers to the matrix being multiplied.
    // After "2 2 scale", a "10 0 translate" gives [2 0 0 2 20 0]: the shift is itself scaled.
    MATRIX_3X3 product;
    MultiplyMatrices3x3(matrix, CurrentPsCtm(context), product);
    ReplacePsCtm(context, product);
    return true;
}

enum class PsPointMapping { Point, Distance };

// "transform" and its kin: maps the two numbers under an optional matrix
// array through that matrix or the current one, inverted when asked.
bool MapPsPoint(POSTSCRIPT_INTERPRETER* context, PsPointMapping mapping, bool inverse) {
    // A copy, so reading an array into it or inverting it does not disturb the current matrix.
    MATRIX_3X3 matrix = CurrentPsCtm(context);
    if (IsPsArrayOnTop(context)) {
        PsHeld array = PopPsOperand(context);
        if (!CheckMatrixOperand(context, array.get())) return false;
        ReadMatrixArray(AsMatrixArray(array.get()), matrix);
    }
    double values[2];
    if (!PopPsReals(context, values, 2)) return false;
    // A matrix without an inverse is a range error here, whether it came from the array or is the
    // current one.
    if (inverse && !InvertPsMatrix(matrix, matrix)) {
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    const double x = values[0], y = values[1];
    double mappedX = matrix.m[0][0] * x + matrix.m[1][0] * y;
    double mappedY = matrix.m[0][1] * x + matrix.m[1][1] * y;
    // A distance has no position, so the translation is left out. Through [2 0 0 2 10 10], the
    // pair (3, 4) maps to (16, 18) as a point and to (6, 8) as a distance.
    if (mapping == PsPointMapping::Point) {
        mappedX += matrix.m[2][0];
        mappedY += matrix.m[2][1];
    }
    PushPsReal(context, mappedX);
    PushPsReal(context, mappedY);
    return true;
}

}  // namespace

bool PsMatrix(POSTSCRIPT_INTERPRETER* context) {
    auto* array = new CQZ_PostscriptVM_Object_Array(6);
    // The array can come out shorter than asked for. It is not on the stack yet, so it has to be
    // released here before the error is reported.
    if (array->GetLength() != 6) {
        ReleaseObject(array);
        return FailPs(context, PS_ERROR_LIMIT_CHECK);
    }
    WriteMatrixArray(MATRIX_3X3::Identity(), array);
    context->operandStack.Push(array);
    return true;
}

bool PsInitMatrix(POSTSCRIPT_INTERPRETER* context) {
    // Goes through ReplacePsCtm like any other change, so the current point is restated in the
    // reset user space.
    ReplacePsCtm(context, MATRIX_3X3::Identity());
    return true;
}

bool PsIdentMatrix(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!CheckMatrixOperand(context, array.get())) return false;
    WriteMatrixArray(MATRIX_3X3::Identity(), AsMatrixArray(array.get()));
    context->operandStack.Push(array.release());
    return true;
}

bool PsDefaultMatrix(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!CheckMatrixOperand(context, array.get())) return false;
    context->operandStack.Push(array.release());
    return true;
}

bool PsCurrentMatrix(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!CheckMatrixOperand(context, array.get())) return false;
    // The current matrix is copied into the caller's array, which therefore does not follow later
    // changes.
    WriteMatrixArray(CurrentPsCtm(context), AsMatrixArray(array.get()));
    context->operandStack.Push(array.release());
    return true;
}

bool PsSetMatrix(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode == PS_TYPE_ARRAY) {
        // An array on top that is too short is an error at once. The search below starts only when
        // the top operand is something else, and it then passes over short arrays too.
        if (operand->GetLength() < 6) return FailPs(context, PS_ERROR_RANGE_CHECK);
    } else {
        // Objects above the matrix are dropped until one is found.
        while (operand->typeCode != PS_TYPE_ARRAY || operand->GetLength() < 6) {
            operand = PopPsOperand(context);
            // The stack ran out during the search, but there was an operand to begin with, so this
            // is a type error and not an underflow. "[1 0 0 1 0 0] 5 setmatrix" drops the 5 and
            // uses the array.
            if (!operand) return FailPs(context, PS_ERROR_TYPE_CHECK);
        }
    }
    MATRIX_3X3 matrix;
    ReadMatrixArray(AsMatrixArray(operand.get()), matrix);
    ReplacePsCtm(context, matrix);
    return true;
}

bool PsTranslate(POSTSCRIPT_INTERPRETER* context) {
    return ApplyElementaryMatrix(context, 2, [](const double* v) {
        MATRIX_3X3 m = MATRIX_3X3::Identity();
        m.m[2][0] = v[0];
        m.m[2][1] = v[1];
        return m;
    });
}

bool PsScale(POSTSCRIPT_INTERPRETER* context) {
    return ApplyElementaryMatrix(context, 2, [](const double* v) {
        MATRIX_3X3 m = MATRIX_3X3::Identity();
        m.m[0][0] = v[0];
        m.m[1][1] = v[1];
        return m;
    });
}

bool PsRotate(POSTSCRIPT_INTERPRETER* context) {
    return ApplyElementaryMatrix(context, 1, [](const double* v) {
        // Converts degrees to radians. A positive angle turns the x axis towards the y axis: "90
        // rotate" maps (1, 0) to (0, 1), apart from rounding.
        const double angle = v[0] * 0.017453292519943295;
        MATRIX_3X3 m = MATRIX_3X3::Identity();
        m.m[0][0] = std::cos(angle);
        m.m[0][1] = std::sin(angle);
        m.m[1][0] = -std::sin(angle);
        m.m[1][1] = std::cos(angle);
        return m;
    });
}

bool PsConcat(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!CheckMatrixOperand(context, array.get())) return false;
    MATRIX_3X3 matrix;
    ReadMatrixArray(AsMatrixArray(array.get()), matrix);
    MATRIX_3X3 product;
    // The operand is the left factor, as in ApplyElementaryMatrix, and its array is only read, not
    // pushed back.
    MultiplyMatrices3x3(matrix, CurrentPsCtm(context), product);
    ReplacePsCtm(context, product);
    return true;
}

bool PsConcatMatrix(POSTSCRIPT_INTERPRETER* context) {
    // The array on top receives the product of the two below it. Each operand is checked as it is
    // popped, so an error leaves the deeper ones on the stack.
    PsHeld third = PopPsOperand(context);
    if (!CheckMatrixOperand(context, third.get())) return false;
    PsHeld second = PopPsOperand(context);
    if (!CheckMatrixOperand(context, second.get())) return false;
    PsHeld first = PopPsOperand(context);
    if (!CheckMatrixOperand(context, first.get())) return false;
    // Both factors are read and multiplied in locals before anything is written, so the target may
    // be the same array as either of them.
    MATRIX_3X3 a, b, product;
    ReadMatrixArray(AsMatrixArray(first.get()), a);
    ReadMatrixArray(AsMatrixArray(second.get()), b);
    MultiplyMatrices3x3(a, b, product);
    WriteMatrixArray(product, AsMatrixArray(third.get()));
    context->operandStack.Push(third.release());
    return true;
}

bool PsTransform(POSTSCRIPT_INTERPRETER* context) {
    return MapPsPoint(context, PsPointMapping::Point, false);
}

bool PsDTransform(POSTSCRIPT_INTERPRETER* context) {
    return MapPsPoint(context, PsPointMapping::Distance, false);
}

bool PsITransform(POSTSCRIPT_INTERPRETER* context) {
    return MapPsPoint(context, PsPointMapping::Point, true);
}

bool PsIDTransform(POSTSCRIPT_INTERPRETER* context) {
    return MapPsPoint(context, PsPointMapping::Distance, true);
}

bool PsInvertMatrix(POSTSCRIPT_INTERPRETER* context) {
    PsHeld target = PopPsOperand(context);
    if (!CheckMatrixOperand(context, target.get())) return false;
    PsHeld source = PopPsOperand(context);
    if (!CheckMatrixOperand(context, source.get())) return false;
    MATRIX_3X3 matrix;
    ReadMatrixArray(AsMatrixArray(source.get()), matrix);
    // On failure neither array is written and neither goes back on the stack. Inverting in the
    // local matrix also lets source and target be the same array.
    if (!InvertPsMatrix(matrix, matrix)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    WriteMatrixArray(matrix, AsMatrixArray(target.get()));
    context->operandStack.Push(target.release());
    return true;
}
