/*
 * Scales pictures of 8, 24 or 32 bits in two passes, first along the rows and then down the
 * columns, with a triangular filter that widens when shrinking. For each pass
 * CalcResampleContributions builds a table of the source samples and weights behind every target
 * position, and FilterLine or FilterRows sums them up. ResampleImagePixels joins the passes
 * through an intermediate picture of target width and source height. Rows are packed without
 * padding, and rectangles count only by their size: their offsets do not move the pixel pointers.
 */
#include "raster/resample/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/kinds/picture_codec.h"

namespace {

// right and bottom lie just outside the rectangle, so 0 to 10 is 10 wide.
int RectWidth(const RESAMPLE_RECT& rect) {
    return rect.right - rect.left;
}
int RectHeight(const RESAMPLE_RECT& rect) {
    return rect.bottom - rect.top;
}

bool UsableDepth(int bitsPerPixel) {
    return bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool UsableSize(int width, int height) {
    return width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPicturePixels;
}

// Rounds halves up: 127.5 becomes 128. The limits are tested before the cast, because converting a
// double outside the byte range is undefined.
std::uint8_t StoredByte(double value) {
    const double rounded = value + 0.5;
    if (rounded <= 0) return 0;
    if (rounded >= 255) return 255;
    return static_cast<std::uint8_t>(rounded);
}

// Σ weight × sample over one contribution, for every channel of a pixel.
template <int Channels>
void FilterLine(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride) {
    // The strides are in bytes, so the same loop serves rows, where a stride is one pixel, and
    // columns, where it is one row. Sums stay in double and are rounded once at the end. Alpha is
    // filtered like any other channel, and the colours are not weighted by it.
    for (int j = 0; j < table.lineLength; ++j, target += targetStride) {
        const RESAMPLE_CONTRIBUTION& entry = table.entries[std::size_t(j)];
        double sums[Channels] = {};
        const double* weight = entry.weights.data();
        const std::uint8_t* sample = source + std::size_t(entry.first) * sourceStride;
        for (int k = entry.first; k <= entry.last; ++k, ++weight, sample += sourceStride) {
            for (int c = 0; c < Channels; ++c) sums[c] += *weight * sample[c];
        }
        for (int c = 0; c < Channels; ++c) target[c] = StoredByte(sums[c]);
    }
}

// The vertical pass a target row at a time: the same sums in the same order
// as column by column, but over whole rows, which keeps memory in order.
void FilterRows(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                std::size_t rowBytes, std::uint8_t* target) {
    // One sum for each byte of a row, not for each pixel; since channels never mix in a vertical
    // pass, the depth does not matter here.
    std::vector<double> sums(rowBytes);
    for (int j = 0; j < table.lineLength; ++j) {
        const RESAMPLE_CONTRIBUTION& entry = table.entries[std::size_t(j)];
        // The buffer is shared by all target rows, so it must be cleared for each.
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int k = entry.first; k <= entry.last; ++k) {
            // Weights count from the entry's first sample: source row first + 2 has weights[2].
            const double weight = entry.weights[std::size_t(k - entry.first)];
            const std::uint8_t* row = source + std::size_t(k) * rowBytes;
            double* sum = sums.data();
            std::size_t i = 0;
            // Four bytes a turn, then the rest: a row of 10 bytes takes 0 to 7 here and 8 and 9 in
            // the loop below.
            for (; i + 4 <= rowBytes; i += 4) {
                sum[i] += weight * row[i];
                sum[i + 1] += weight * row[i + 1];
                sum[i + 2] += weight * row[i + 2];
                sum[i + 3] += weight * row[i + 3];
            }
            for (; i < rowBytes; ++i) sum[i] += weight * row[i];
        }
        std::uint8_t* out = target + std::size_t(j) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = StoredByte(sums[i]);
    }
}

}  // namespace

// Negative lengths give empty vectors. All weights start at 0, so positions that an entry does not
// use add nothing.
RESAMPLE_CONTRIBUTIONS AllocResampleContributions(int targetLength, int windowSize) {
    RESAMPLE_CONTRIBUTIONS table;
    table.windowSize = windowSize;
    table.lineLength = targetLength;
    table.entries.resize(std::size_t(std::max(targetLength, 0)));
    for (RESAMPLE_CONTRIBUTION& entry : table.entries)
        entry.weights.assign(std::size_t(std::max(windowSize, 0)), 0.0);
    return table;
}

