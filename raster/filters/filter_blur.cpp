#include "raster/filters/filter_blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The sums of one blur pass over side-by-side sequences at one position:
// the triangle-weighted sum, and the plain sums of its left half (the
// centre and the r values before it) and of its right half (the r after).
// Signed, so that they convert to floats in one instruction; they stay
// below 255 (r + 1)² < 2¹⁸.
struct TRIANGLE_SUMS {
    std::int32_t* sum;
    std::int32_t* left;
    std::int32_t* right;
};

// 1 / (r + 1)², rounded up: a sum below 2¹⁸ is a float exactly, and their
// product truncates to sum / (r + 1)² for every sum of 8-bit values at every
// radius (the tests check the largest sums and the exact multiples). A
// float multiplication vectorises under every compiler, where a 64-bit
// one does not.
inline float Reciprocal(int r) {
    return std::nextafter(1.0f / float((r + 1) * (r + 1)), 1.0f);
}

// The sums at position 0, the first value standing in for those before it:
// `first` is that value's lanes, `next(k)` those of position k (1 .. r).
template <class Next>
inline void StartSums(TRIANGLE_SUMS sums, const std::uint8_t* __restrict first, Next next,
                      std::size_t lanes, int r) {
    const std::int32_t leftWeight = (r + 1) * (r + 2) / 2;
    for (std::size_t l = 0; l < lanes; ++l) {
        sums.sum[l] = first[l] * leftWeight;
        sums.left[l] = first[l] * (r + 1);
        sums.right[l] = 0;
    }
    for (int k = 1; k <= r; ++k) {
        const std::uint8_t* __restrict v = next(k);
        const std::int32_t weight = r + 1 - k;
        for (std::size_t l = 0; l < lanes; ++l) {
            sums.sum[l] += v[l] * weight;
            sums.right[l] += v[l];
        }
    }
}

// Writes the result at one position and moves the sums on by one: the value
// r before leaves the left half, the next one crosses from the right half to
// the left, the one r + 1 after enters the right half. The same few
// additions whatever the radius, on whole vectors of lanes when `lanes` is
// a constant the compiler sees. The three sums come as arguments of their
// own, said never to overlap: a compiler would otherwise check first, or
// give up.
[[gnu::always_inline]] inline void MoveSums(std::int32_t* __restrict sum,
                                            std::int32_t* __restrict left,
                                            std::int32_t* __restrict right,
                                            const std::uint8_t* __restrict leaving,
                                            const std::uint8_t* __restrict crossing,
                                            const std::uint8_t* __restrict entering,
                                            std::uint8_t* __restrict out, std::size_t lanes,
                                            float reciprocal) {
    for (std::size_t l = 0; l < lanes; ++l) {
        out[l] = std::uint8_t(std::int32_t(float(sum[l]) * reciprocal));
        const std::int32_t entered = right[l] + entering[l];
        sum[l] += entered - left[l];
        left[l] += crossing[l] - leaving[l];
        right[l] = entered - crossing[l];
    }
}

// Sums moved on in strips of this many, a constant, so that every compiler
// vectorises them whole (gcc at -O3 otherwise unrolls a longer loop first
// and vectorises none of it); the last few go on their own.
constexpr std::size_t kStripLanes = 32;

[[gnu::always_inline]] inline void MoveStrips(TRIANGLE_SUMS sums, const std::uint8_t* leaving,
                                              const std::uint8_t* crossing,
                                              const std::uint8_t* entering, std::uint8_t* out,
                                              std::size_t lanes, float reciprocal) {
    std::size_t l = 0;
    for (; l + kStripLanes <= lanes; l += kStripLanes)
        MoveSums(sums.sum + l, sums.left + l, sums.right + l, leaving + l, crossing + l,
                 entering + l, out + l, kStripLanes, reciprocal);
    if (l < lanes)
        MoveSums(sums.sum + l, sums.left + l, sums.right + l, leaving + l, crossing + l,
                 entering + l, out + l, lanes - l, reciprocal);
}

