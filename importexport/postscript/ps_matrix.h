#pragma once
// Between a PostScript matrix array [a b c d tx ty] and the 3x3 row-vector
// matrix with rows (a b 0), (c d 0), (tx ty 1).
#include "geometry/math/matrix.h"

class CQZ_PostscriptVM_Object_Array;

// The caller makes sure the array has at least six elements; a non-number
// element counts as its GetReal.
void ReadMatrixArray(CQZ_PostscriptVM_Object_Array* array, MATRIX_3X3& matrix);
// Replaces elements 0 to 5 by new reals; elements the array lacks are skipped.
void WriteMatrixArray(const MATRIX_3X3& matrix, CQZ_PostscriptVM_Object_Array* array);
// The inverse of an affine matrix; false, leaving `inverse` alone, when the
// determinant of the linear part is zero or the result is not finite.
bool InvertPsMatrix(const MATRIX_3X3& matrix, MATRIX_3X3& inverse);
