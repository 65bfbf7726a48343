#pragma once
// The cell patterns of ordered dithering. A pattern of size n is an n x n
// order matrix: cell (column c, row r) is lit at level L when its order
// value is at most L. Dot, Bayer and corner patterns exist for n = 2 .. 8
// (levels n x n + 1), 45-degree patterns for n = 4, 6, 8, 10 (levels
// n x n / 2 + 1, each value in two cells). Some published tables hold
// duplicates and gaps; they are kept as they are, since pictures dithered
// with them must look the same.
#include <cstdint>
#include <vector>

enum DITHER_PATTERN_TYPE {
    DITHER_PATTERN_DOT = 0,
    DITHER_PATTERN_BAYER = 1,
    DITHER_PATTERN_CORNER = 2,
    DITHER_PATTERN_45_DEGREE = 3
};

struct ORDERED_PATTERN {
    int size = 0;
    int levelCount = 0;
    std::vector<int> order;  // size x size, rows top down
    // Cells lit differently from their order value: unlit from `fromLevel`
    // to `toLevel` inclusive.
    int quirkColumn = -1, quirkRow = -1, quirkFrom = 0, quirkTo = -1;

    int Order(int column, int row) const { return order[std::size_t(row) * size + column]; }
    bool Lit(int level, int column, int row) const {
        if (column == quirkColumn && row == quirkRow && level >= quirkFrom && level <= quirkTo)
            return false;
        return Order(column, row) <= level;
    }
};

// The pattern of a family and size; null when none exists.
const ORDERED_PATTERN* FindOrderedPattern(int patternType, int size);
