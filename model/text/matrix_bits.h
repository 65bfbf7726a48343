#pragma once
// Matrices and values compared bit for bit, and the 3x3 product taken in line
// as MatrixProduct sums it, for the layout's checks of what is shown unchanged.
#include <bit>
#include <cstdint>

#include "geometry/math/matrix.h"

inline std::uint64_t BitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// The same bits: a kept value counts only when it is exactly what is found now
// (0 and -0 differ; a NaN matches its own bits).
inline bool SameBits(double a, double b) {
    return BitsOf(a) == BitsOf(b);
}

// The `count` matrices at a and b bit for bit: their products are the same too.
// The differences are gathered without a branch, as the matrices mostly match.
inline bool SameMatrices(const MATRIX_3X3* a, const MATRIX_3X3* b, int count = 1) {
    std::uint64_t differs = 0;
    for (int i = 0; i < count; ++i) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) differs |= BitsOf(a[i].m[r][c]) ^ BitsOf(b[i].m[r][c]);
        }
    }
    return differs == 0;
}

// The identity, known where it is multiplied so that its ones fold away.
inline constexpr MATRIX_3X3 kIdentityMatrix{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// a x b entry by entry as MatrixProduct sums it (from zero, k in order), so
// that the bits are the same.
inline MATRIX_3X3 ProductInLine(const MATRIX_3X3& a, const MATRIX_3X3& b) {
    MATRIX_3X3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    }
    return out;
}
