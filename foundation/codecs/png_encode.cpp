#include "foundation/codecs/png_encode.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/codecs/deflate_strips.h"

namespace {

// The share of zeros in filtered rows above which level 9 packs them quickly.
constexpr std::size_t kQuickPackZeroPercent = 97;

// What the IDAT chunks are split into; any length up to 2^31 - 1 is valid.
constexpr std::size_t kIdatChunkBytes = 1u << 20;

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                   std::uint8_t(value >> 8), std::uint8_t(value)};
    out.insert(out.end(), bytes, bytes + 4);
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t length) {
    PutBigEndian32(out, std::uint32_t(length));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length != 0) out.insert(out.end(), data, data + length);
    PutBigEndian32(out,
                   std::uint32_t(libdeflate_crc32(0, out.data() + start, out.size() - start)));
}

int ChannelsOf(PNG_ENCODE_COLOUR colour) {
    switch (colour) {
    case PNG_ENCODE_RGB: return 3;
    case PNG_ENCODE_RGBA: return 4;
    case PNG_ENCODE_PALETTE: return 1;
    }
    return 0;
}

// gcc at -O2 vectorises only loops that need neither a scalar remainder
// nor an overlap check, and every loop over a row needs both: the row
// filters are compiled with its cost model that weighs them instead.
#if defined(__GNUC__) && !defined(__clang__)
#define ZV_ROW_LOOPS __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define ZV_ROW_LOOPS
#endif

// libpng's measure of a filtered row: the bytes as signed values, summed
// without their signs; rows of smaller sums pack smaller. Plain loops of one
// operation each, which the compiler turns into vector code.
ZV_ROW_LOOPS std::uint64_t AbsoluteSum(const std::uint8_t* row, std::size_t length) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned v = row[i];
        sum += v < 128 ? v : 256 - v;
    }
    return sum;
}

// Filters row (with prior, the row above or zeros) into out: its filter
// byte, then the filtered bytes. `scratch` holds four rows of the same length.
ZV_ROW_LOOPS void FilterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length,
                            int bpp, PngRowFilters filters, std::uint8_t* scratch,
                            std::uint8_t* out) {
    if (filters == PngRowFilters::None) {
        out[0] = 0;
        std::memcpy(out + 1, row, length);
        return;
    }
    std::uint8_t* sub = scratch;
    std::uint8_t* up = scratch + length;
    std::uint8_t* average = scratch + 2 * length;
    std::uint8_t* paeth = scratch + 3 * length;
    const std::size_t step = std::min(std::size_t(bpp), length);
    // The first pixel has nothing on its left: a and c are zero, and the
    // Paeth predictor of (0, b, 0) is b.
    for (std::size_t i = 0; i < step; ++i) {
        sub[i] = row[i];
        up[i] = std::uint8_t(row[i] - prior[i]);
        average[i] = std::uint8_t(row[i] - (prior[i] >> 1));
        paeth[i] = up[i];
    }
    for (std::size_t i = 0; i < length; ++i) up[i] = std::uint8_t(row[i] - prior[i]);
    for (std::size_t i = step; i < length; ++i) {
        sub[i] = std::uint8_t(row[i] - row[i - step]);
        average[i] = std::uint8_t(row[i] - ((unsigned(row[i - step]) + prior[i]) >> 1));
    }
    for (std::size_t i = step; i < length; ++i) {
        const int a = row[i - step], b = prior[i], c = prior[i - step];
        const int pa = b > c ? b - c : c - b;
        const int pb = a > c ? a - c : c - a;
        const int sum = a + b - 2 * c;
        const int pc = sum < 0 ? -sum : sum;
        const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        paeth[i] = std::uint8_t(row[i] - predicted);
    }
    const std::uint8_t* candidates[5] = {row, sub, up, average, paeth};
    int best = 0;
    std::uint64_t least = AbsoluteSum(row, length);
    for (int f = 1; f < 5; ++f) {
        const std::uint64_t sum = AbsoluteSum(candidates[f], length);
        if (sum < least) least = sum, best = f;
    }
    out[0] = std::uint8_t(best);
    std::memcpy(out + 1, candidates[best], length);
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

std::size_t PackedSize(const std::vector<std::uint8_t>& data, int level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(level));
    if (!compressor) return 0;
    std::vector<std::uint8_t> packed(
        libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    return libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), packed.data(),
                                    packed.size());
}

// Whether the rows unfiltered pack at least a tenth smaller than filtered
// adaptively: strips of the rows, one in eight, packed both ways at a quick
// level. Pictures of fewer than four strips, too few to tell, stay adaptive.
bool UnfilteredPacksSmaller(const PNG_ENCODE_JOB& job, std::size_t length, int channels) {
    constexpr std::uint32_t kStripRows = 16, kStripEvery = 8, kLeastStrips = 4;
    constexpr int kSampleLevel = 6;
    if (job.height < kStripRows * kStripEvery * kLeastStrips) return false;
    const std::size_t stride = length + 1;
    std::vector<std::uint8_t> adaptive, plain;
    std::vector<std::uint8_t> rows(2 * length, 0), scratch(4 * length);
    for (std::uint32_t start = 0; start < job.height; start += kStripRows * kStripEvery) {
        std::uint8_t* current = rows.data();
        std::uint8_t* prior = rows.data() + length;
        if (start == 0) {
            std::fill(prior, prior + length, 0);
        } else {
            job.fillRow(start - 1, prior);
        }
        for (std::uint32_t y = start; y < std::min(job.height, start + kStripRows); ++y) {
            job.fillRow(y, current);
            adaptive.resize(adaptive.size() + stride);
            FilterRow(current, prior, length, channels, PngRowFilters::Adaptive, scratch.data(),
                      adaptive.data() + adaptive.size() - stride);
            plain.push_back(0);
            plain.insert(plain.end(), current, current + length);
            std::swap(current, prior);
        }
    }
    const std::size_t filtered = PackedSize(adaptive, kSampleLevel);
    const std::size_t unfiltered = PackedSize(plain, kSampleLevel);
    return filtered != 0 && unfiltered != 0 && unfiltered * 10 <= filtered * 9;
}

}  // namespace

