#pragma once
// Matrices and values compared bit for bit, for the layout's checks of what is
// shown unchanged.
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
