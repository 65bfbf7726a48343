#pragma once
// Files of the compressed and PES formats built from their layouts.
#include <string>
#include <vector>

#include "embroidery_trace.h"
#include "hus_stream_encoder.h"
#include "support/little_endian.h"

namespace embroidery_test {

inline void Append16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A PEC section: "LA:", the colour count byte and indexes, the stitches at 532.
inline std::string PecSection(std::uint8_t countByte, const std::vector<std::uint8_t>& indexes,
                              const std::string& stitches) {
    std::string section = "LA:design";
    section.resize(48, ' ');
    section.push_back(static_cast<char>(countByte));
    for (std::uint8_t index : indexes) section.push_back(static_cast<char>(index));
    section.resize(532, '\0');
    return section + stitches;
}

inline std::string PecFile(const std::string& section) {
    return "#PEC0001" + section;
}

// A PES file whose object section follows at once (0xFFFF) or after a
// search for FF FF (any other value).
inline std::string PesFile(const std::string& section, bool direct) {
    std::string objects;
    Append16(objects, 7);
    objects += "CEmbOne";
    for (int i = 0; i < 8; ++i) Append16(objects, static_cast<std::uint16_t>(i));
    for (int i = 0; i < 6; ++i) testing_support::Append32(objects, 0x3F800000);  // 1.0f
    for (int i = 0; i < 5; ++i) Append16(objects, 9);
    testing_support::Append32(objects, 0);
    testing_support::Append32(objects, 0);
    Append16(objects, 1);
    testing_support::Append32(objects, 0xFFFF);
    Append16(objects, 7);
    objects += "CSewSeg";
    std::string bytes = "#PES0001";
    testing_support::Append32(bytes, 0);  // the PEC offset, set below
    for (int i = 0; i < 3; ++i) Append16(bytes, 0);
    testing_support::Append32(bytes, direct ? 0xFFFF : 0x12345678);
    if (!direct) bytes += std::string("\x01\xFF\x02\xFF\xFF", 5);
    bytes += objects;
    testing_support::Put32(bytes, 8, static_cast<std::uint32_t>(bytes.size()));
    return bytes + section;
}

struct HusStreams {
    std::vector<std::uint8_t> attributes;
    std::vector<std::uint8_t> xs;
    std::vector<std::uint8_t> ys;
};

inline HusStreams EncodeStitches(const std::vector<std::uint8_t>& attributes,
                                 const std::vector<std::uint8_t>& xs,
                                 const std::vector<std::uint8_t>& ys) {
    return {EncodeLiterals(attributes), EncodeLiterals(xs), EncodeLiterals(ys)};
}

// The shared header, then `colors` (codes or the scrambled block), then the streams.
inline std::string HusLikeFile(std::int32_t stitches, std::int32_t colorCount,
                               const std::string& colors, const HusStreams& streams) {
    std::string bytes(42, '\0');
    const auto a = static_cast<std::uint32_t>(42 + colors.size());
    const auto x = static_cast<std::uint32_t>(a + streams.attributes.size());
    const auto y = static_cast<std::uint32_t>(x + streams.xs.size());
    testing_support::Put32(bytes, 4, static_cast<std::uint32_t>(stitches));
    testing_support::Put32(bytes, 8, static_cast<std::uint32_t>(colorCount));
    testing_support::Put32(bytes, 20, a);
    testing_support::Put32(bytes, 24, x);
    testing_support::Put32(bytes, 28, y);
    return bytes + colors + Text(streams.attributes) + Text(streams.xs) + Text(streams.ys);
}

inline std::string HusFile(const std::vector<std::uint16_t>& codes, const HusStreams& streams,
                           std::int32_t stitches) {
    std::string colors;
    for (std::uint16_t code : codes) Append16(colors, code);
    return HusLikeFile(stitches, static_cast<std::int32_t>(codes.size()), colors, streams);
}

// A VIP file whose stored colour bytes are all zero.
inline std::string VipFile(std::int32_t colorCount, const HusStreams& streams, std::int32_t stitches) {
    std::string colors(4, '\0');
    colors += std::string(4 * static_cast<size_t>(colorCount), '\0');
    return HusLikeFile(stitches, colorCount, colors, streams);
}

}  // namespace embroidery_test
