/*
 * Walks the chunks of a PNG file held in memory, without libpng, to test its claimed lengths and
 * picture size. Both checks step from chunk to chunk by the big-endian length plus 12 bytes,
 * starting after the 8-byte signature.
 */
#include "foundation/codecs/png_chunks.h"

#include <cstring>

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool PngChunksLieInFile(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < 8) return false;
    std::size_t at = 8;
    // Each accepted chunk fits in what is left, so the subtraction cannot wrap.
    while (size - at >= 8) {
        const std::uint32_t length = BigEndian32(bytes + at);
        // Length, type, data and CRC.
        if (length > 0x7FFFFFFFu || std::uint64_t(length) + 12 > size - at) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t(length);
    }
    return true;
}

bool PngDataCanHold(const std::uint8_t* bytes, std::size_t size, std::uint32_t width,
                    std::uint32_t height) {
    constexpr std::uint64_t kDeflateMostBytesPerByte = 1032;
    if (bytes == nullptr || size < 33) return false;
    // IHDR data starts at byte 16, after signature, length and type. Width and height take 8
    // bytes, then come depth and colour type.
    const std::uint64_t depth = bytes[24];
    const std::uint8_t colourType = bytes[25];
    const std::uint64_t channels = colourType == 2   ? 3
                                   : colourType == 4 ? 2
                                   : colourType == 6 ? 4
                                                     : 1;
    const std::uint64_t rowBytes = (std::uint64_t(width) * channels * depth + 7) / 8;
    std::uint64_t streamBytes = 0;
    // The whole chunks only.
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = BigEndian32(bytes + at);
        if (length > size - at - 12) break;
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0) streamBytes += length;
        at += 12 + std::size_t(length);
    }
    // A 1000 x 1000 RGB picture of depth 8 has 3,000,000 bytes and needs at least 2907 bytes of
    // IDAT data.
    return rowBytes * height <= kDeflateMostBytesPerByte * streamBytes;
}
