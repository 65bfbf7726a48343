#include "foundation/codecs/png_chunks.h"

#include <cstring>

bool PngChunksLieInFile(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < 8) return false;
    std::size_t at = 8;
    while (size - at >= 8) {
        const std::uint32_t length = std::uint32_t(bytes[at]) << 24 |
                                     std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // Length, type, data and CRC.
        if (length > 0x7FFFFFFFu || std::uint64_t(length) + 12 > size - at) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t(length);
    }
    return true;
}
