#pragma once
// The Potrace side of the tracers: the one-bit bitmap built from a picture's
// bytes, the five Potrace settings, and one decomposition and curve fitting.
#include <cstdint>
#include <memory>
#include <potracelib.h>
#include <string>

#include "raster/trace/trace_params.h"

namespace trace {

struct BitmapDeleter {
    void operator()(potrace_bitmap_t* bitmap) const;
};
// Frees a state with the library that made it.
struct StateDeleter {
    decltype(&::potrace_state_free) stateFree = nullptr;
    void operator()(potrace_state_t* state) const;
};
using BitmapPtr = std::unique_ptr<potrace_bitmap_t, BitmapDeleter>;
using StatePtr = std::unique_ptr<potrace_state_t, StateDeleter>;

// A clear bitmap of width x height pixels (rows of whole machine words, the
// leftmost pixel in the most significant bit); null for a negative size or
// when memory runs out. A size of 0 gives an empty bitmap.
BitmapPtr NewBitmap(int width, int height);

inline void SetPixel(potrace_bitmap_t& bitmap, int x, int y) {
    constexpr int kBits = 8 * int(sizeof(potrace_word));
    bitmap.map[std::ptrdiff_t(y) * bitmap.dy + x / kBits] |= potrace_word(1)
                                                             << (kBits - 1 - x % kBits);
}

// The rectangle of the picture to trace: the region, or the whole picture
// when the region is (0, 0, width, height); false when it leaves the picture
// or has a negative size.
struct TRACE_RECT {
    int left = 0, top = 0, width = 0, height = 0;
};
bool TraceRectangle(const TRACE_PARAMS& params, int width, int height, TRACE_RECT& rect);

// The bitmap of the rectangle's bytes (one byte per pixel, rows stride bytes
// apart, bitmap row 0 the rectangle's top row): without binaryInput a byte
// of 127 or less is foreground; with it every byte but the background value
// (0 for 8-bit input, 255 otherwise). Null when it cannot be made.
BitmapPtr MakeTraceBitmap(const uint8_t* pixels, int width, int height, int bitsPerPixel,
                          int stride, const TRACE_PARAMS& params);

// False for settings Potrace must not get: non-finite or negative corner
// threshold or tolerance, a turn policy outside 0 to 6, a non-finite or
// non-positive output factor.
bool UsablePotraceSettings(const TRACE_PARAMS& params);

// Decomposes and fits the bitmap with the five Potrace settings of params;
// null when the decomposition failed or Potrace (loaded on first use) cannot
// be loaded, which `error` (when given) then says. A fitting failure keeps
// the curves as far as made (unfitted paths have no segments).
StatePtr RunPotrace(const potrace_bitmap_t& bitmap, const TRACE_PARAMS& params,
                    std::string* error = nullptr);

}  // namespace trace
