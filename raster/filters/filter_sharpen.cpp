/*
 * Sharpens a picture by convolving it with a small Gaussian whose centre is replaced by a large
 * negative value. Apply picks the window size and builds the kernel, and ConvolveImage scales the
 * kernel to a sum of 1 and runs it over a copy of the pixels. That scaling also turns the signs
 * round, so the centre ends up positive and its neighbours negative.
 */
#include "raster/filters/filter_sharpen.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace image_filter_detail;

CQZ_ImageFilterSharpen::CQZ_ImageFilterSharpen() : CQZ_ImageFilter(u"Sharpen") {}

CQZ_ImageFilter* CQZ_ImageFilterSharpen::Clone() const {
    return new CQZ_ImageFilterSharpen;
}

// A positive radius fixes the width: 2.0 gives 5. Otherwise the window grows until its normalised
// edge weight, scaled to 255, drops below 1, and the last width before that is returned; sigma 1
// stops at 9 and gives 7.
int OptimalKernelWidth(double radius, double sigma) {
    if (radius > 0) return 2 * static_cast<int>(std::ceil(radius)) + 1;
    const double c = 2.0 * sigma * sigma;
    for (int width = 5; width < 1000; width += 2) {
        double sum = 0.0;
        for (int i = -(width / 2); i <= width / 2; ++i) sum += std::exp(-double(i) * i / c);
        const double edge = std::exp(-double(width / 2) * (width / 2) / c) / sum;
        if (static_cast<int>(edge * 255.0) <= 0) return width - 2;
    }
    return 999;
}

bool ConvolveImage(CQZ_Image* image, int width, const double* kernel) {
    if (image == nullptr || kernel == nullptr || !Whole(*image) || width <= 0 || width % 2 == 0 ||
        std::uint32_t(width) > image->width || std::uint32_t(width) > image->height) {
        return false;
    }
    const std::size_t cells = std::size_t(width) * std::size_t(width);
    double total = 0.0;
    for (std::size_t i = 0; i < cells; ++i) total += kernel[i];
    // A kernel that sums to zero cannot be normalised and is used as it stands.
    if (std::fabs(total) <= 1e-12) total = 1.0;
    std::vector<double> weights(kernel, kernel + cells);
    bool clamp = false;
    for (double& w : weights) {
        w /= total;
        // Positive weights adding up to 1 cannot leave 0 .. 255, so clamping is needed only when
        // some weight is not positive.
        if (w <= 0) clamp = true;
    }
    // Reading from a copy keeps finished pixels out of their neighbours' sums.
    const CQZ_Image copy = *image;
    const int bytes = image->bitsPerPixel / 8;
    // In a 32-bit picture the fourth byte is left unchanged.
    const int channels = bytes == 1 ? 1 : 3;
    const long w = long(image->width), h = long(image->height), half = width / 2;
    // Column offsets of the window clamped to the picture, per output column.
    std::vector<const std::uint8_t*> rows(std::size_t(width), nullptr);
    for (long y = 0; y < h; ++y) {
        for (long k = 0; k < width; ++k) {
            // Rows beyond the edges repeat the edge row: with half = 2, y = 0 reads rows 0, 0, 0,
            // 1, 2.
            const long row = std::clamp(y - half + k, 0L, h - 1);
            rows[std::size_t(k)] = copy.pixels.data() + std::size_t(row) * image->RowBytes();
        }
        std::uint8_t* out = image->pixels.data() + std::size_t(y) * image->RowBytes();
        for (long x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                double sum = 0.0;
                const double* weight = weights.data();
                for (long k = 0; k < width; ++k) {
                    const std::uint8_t* row = rows[std::size_t(k)];
                    for (long m = 0; m < width; ++m) {
                        const long column = std::clamp(x - half + m, 0L, w - 1);
                        sum += row[std::size_t(column) * std::size_t(bytes) + std::size_t(c)] *
                               *weight++;
                    }
                }
                if (clamp) sum = std::clamp(sum, 0.0, 255.0);
                out[std::size_t(x) * std::size_t(bytes) + std::size_t(c)] =
                    static_cast<std::uint8_t>(static_cast<long>(sum + 0.5));
            }
        }
    }
    return true;
}

bool CQZ_ImageFilterSharpen::Apply(CQZ_Image* image) {
    if (image == nullptr || !Whole(*image) || image->width == 0 || image->height == 0) return true;
    // The width is 5, or less for a picture with a shorter side; a side of 2 or 4 leaves the
    // picture unchanged.
    const long n = std::min<long>(
        {long(OptimalKernelWidth(2.0, 1.0)), long(image->width), long(image->height)});
    // An even window has no centre: the convolution refuses it anyway.
    if (n % 2 == 0) return true;
    const long h = n / 2;
    std::vector<double> kernel(std::size_t(n * n));
    double sum = 0.0;
    for (long i = -h; i <= h; ++i) {
        for (long j = -h; j <= h; ++j) {
            const double v = std::exp(-double(i * i + j * j));
            kernel[std::size_t((i + h) * n + (j + h))] = v;
            sum += v;
        }
    }
    // The sum S includes the old centre of 1, so the total becomes -(S + 1). For n = 5, S is about
    // 3.14, and the centre is scaled to about 1.52.
    kernel[std::size_t(h * n + h)] = -2.0 * sum;
    ConvolveImage(image, int(n), kernel.data());
    return true;
}
