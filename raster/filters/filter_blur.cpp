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

// Running sums of one blur pass over `lanes` independent sequences of
// `length` values; `at(j, lane)` reads position j (already clamped by the
// caller's range) and `put(j, lane, v)` writes the result. A fixed lane
// count (the channels of one row) lets the compiler unroll the lanes.
template <std::size_t FixedLanes>
class STACK_BLUR_PASS {
public:
    STACK_BLUR_PASS(int radius, std::size_t lanes)
        : r_(radius),
          div_(2 * radius + 1),
          lanes_(FixedLanes != 0 ? FixedLanes : lanes),
          stack_(std::size_t(div_) * lanes),
          sum_(lanes),
          inSum_(lanes),
          outSum_(lanes),
          reciprocal_((std::uint64_t(1) << 32) /
                          (std::uint64_t(radius + 1) * std::uint64_t(radius + 1)) +
                      1) {}

    template <class At, class Put>
    void Run(std::size_t length, At at, Put put) {
        const long last = long(length) - 1;
        std::fill(sum_.begin(), sum_.end(), 0u);
        std::fill(inSum_.begin(), inSum_.end(), 0u);
        std::fill(outSum_.begin(), outSum_.end(), 0u);
        for (int i = -r_; i <= r_; ++i) {
            const std::size_t source = std::size_t(std::clamp<long>(i, 0, last));
            std::uint32_t* entry = &stack_[std::size_t(i + r_) * lanes_];
            const std::uint32_t weight = std::uint32_t(r_ + 1 - std::abs(i));
            for (std::size_t l = 0; l < Lanes(); ++l) {
                const std::uint32_t v = at(source, l);
                entry[l] = v;
                sum_[l] += v * weight;
                if (i <= 0)
                    outSum_[l] += v;
                else
                    inSum_[l] += v;
            }
        }
        int sp = r_;
        for (std::size_t x = 0; x < length; ++x) {
            int oldest = sp - r_;
            if (oldest < 0) oldest += div_;
            std::uint32_t* leaving = &stack_[std::size_t(oldest) * lanes_];
            const std::size_t entering = std::size_t(std::min<long>(long(x) + r_ + 1, last));
            for (std::size_t l = 0; l < Lanes(); ++l) {
                put(x, l, Divide(sum_[l]));
                sum_[l] -= outSum_[l];
                outSum_[l] -= leaving[l];
                const std::uint32_t v = at(entering, l);
                leaving[l] = v;
                inSum_[l] += v;
                sum_[l] += inSum_[l];
            }
            sp = sp + 1 == div_ ? 0 : sp + 1;
            const std::uint32_t* centre = &stack_[std::size_t(sp) * lanes_];
            for (std::size_t l = 0; l < Lanes(); ++l) {
                outSum_[l] += centre[l];
                inSum_[l] -= centre[l];
            }
        }
    }

private:
    std::size_t Lanes() const { return FixedLanes != 0 ? FixedLanes : lanes_; }
    int r_, div_;
    std::size_t lanes_;
    std::vector<std::uint32_t> stack_, sum_, inSum_, outSum_;
    // sum / (r + 1)² by a multiplication: exact for every sum of 8-bit
    // values up to the largest radius (255 (r + 1)⁴ stays below 2³²).
    std::uint64_t reciprocal_;
    std::uint32_t Divide(std::uint32_t sum) const {
        return std::uint32_t((sum * reciprocal_) >> 32);
    }
};

}  // namespace

bool CQZ_ImageFilterGaussianBlur::Apply(CQZ_Image* image) {
    if (!(radius >= 0.0 && radius < kMaxRadius + 1.0)) return false;
    const int r = static_cast<int>(radius);
    if (image == nullptr || r == 0 || !Whole(*image) || PixelCount(*image) == 0) return true;
    const std::size_t width = image->width, height = image->height;
    const std::size_t bytes = image->bitsPerPixel / 8u, channels = bytes == 1 ? 1 : 3;
    // The rows' results, channel by channel, for the pass down the columns.
    std::vector<std::uint8_t> across(width * height * channels);
    auto rows = [&](auto& rowPass) {
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* row = image->pixels.data() + y * width * bytes;
            std::uint8_t* out = across.data() + y * width * channels;
            rowPass.Run(
                width,
                [&](std::size_t j, std::size_t c) { return std::uint32_t(row[j * bytes + c]); },
                [&](std::size_t j, std::size_t c, std::uint32_t v) {
                    out[j * channels + c] = std::uint8_t(v);
                });
        }
    };
    if (channels == 1) {
        STACK_BLUR_PASS<1> rowPass(r, 1);
        rows(rowPass);
    } else {
        STACK_BLUR_PASS<3> rowPass(r, 3);
        rows(rowPass);
    }
    // All columns at once, a row at a time, to read memory in order.
    const std::size_t lanes = width * channels;
    STACK_BLUR_PASS<0> columnPass(r, lanes);
    std::vector<std::uint8_t> down(bytes == channels ? 0 : across.size());
    std::uint8_t* result = bytes == channels ? image->pixels.data() : down.data();
    columnPass.Run(
        height,
        [&](std::size_t j, std::size_t lane) { return std::uint32_t(across[j * lanes + lane]); },
        [&](std::size_t j, std::size_t lane, std::uint32_t v) {
            result[j * lanes + lane] = std::uint8_t(v);
        });
    if (bytes != channels) {
        // Colour back beside the untouched alpha.
        for (std::size_t i = 0; i < width * height; ++i)
            std::copy_n(down.data() + i * channels, channels, image->pixels.data() + i * bytes);
    }
    return true;
}
