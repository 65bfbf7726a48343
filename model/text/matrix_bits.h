#pragma once
// Matrices and values compared bit for bit, for the layout's checks of what is
// shown unchanged.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"

inline std::uint64_t BitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// The same bits: a kept value counts only when it is exactly what is found now
// (0 and -0 differ; a NaN matches its own bits).
inline bool SameBits(double a, double b) {
    return BitsOf(a) == BitsOf(b);
}

// The four values of two boxes bit for bit (four doubles without padding).
inline bool SameBoxBits(const BOX_2D& a, const BOX_2D& b) {
    static_assert(sizeof(BOX_2D) == 4 * sizeof(double));
    return std::memcmp(&a, &b, sizeof(BOX_2D)) == 0;
}

// The `count` matrices at a and b bit for bit: their products are the same too.
// A matrix is nine doubles without padding, so comparing their bytes compares
// their bits (the library's comparison takes wide steps).
inline bool SameMatrices(const MATRIX_3X3* a, const MATRIX_3X3* b, int count = 1) {
    static_assert(sizeof(MATRIX_3X3) == 9 * sizeof(double));
    return std::memcmp(a, b, sizeof(MATRIX_3X3) * static_cast<std::size_t>(count)) == 0;
}
