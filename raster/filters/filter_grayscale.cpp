/*
 * Computes one grey per pixel and, in ApplyTo, replaces it by the nearest of a few shades through
 * shadeTable. ApplyTo rebuilds that table from `shades` before any pixel is written, then either
 * hands over to ApplyAverage, which can also dither, or runs GreyOfMethod on each pixel. Apply is
 * the simpler in-place path and stores the weighted grey itself.
 */
#include "raster/filters/filter_grayscale.h"

#include <algorithm>

#include "raster/filters/pixel_access.h"

using namespace image_filter_detail;

CQZ_ImageFilterGrayscale::CQZ_ImageFilterGrayscale() : CQZ_ImageFilter(u"Grayscale") {}

CQZ_ImageFilter* CQZ_ImageFilterGrayscale::Clone() const {
    return new CQZ_ImageFilterGrayscale;
}

void CQZ_ImageFilterGrayscale::BuildShadeTable() {
    shades = std::clamp(shades, 2, 255);
    // The clamp above keeps the divisor at 1 or more and the step between 1 and 255. With 4 shades
    // the step is 85, and grey 100 gives int(1.18 + 0.5) = 1, so shade 85.
    const int step = 255 / (shades - 1);
    for (int i = 0; i < 256; ++i) {
        const int shade = step * static_cast<int>(double(i) / step + 0.5);
        // Rounding up can pass white when the step does not divide 255: with 100 shades the step
        // is 2 and grey 255 rounds to 256, which would be stored as 0 without the limit.
        shadeTable[std::size_t(i)] = static_cast<std::uint8_t>(std::min(255, shade));
    }
}

bool CQZ_ImageFilterGrayscale::Apply(CQZ_Image* image) {
    BuildShadeTable();
    if (image == nullptr || image->bitsPerPixel != 24 || !Whole(*image)) return true;
    const std::size_t count = PixelCount(*image);
    std::uint8_t* p = image->pixels.data();
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        // The weights add up to 9, so the result stays within 0 .. 255. For (90, 60, 30) it is 570
        // / 9 = 63.
        const int grey = (3 * p[0] + 4 * p[1] + 2 * p[2]) / 9;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey);
    }
    return true;
}

namespace {

int GreyOfMethod(int method, const std::uint8_t* p) {
    const int r = p[0], g = p[1], b = p[2];
    switch (method) {
    case GRAY_MAXIMUM: return std::max({r, g, b});
    case GRAY_MINIMUM: return std::min({r, g, b});
    case GRAY_DESATURATION: return (std::max({r, g, b}) + std::min({r, g, b})) >> 1;
    case GRAY_LUMA: return static_cast<int>(0.299f * r + 0.587f * g + 0.114f * b) & 0xFF;
    case GRAY_RED: return r;
    case GRAY_GREEN: return g;
    // Blue: ApplyTo has already refused numbers outside the enum and sends the average method
    // elsewhere.
    default: return b;
    }
}

}  // namespace

bool CQZ_ImageFilterGrayscale::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (method < GRAY_AVERAGE || method > GRAY_BLUE) return false;
    BuildShadeTable();
    const bool sameSize = source.width == target.width && source.height == target.height;
    if (!Whole(target) || !sameSize) return true;
    if (method == GRAY_AVERAGE) {
        // This comes before the check of the source, so a 32-bit target turns opaque even if the
        // source is not whole.
        FillAlpha(target, 255);
        if (Whole(source)) ApplyAverage(source, target);
        return true;
    }
    if (!Whole(source) || source.bitsPerPixel == 8) return true;
    const int inBytes = source.bitsPerPixel / 8, outBytes = target.bitsPerPixel / 8;
    const std::size_t count = PixelCount(source);
    for (std::size_t i = 0; i < count; ++i) {
        const int grey = GreyOfMethod(method, source.pixels.data() + i * std::size_t(inBytes));
        PutGrey(target.pixels.data(), outBytes, i, shadeTable[std::size_t(grey)]);
    }
    CarryAlpha(source, target);
    return true;
}

void CQZ_ImageFilterGrayscale::ApplyAverage(const CQZ_Image& source, CQZ_Image& target) {
    const int inBytes = source.bitsPerPixel / 8, outBytes = target.bitsPerPixel / 8;
    const std::uint8_t* in = source.pixels.data();
    std::uint8_t* out = target.pixels.data();
    const std::size_t width = source.width, height = source.height;
    const int mode = EffectiveMode();
    if (mode != DITHER_NONE) PrepareKernel();
    if (mode == DITHER_NONE) {
        for (std::size_t i = 0; i < width * height; ++i)
            PutGrey(out, outBytes, i, shadeTable[std::size_t(GreyAt(in, inBytes, i))]);
    } else if (mode == DITHER_ORDERED) {
        // Only the darkest and the lightest shade come out of a pattern.
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::size_t i = y * width + x;
                const int level = OrderedLevel(GreyAt(in, inBytes, i));
                const int index =
                    patternLookup(level, int(x % kPatternPeriod), int(y % kPatternPeriod));
                PutGrey(out, outBytes, i, shadeTable[std::size_t(index)]);
            }
        }
    } else {
        // The error carried to a pixel must be read before that pixel is written, and its own
        // error spread before moving on. NextRow follows each finished row, since At and Spread
        // take only a column.
        DIFFUSION_ERRORS errors(kernel, width, height);
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::size_t i = y * width + x;
                const float v = float(GreyAt(in, inBytes, i)) + errors.At(x);
                // The clamp keeps the table index valid. The error is measured from the clamped
                // index, so any excess beyond black or white is dropped instead of carried on.
                // With 2 shades, a sum of 120.5 gives index 120, shade 0 and error 120.
                const int index = std::clamp(static_cast<int>(v), 0, 255);
                const int fill = shadeTable[std::size_t(index)];
                PutGrey(out, outBytes, i, static_cast<std::uint8_t>(fill));
                errors.Spread(x, double(index - fill));
            }
            errors.NextRow();
        }
    }
}
