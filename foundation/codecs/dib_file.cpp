/*
 * Checks a device-independent bitmap held in memory and saves it as a BMP file. ParseDib reads the
 * header fields, tests them against the buffer's size and fills a layout with the place and size
 * of the pixels. SaveDibToBmpFile relies on that layout to put a 14-byte file header before the
 * bitmap.
 */
#include "foundation/codecs/dib_file.h"

#include <cstring>
#include <vector>

#include "foundation/files/file_path.h"

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxHeaderSize = 1024;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t U32(const std::uint8_t* p) {
    // Built byte by byte, so neither alignment nor the machine's byte order matters. The top byte
    // is cast first because shifting it as an int could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool KnownBitCount(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void PutU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool ParseDib(const std::uint8_t* dib, std::size_t size, DIB_LAYOUT& layout) {
    layout = DIB_LAYOUT{};
    if (!dib || size < kInfoHeaderSize) return false;
    const std::uint32_t headerSize = U32(dib);
    if (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize || headerSize > size)
        return false;
    const auto width = static_cast<std::int32_t>(U32(dib + 4));
    const auto rawHeight = static_cast<std::int32_t>(U32(dib + 8));
    const std::uint16_t bitCount = U16(dib + 14);
    const std::uint32_t compression = U32(dib + 16);
    const std::uint32_t colorsUsed = U32(dib + 32);
    // INT32_MIN is refused before the negation below, which would overflow on it.
    if (rawHeight == INT32_MIN || width <= 0 || width > kMaxDibSide || rawHeight == 0) return false;
    const std::int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (height > kMaxDibSide || !KnownBitCount(bitCount)) return false;
    if (compression != kCompressionRgb &&
        !(compression == kCompressionBitFields && (bitCount == 16 || bitCount == 32)))
        return false;
    // The three masks follow a plain header; larger headers hold them inside.
    std::size_t offset = headerSize;
    if (compression == kCompressionBitFields && headerSize == kInfoHeaderSize) offset += 12;
    std::size_t paletteEntries = colorsUsed;
    if (bitCount <= 8) {
        const std::size_t most = std::size_t{1} << bitCount;
        // An 8-bit image with colorsUsed 0 gets the full 256 entries, so after a 40-byte header
        // its pixels start at 40 + 1024 = 1064.
        if (paletteEntries == 0 || paletteEntries > most) paletteEntries = most;
    } else if (paletteEntries > 256) {
        return false;
    }
    offset += paletteEntries * 4;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    // The offset is tested first so that size - offset cannot wrap.
    if (offset > size || pixelBytes > size - offset) return false;
    layout = {headerSize,  width,  height,   rawHeight < 0, bitCount,
              compression, offset, rowBytes, pixelBytes};
    return true;
}

bool SaveDibToBmpFile(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path) {
    DIB_LAYOUT layout;
    if (!ParseDib(dib, size, layout) || path.IsEmpty()) return false;
    const std::size_t fileSize = kFileHeaderSize + layout.TotalBytes();
    if (fileSize > UINT32_MAX) return false;
    std::vector<std::uint8_t> file(fileSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(&file[2], static_cast<std::uint32_t>(fileSize));
    // Counted from the start of the file: a 24-bit image with a 40-byte header and no palette has
    // its pixels at 14 + 40 = 54.
    PutU32(&file[10], static_cast<std::uint32_t>(kFileHeaderSize + layout.pixelOffset));
    std::memcpy(&file[kFileHeaderSize], dib, layout.TotalBytes());
    return path.WriteData(file.data(), static_cast<std::uint32_t>(file.size()), true);
}
