/*
 * Reduces a picture either to black and white or to colours from a palette gathered from the
 * source itself. ApplyTo chooses the path: mode 0 delegates to a temporary black-and-white filter,
 * while mode 1 sets up the kernel, empties the palette and its cache, and goes on to
 * DiffusePalette or Threshold by pixel depth. DiffusePalette fills the palette before it asks
 * Nearest for a colour. Apply ignores the mode and thresholds in place.
 */
#include "raster/filters/filter_halftone.h"

#include <algorithm>

#include "raster/filters/filter_black_white.h"
#include "raster/filters/pixel_access.h"

using namespace image_filter_detail;

CQZ_ImageFilterHalftone::CQZ_ImageFilterHalftone() : CQZ_ImageFilter(u"Black & White") {}

CQZ_ImageFilter* CQZ_ImageFilterHalftone::Clone() const {
    auto* copy = new CQZ_ImageFilterHalftone;
    copy->threshold = threshold;
    return copy;
}

bool CQZ_ImageFilterHalftone::Apply(CQZ_Image* image) {
    ThresholdRgbInPlace(image, threshold);
    return true;
}

bool CQZ_ImageFilterHalftone::ReadXml(const CQZ_XmlElement* element) {
    ReadIntAttribute(element, "threshold", threshold);
    return true;
}

bool CQZ_ImageFilterHalftone::WriteXml(CQZ_XmlWriter* writer) {
    WriteIntAttribute(writer, "threshold", threshold);
    return true;
}

bool CQZ_ImageFilterHalftone::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (halftoneMode != HALFTONE_DITHER && halftoneMode != HALFTONE_ERROR_DIFFUSION) return false;
    if (!Matching(source, target)) return true;
    if (halftoneMode == HALFTONE_DITHER) {
        // A dithered black and white; the target is always written whole.
        CQZ_ImageFilterBlackWhite dither;
        // A local filter does the work, so this object's kernel, palette and cache stay as the
        // last mode 1 call left them.
        dither.threshold = threshold;
        dither.ditherMode = DITHER_FLOYD_STEINBERG;
        dither.ApplyTo(source, target);
        CarryAlpha(source, target);
        return true;
    }
    switch (diffusionKernel) {
    case HALFTONE_FLOYD_STEINBERG: kernel = MakeDiffusionKernel(KERNEL_FLOYD_STEINBERG); break;
    case HALFTONE_STUCKI: kernel = MakeDiffusionKernel(KERNEL_STUCKI); break;
    case HALFTONE_JARVIS_JUDICE_NINKE:
        kernel = MakeDiffusionKernel(KERNEL_JARVIS_JUDICE_NINKE);
        break;
    // An unknown number keeps the present kernel, which is the one from an earlier call or the
    // Floyd-Steinberg default.
    default: break;
    }
    // Both go together: cached answers are colours of the old palette and would be wrong for a new
    // one.
    palette.clear();
    nearestCache.clear();
    if (source.bitsPerPixel == 24 && target.bitsPerPixel == 24)
        DiffusePalette(source, target);
    else
        Threshold(source, target);
    return true;
}

void CQZ_ImageFilterHalftone::Threshold(const CQZ_Image& source, CQZ_Image& target) const {
    const int inBytes = source.bitsPerPixel / 8, outBytes = target.bitsPerPixel / 8;
    const std::size_t count = PixelCount(source);
    for (std::size_t i = 0; i < count; ++i) {
        // Strictly greater, so a grey equal to the threshold turns black: at 100, grey 100 gives 0
        // and 101 gives 255.
        const bool white = GreyAt(source.pixels.data(), inBytes, i) > threshold;
        PutGrey(target.pixels.data(), outBytes, i, white ? 255 : 0);
    }
    CarryAlpha(source, target);
}

// The palette must be sorted for the binary search and non-empty for front(). A colour of the
// palette is its own nearest and never enters the cache; other colours cost one scan of the whole
// palette and are remembered.
std::uint32_t CQZ_ImageFilterHalftone::Nearest(std::uint32_t colour) {
    if (std::binary_search(palette.begin(), palette.end(), colour)) return colour;
    const auto cached = nearestCache.find(colour);
    if (cached != nearestCache.end()) return cached->second;
    std::uint32_t best = palette.front();
    long bestDistance = -1;
    for (std::uint32_t entry : palette) {
        long distance = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const long d = long((colour >> shift) & 0xFF) - long((entry >> shift) & 0xFF);
            distance += d * d;
        }
        // A negative bestDistance means nothing has been measured yet. On a tie the earlier entry
        // stays, which is the smaller packed value because the palette ascends.
        if (bestDistance < 0 || distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    nearestCache.emplace(colour, best);
    return best;
}

void CQZ_ImageFilterHalftone::DiffusePalette(const CQZ_Image& source, CQZ_Image& target) {
    const std::size_t width = source.width, height = source.height;
    // The errors go into the pixels still to come: a working copy of them.
    PixelBytes work(source.pixels.begin(),
                    source.pixels.begin() + std::ptrdiff_t(source.ExpectedBytes()));
    // Room for one entry per pixel, the most there can be before duplicates are removed.
    palette.reserve(width * height);
    for (std::size_t i = 0; i < width * height; ++i) {
        const std::uint8_t* p = work.data() + i * 3;
        palette.push_back(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                          std::uint32_t(p[2]) << 16);
    }
    // Sorting comes first because unique only drops equal neighbours, and Nearest relies on the
    // order as well.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    auto addError = [&work](std::size_t index, double weight, const double e[3]) {
        std::uint8_t* p = work.data() + index * 3;
        for (int c = 0; c < 3; ++c) {
            const int add = std::clamp(static_cast<int>(weight * e[c]), 0, 255);
            p[c] = static_cast<std::uint8_t>(p[c] + add);
        }
    };
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = y * width + x;
            const std::uint8_t* p = work.data() + i * 3;
            const std::uint32_t nearest =
                Nearest(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16);
            const std::uint8_t n[3] = {std::uint8_t(nearest), std::uint8_t(nearest >> 8),
                                       std::uint8_t(nearest >> 16)};
            const double e[3] = {double(p[0] - n[0]), double(p[1] - n[1]), double(p[2] - n[2])};
            std::copy(n, n + 3, target.pixels.begin() + std::ptrdiff_t(i * 3));
            // A pixel whose colour is in the palette maps to itself and has nothing to pass on.
            if (e[0] == 0 && e[1] == 0 && e[2] == 0) continue;
            // The reach is cut at the right edge here and at the bottom edge below, so no index
            // leaves the working copy.
            const std::size_t sameRow =
                std::min<std::size_t>(std::size_t(kernel.kernelRight), width - 1 - x);
            for (std::size_t k = 1; k <= sameRow; ++k)
                addError(i + k, kernel.kernelWeights[0][k - 1], e);
            const std::size_t below =
                std::min<std::size_t>(std::size_t(kernel.kernelDown), height - 1 - y);
            // kernelLeft is an offset added to x, and the weight index is counted from it, so
            // cutting columns at the edge keeps the weights aligned. With kernelLeft -1 at x = 0,
            // the first column is 0 and takes weight 1, skipping the one that would fall outside.
            const long first = std::max<long>(long(x) + kernel.kernelLeft, 0);
            const long last = std::min<long>(long(x) + kernel.kernelRight, long(width) - 1);
            for (std::size_t r = 1; r <= below; ++r) {
                for (long c = first; c <= last; ++c)
                    addError((y + r) * width + std::size_t(c),
                             kernel.kernelWeights[r][c - long(x) - kernel.kernelLeft], e);
            }
        }
    }
}
