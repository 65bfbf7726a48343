#pragma once
// Transform matrices: 3x3 in row-vector form, and 4x4 rotations.

// Row-vector 3x3 matrix: (x', y', w') = (x, y, 1) * M, so the translation
// sits in the third row (m[2][0], m[2][1]).
struct MATRIX_3X3 {
    double m[3][3];

    static constexpr MATRIX_3X3 Identity();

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

constexpr MATRIX_3X3 MATRIX_3X3::Identity() {
    return MATRIX_3X3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
}

// out = a x b. out may be a, b or both: the product is built aside first.
// In line, so that a caller's known ones and zeros fold away; each entry is
// summed from zero with k in order, which callers comparing bits rely on.
inline void MultiplyMatrices3x3(const MATRIX_3X3& a, const MATRIX_3X3& b, MATRIX_3X3& out) {
    MATRIX_3X3 product;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += a.m[r][k] * b.m[k][c];
            product.m[r][c] = sum;
        }
    }
    out = product;
}

// Inverts an affine matrix in place. False, leaving it unchanged, when the
// determinant of the linear part is below 0.01 in magnitude.
bool InvertMatrix3x3(MATRIX_3X3& matrix);

// M becomes M x Rx(a) x Ry(b) x Rz(c), angles in degrees.
void RotateMatrix4x4(MATRIX_4X4& matrix, double a, double b, double c);
