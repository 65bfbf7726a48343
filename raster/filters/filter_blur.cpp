#include "raster/filters/filter_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace image_filter_detail;

CQZ_ImageFilterGaussianBlur::CQZ_ImageFilterGaussianBlur() : CQZ_ImageFilter(u"Gaussian Blur") {}

CQZ_ImageFilter* CQZ_ImageFilterGaussianBlur::Clone() const {
    auto* copy = new CQZ_ImageFilterGaussianBlur;
    copy->radius = radius;
    return copy;
}

bool CQZ_ImageFilterGaussianBlur::ReadXml(const CQZ_XmlElement* element) {
    ReadDoubleAttribute(element, "radius", radius);
    return true;
}

bool CQZ_ImageFilterGaussianBlur::WriteXml(CQZ_XmlWriter* writer) {
    WriteDoubleAttribute(writer, "radius", radius);
    return true;
}

namespace {

// The most sequences one pass runs side by side: its sums stay in the
// first-level cache.
constexpr std::size_t kMaxLanes = 256;

// One blur pass over `lanes` (at most kMaxLanes) sequences of `length` bytes
// lying side by side: lane l's value at position j is source[j * sourceStride
// + l], its result goes to target[j * targetStride + l]. Each position costs
// the same whatever the radius: the triangle-weighted sum moves on by the
// values entering and leaving its two halves. The lanes of one position are
// neighbours in memory, so the arithmetic runs on whole vectors of them.
__attribute__((target_clones("avx2", "default"))) void SlideTriangle(
    const std::uint8_t* __restrict source, std::size_t sourceStride,
    std::uint8_t* __restrict target, std::size_t targetStride, std::size_t length,
    std::size_t lanes, int r) {
    // sum / (r + 1)² by a multiplication: exact for every sum of 8-bit
    // values up to the largest radius (255 (r + 1)⁴ stays below 2³²).
    const std::uint32_t reciprocal = std::uint32_t(
        (std::uint64_t(1) << 32) / (std::uint64_t(r + 1) * std::uint64_t(r + 1)) + 1);
    std::uint32_t sum[kMaxLanes], inSum[kMaxLanes], outSum[kMaxLanes];
    const long last = long(length) - 1;
    auto at = [&](long j) { return source + std::size_t(std::clamp(j, 0L, last)) * sourceStride; };
    // Position 0: the first value repeated r + 1 times on the left (weights
    // 1 .. r + 1), the next r on the right.
    const std::uint32_t leftWeight = std::uint32_t((r + 1) * (r + 2) / 2);
    for (std::size_t l = 0; l < lanes; ++l) {
        sum[l] = source[l] * leftWeight;
        outSum[l] = source[l] * std::uint32_t(r + 1);
        inSum[l] = 0;
    }
    for (int k = 1; k <= r; ++k) {
        const std::uint8_t* __restrict v = at(k);
        const std::uint32_t weight = std::uint32_t(r + 1 - k);
        for (std::size_t l = 0; l < lanes; ++l) {
            sum[l] += v[l] * weight;
            inSum[l] += v[l];
        }
    }
    for (std::size_t x = 0; x < length; ++x) {
        const std::uint8_t* __restrict leaving = at(long(x) - r);
        const std::uint8_t* __restrict entering = at(long(x) + r + 1);
        const std::uint8_t* __restrict centre = at(long(x) + 1);
        std::uint8_t* __restrict out = target + x * targetStride;
        // Positions far apart in memory defeat the processor's own
        // prefetching: ask for the lanes a few positions ahead.
        const std::uint8_t* ahead = at(long(x) + r + 9);
        for (std::size_t l = 0; l < lanes; l += 64) __builtin_prefetch(ahead + l);
        for (std::size_t l = 0; l < lanes; ++l) {
            out[l] = std::uint8_t((std::uint64_t(sum[l]) * reciprocal) >> 32);
            const std::uint32_t in = inSum[l] + entering[l];
            sum[l] += in - outSum[l];
            outSum[l] += centre[l] - leaving[l];
            inSum[l] = in - centre[l];
        }
    }
}

// Rows of a picture across one pass: a block of rows is laid out column by
// column, so that its rows become lanes side by side, blurred, and put back.
template <std::size_t Bytes, std::size_t Channels>
void BlurRows(const std::uint8_t* pixels, std::size_t width, std::size_t height, int r,
              std::uint8_t* across) {
    // Whole vectors of lanes: 16 rows of three channels, 64 of one.
    constexpr std::size_t kRows = Channels == 1 ? 64 : 16;
    std::vector<std::uint8_t> columns(width * kRows * Channels), blurred(columns.size());
    for (std::size_t top = 0; top < height; top += kRows) {
        const std::size_t rows = std::min(kRows, height - top);
        const std::size_t lanes = rows * Channels;
        for (std::size_t k = 0; k < rows; ++k) {
            const std::uint8_t* __restrict row = pixels + (top + k) * width * Bytes;
            std::uint8_t* __restrict column = columns.data() + k * Channels;
            for (std::size_t x = 0; x < width; ++x)
                for (std::size_t c = 0; c < Channels; ++c)
                    column[x * lanes + c] = row[x * Bytes + c];
        }
        SlideTriangle(columns.data(), lanes, blurred.data(), lanes, width, lanes, r);
        for (std::size_t k = 0; k < rows; ++k) {
            const std::uint8_t* __restrict column = blurred.data() + k * Channels;
            std::uint8_t* __restrict row = across + (top + k) * width * Channels;
            for (std::size_t x = 0; x < width; ++x)
                for (std::size_t c = 0; c < Channels; ++c)
                    row[x * Channels + c] = column[x * lanes + c];
        }
    }
}

// Down the columns, a strip of neighbouring columns at a time.
void BlurColumns(const std::uint8_t* across, std::size_t rowLanes, std::size_t height, int r,
                 std::uint8_t* result) {
    for (std::size_t left = 0; left < rowLanes; left += kMaxLanes)
        SlideTriangle(across + left, rowLanes, result + left, rowLanes, height,
                      std::min(kMaxLanes, rowLanes - left), r);
}

}  // namespace

bool CQZ_ImageFilterGaussianBlur::Apply(CQZ_Image* image) {
    if (!(radius >= 0.0 && radius < kMaxRadius + 1.0)) return false;
    const int r = static_cast<int>(radius);
    if (image == nullptr || r == 0 || !Whole(*image) || PixelCount(*image) == 0) return true;
    const std::size_t width = image->width, height = image->height;
    const std::size_t bytes = image->bitsPerPixel / 8u, channels = bytes == 1 ? 1 : 3;
    std::uint8_t* pixels = image->pixels.data();
    // The rows' results, channel by channel, for the pass down the columns.
    std::vector<std::uint8_t> across(width * height * channels);
    if (bytes == 1)
        BlurRows<1, 1>(pixels, width, height, r, across.data());
    else if (bytes == 3)
        BlurRows<3, 3>(pixels, width, height, r, across.data());
    else
        BlurRows<4, 3>(pixels, width, height, r, across.data());
    if (bytes == channels) {
        BlurColumns(across.data(), width * channels, height, r, pixels);
        return true;
    }
    std::vector<std::uint8_t> down(across.size());
    BlurColumns(across.data(), width * channels, height, r, down.data());
    // Colour back beside the untouched alpha.
    for (std::size_t i = 0; i < width * height; ++i)
        std::copy_n(down.data() + i * channels, channels, pixels + i * bytes);
    return true;
}
