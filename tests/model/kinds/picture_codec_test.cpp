// The picture decoders refuse files whose claimed size their data cannot hold
// before they allocate the picture, refuse damaged data, and keep resolutions
// within range; an encoded PNG keeps its resolution.
#include "model/kinds/picture_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/bounded_child.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}
void PutLittle16(Bytes& out, std::uint32_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
void PutLittle32(Bytes& out, std::uint32_t value) {
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutPngChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(&out[typeAt], out.size() - typeAt));
}

// An 8-bit RGBA PNG of the claimed size whose only data is an empty zlib stream.
Bytes ClaimingPng(std::uint32_t width, std::uint32_t height) {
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
Bytes GreyJpeg(std::uint16_t width, std::uint16_t height, const Bytes& scan) {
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
// the given resolution (dots per inch as a fraction), uncompressed unless told.
Bytes GreyTiff(std::uint32_t width, std::uint32_t height, const Bytes& data,
               std::uint32_t resolution = 72, std::uint16_t compression = 1) {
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
        {277, kShort, 1},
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

using testing_support::ChildOutcome;
using Outcome = ChildOutcome;

// The decode runs in a child whose address space may grow by at most the
// budget, so that a decoder that commits memory the data cannot fill fails
// instead of passing slowly.
Outcome DecodeWithin(std::uint64_t budget, const std::function<bool()>& decode) {
    return testing_support::RunBoundedChild(budget, decode);
}

constexpr std::uint64_t kBudget = 192u << 20;

TEST(PictureCodecTest, TinyFilesClaimingHugePicturesAreRefusedWithinLittleMemory) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"png", ClaimingPng(16384, 16384)},
        {"jpeg without data", GreyJpeg(16384, 16384, {})},
        {"tiff", GreyTiff(16384, 16384, {0x80})},
        {"tiff of old jpeg", GreyTiff(16384, 16384, {0xFF, 0xD8}, 72, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(SniffPictureFormat(c.bytes), PictureFormat::Unknown);
        EXPECT_EQ(DecodeWithin(kBudget,
                               [&c] {
                                   CQZ_Image picture;
                                   return DecodePicture(c.bytes, picture);
                               }),
                  Outcome::Refused);
    }
}

TEST(PictureCodecTest, HighlyCompressedPicturesStillDecode) {
    CQZ_Image solid;
    solid.width = solid.height = 2048;
    solid.pixels.assign(std::size_t(2048) * 2048 * 4, 0xFF);
    Bytes png;
    ASSERT_TRUE(EncodePng(solid, png));
    ASSERT_LT(png.size(), solid.pixels.size() / 500);
    // Two bits a block: 256 x 256 blocks of mid grey in 16 KiB.
    const Bytes jpeg = GreyJpeg(2048, 2048, Bytes(256 * 256 / 4, 0x00));
    for (const Bytes* bytes : {static_cast<const Bytes*>(&png), &jpeg}) {
        SCOPED_TRACE(bytes == &png ? "png" : "jpeg");
        EXPECT_EQ(DecodeWithin(kBudget,
                               [bytes] {
                                   CQZ_Image picture;
                                   return DecodePicture(*bytes, picture) && picture.width == 2048 &&
                                          picture.height == 2048;
                               }),
                  Outcome::Accepted);
    }
}

TEST(PictureCodecTest, JpegWhoseDataEndsEarlyIsRefused) {
    // 16 x 8 pixels are two blocks: "00 00" and ones to the byte's end.
    CQZ_Image picture;
    ASSERT_TRUE(DecodeJpeg(GreyJpeg(16, 8, {0x0F}), picture));
    EXPECT_EQ(picture.width, 16u);
    EXPECT_EQ(picture.pixels[0], 128);
    EXPECT_EQ(picture.pixels[3], 255);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"no scan data", GreyJpeg(16, 16, {})},
        {"half the scan data", GreyJpeg(64, 8, {0x00})},
        {"a bad code", GreyJpeg(16, 8, {0xFF, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Image refused;
        EXPECT_FALSE(DecodeJpeg(c.bytes, refused));
    }
}

TEST(PictureCodecTest, TiffResolutionsBeyondIntAreHeldAtTheLargest) {
    const struct {
        std::uint32_t dotsPerInch;
        int expected;
    } cases[] = {{300, 300}, {4294967295u, INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        CQZ_Image picture;
        ASSERT_TRUE(DecodeTiff(GreyTiff(1, 1, {0x80}, c.dotsPerInch), picture));
        EXPECT_EQ(picture.pixels[2], 0x80);
        EXPECT_EQ(picture.dpiX, c.expected);
        EXPECT_EQ(picture.dpiY, c.expected);
    }
}

TEST(PictureCodecTest, EncodedPngKeepsItsResolution) {
    const struct {
        int dpiX, dpiY;
        int backX, backY;  // as read back
    } cases[] = {
        {72, 72, 72, 72},
        {300, 300, 300, 300},
        {600, 150, 600, 150},
        {1, 1, 1, 1},
        {2400, 2400, 2400, 2400},
        // Beyond the largest PNG number: held at it.
        {INT_MAX, INT_MAX, 54546085, 54546085},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpiX) + " x " + std::to_string(c.dpiY));
        CQZ_Image picture;
        picture.width = 3;
        picture.height = 2;
        picture.dpiX = c.dpiX;
        picture.dpiY = c.dpiY;
        picture.pixels.assign(3 * 2 * 4, 0x7F);
        Bytes png;
        ASSERT_TRUE(EncodePng(picture, png));
        // One whole pHYs chunk (per metre) before the pixel data, its CRC right.
        std::size_t at = 8, found = 0;
        bool beforeData = true, seenData = false;
        while (at + 12 <= png.size()) {
            const std::uint32_t length = std::uint32_t(png[at]) << 24 |
                                         std::uint32_t(png[at + 1]) << 16 |
                                         std::uint32_t(png[at + 2]) << 8 | png[at + 3];
            ASSERT_LE(at + 12 + length, png.size());
            const std::string type(png.begin() + at + 4, png.begin() + at + 8);
            const std::uint32_t crc = std::uint32_t(png[at + 8 + length]) << 24 |
                                      std::uint32_t(png[at + 9 + length]) << 16 |
                                      std::uint32_t(png[at + 10 + length]) << 8 |
                                      png[at + 11 + length];
            EXPECT_EQ(crc, Crc32(&png[at + 4], 4 + length)) << type;
            if (type == "IDAT") seenData = true;
            if (type == "pHYs") {
                ++found;
                beforeData = !seenData;
                EXPECT_EQ(length, 9u);
                EXPECT_EQ(png[at + 16], 1);
            }
            at += 12 + length;
        }
        EXPECT_EQ(at, png.size());
        EXPECT_EQ(found, 1u);
        EXPECT_TRUE(beforeData);
        CQZ_Image back;
        ASSERT_TRUE(DecodePng(png, back));
        EXPECT_EQ(back.width, 3u);
        EXPECT_EQ(back.pixels, picture.pixels);
        EXPECT_EQ(back.dpiX, c.backX);
        EXPECT_EQ(back.dpiY, c.backY);
    }
}

}  // namespace
