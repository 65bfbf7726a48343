#pragma once
// Separable resizing of pixel buffers in the picture layout (rows top down
// without gaps; 8, 24 or 32 bits per pixel, every byte a channel): a
// horizontal pass to the new width, then a vertical pass to the new height,
// both with a triangle filter whose support widens when the picture shrinks.
// Target position 0 maps onto source position 0 (no half-pixel offset).
#include <cstdint>
#include <memory>
#include <vector>

#include "model/kinds/picture.h"

// Only the size matters: width = right - left, height = bottom - top.
using RESAMPLE_RECT = IMAGE_RECT;

struct RESAMPLE_CONTRIBUTION {
    std::vector<double> weights;  // windowSize long, for first..last
    std::int32_t first = 0;
    std::int32_t last = 0;
};

struct RESAMPLE_CONTRIBUTIONS {
    std::vector<RESAMPLE_CONTRIBUTION> entries;  // one per target position
    std::int32_t windowSize = 0;
    std::int32_t lineLength = 0;
};

RESAMPLE_CONTRIBUTIONS AllocResampleContributions(int targetLength, int windowSize);
RESAMPLE_CONTRIBUTIONS CalcResampleContributions(int targetLength, int sourceLength, double ratio);

// A new buffer of the target size, or null when the sizes are equal or not
// usable: a size of zero or below, a depth other than 8, 24 or 32 bits, or
// a buffer beyond the picture size cap.
std::unique_ptr<std::uint8_t[]> ResampleImagePixels(const std::uint8_t* pixels,
                                                    const RESAMPLE_RECT& source,
                                                    const RESAMPLE_RECT& target, int bitsPerPixel);

// The two passes, into buffers the caller sized: the horizontal one from
// source width to intermediate width over the source's rows, the vertical one
// from intermediate height to target height over the target's columns. Equal
// lengths copy. False for sizes or depths the filter does not take.
bool ResampleHorizontalPass(const RESAMPLE_RECT& sourceRect, const std::uint8_t* pixels,
                            const RESAMPLE_RECT& intermediateRect, std::uint8_t* out,
                            int bitsPerPixel);
bool ResampleVerticalPass(const RESAMPLE_RECT& intermediateRect, const std::uint8_t* pixels,
                          const RESAMPLE_RECT& targetRect, std::uint8_t* out, int bitsPerPixel);

// One line of each pass: `stride` is the distance in bytes between
// neighbouring pixels of the line (the pixel size in a row, a row in a
// column).
void ResampleRow8(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                  std::uint8_t* target);
void ResampleRow24(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                   std::uint8_t* target);
void ResampleRow32(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                   std::uint8_t* target);
void ResampleColumn8(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                     std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride);
void ResampleColumn24(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                      std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride);
void ResampleColumn32(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                      std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride);