// A block of rows across, laid out column by column: position x of lane l
// is columns[x * kRowLanes + l]. Sixteen rows of three channels (or 48 of
// one): a strip and a half, both of constant width.
constexpr std::size_t kRowLanes = 48;

__attribute__((target_clones("avx2", "default"))) void BlurColumnsOfRows(
    const std::uint8_t* __restrict columns, std::uint8_t* __restrict blurred, std::size_t width,
    int r) {
    std::int32_t sum[kRowLanes], left[kRowLanes], right[kRowLanes];
    const TRIANGLE_SUMS sums{sum, left, right};
    const long last = long(width) - 1;
    auto at = [&](long x) { return columns + std::size_t(std::clamp(x, 0L, last)) * kRowLanes; };
    StartSums(sums, columns, at, kRowLanes, r);
    const float reciprocal = Reciprocal(r);
    for (std::size_t x = 0; x < width; ++x)
        MoveStrips(sums, at(long(x) - r), at(long(x) + 1), at(long(x) + r + 1),
                   blurred + x * kRowLanes, kRowLanes, reciprocal);
}

// The rows' results waiting for the pass down the columns: the last rows
// made, each at row % capacity.
struct ROW_RING {
    std::uint8_t* rows;
    std::size_t rowBytes, capacity, height;
    const std::uint8_t* At(long y) const {
        const std::size_t row = std::size_t(std::clamp(y, 0L, long(height) - 1));
        return rows + (row % capacity) * rowBytes;
    }
};

// The most columns moved down together: their sums stay in the first-level
// cache while they go down a block of rows.
constexpr std::size_t kColumnLanes = 512;

// Moves the sums of `lanes` columns from `first` lanes on down from row
// `from` to `to`, each row's results into result + (y % resultRows) *
// rowBytes.
__attribute__((target_clones("avx2", "default"))) void MoveDown(
    TRIANGLE_SUMS sums, const ROW_RING& ring, std::size_t first, std::size_t lanes,
    std::size_t from, std::size_t to, int r, std::uint8_t* result, std::size_t resultRows) {
    const float reciprocal = Reciprocal(r);
    const TRIANGLE_SUMS strip{sums.sum + first, sums.left + first, sums.right + first};
    for (std::size_t y = from; y < to; ++y)
        MoveStrips(strip, ring.At(long(y) - r) + first, ring.At(long(y) + 1) + first,
                   ring.At(long(y) + r + 1) + first,
                   result + (y % resultRows) * ring.rowBytes + first, lanes, reciprocal);
}

