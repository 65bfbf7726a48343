#pragma once
// The hiding of outline coordinates in project files of versions 2 and 3:
// every stored node coordinate is written with a whole-number offset added,
// computed from the outline's seed ("emx"), the path's seed ("s"), the
// path's position and the node's position. The sums are done on the decimal
// text, never in floating point, so that a reader that subtracts the same
// offset gets back the very double that was written.
#include <cstdint>
#include <string>
#include <string_view>

// The two offsets of one coordinate pair.
struct COORDINATE_OFFSETS {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

// The part of a path (seeds and its position in the list, from 1); each
// offset lies in 0..2047.
COORDINATE_OFFSETS PathHidingOffsets(std::uint32_t emx, std::uint32_t s, std::uint32_t pathIndex);
// The part of a node at position `node` (from 1, control nodes counted); each
// offset lies in 0..1023.
COORDINATE_OFFSETS NodeHidingOffsets(std::uint32_t emx, std::uint32_t s, std::uint32_t node);
// A fresh seed from the process's generator, never 0.
std::uint32_t NewHidingSeed();

// The value with the offset added, as exact plain decimal text (no exponent).
// Values that are not finite are written as FormatMeskDouble writes them.
std::string HideCoordinate(double value, std::uint32_t offset);
// Text of the plain form [-]digits[.digits] with the offset subtracted
// exactly, then rounded once to the nearest double. An empty text reads as
// 0. Any other form (an exponent, written by older editions) is read as a
// double and the offset subtracted in floating point; false only for text
// that is no number at all.
bool RevealCoordinate(std::string_view text, std::uint32_t offset, double& value);

// The exact sum of a plain decimal text and a whole number, as plain decimal
// text without superfluous zeros; false when the text is not of the form
// [-]digits[.digits] (digits on at least one side of the point).
bool AddWholeToDecimal(std::string_view text, std::int64_t whole, std::string& sum);
