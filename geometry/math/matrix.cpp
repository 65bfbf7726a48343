/*
 * Builds and combines transforms by multiplying each new one on the right, so with row vectors it
 * acts after those already in the matrix. From the identity, Translate(5, 0) and then Scale(2, 2)
 * send (1, 0) to (12, 0); the opposite order gives (7, 0). Angles come in as degrees and are
 * converted just before use.
 */
#include "geometry/math/matrix.h"

#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

MATRIX_4X4 Multiply4x4(const MATRIX_4X4& a, const MATRIX_4X4& b) {
    MATRIX_4X4 out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    }
    return out;
}

}  // namespace

MATRIX_4X4 MATRIX_4X4::Identity() {
    return MATRIX_4X4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

void MATRIX_3X3::Multiply(const MATRIX_3X3& n) {
    MultiplyMatrices3x3(*this, n, *this);
}

void MATRIX_3X3::Translate(double tx, double ty) {
    Multiply(MATRIX_3X3{{{1, 0, 0}, {0, 1, 0}, {tx, ty, 1}}});
}

void MATRIX_3X3::Scale(double sx, double sy) {
    Multiply(MATRIX_3X3{{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}});
}

void MATRIX_3X3::Rotate(double angleDegrees) {
    const double a = angleDegrees * kDegreesToRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // At 90 degrees this sends (1, 0) to (0, -1), the opposite sense to rz in RotateMatrix4x4.
    Multiply(MATRIX_3X3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}});
}

bool InvertMatrix3x3(MATRIX_3X3& matrix) {
    double(&m)[3][3] = matrix.m;
    // Only the linear part is measured; the third column is taken to be 0, 0, 1 and is never read.
    // A uniform scale of 0.05 gives 0.0025 and is refused.
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // Also refuses a determinant that is not a number.
    if (!(std::fabs(det) >= 0.01)) {
        return false;
    }
    const double f = 1.0 / det;
    // The results are held aside because later formulas still need the old entries.
    const double m00 = m[1][1] * f;
    const double m01 = -m[0][1] * f;
    const double m10 = -m[1][0] * f;
    const double m11 = m[0][0] * f;
    // The inverse shift is the old one, negated and passed through the inverted linear part.
    const double m20 = -(m[2][0] * m00 + m[2][1] * m10);
    const double m21 = -(m[2][0] * m01 + m[2][1] * m11);
    m[0][0] = m00;
    m[0][1] = m01;
    m[1][0] = m10;
    m[1][1] = m11;
    m[2][0] = m20;
    m[2][1] = m21;
    return true;
}

void RotateMatrix4x4(MATRIX_4X4& matrix, double a, double b, double c) {
    a *= kDegreesToRadians;
    b *= kDegreesToRadians;
    c *= kDegreesToRadians;
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    const MATRIX_4X4 rx{{{1, 0, 0, 0}, {0, ca, sa, 0}, {0, -sa, ca, 0}, {0, 0, 0, 1}}};
    const MATRIX_4X4 ry{{{cb, 0, -sb, 0}, {0, 1, 0, 0}, {sb, 0, cb, 0}, {0, 0, 0, 1}}};
    const MATRIX_4X4 rz{{{cc, sc, 0, 0}, {-sc, cc, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // The order matters: a row vector is turned about x first, then y, then z.
    const MATRIX_4X4 rotation = Multiply4x4(Multiply4x4(rx, ry), rz);
    matrix = Multiply4x4(matrix, rotation);
}
