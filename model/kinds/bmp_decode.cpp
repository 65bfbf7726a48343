#include "model/kinds/bmp_decode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "model/kinds/picture_codec.h"

namespace {

std::uint32_t Little32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A run-length picture's area is not bounded by its data: a run of 255
// pixels takes two bytes, and an end of line, a jump or the end of the
// picture leave the rest unwritten. Pictures beyond this many pixels a byte
// of data (a few megabytes whatever the data) are refused as hostile.
constexpr std::uint64_t kRleMostPixelsPerByte = 2048;
constexpr std::uint64_t kRleAlwaysAllowedPixels = std::uint64_t(1) << 20;

// One channel of a bit-field pixel, scaled to 8 bits.
struct BIT_FIELD {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit BIT_FIELD(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
    }
    bool Contiguous() const {
        const std::uint32_t v = mask >> shift;
        return mask == 0 || (v & (v + 1)) == 0;
    }
    std::uint8_t Take(std::uint32_t pixel) const {
        if (mask == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        return static_cast<std::uint8_t>(v * 255 / ((1u << bits) - 1));
    }
};

// Run-length data into one palette index a pixel, bottom row first; pixels
// the data skips keep index 0. False when the data ends before the end mark
// with rows still to fill.
bool DecodeRunLengths(const std::uint8_t* p, std::size_t n, int bits, std::uint64_t width,
                      std::uint64_t rows, std::vector<std::uint8_t>& indices) {
    std::size_t at = 0;
    std::uint64_t x = 0, y = 0;
    auto put = [&](std::uint8_t index) {
        if (x < width && y < rows) indices[std::size_t(y * width + x)] = index;
        ++x;
    };
    auto nibble = [bits](std::uint8_t byte, unsigned i) {
        return bits == 8 ? byte : std::uint8_t(i % 2 == 0 ? byte >> 4 : byte & 15);
    };
    while (y < rows) {
        if (n - at < 2) return false;
        const std::uint8_t count = p[at], value = p[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) put(nibble(value, i));
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // a jump right and up
            if (n - at < 2) return false;
            x += p[at];
            y += p[at + 1];
            at += 2;
        } else {  // `value` pixels as they are, padded to a whole word
            const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2;
            if (n - at < bytes) return false;
            for (unsigned i = 0; i < value; ++i) put(nibble(p[at + (bits == 8 ? i : i / 2)], i));
            at += std::min(n - at, (bytes + 1) & ~std::size_t(1));
        }
    }
    return true;
}

}  // namespace