RESAMPLE_CONTRIBUTIONS CalcResampleContributions(int targetLength, int sourceLength, double ratio) {
    const double support = ratio < 1 ? 1 / ratio : 1.0;
    const double factor = ratio < 1 ? ratio : 1.0;
    const int windowSize = 2 * static_cast<int>(std::ceil(support)) + 1;
    RESAMPLE_CONTRIBUTIONS table = AllocResampleContributions(targetLength, windowSize);
    for (int j = 0; j < targetLength; ++j) {
        RESAMPLE_CONTRIBUTION& entry = table.entries[std::size_t(j)];
        // Target position 0 lies exactly on source sample 0. At ratio 0.5, position 3 is centred
        // on sample 6 and reaches from 4 to 8.
        const double center = j / ratio;
        int first = std::max(0, static_cast<int>(std::floor(center - support)));
        int last = std::min(static_cast<int>(std::ceil(center + support)), sourceLength - 1);
        // Keeps the range within the allocated weights. Rounding outwards can give one sample too
        // many: at ratio 2, position 3 has centre 1.5 and spans 0 to 3, four samples for a window
        // of 3. The sample dropped at either end lies at least the support away from the centre,
        // so its weight would be 0.
        while (last - first + 1 > windowSize) {
            if (first < (sourceLength - 1) / 2)
                ++first;
            else
                --last;
        }
        entry.first = first;
        entry.last = last;
        double sum = 0;
        for (int k = first; k <= last; ++k) {
            // The weight falls in a straight line from the centre to 0 at the edge of the support.
            // For centre 6 at ratio 0.5, samples 4 to 8 get 0, 0.25, 0.5, 0.25 and 0.
            const double t = std::fabs(center - k) * factor;
            const double weight = t < 1 ? factor * (1 - t) : 0.0;
            entry.weights[std::size_t(k - first)] = weight;
            sum += weight;
        }
        // Scales the weights to a sum of 1, which keeps the brightness where the filter is cut off
        // at the picture's edge. Position 0 at ratio 0.5 has 0.5, 0.25 and 0, which become 2/3,
        // 1/3 and 0. A sum of 0 is not divided by.
        if (sum > 0) {
            for (int k = first; k <= last; ++k) entry.weights[std::size_t(k - first)] /= sum;
        }
    }
    return table;
}

// target needs room for lineLength pixels, and source must reach the highest last in the table;
// neither is checked in this or the five functions below.
void ResampleRow8(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                  std::uint8_t* target) {
    FilterLine<1>(table, source, 1, target, 1);
}
void ResampleRow24(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                   std::uint8_t* target) {
    FilterLine<3>(table, source, 3, target, 3);
}
void ResampleRow32(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                   std::uint8_t* target) {
    FilterLine<4>(table, source, 4, target, 4);
}
// source and target point at the top pixel of a column and the strides are whole rows in bytes.
// ResampleVerticalPass does not come through here but uses FilterRows.
void ResampleColumn8(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                     std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride) {
    FilterLine<1>(table, source, sourceStride, target, targetStride);
}
void ResampleColumn24(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                      std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride) {
    FilterLine<3>(table, source, sourceStride, target, targetStride);
}
void ResampleColumn32(const RESAMPLE_CONTRIBUTIONS& table, const std::uint8_t* source,
                      std::size_t sourceStride, std::uint8_t* target, std::size_t targetStride) {
    FilterLine<4>(table, source, sourceStride, target, targetStride);
}

