/*
 * Builds a scaling matrix about the origin and checks for identity by exact comparison, so a value
 * like 1.0000001 from rounding already fails.
 */
#include "model/object/object_matrix.h"

MATRIX_3X3 ScalingMatrix(double sx, double sy) {
    return MATRIX_3X3{{{sx, 0.0, 0.0}, {0.0, sy, 0.0}, {0.0, 0.0, 1.0}}};
}

bool IsIdentityMatrix(const MATRIX_3X3& matrix) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (matrix.m[row][column] != (row == column ? 1.0 : 0.0)) {
                return false;
            }
        }
    }
    return true;
}