// The stack blur of a whole picture of `Bytes` bytes a pixel, its first
// `Channels` blurred. Blocks of rows are blurred across into a ring of rows,
// and the columns follow them down as soon as the rows they need are made,
// so the rows' results never leave the caches.
template <std::size_t Bytes, std::size_t Channels>
void StackBlur(std::uint8_t* pixels, std::size_t width, std::size_t height, int r) {
    constexpr std::size_t kRows = kRowLanes / Channels;
    const std::size_t rowBytes = width * Channels;
    std::vector<std::uint8_t> columns(width * kRowLanes), blurred(width * kRowLanes);
    std::vector<std::uint8_t> ringRows((kRows + 2 * std::size_t(r) + 2) * rowBytes);
    const ROW_RING ring{ringRows.data(), rowBytes, kRows + 2 * std::size_t(r) + 2, height};
    std::vector<std::int32_t> sumLanes(rowBytes * 3);
    const TRIANGLE_SUMS sums{sumLanes.data(), sumLanes.data() + rowBytes,
                             sumLanes.data() + 2 * rowBytes};
    // Results go straight back into the picture, whose rows have been read
    // by then, unless an alpha byte sits between the colours.
    constexpr bool kDirect = Bytes == Channels;
    const std::size_t resultRows = kDirect ? height : kRows + std::size_t(r) + 1;
    std::vector<std::uint8_t> resultBuffer(kDirect ? 0 : resultRows * rowBytes);
    std::uint8_t* result = kDirect ? pixels : resultBuffer.data();
    std::size_t done = 0;  // rows finished down the columns
    for (std::size_t top = 0; top < height; top += kRows) {
        const std::size_t rows = std::min(kRows, height - top);
        // Three colours move as one four-byte word where the fourth byte
        // may be overwritten: the next lane's, which its own row fills
        // after, or the next pixel's, which is written next. The last lane
        // and the last pixel of a row move byte by byte, as does a three-byte
        // pixel at the end of a row, whose fourth byte may be past the
        // picture.
        for (std::size_t k = 0; k < rows; ++k) {
            const std::uint8_t* __restrict row = pixels + (top + k) * width * Bytes;
            std::uint8_t* __restrict column = columns.data() + k * Channels;
            std::size_t x = 0;
            if (Channels == 3 && (k + 1) * Channels < kRowLanes) {
                for (const std::size_t words = Bytes == 4 ? width : width - 1; x < words; ++x)
                    std::memcpy(column + x * kRowLanes, row + x * Bytes, 4);
            }
            for (; x < width; ++x)
                for (std::size_t c = 0; c < Channels; ++c)
                    column[x * kRowLanes + c] = row[x * Bytes + c];
        }
        BlurColumnsOfRows(columns.data(), blurred.data(), width, r);
        for (std::size_t k = 0; k < rows; ++k) {
            const std::uint8_t* __restrict column = blurred.data() + k * Channels;
            std::uint8_t* __restrict row = ringRows.data() + ((top + k) % ring.capacity) * rowBytes;
            std::size_t x = 0;
            if (Channels == 3) {
                for (; x + 1 < width; ++x)
                    std::memcpy(row + x * Channels, column + x * kRowLanes, 4);
            }
            for (; x < width; ++x)
                for (std::size_t c = 0; c < Channels; ++c)
                    row[x * Channels + c] = column[x * kRowLanes + c];
        }
        // Row y down the columns needs the rows' results up to y + r + 1.
        const std::size_t made = top + rows;
        const std::size_t ready = made == height              ? height
                                  : made > std::size_t(r) + 1 ? made - std::size_t(r) - 1
                                                              : 0;
        if (ready <= done) continue;
        for (std::size_t first = 0; first < rowBytes; first += kColumnLanes) {
            const std::size_t lanes = std::min(kColumnLanes, rowBytes - first);
            if (done == 0) {
                const TRIANGLE_SUMS strip{sums.sum + first, sums.left + first, sums.right + first};
                StartSums(
                    strip, ring.At(0) + first, [&](int k) { return ring.At(k) + first; }, lanes, r);
            }
            MoveDown(sums, ring, first, lanes, done, ready, r, result, resultRows);
        }
        if (!kDirect) {
            // Colour back beside the untouched alpha.
            for (std::size_t y = done; y < ready; ++y) {
                const std::uint8_t* colour = result + (y % resultRows) * rowBytes;
                std::uint8_t* row = pixels + y * width * Bytes;
                for (std::size_t x = 0; x < width; ++x)
                    std::copy_n(colour + x * Channels, Channels, row + x * Bytes);
            }
        }
        done = ready;
    }
}

}  // namespace

bool CQZ_ImageFilterGaussianBlur::Apply(CQZ_Image* image) {
    if (!(radius >= 0.0 && radius < kMaxRadius + 1.0)) return false;
    const int r = static_cast<int>(radius);
    if (image == nullptr || r == 0 || !Whole(*image) || PixelCount(*image) == 0) return true;
    const std::size_t width = image->width, height = image->height;
    std::uint8_t* pixels = image->pixels.data();
    if (image->bitsPerPixel == 8)
        StackBlur<1, 1>(pixels, width, height, r);
    else if (image->bitsPerPixel == 24)
        StackBlur<3, 3>(pixels, width, height, r);
    else
        StackBlur<4, 3>(pixels, width, height, r);
    return true;
}
