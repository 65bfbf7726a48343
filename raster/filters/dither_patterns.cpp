/*
 * Holds the order matrices of ordered dithering and serves them as ready-made patterns. The first
 * call of FindOrderedPattern builds one static PATTERN_SET, copying the fixed tables and computing
 * the corner ones; later calls only pick a slot from it. Callers get pointers into that set, so
 * they share the patterns and never free them. Slots are indexed directly by size, and the
 * lookup's range checks keep callers away from the unfilled ones.
 */
#include "raster/filters/dither_patterns.h"

#include <array>

namespace {

// Order matrices, rows top down, as published (duplicates included).
const int* DotOrder(int size) {
    // Each table must hold exactly size x size values, since MakePattern reads that many without
    // knowing the array's length. Low values sit together in the middle, so the lit area grows as
    // one dot: at size 4, levels 1 to 4 fill the central 2 x 2 block.
    switch (size) {
    case 2: {
        static const int order[] = {
            1,
            4,
            2,
            3,
        };
        return order;
    }
    case 3: {
        static const int order[] = {
            7, 4, 6, 5, 1, 3, 8, 2, 9,
        };
        return order;
    }
    case 4: {
        static const int order[] = {
            13, 5, 9, 16, 10, 1, 4, 8, 6, 2, 3, 12, 14, 11, 7, 15,
        };
        return order;
    }
    case 5: {
        static const int order[] = {
            24, 19, 11, 15, 23, 16, 8,  4,  7,  18, 12, 5,  1,
            3,  10, 20, 9,  2,  6,  14, 25, 17, 13, 21, 22,
        };
        return order;
    }
    case 6: {
        static const int order[] = {
            34, 29, 25, 21, 17, 33, 18, 14, 9, 5,  13, 32, 22, 6,  1,  4,  12, 28,
            26, 10, 2,  3,  8,  24, 30, 15, 7, 11, 16, 20, 35, 19, 23, 27, 31, 36,
        };
        return order;
    }
    case 7: {
        static const int order[] = {
            46, 38, 30, 26, 34, 42, 49, 43, 23, 14, 10, 18, 22, 41, 35, 19, 7,
            2,  6,  17, 33, 27, 11, 3,  1,  5,  13, 29, 31, 15, 8,  4,  9,  21,
            37, 39, 24, 20, 12, 16, 25, 45, 47, 44, 36, 28, 32, 40, 48,
        };
        return order;
    }
    case 8: {
        static const int order[] = {
            61, 53, 45, 37, 41, 49, 57, 64, 58, 34, 25, 17, 21, 29, 33, 56, 50, 30, 13, 9,  5,  16,
            28, 48, 42, 22, 6,  1,  4,  12, 20, 40, 38, 18, 10, 2,  3,  8,  24, 44, 46, 26, 14, 7,
            11, 15, 32, 52, 54, 35, 31, 23, 19, 27, 36, 60, 62, 59, 51, 43, 39, 47, 55, 63,
        };
        return order;
    }
    default: return nullptr;
    }
}

const int* BayerOrder(int size) {
    // Low values are spread apart instead of clustered. At size 2, level 1 lights the top left
    // cell and level 2 adds the bottom right one, which tiles into a checkerboard.
    switch (size) {
    case 2: {
        static const int order[] = {
            1,
            3,
            4,
            2,
        };
        return order;
    }
    case 3: {
        static const int order[] = {
            1, 8, 4, 6, 5, 7, 3, 9, 2,
        };
        return order;
    }
    case 4: {
        static const int order[] = {
            1, 13, 4, 16, 9, 5, 12, 8, 3, 15, 2, 14, 11, 7, 10, 6,
        };
        return order;
    }
    case 5: {
        static const int order[] = {
            1,  13, 4,  16, 21, 9, 5,  12, 8,  23, 3,  15, 2,
            14, 19, 11, 7,  10, 6, 25, 20, 22, 18, 24, 17,
        };
        return order;
    }
    case 6: {
        // 19 occurs twice and 22 not at all: level 19 lights two new cells, and level 22 looks the
        // same as level 21.
        static const int order[] = {
            1,  16, 7,  19, 5,  24, 12, 8,  15, 11, 30, 28, 6,  18, 2,  17, 26, 33,
            14, 10, 13, 9,  32, 21, 4,  29, 25, 34, 3,  36, 23, 27, 31, 20, 35, 19,
        };
        return order;
    }
    case 7: {
        static const int order[] = {
            1,  33, 6,  41, 10, 39, 16, 26, 17, 30, 21, 42, 25, 45, 5,  40, 2,
            34, 9,  38, 15, 29, 20, 27, 18, 43, 24, 47, 8,  37, 7,  36, 3,  35,
            14, 32, 23, 31, 22, 28, 19, 49, 13, 44, 12, 46, 11, 48, 4,
        };
        return order;
    }
    case 8: {
        // 62 occurs twice and 46 not at all, so levels 46 to 61 light one cell fewer than their
        // number, and level 62 catches up by lighting two.
        static const int order[] = {
            1,  31, 4,  34, 53, 45, 62, 49, 21, 5,  24, 8,  55, 54, 57, 64, 3,  33, 2,  32, 11, 48,
            37, 47, 23, 7,  22, 6,  27, 14, 62, 60, 50, 56, 10, 36, 9,  35, 17, 40, 41, 63, 26, 13,
            25, 12, 30, 20, 52, 44, 51, 58, 16, 39, 15, 38, 43, 59, 42, 61, 29, 19, 28, 18,
        };
        return order;
    }
    default: return nullptr;
    }
}

// The lower half of each matrix repeats the upper half moved sideways by size / 2 columns, which
// sets the dots on diagonals. At size 4, row 0 is 8, 4, 1, 7 and row 2 is 1, 7, 8, 4. A changed
// value must therefore be changed in both of its cells.
const int* FortyFiveOrder(int size) {
    switch (size) {
    case 4: {
        static const int order[] = {
            8, 4, 1, 7, 3, 6, 5, 2, 1, 7, 8, 4, 5, 2, 3, 6,
        };
        return order;
    }
    case 6: {
        static const int order[] = {
            18, 14, 6,  1,  11, 17, 13, 5, 9,  8,  2, 12, 4,  10, 16, 15, 7,  3,
            1,  11, 17, 18, 14, 6,  8,  2, 12, 13, 5, 9,  15, 7,  3,  4,  10, 16,
        };
        return order;
    }
    case 8: {
        static const int order[] = {
            32, 28, 20, 8,  1,  15, 25, 31, 27, 19, 7,  12, 11, 2,  16, 26, 18, 6,  13, 23, 22, 10,
            3,  17, 5,  14, 24, 30, 29, 21, 9,  4,  1,  15, 25, 31, 32, 28, 20, 8,  11, 2,  16, 26,
            27, 19, 7,  12, 22, 10, 3,  17, 18, 6,  13, 23, 29, 21, 9,  4,  5,  14, 24, 30,
        };
        return order;
    }
    case 10: {
        static const int order[] = {
            50, 46, 38, 26, 10, 1,  19, 33, 43, 49, 45, 37, 25, 9,  15, 14, 2,  20, 34, 44,
            36, 24, 8,  16, 30, 29, 13, 3,  21, 35, 23, 7,  17, 31, 41, 40, 28, 12, 4,  22,
            6,  18, 32, 42, 48, 47, 39, 27, 11, 5,  1,  19, 33, 43, 49, 50, 46, 38, 26, 10,
            14, 2,  20, 34, 44, 45, 37, 25, 9,  15, 29, 13, 3,  21, 35, 36, 24, 8,  16, 30,
            40, 28, 12, 4,  22, 23, 7,  17, 31, 41, 47, 39, 27, 11, 5,  6,  18, 32, 42, 48,
        };
        return order;
    }
    default: return nullptr;
    }
}

// Corner patterns: cells numbered in order of increasing column + row, and
// by increasing column within equal sums.
std::vector<int> CornerOrder(int size) {
    std::vector<int> order(std::size_t(size) * size);
    int next = 1;
    // Each pass walks one diagonal from its lower left end to its upper right end. Size 3 gives
    // the rows 1, 3, 6 then 2, 5, 8 then 4, 7, 9.
    for (int sum = 0; sum <= 2 * (size - 1); ++sum) {
        for (int c = 0; c < size; ++c) {
            // The diagonal may leave the square at either end; those cells are skipped without
            // using up a number.
            const int r = sum - c;
            if (r >= 0 && r < size) order[std::size_t(r) * size + c] = next++;
        }
    }
    return order;
}

// Copies the values, so the caller's array may go away afterwards, as the corner vector does. The
// order pointer must not be null, so the size has to be one the table functions know.
ORDERED_PATTERN MakePattern(int size, int levelCount, const int* order) {
    ORDERED_PATTERN pattern;
    pattern.size = size;
    pattern.levelCount = levelCount;
    pattern.order.assign(order, order + std::size_t(size) * size);
    return pattern;
}

// Slots for sizes that do not exist (0 and 1, and the odd ones of fortyFive) keep size 0 and an
// empty order, and must not be used for lookups.
struct PATTERN_SET {
    std::array<ORDERED_PATTERN, 9> dot, bayer, corner;  // by size, 2 .. 8
    std::array<ORDERED_PATTERN, 11> fortyFive;          // by size, 4, 6, 8, 10