bool ResampleHorizontalPass(const RESAMPLE_RECT& sourceRect, const std::uint8_t* pixels,
                            const RESAMPLE_RECT& intermediateRect, std::uint8_t* out,
                            int bitsPerPixel) {
    // The height comes from the source alone; that of intermediateRect is not read. out must hold
    // target width times source height pixels.
    const int sourceWidth = RectWidth(sourceRect), height = RectHeight(sourceRect);
    const int targetWidth = RectWidth(intermediateRect);
    if (pixels == nullptr || out == nullptr || !UsableDepth(bitsPerPixel) ||
        !UsableSize(sourceWidth, height) || !UsableSize(targetWidth, height))
        return false;
    const std::size_t bytes = std::size_t(bitsPerPixel / 8);
    const std::size_t sourceRow = std::size_t(sourceWidth) * bytes;
    const std::size_t targetRow = std::size_t(targetWidth) * bytes;
    // At ratio 1 each sample would get weight 1 and its neighbours 0, so copying gives the same
    // bytes.
    if (sourceWidth == targetWidth) {
        std::memcpy(out, pixels, sourceRow * std::size_t(height));
        return true;
    }
    // One table serves all rows. Going from 200 to 50 pixels, the ratio is 0.25 and the window 9.
    const RESAMPLE_CONTRIBUTIONS table =
        CalcResampleContributions(targetWidth, sourceWidth, double(targetWidth) / sourceWidth);
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* from = pixels + std::size_t(r) * sourceRow;
        std::uint8_t* to = out + std::size_t(r) * targetRow;
        switch (bitsPerPixel) {
        case 8: ResampleRow8(table, from, to); break;
        case 24: ResampleRow24(table, from, to); break;
        default: ResampleRow32(table, from, to); break;
        }
    }
    return true;
}

bool ResampleVerticalPass(const RESAMPLE_RECT& intermediateRect, const std::uint8_t* pixels,
                          const RESAMPLE_RECT& targetRect, std::uint8_t* out, int bitsPerPixel) {
    // The width is taken from the target only, so the intermediate picture must already have it;
    // this pass changes nothing but the height.
    const int width = RectWidth(targetRect), sourceHeight = RectHeight(intermediateRect);
    const int targetHeight = RectHeight(targetRect);
    if (pixels == nullptr || out == nullptr || !UsableDepth(bitsPerPixel) ||
        !UsableSize(width, sourceHeight) || !UsableSize(width, targetHeight))
        return false;
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bitsPerPixel / 8);
    if (sourceHeight == targetHeight) {
        std::memcpy(out, pixels, rowBytes * std::size_t(sourceHeight));
        return true;
    }
    const RESAMPLE_CONTRIBUTIONS table =
        CalcResampleContributions(targetHeight, sourceHeight, double(targetHeight) / sourceHeight);
    FilterRows(table, pixels, rowBytes, out);
    return true;
}

std::unique_ptr<std::uint8_t[]> ResampleImagePixels(const std::uint8_t* pixels,
                                                    const RESAMPLE_RECT& source,
                                                    const RESAMPLE_RECT& target, int bitsPerPixel) {
    const int sourceWidth = RectWidth(source), sourceHeight = RectHeight(source);
    const int targetWidth = RectWidth(target), targetHeight = RectHeight(target);
    // Null here means that there is nothing to scale, yet failures give null as well. A caller
    // that must tell them apart compares the sizes itself.
    if (targetWidth == sourceWidth && targetHeight == sourceHeight) return nullptr;
    // The intermediate size is checked too, because it can be far larger than both ends: 100 by
    // 10000 to 10000 by 100 is a million pixels each, with 100 million in between.
    if (pixels == nullptr || !UsableDepth(bitsPerPixel) || !UsableSize(sourceWidth, sourceHeight) ||
        !UsableSize(targetWidth, sourceHeight) || !UsableSize(targetWidth, targetHeight))
        return nullptr;
    const std::size_t bytes = std::size_t(bitsPerPixel / 8);
    // Both buffers are obtained before any filtering, so a lack of memory is found early and
    // reported as null.
    std::unique_ptr<std::uint8_t[]> intermediate(new (
        std::nothrow) std::uint8_t[bytes * std::size_t(sourceHeight) * std::size_t(targetWidth)]);
    std::unique_ptr<std::uint8_t[]> result(new (
        std::nothrow) std::uint8_t[bytes * std::size_t(targetHeight) * std::size_t(targetWidth)]);
    if (!intermediate || !result) return nullptr;
    const RESAMPLE_RECT middle{0, 0, targetWidth, sourceHeight};
    // The order is fixed: the vertical pass reads what the horizontal one has written, and the ||
    // skips it when the first fails.
    if (!ResampleHorizontalPass(source, pixels, middle, intermediate.get(), bitsPerPixel) ||
        !ResampleVerticalPass(middle, intermediate.get(), target, result.get(), bitsPerPixel))
        return nullptr;
    // The caller owns the block, whose rows are target width times bytes per pixel long; the
    // intermediate picture is freed on return.
    return result;
}
