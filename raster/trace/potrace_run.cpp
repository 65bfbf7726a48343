// Bitmap preparation and one Potrace run.
#include "raster/trace/potrace_run.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "raster/trace/potrace_library.h"

namespace trace {

// The two halves are allocated differently in NewBitmap: the words with calloc, the struct with
// new. An empty bitmap has a null map, which free accepts.
void BitmapDeleter::operator()(potrace_bitmap_t* bitmap) const {
    if (bitmap == nullptr) return;
    std::free(bitmap->map);
    delete bitmap;
}

// A default-made deleter has no function and does nothing.
void StateDeleter::operator()(potrace_state_t* state) const {
    if (state != nullptr && stateFree != nullptr) stateFree(state);
}

BitmapPtr NewBitmap(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    constexpr int kBits = 8 * int(sizeof(potrace_word));
    // Rounds up without adding to width, which could overflow near the largest int. With 64-bit
    // words, 100 pixels give 1 + 1 = 2 words.
    const int wordsPerRow = width / kBits + (width % kBits != 0 ? 1 : 0);
    // Potrace indexes rows with int word counts.
    if (height != 0 && wordsPerRow > std::numeric_limits<int>::max() / height) return nullptr;
    BitmapPtr bitmap(new (std::nothrow) potrace_bitmap_t{});
    if (!bitmap) return nullptr;
    bitmap->w = width;
    bitmap->h = height;
    bitmap->dy = wordsPerRow;
    const std::size_t words = std::size_t(wordsPerRow) * std::size_t(height);
    // calloc matters, as SetPixel only ever sets bits. With no words the map stays null, so a null
    // map alone does not mean failure.
    if (words != 0) {
        bitmap->map = static_cast<potrace_word*>(std::calloc(words, sizeof(potrace_word)));
        if (bitmap->map == nullptr) return nullptr;
    }
    return bitmap;
}

// Fills rect only when it returns true.
bool TraceRectangle(const TRACE_PARAMS& params, int width, int height, TRACE_RECT& rect) {
    if (width < 0 || height < 0) return false;
    if (params.regionLeft == 0 && params.regionTop == 0 && params.regionRight == width &&
        params.regionBottom == height) {
        rect = {0, 0, width, height};
        return true;
    }
    const int64_t left = params.regionLeft, top = params.regionTop;
    const int64_t right = params.regionRight, bottom = params.regionBottom;
    // Equal edges pass and give an empty rectangle; only reversed edges or ones outside the
    // picture fail.
    if (left < 0 || top < 0 || right < left || bottom < top || right > width || bottom > height) {
        return false;
    }
    // All four edges now lie within the picture, so the casts lose nothing. Region 10, 20, 110, 70
    // in a 200 x 100 picture gives left 10, top 20, width 100, height 50.
    rect = {int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

BitmapPtr MakeTraceBitmap(const uint8_t* pixels, int width, int height, int bitsPerPixel,
                          int stride, const TRACE_PARAMS& params) {
    TRACE_RECT rect;
    if (!TraceRectangle(params, width, height, rect)) return nullptr;
    // Each row must hold the bytes read from it.
    if (height > 0 && stride < width) return nullptr;
    BitmapPtr bitmap = NewBitmap(rect.width, rect.height);
    // Null and empty bitmaps both leave here, before any pixel is read; the caller tells them
    // apart.
    if (!bitmap || rect.width == 0 || rect.height == 0) return bitmap;
    const bool binary = params.binaryInput != 0;
    const uint8_t background = bitsPerPixel == 8 ? 0 : 255;
    for (int y = 0; y < rect.height; ++y) {
        const uint8_t* row =
            pixels + std::ptrdiff_t(rect.top + y) * stride + std::ptrdiff_t(rect.left);
        for (int x = 0; x < rect.width; ++x) {
            // A byte of 200 in an 8-bit picture is ink with binaryInput, as it differs from 0, but
            // not without it, as it is not below 128.
            const bool ink = binary ? row[x] != background : row[x] < 128;
            if (ink) SetPixel(*bitmap, x, y);
        }
    }
    return bitmap;
}

// The finite checks are needed for infinity, which would pass the comparisons with zero; NaN would
// fail those anyway.
bool UsablePotraceSettings(const TRACE_PARAMS& params) {
    return std::isfinite(params.alphaMax) && params.alphaMax >= 0.0 &&
           std::isfinite(params.optTolerance) && params.optTolerance >= 0.0 &&
           params.turnPolicy >= POTRACE_TURNPOLICY_BLACK &&
           params.turnPolicy <= POTRACE_TURNPOLICY_RANDOM && std::isfinite(params.outputFactor) &&
           params.outputFactor > 0.0;
}

StatePtr RunPotrace(const potrace_bitmap_t& bitmap, const TRACE_PARAMS& params,
                    std::string* error) {
    const POTRACE_LIBRARY* potrace = GetPotraceLibrary(error);
    if (potrace == nullptr) return nullptr;
    // Starting from Potrace's defaults gives the fields not set below valid values.
    potrace_param_t* settings = potrace->paramDefault();
    if (settings == nullptr) return nullptr;
    settings->turdsize = params.turdSize;
    settings->turnpolicy = params.turnPolicy;
    settings->alphamax = params.alphaMax;
    settings->opticurve = params.optiCurve != 0 ? 1 : 0;
    settings->opttolerance = params.optTolerance;
    // The state carries the free function of the library that made it, so it does not depend on a
    // later lookup.
    StatePtr state(potrace->trace(settings, &bitmap), StateDeleter{potrace->stateFree});
    // The settings are freed whether or not the trace succeeded; the state does not need them.
    potrace->paramFree(settings);
    return state;
}

}  // namespace trace
