#pragma once
// The dithering engine shared by the black-and-white and grayscale filters:
// ordered dithering with the cell patterns of dither_patterns.h, and error
// diffusion with the Floyd-Steinberg, Jarvis-Judice-Ninke and Stucki
// kernels, pixels visited row by row, left to right.
#include <functional>
#include <vector>

#include "raster/filters/dither_patterns.h"

enum DITHER_MODE {
    DITHER_NONE = 0,
    DITHER_ORDERED = 1,
    DITHER_FLOYD_STEINBERG = 2,
    DITHER_JARVIS_JUDICE_NINKE = 3,
    DITHER_STUCKI = 4
};

// A diffusion kernel: row 0 holds the weights of columns x+1 .. x+right,
// row r (1 .. down) those of columns x+left .. x+right of row y+r; each
// weight already divided by the divisor.
struct DIFFUSION_KERNEL {
    int kernelLeft = 0, kernelRight = 0, kernelDown = 0;
    double kernelDivisor = 1.0;
    double kernelWeights[16][16] = {};
};

// The published kernels: 0 Floyd-Steinberg, 1 Jarvis-Judice-Ninke, 2 Stucki.
enum DIFFUSION_KERNEL_KIND {
    KERNEL_FLOYD_STEINBERG = 0,
    KERNEL_JARVIS_JUDICE_NINKE = 1,
    KERNEL_STUCKI = 2
};
DIFFUSION_KERNEL MakeDiffusionKernel(DIFFUSION_KERNEL_KIND kind);

// Error buffer of a diffusion pass: the rows still to come, kept as a ring
// of kernel-depth + 1 rows so a tall picture needs no whole-picture buffer.
class DIFFUSION_ERRORS {
public:
    DIFFUSION_ERRORS(const DIFFUSION_KERNEL& kernel, std::size_t width, std::size_t height);
    float At(std::size_t x) const { return rows_[Row(0) + x]; }
    // Spreads error e of pixel (x, y) over the pixels not yet visited; the
    // products in double, the sums stored as float.
    void Spread(std::size_t x, double e);
    // Moves on to the next row: the finished one is cleared for reuse.
    void NextRow();

private:
    std::size_t Row(int ahead) const { return ((current_ + ahead) % ringRows_) * width_; }
    const DIFFUSION_KERNEL& kernel_;
    std::size_t width_, height_, y_ = 0, current_ = 0, ringRows_;
    std::vector<float> rows_;
};

class CQZ_ImageFilterDitherBase {
public:
    virtual ~CQZ_ImageFilterDitherBase() = default;
    virtual void SetDitherMode(int mode) { ditherMode = mode; }
    virtual void SetMatrixSize(int size) { matrixSize = size; }
    virtual void SetPatternType(int type) { patternType = type; }
    // Sets the lookup and level count (ordered) or the kernel (diffusion)
    // from the mode, pattern type and size.
    virtual void PrepareKernel();

    // 255 when the current pattern's cell (column mod n, row mod n) is lit
    // at the level, else 0.
    std::function<int(int level, int column, int row)> patternLookup;
    int ditherMode = DITHER_NONE;
    int patternType = DITHER_PATTERN_BAYER;
    int matrixSize = 8;
    DIFFUSION_KERNEL kernel;
    int levelCount = 5;

    // A multiple of every pattern size: pixel positions reduced by it keep
    // their place in the cell and fit an int.
    static constexpr std::size_t kPatternPeriod = 2520;

protected:
    // The mode that will really run: ordered and the three kernels, anything
    // else as no dithering.
    int EffectiveMode() const;
    // The pattern for the settings. A family has no pattern of every size
    // (45 degree: 4, 6, 8, 10; the others 2 .. 8): the nearest size of the
    // family is used, so every request dithers.
    const ORDERED_PATTERN* ChosenPattern() const;
    // Ordered level of a grey value for the current pattern.
    int OrderedLevel(int grey) const {
        return static_cast<int>(grey / 255.0 * (levelCount - 1) + 0.5);
    }
};
