#pragma once
// The standard stone sizes of the rhinestone trade: the "SS" stone sizes and
// the "PP" pearl plate sizes beside them, each row with its diameter range in
// millimetres and inches. The rhinestone dialog lists them and a click on a
// row takes its diameter, the upper end of its millimetre range.
#include <cstddef>
#include <span>

struct STONE_SIZE_ROW {
    double diameter;             // millimetres
    const char16_t* stoneSize;   // column "Stone Size"
    const char16_t* pearlPlate;  // column "Pearl Plate" (empty from row 33 on)
    const char16_t* mmRange;     // column "mm"
    const char16_t* inchRange;   // column "inch"
};

// The 71 rows, smallest first.
std::span<const STONE_SIZE_ROW> StoneSizeRows();

// The first row whose diameter is at least `diameter`; row 0 when none is.
int FindStoneSizeRow(double diameter);
