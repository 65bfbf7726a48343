#pragma once
// Matrix helpers of the object model. Matrices are row-vector 3x3 (see
// geometry/math/matrix.h): the product a x b applies a first.
#include "geometry/math/matrix.h"

// a x b as a new matrix, so no argument is ever also the output. In line
// with TranslationMatrix, so that a translation step's ones and zeros fold.
inline MATRIX_3X3 MatrixProduct(const MATRIX_3X3& a, const MATRIX_3X3& b) {
    MATRIX_3X3 out;
    MultiplyMatrices3x3(a, b, out);
    return out;
}

inline MATRIX_3X3 TranslationMatrix(double dx, double dy) {
    return MATRIX_3X3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {dx, dy, 1.0}}};
}
MATRIX_3X3 ScalingMatrix(double sx, double sy);

// True when the nine values equal the identity exactly.
bool IsIdentityMatrix(const MATRIX_3X3& matrix);
