#pragma once
// Transform matrices: 3x3 in row-vector form, and 4x4 rotations.

// Row-vector 3x3 matrix: (x', y', w') = (x, y, 1) * M, so the translation
// sits in the third row (m[2][0], m[2][1]).
struct MATRIX_3X3 {
    double m[3][3];

    static MATRIX_3X3 Identity();

    // Each of these replaces M by M x (the other matrix).
    void Multiply(const MATRIX_3X3& n);
    void Translate(double tx, double ty);
    void Scale(double sx, double sy);
    void Rotate(double angleDegrees);
};

struct MATRIX_4X4 {
    double m[4][4];

    static MATRIX_4X4 Identity();
};

// out = a x b. out may be a, b or both: the product is built aside first.
void MultiplyMatrices3x3(const MATRIX_3X3& a, const MATRIX_3X3& b, MATRIX_3X3& out);

// Inverts an affine matrix in place. False, leaving it unchanged, when the
// determinant of the linear part is below 0.01 in magnitude.
bool InvertMatrix3x3(MATRIX_3X3& matrix);

// M becomes M x Rx(a) x Ry(b) x Rz(c), angles in degrees.
void RotateMatrix4x4(MATRIX_4X4& matrix, double a, double b, double c);
