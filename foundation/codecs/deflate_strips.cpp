#include "foundation/codecs/deflate_strips.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <thread>

namespace {

// Below this much data a strip's fresh start costs more than its thread saves.
constexpr std::size_t kLeastStripBytes = std::size_t{1} << 20;
constexpr unsigned kMostStrips = 8;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

struct Strip {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool last = false;
    std::vector<std::uint8_t> packed;
    bool ok = false;
};

// Walks the raw deflate blocks of `packed` (which inflate to `size` bytes)
// to its final block; clears that block's final flag and appends an empty
// stored block after its end, so that another stream may follow.
bool OpenEnd(std::vector<std::uint8_t>& packed, std::size_t size) {
    // zlib counts what it reads and writes in one call in 32 bits.
    if (packed.size() > UINT32_MAX || size >= UINT32_MAX) return false;
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return false;
    std::vector<std::uint8_t> junk(size + 1);
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = junk.data();
    stream.avail_out = static_cast<uInt>(junk.size());
    std::size_t header = 0;  // the byte and bit of the block header being read
    unsigned headerBit = 1;
    bool ended = false;
    unsigned unusedBits = 0;
    for (;;) {
        const int status = inflate(&stream, Z_BLOCK);
        if (status != Z_OK && status != Z_BUF_ERROR) break;
        if ((stream.data_type & 128) != 0) {
            unusedBits = unsigned(stream.data_type & 7);
            if ((stream.data_type & 64) != 0) {
                ended = true;
                break;
            }
            // The next block's header starts at the first unused bit.
            const std::size_t used = std::size_t(stream.next_in - packed.data());
            if (unusedBits != 0) {
                header = used - 1;
                headerBit = 0x100u >> unusedBits;
            } else {
                header = used;
                headerBit = 1;
            }
        }
        if (status == Z_BUF_ERROR) break;
    }
    const std::size_t used = std::size_t(stream.next_in - packed.data());
    inflateEnd(&stream);
    if (!ended || header >= packed.size() || stream.total_out != size) return false;
    packed[header] = std::uint8_t(packed[header] & ~headerBit);
    packed.resize(used);
    // An empty stored block: three header bits of zero, the rest of the
    // byte skipped, a length of 0 and its complement.
    if (unusedBits < 3) packed.push_back(0);
    packed.insert(packed.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

void PackStrip(Strip& strip, int level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(level));
    if (!compressor) return;
    try {
        strip.packed.resize(libdeflate_deflate_compress_bound(compressor.get(), strip.size));
        const std::size_t packed = libdeflate_deflate_compress(
            compressor.get(), strip.data, strip.size, strip.packed.data(), strip.packed.size());
        if (packed == 0) return;
        strip.packed.resize(packed);
        strip.ok = strip.last || OpenEnd(strip.packed, strip.size);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
}

// The zlib header libdeflate writes for the level: deflate with a 32 KiB
// window, the level's class, and the check bits.
std::uint16_t ZlibHeader(int level) {
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (levelClass << 6);
    header += 31 - header % 31;
    return std::uint16_t(header);
}

}  // namespace

unsigned DeflateStripCount(std::size_t size) {
    // The count follows the size alone, so that the same picture packs to the
    // same bytes on every machine; the strips run on as many cores as there are.
    const std::size_t bySize = size / kLeastStripBytes;
    return unsigned(std::max<std::size_t>(1, std::min<std::size_t>(kMostStrips, bySize)));
}

bool PackZlibInStrips(const std::uint8_t* data, std::size_t size, std::size_t unit, int level,
                      unsigned strips, std::vector<std::uint8_t>& out) {
    if (data == nullptr || size == 0 || unit == 0 || size % unit != 0 || strips == 0) return false;
    const std::size_t units = size / unit;
    strips = unsigned(std::min<std::size_t>(strips, units));
    std::vector<Strip> pieces(strips);
    for (unsigned i = 0; i < strips; ++i) {
        const std::size_t first = units * i / strips, end = units * (i + 1) / strips;
        pieces[i].data = data + first * unit;
        pieces[i].size = (end - first) * unit;
        pieces[i].last = i + 1 == strips;
    }
    {
        std::vector<std::jthread> workers;
        for (unsigned i = 1; i < strips; ++i) {
            try {
                workers.emplace_back([&pieces, i, level] { PackStrip(pieces[i], level); });
            } catch (const std::exception&) {
                PackStrip(pieces[i], level);  // no thread to be had: here, in turn
            }
        }
        PackStrip(pieces[0], level);
    }
    const std::size_t before = out.size();
    try {
        const std::uint16_t header = ZlibHeader(level);
        out.push_back(std::uint8_t(header >> 8));
        out.push_back(std::uint8_t(header));
        for (const Strip& piece : pieces) {
            if (!piece.ok) {
                out.resize(before);
                return false;
            }
            out.insert(out.end(), piece.packed.begin(), piece.packed.end());
        }
        const std::uint32_t check = libdeflate_adler32(1, data, size);
        out.insert(out.end(), {std::uint8_t(check >> 24), std::uint8_t(check >> 16),
                               std::uint8_t(check >> 8), std::uint8_t(check)});
    } catch (const std::bad_alloc&) {
        out.resize(before);
        return false;
    }
    return true;
}