bool EncodePngFile(const PNG_ENCODE_JOB& job, std::vector<std::uint8_t>& out) {
    const int channels = ChannelsOf(job.colour);
    if (channels == 0 || job.width == 0 || job.height == 0 || job.width > 0x7FFFFFFFu ||
        job.height > 0x7FFFFFFFu || !job.fillRow || job.level < 1 || job.level > 12)
        return false;
    if (job.colour == PNG_ENCODE_PALETTE &&
        (job.palette.empty() || job.palette.size() > 768 || job.palette.size() % 3 != 0))
        return false;
    const std::size_t length = std::size_t(job.width) * std::size_t(channels);
    const std::size_t stride = length + 1;
    if (std::uint64_t(stride) * job.height > std::uint64_t(SIZE_MAX) / 2) return false;
    const std::size_t before = out.size();
    try {
        PngRowFilters filters = job.filters;
        if (filters == PngRowFilters::AdaptiveOrNone)
            filters = UnfilteredPacksSmaller(job, length, channels) ? PngRowFilters::None
                                                                     : PngRowFilters::Adaptive;
        std::vector<std::uint8_t> filtered(stride * job.height);
        std::vector<std::uint8_t> rows(2 * length, 0);
        std::vector<std::uint8_t> scratch(filters == PngRowFilters::None ? 0 : 4 * length);
        std::uint8_t* current = rows.data();
        std::uint8_t* prior = rows.data() + length;  // zeros above the first row
        for (std::uint32_t y = 0; y < job.height; ++y) {
            job.fillRow(y, current);
            FilterRow(current, prior, length, channels, filters, scratch.data(),
                      filtered.data() + std::size_t(y) * stride);
            std::swap(current, prior);
        }
        std::vector<std::uint8_t> packed;
        std::size_t packedSize = 0;
        // Filtered rows that are not nearly all zeros (smooth gradients with
        // a little noise, whose long runs of near matches make level 9 slow)
        // are packed at the same level in strips, side by side on the cores
        // there are: on one core in about the time of one pass, a few hundred
        // bytes larger. Rows nearly all zeros, matched at full length at
        // once, and unfiltered rows pack quickly in one pass.
        const auto zeros = std::size_t(std::count(filtered.begin(), filtered.end(), 0));
        const bool inStrips = job.level >= 9 && filters != PngRowFilters::None &&
                              zeros < filtered.size() / 100 * kQuickPackZeroPercent;
        const unsigned strips = inStrips ? DeflateStripCount(filtered.size()) : 1;
        if (strips > 1 && PackZlibInStrips(filtered.data(), filtered.size(), stride,
                                           job.level, strips, packed)) {
            packedSize = packed.size();
        } else {
            std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
                libdeflate_alloc_compressor(job.level));
            if (!compressor) return false;
            packed.resize(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
            packedSize = libdeflate_zlib_compress(compressor.get(), filtered.data(),
                                                  filtered.size(), packed.data(), packed.size());
            if (packedSize == 0) return false;
        }
        filtered = {};

        static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        out.reserve(before + packedSize + packedSize / kIdatChunkBytes * 12 + 128 +
                    job.palette.size());
        out.insert(out.end(), kSignature, kSignature + 8);
        std::vector<std::uint8_t> header;
        PutBigEndian32(header, job.width);
        PutBigEndian32(header, job.height);
        // Depth 8, the colour type, deflate, adaptive filtering, no interlace.
        const std::uint8_t rest[5] = {8, std::uint8_t(job.colour), 0, 0, 0};
        header.insert(header.end(), rest, rest + 5);
        PutChunk(out, "IHDR", header.data(), header.size());
        if (job.colour == PNG_ENCODE_PALETTE)
            PutChunk(out, "PLTE", job.palette.data(), job.palette.size());
        if (job.pixelsPerMetreX != 0 && job.pixelsPerMetreY != 0) {
            std::vector<std::uint8_t> physical;
            PutBigEndian32(physical, job.pixelsPerMetreX);
            PutBigEndian32(physical, job.pixelsPerMetreY);
            physical.push_back(1);  // per metre
            PutChunk(out, "pHYs", physical.data(), physical.size());
        }
        for (std::size_t at = 0; at < packedSize; at += kIdatChunkBytes)
            PutChunk(out, "IDAT", packed.data() + at, std::min(kIdatChunkBytes, packedSize - at));
        PutChunk(out, "IEND", nullptr, 0);
    } catch (const std::bad_alloc&) {
        out.resize(before);
        return false;
    }
    return true;
}