    PATTERN_SET() {
        // The extra level is level 0, where no cell is lit: size 3 has levels 0 to 9.
        for (int n = 2; n <= 8; ++n) {
            dot[n] = MakePattern(n, n * n + 1, DotOrder(n));
            bayer[n] = MakePattern(n, n * n + 1, BayerOrder(n));
            const std::vector<int> corners = CornerOrder(n);
            corner[n] = MakePattern(n, n * n + 1, corners.data());
        }
        // The published 7 x 7 dot cell in column 5, row 5 stays dark a few
        // levels past its order value.
        dot[7].quirkColumn = 5;
        dot[7].quirkRow = 5;
        // The order value of this cell is 25, so it is lit at levels 25 to 27, dark from 28 to 30,
        // and lit again from 31 on.
        dot[7].quirkFrom = 28;
        dot[7].quirkTo = 30;
        // Each value lights two cells at once, which halves the steps: size 4 has levels 0 to 8.
        for (int n = 4; n <= 10; n += 2)
            fortyFive[n] = MakePattern(n, n * n / 2 + 1, FortyFiveOrder(n));
    }
};

}  // namespace

const ORDERED_PATTERN* FindOrderedPattern(int patternType, int size) {
    // Built once, on the first call, and kept until the program ends, so a returned pointer can be
    // stored, as the lookup made by PrepareKernel does.
    static const PATTERN_SET patterns;
    switch (patternType) {
    case DITHER_PATTERN_DOT: return size >= 2 && size <= 8 ? &patterns.dot[size] : nullptr;
    case DITHER_PATTERN_BAYER: return size >= 2 && size <= 8 ? &patterns.bayer[size] : nullptr;
    case DITHER_PATTERN_CORNER: return size >= 2 && size <= 8 ? &patterns.corner[size] : nullptr;
    case DITHER_PATTERN_45_DEGREE:
        return size >= 4 && size <= 10 && size % 2 == 0 ? &patterns.fortyFive[size] : nullptr;
    default: return nullptr;
    }
}