BmpRefusal DecodeBmpPicture(const std::uint8_t* data, std::size_t size, BMP_PICTURE& out) {
    if (data == nullptr || size < 14) return BmpRefusal::ShortFileHeader;
    if (data[0] != 'B' || data[1] != 'M') return BmpRefusal::Magic;
    const std::uint32_t dataOffset = Little32(data + 10);
    if (size < 18) return BmpRefusal::ShortInfoHeader;
    const std::uint32_t headerSize = Little32(data + 14);
    // The core header (12 bytes) of the oldest files, or a Windows info
    // header of 40 bytes or more.
    const bool core = headerSize == 12;
    if ((!core && headerSize < 40) || headerSize > size - 14) return BmpRefusal::ShortInfoHeader;
    const std::uint8_t* info = data + 14;
    std::int64_t width, height;
    std::uint16_t bits;
    std::uint32_t compression = 0, coloursUsed = 0;
    std::int32_t perMetreX = 0, perMetreY = 0;
    if (core) {
        width = Little16(info + 4);
        height = Little16(info + 6);
        bits = Little16(info + 10);
    } else {
        width = static_cast<std::int32_t>(Little32(info + 4));
        height = static_cast<std::int32_t>(Little32(info + 8));
        bits = Little16(info + 14);
        compression = Little32(info + 16);
        perMetreX = static_cast<std::int32_t>(Little32(info + 24));
        perMetreY = static_cast<std::int32_t>(Little32(info + 28));
        coloursUsed = Little32(info + 32);
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return BmpRefusal::Depth;
    // 0 plain, 1 and 2 run lengths of 8 and 4 bits, 3 bit fields, 6 bit
    // fields with alpha.
    const bool runLengths = compression == 1 || compression == 2;
    const bool fields = compression == 3 || compression == 6;
    if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (fields && bits != 16 && bits != 32) || (compression > 3 && compression != 6))
        return BmpRefusal::Compression;

    std::uint64_t tableAt = 14 + std::uint64_t(headerSize);
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    if (fields) {
        // Later headers hold the masks; after a 40-byte one they follow it.
        const bool inHeader = headerSize >= 52;
        const std::uint64_t masksAt = inHeader ? 14 + 40 : tableAt;
        const int count = compression == 6 || headerSize >= 56 ? 4 : 3;
        // Some writers name bit fields without writing them (the pixels
        // start right after the header): the usual masks of the depth then.
        const bool missing = !inHeader && dataOffset != 0 && dataOffset < masksAt + 4u * count;
        if (!missing) {
            if (masksAt + 4u * count > size) return BmpRefusal::BitFields;
            for (int i = 0; i < count; ++i) masks[i] = Little32(data + masksAt + 4u * i);
            if (!inHeader) tableAt += 4u * count;
        }
        const BIT_FIELD r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
        const std::uint32_t all = masks[0] | masks[1] | masks[2] | masks[3];
        const bool overlap = (masks[0] & masks[1]) || (masks[0] & masks[2]) ||
                             (masks[1] & masks[2]) || (masks[3] & (masks[0] | masks[1] | masks[2]));
        if ((masks[0] | masks[1] | masks[2]) == 0 || overlap || (bits == 16 && all > 0xFFFF) ||
            !r.Contiguous() || !g.Contiguous() || !b.Contiguous() || !a.Contiguous())
            return BmpRefusal::BitFields;
    }

    const bool topDown = height < 0;
    const std::uint64_t rows = std::uint64_t(topDown ? -height : height);
    if (width <= 0 || rows == 0 || std::uint64_t(width) * rows > kMaxPicturePixels ||
        (runLengths && topDown))
        return BmpRefusal::Size;

    // The colour table: the count the header gives, or with none, a full
    // table when the data offset leaves room for it (the core header names
    // no count: the table fills the room up to the pixels). Without any, the
    // indices are grey levels.
    const unsigned entryBytes = core ? 3 : 4;
    const std::uint64_t most = bits <= 8 ? std::uint64_t(1) << bits : 0;
    std::uint64_t entries = 0;
    if (bits <= 8) {
        if (coloursUsed > 256) return BmpRefusal::Palette;
        entries = coloursUsed;
        if (entries == 0 && (core || dataOffset >= tableAt + most * entryBytes)) entries = most;
        if ((core || coloursUsed == 0) && dataOffset > tableAt)
            entries = std::min<std::uint64_t>(most, (dataOffset - tableAt) / entryBytes);
    }
    const std::uint64_t tableEnd = tableAt + entries * entryBytes;
    if (tableEnd > size) return BmpRefusal::Palette;
    // Pixels start at the data offset; a file without one has them right
    // after the colour table.
    const std::uint64_t pixelsAt = dataOffset == 0 ? tableEnd : dataOffset;
    if (pixelsAt < tableEnd || pixelsAt > size) return BmpRefusal::Offset;
    const std::uint64_t dataBytes = size - pixelsAt;
    const std::uint64_t area = std::uint64_t(width) * rows;
    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 7) / 8;
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    if (runLengths) {
        if (area > std::max(kRleAlwaysAllowedPixels, dataBytes * kRleMostPixelsPerByte))
            return BmpRefusal::Size;
    } else if ((rows - 1) * stride + rowBytes > dataBytes) {
        // Every row whole; only the last one's padding may be missing.
        return BmpRefusal::Data;
    }

    std::array<std::array<std::uint8_t, 3>, 256> colours{};  // past the table: black
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(entries, 256); ++i) {
        const std::uint8_t* entry = data + tableAt + i * entryBytes;
        colours[i] = {entry[2], entry[1], entry[0]};
    }
    if (bits <= 8 && entries == 0) {
        for (std::uint64_t i = 0; i < most; ++i) {
            const auto level = static_cast<std::uint8_t>(i * 255 / (most - 1));
            colours[i] = {level, level, level};
        }
    }
    std::vector<std::uint8_t> indices;
    if (runLengths) {
        indices.assign(std::size_t(area), 0);
        if (!DecodeRunLengths(data + pixelsAt, std::size_t(dataBytes), bits, std::uint64_t(width),
                              rows, indices))
            return BmpRefusal::Data;
    }

    const BIT_FIELD red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    PixelBytes rgba;
    rgba.resize(std::size_t(area) * 4);
    bool fourthBytes = false;  // a plain 32-bit file's fourth bytes are not all 0
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint64_t stored = topDown ? y : rows - 1 - y;
        const std::uint8_t* row = data + pixelsAt + stored * stride;
        std::uint8_t* target = rgba.data() + std::size_t(y * std::uint64_t(width) * 4);
        for (std::int64_t x = 0; x < width; ++x, target += 4) {
            target[3] = 255;
            if (runLengths || bits <= 8) {
                unsigned index;
                if (runLengths)
                    index = indices[std::size_t(stored * std::uint64_t(width) + std::uint64_t(x))];
                else if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                std::copy_n(colours[index].data(), 3, target);
            } else if (bits == 24) {
                const std::uint8_t* p = row + x * 3;
                target[0] = p[2], target[1] = p[1], target[2] = p[0];
            } else {
                const std::uint32_t pixel =
                    bits == 16 ? Little16(row + x * 2) : Little32(row + x * 4);
                target[0] = red.Take(pixel);
                target[1] = green.Take(pixel);
                target[2] = blue.Take(pixel);
                if (fields && masks[3] != 0) {
                    target[3] = alpha.Take(pixel);
                } else if (bits == 32 && !fields) {
                    target[3] = static_cast<std::uint8_t>(pixel >> 24);
                    fourthBytes = fourthBytes || target[3] != 0;
                }
            }
        }
    }
    // Most plain 32-bit files leave the fourth byte 0: they are opaque.
    if (bits == 32 && !fields && !fourthBytes)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    bool translucent = false;
    for (std::size_t i = 3; i < rgba.size() && !translucent; i += 4) translucent = rgba[i] != 255;

    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(rows);
    out.pixelsPerMetreX = perMetreX;
    out.pixelsPerMetreY = perMetreY;
    out.bitsPerPixel = bits;
    out.hasAlpha = translucent;
    out.rgba = std::move(rgba);
    return BmpRefusal::None;
}
