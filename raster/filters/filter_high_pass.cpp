/*
 * Blurs a copy of the source in place and then replaces each colour value by source minus blur
 * plus 128. ApplyTo derives the smoothing factors from sigma and runs RecursiveBlurLine over the
 * rows and then the columns of each channel. Source and target must be separate pictures, because
 * the final subtraction still needs the unblurred source.
 */
#include "raster/filters/filter_high_pass.h"

#include <cmath>

using namespace image_filter_detail;

CQZ_ImageFilterHighPass::CQZ_ImageFilterHighPass() : CQZ_ImageFilter(u"High Pass") {}

CQZ_ImageFilter* CQZ_ImageFilterHighPass::Clone() const {
    return new CQZ_ImageFilterHighPass;
}

namespace {

// Forward, backward, then a decaying forward tail over `count` values
// `stride` bytes apart.
void RecursiveBlurLine(std::uint8_t* first, std::size_t count, std::size_t stride, double a,
                       double c) {
    // Two smoothing stages in a row: s follows the values and d follows s. They start at zero, so
    // with sigma 4 (c about 0.39) a leading 255 is first stored as 38. The backward pass starts
    // from the forward pass's final s and d, and the last loop adds what is still left in them to
    // the front until it is negligible.
    double s = 0.0, d = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t& v = first[i * stride];
        s = v * c + s * a;
        d = s * c + d * a;
        v = static_cast<std::uint8_t>(static_cast<long>(d));
    }
    for (std::size_t i = count; i-- > 0;) {
        std::uint8_t& v = first[i * stride];
        s = v * c + s * a;
        d = s * c + d * a;
        v = static_cast<std::uint8_t>(static_cast<long>(d));
    }
    for (std::size_t i = 0; i < count; ++i) {
        s = s * a;
        d = s * c + d * a;
        if (d + s < 1.0 / 255.0) break;
        std::uint8_t& v = first[i * stride];
        v = static_cast<std::uint8_t>(static_cast<long>(v + d));
    }
}

}  // namespace

bool CQZ_ImageFilterHighPass::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (!Whole(source)) return true;
    target.CopyFrom(source);
    // A blur needs a width: without one the target stays the plain copy.
    if (!(sigma > 0.0) || !std::isfinite(sigma)) return false;
    const std::size_t width = source.width, height = source.height;
    if (width == 0 || height == 0) return true;
    // Three channels even at four bytes per pixel, so the alpha from CopyFrom stays untouched.
    const std::size_t bytes = source.bitsPerPixel / 8u, channels = bytes == 1 ? 1 : 3;
    const double x = 2.0 / (sigma * sigma) + 1.0;
    // For sigma above 0, x exceeds 1 and a lies between 0 and 1; a larger sigma brings a closer to
    // 1 and blurs more. Sigma 4 gives x = 1.125 and a of about 0.61.
    const double a = x - std::sqrt(x * x - 1.0), c = 1.0 - a;
    std::uint8_t* pixels = target.pixels.data();
    for (std::size_t ch = 0; ch < channels; ++ch) {
        for (std::size_t y = 0; y < height; ++y)
            RecursiveBlurLine(pixels + y * width * bytes + ch, width, bytes, a, c);
        for (std::size_t col = 0; col < width; ++col)
            RecursiveBlurLine(pixels + col * bytes + ch, height, width * bytes, a, c);
    }
    for (std::size_t i = 0; i < width * height; ++i) {
        for (std::size_t ch = 0; ch < channels; ++ch) {
            const std::size_t at = i * bytes + ch;
            const double value = double(source.pixels[at]) - double(pixels[at]) + 128.0;
            // Going through long makes negative values wrap in a defined way: source 10 over blur
            // 200 gives -62, stored as 194. Where source and blur agree the result is 128.
            pixels[at] = static_cast<std::uint8_t>(static_cast<long>(value));
        }
    }
    return true;
}
