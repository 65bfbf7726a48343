#pragma once
// Small picture files built byte by byte for the decoder tests: claimed sizes
// their data cannot fill, and pictures that pack much into little.
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace picture_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void PutBig32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}
inline void PutLittle16(Bytes& out, std::uint32_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
inline void PutLittle32(Bytes& out, std::uint32_t value) {
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline void PutPngChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(&out[typeAt], out.size() - typeAt));
}

// An 8-bit RGBA PNG of the claimed size whose only data is an empty zlib stream.
inline Bytes ClaimingPng(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutPngChunk(out, "IHDR", header);
    PutPngChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutPngChunk(out, "IEND", {});
    return out;
}

// A baseline grey JPEG whose Huffman tables have one one-bit code each (a DC
// difference of 0, the end of the block), so that every block of mid grey
// takes two bits of `scan`.
inline Bytes GreyJpeg(std::uint16_t width, std::uint16_t height, const Bytes& scan) {
    Bytes out = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    out.insert(out.end(), 64, 1);
    out.insert(out.end(),
               {0xFF, 0xC0, 0x00, 0x0B, 0x08, std::uint8_t(height >> 8), std::uint8_t(height),
                std::uint8_t(width >> 8), std::uint8_t(width), 0x01, 0x01, 0x11, 0x00});
    for (std::uint8_t tableClass : {0x00, 0x10}) {
        out.insert(out.end(), {0xFF, 0xC4, 0x00, 0x14, tableClass, 0x01});
        out.insert(out.end(), 15, 0);
        out.push_back(0x00);
    }
    out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    out.insert(out.end(), scan.begin(), scan.end());
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// An 8-bit grey TIFF of the claimed size whose one strip holds `data`, at
// the given resolution (dots per inch as a fraction), uncompressed and of one
// sample a pixel unless told.
inline Bytes GreyTiff(std::uint32_t width, std::uint32_t height, const Bytes& data,
                      std::uint32_t resolution = 72, std::uint16_t compression = 1,
                      std::uint16_t samples = 1) {
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t value;
    };
    constexpr std::uint16_t kShort = 3, kLong = 4, kRational = 5;
    constexpr std::uint32_t kEntries = 12;
    constexpr std::uint32_t kRationalAt = 8 + 2 + kEntries * 12 + 4;
    constexpr std::uint32_t kDataAt = kRationalAt + 8;
    const Entry entries[kEntries] = {
        {256, kLong, width},
        {257, kLong, height},
        {258, kShort, 8},
        {259, kShort, compression},
        {262, kShort, 1},
        {273, kLong, kDataAt},
        {277, kShort, samples},
        {278, kLong, height},
        {279, kLong, std::uint32_t(data.size())},
        {282, kRational, kRationalAt},
        {283, kRational, kRationalAt},
        {296, kShort, 2},
    };
    Bytes out = {'I', 'I', 42, 0};
    PutLittle32(out, 8);
    PutLittle16(out, kEntries);
    for (const Entry& e : entries) {
        PutLittle16(out, e.tag);
        PutLittle16(out, e.type);
        PutLittle32(out, 1);
        if (e.type == kShort) {
            PutLittle16(out, e.value);
            PutLittle16(out, 0);
        } else {
            PutLittle32(out, e.value);
        }
    }
    PutLittle32(out, 0);
    PutLittle32(out, resolution);
    PutLittle32(out, 1);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An 8-bit grey PNG of one shade, deflated row by row: 16384 x 16384 pixels
// take some 260 KB.
inline Bytes UniformGreyPng(std::uint32_t width, std::uint32_t height, std::uint8_t shade) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});
    PutPngChunk(out, "IHDR", header);
    Bytes row(std::size_t(width) + 1, shade);
    row[0] = 0;  // no filter
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    Bytes data(1 << 16);
    Bytes packed;
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = data.data();
            stream.avail_out = static_cast<uInt>(data.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.insert(packed.end(), data.begin(), data.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    PutPngChunk(out, "IDAT", packed);
    PutPngChunk(out, "IEND", {});
    return out;
}

}  // namespace picture_fixtures
