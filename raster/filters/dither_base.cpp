/*
 * Turns the dither settings into something a filter can run pixel by pixel. PrepareKernel chooses
 * either a cell-pattern lookup or a diffusion kernel and must run before either is used. A
 * diffusion pass builds DIFFUSION_ERRORS on that kernel, reads and spreads errors from left to
 * right, and calls NextRow after each row. The buffer holds a reference to the kernel, which must
 * outlive the pass unchanged.
 */
#include "raster/filters/dither_base.h"

#include <algorithm>

DIFFUSION_KERNEL MakeDiffusionKernel(DIFFUSION_KERNEL_KIND kind) {
    DIFFUSION_KERNEL k;
    // Divides by the divisor in force at the call, so each case sets kernelDivisor before its
    // weights: 7 becomes 7 / 16 = 0.4375.
    auto set = [&k](int row, std::initializer_list<double> values) {
        int i = 0;
        for (double v : values) k.kernelWeights[row][i++] = v / k.kernelDivisor;
    };
    switch (kind) {
    case KERNEL_FLOYD_STEINBERG:
        k.kernelLeft = -1, k.kernelRight = 1, k.kernelDown = 1, k.kernelDivisor = 16;
        set(0, {7});
        set(1, {3, 5, 1});
        break;
    case KERNEL_JARVIS_JUDICE_NINKE:
        k.kernelLeft = -2, k.kernelRight = 2, k.kernelDown = 2, k.kernelDivisor = 48;
        set(0, {7, 5});
        set(1, {3, 5, 7, 5, 3});
        set(2, {1, 3, 5, 3, 1});
        break;
    case KERNEL_STUCKI:
        k.kernelLeft = -2, k.kernelRight = 2, k.kernelDown = 2, k.kernelDivisor = 42;
        set(0, {8, 4});
        set(1, {2, 4, 8, 4, 2});
        set(2, {1, 2, 4, 2, 1});
        break;
    }
    return k;
}

DIFFUSION_ERRORS::DIFFUSION_ERRORS(const DIFFUSION_KERNEL& kernel, std::size_t width,
                                   std::size_t height)
    : kernel_(kernel),
      width_(width),
      height_(height),
      ringRows_(std::size_t(std::max(kernel.kernelDown, 0)) + 1),
      rows_(ringRows_ * width, 0.0f) {}

// Shares falling outside the picture are dropped, not given to other pixels. x and the current row
// must lie inside the picture, or the unsigned subtractions wrap.
void DIFFUSION_ERRORS::Spread(std::size_t x, double e) {
    if (e == 0.0) return;
    const std::size_t right = std::size_t(std::max(kernel_.kernelRight, 0));
    const std::size_t sameRow = std::min(right, width_ - 1 - x);
    float* row = rows_.data() + Row(0);
    for (std::size_t k = 1; k <= sameRow; ++k)
        row[x + k] = float(row[x + k] + e * kernel_.kernelWeights[0][k - 1]);
    const std::size_t below =
        std::min<std::size_t>(std::size_t(std::max(kernel_.kernelDown, 0)), height_ - 1 - y_);
    const long first = std::max<long>(long(x) + kernel_.kernelLeft, 0);
    const long last = std::min<long>(long(x) + kernel_.kernelRight, long(width_) - 1);
    for (std::size_t r = 1; r <= below; ++r) {
        float* target = rows_.data() + Row(int(r));
        for (long c = first; c <= last; ++c) {
            // Weight index 0 belongs to column x + kernelLeft. With Floyd-Steinberg at x = 0, c
            // starts at index 1: the 3 / 16 share is skipped and 5 / 16 goes straight below.
            target[c] =
                float(target[c] + e * kernel_.kernelWeights[r][c - long(x) - kernel_.kernelLeft]);
        }
    }
}

void DIFFUSION_ERRORS::NextRow() {
    // Cleared before the ring turns, because this slot next serves as the farthest row ahead.
    std::fill_n(rows_.begin() + std::ptrdiff_t(Row(0)), width_, 0.0f);
    current_ = (current_ + 1) % ringRows_;
    ++y_;
}

int CQZ_ImageFilterDitherBase::EffectiveMode() const {
    return ditherMode >= DITHER_ORDERED && ditherMode <= DITHER_STUCKI ? ditherMode : DITHER_NONE;
}

const ORDERED_PATTERN* CQZ_ImageFilterDitherBase::ChosenPattern() const {
    const int type = std::clamp(patternType, 0, 3);
    int size = matrixSize;
    // Odd sizes round up before clamping: 5 gives 6, 12 gives 10. PrepareKernel uses the result
    // without a null check, so both branches must yield a size that exists.
    if (type == DITHER_PATTERN_45_DEGREE)
        size = std::clamp((size + 1) / 2 * 2, 4, 10);
    else
        size = std::clamp(size, 2, 8);
    return FindOrderedPattern(type, size);
}

void CQZ_ImageFilterDitherBase::PrepareKernel() {
    switch (EffectiveMode()) {
    case DITHER_ORDERED: {
        const ORDERED_PATTERN* pattern = ChosenPattern();
        levelCount = pattern->levelCount;
        patternLookup = [pattern](int level, int column, int row) {
            return pattern->Lit(level, column % pattern->size, row % pattern->size) ? 255 : 0;
        };
        break;
    }
    case DITHER_FLOYD_STEINBERG: kernel = MakeDiffusionKernel(KERNEL_FLOYD_STEINBERG); break;
    case DITHER_JARVIS_JUDICE_NINKE:
        kernel = MakeDiffusionKernel(KERNEL_JARVIS_JUDICE_NINKE);
        break;
    case DITHER_STUCKI: kernel = MakeDiffusionKernel(KERNEL_STUCKI); break;
    default: break;
    }
}
