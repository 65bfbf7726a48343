// The picture decoders refuse files whose claimed size their data cannot hold
// before they allocate the picture, refuse damaged data, and keep resolutions
// within range; an encoded PNG keeps its resolution.
#include "model/kinds/picture_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/bounded_child.h"
#include "tests/model/kinds/picture_fixtures.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using picture_fixtures::Bytes;
using picture_fixtures::ClaimingPng;
using picture_fixtures::Crc32;
using picture_fixtures::GreyJpeg;
using picture_fixtures::GreyTiff;
using picture_fixtures::PutBig32;

using testing_support::ChildOutcome;
using Outcome = ChildOutcome;

// The decode runs in a child whose address space may grow by at most the
// budget, so that a decoder that commits memory the data cannot fill fails
// instead of passing slowly.
Outcome DecodeWithin(std::uint64_t budget, const std::function<bool()>& decode) {
    return testing_support::RunBoundedChild(budget, decode);
}

// This is 192 MiB, set between what the two budgeted tests ask for. At four bytes a pixel, 16384 x
// 16384 needs 1 GiB and 8192 x 8192 needs 256 MiB, both above it, while the 2048 x 2048 pictures
// that must decode need 16 MiB.
constexpr std::uint64_t kBudget = 192u << 20;

// The claims grow by sides or by samples a pixel. The 32 x 32 TIFF claims 32 * 32 * 65534 bytes,
// just under 64 MiB, which fits the budget, so its refusal has to come from the decoder weighing
// the claim against 4096 bytes of data and not from running out of memory.
TEST(PictureCodecTest, TinyFilesClaimingHugePicturesAreRefusedWithinLittleMemory) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"png", ClaimingPng(16384, 16384)},
        {"jpeg without data", GreyJpeg(16384, 16384, {})},
        {"tiff", GreyTiff(16384, 16384, {0x80})},
        {"tiff of old jpeg", GreyTiff(16384, 16384, {0xFF, 0xD8}, 72, 6)},
        {"tiff of an unknown scheme", GreyTiff(8192, 8192, Bytes(5, 0x80), 72, 50000)},
        {"tiff of a scheme without a bound", GreyTiff(8192, 8192, Bytes(5, 0x80), 72, 34925)},
        // As many samples a pixel as a short holds: 171 bytes that asked
        // libtiff for a strip of 8 GB.
        {"tiff of an unknown scheme and many samples",
         GreyTiff(360, 360, Bytes(5, 0x80), 72, 50000, 65534)},
        {"tiff of many samples", GreyTiff(32, 32, Bytes(4096, 0x80), 72, 1, 65534)},
        {"deflated tiff of many samples", GreyTiff(64, 64, Bytes(4096, 0x80), 72, 8, 65534)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sniffed format must be known first. Otherwise a decode refused for unrecognised
        // bytes would pass below without its size ever being weighed.
        ASSERT_NE(SniffPictureFormat(c.bytes), PictureFormat::Unknown);
        EXPECT_EQ(DecodeWithin(kBudget,
                               [&c] {
                                   // The picture is built inside the callback, so that its pixels
                                   // are allocated in the child and count against the budget
                                   // there.
                                   CQZ_Image picture;
                                   return DecodePicture(c.bytes, picture);
                               }),
                  Outcome::Refused);
    }
}

// The counterpart of the refusals above: a bound on size that is too strict would turn away honest
// files that pack very well, so these must come out as accepted under the same budget.
TEST(PictureCodecTest, HighlyCompressedPicturesStillDecode) {
    CQZ_Image solid;
    solid.width = solid.height = 2048;
    solid.bitsPerPixel = 32;
    solid.pixels.assign(std::size_t(2048) * 2048 * 4, 0xFF);
    Bytes png;
    ASSERT_TRUE(EncodePng(solid, png));
    // Makes sure the PNG really is an extreme case: 16777216 / 500 allows fewer than 33555 bytes
    // for 16 MiB of pixels. A larger file would no longer press on the decoder's bound.
    ASSERT_LT(png.size(), solid.pixels.size() / 500);
    // Two bits a block: 256 x 256 blocks of mid grey in 16 KiB.
    const Bytes jpeg = GreyJpeg(2048, 2048, Bytes(256 * 256 / 4, 0x00));
    // The cast gives both list elements one type. &png is a Bytes* and &jpeg a const Bytes*, and a
    // braced list in a range-for cannot be deduced from two different types.
    for (const Bytes* bytes : {static_cast<const Bytes*>(&png), &jpeg}) {
        SCOPED_TRACE(bytes == &png ? "png" : "jpeg");
        EXPECT_EQ(DecodeWithin(kBudget,
                               [bytes] {
                                   // The size is checked here because the picture stays in the
                                   // child and just the outcome comes back. A picture decoded at a
                                   // wrong size therefore counts as a refusal.
                                   CQZ_Image picture;
                                   return DecodePicture(*bytes, picture) && picture.width == 2048 &&
                                          picture.height == 2048;
                               }),
                  Outcome::Accepted);
    }
}

// Needs ppmmake, pbmmake and pnmtotiff on the path. The files come from a real TIFF writer, so
// they show that the limits on claimed size leave ordinary files alone, scheme by scheme.
TEST(PictureCodecTest, TiffsOfEverySchemeWithABoundDecode) {
    testing_support::TempDir dir;
    const std::string colour = testing_support::shellQuote((dir / "c.ppm").string());
    const std::string black = testing_support::shellQuote((dir / "b.pbm").string());
    ASSERT_EQ(testing_support::runCommand("ppmmake rgb:40/80/c0 40 30 > " + colour).exitCode, 0);
    ASSERT_EQ(testing_support::runCommand("pbmmake -black 40 30 > " + black).exitCode, 0);
    const struct {
        const char* name;
        // Refers to one of the two path strings above, which outlive the table. They are already
        // quoted for the shell and must not be quoted again.
        const std::string& source;
        const char* options;
        std::uint8_t blue;
    } cases[] = {
        {"uncompressed", colour, "-none", 0xC0}, {"packbits", colour, "-packbits", 0xC0},
        {"lzw", colour, "-lzw", 0xC0},           {"deflate", colour, "-flate", 0xC0},
        {"fax group 3", black, "-g3", 0},        {"fax group 4", black, "-g4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".tif");
        // The case names hold spaces, as in "fax group 3", so the output path has to be quoted.
        // The tool's messages are dropped and its exit code alone tells whether the file was
        // written.
        ASSERT_EQ(testing_support::runCommand(
                      std::string("pnmtotiff ") + c.options + " " + c.source + " > " +
                      testing_support::shellQuote(file.string()) + " 2>/dev/null")
                      .exitCode,
                  0);
        const std::string text = testing_support::readFile(file);
        CQZ_Image picture;
        ASSERT_TRUE(DecodePicture(Bytes(text.begin(), text.end()), picture));
        EXPECT_EQ(picture.width, 40u);
        EXPECT_EQ(picture.height, 30u);
        // The third byte of the first pixel is blue. The source colour is 40/80/c0, so 0xC0 here
        // also shows that red and blue were not exchanged. For the fax cases black must come back
        // as 0; a bilevel picture read inverted would give 255.
        EXPECT_EQ(picture.pixels[2], c.blue);
    }
}

// The display copies are written the fast way: the same pixels and
// resolution come back as from the small encoding.
TEST(PictureCodecTest, BothPngEncodingsKeepEveryPixelAndTheResolution) {
    CQZ_Image pattern;
    pattern.width = 97;
    pattern.height = 61;
    pattern.bitsPerPixel = 32;
    // The two resolutions differ so that an exchange of the axes would show.
    pattern.resolutionX = 300;
    pattern.resolutionY = 150;
    pattern.pixels.resize(std::size_t(97) * 61 * 4);
    // Alpha is held at 255 and the colours run through 0 to 250: byte 40 gets 280 % 251 = 29. A
    // row is 388 bytes, no multiple of 251, so neighbouring rows differ and a shifted or repeated
    // row cannot go unnoticed.
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i)
        pattern.pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 7 % 251);
    for (PngEncoding encoding : {PngEncoding::Small, PngEncoding::Fast}) {
        SCOPED_TRACE(encoding == PngEncoding::Fast ? "fast" : "small");
        Bytes png;
        ASSERT_TRUE(EncodePng(pattern, png, encoding));
        CQZ_Image decoded;
        ASSERT_TRUE(DecodePng(png, decoded));
        EXPECT_EQ(decoded.width, pattern.width);
        EXPECT_EQ(decoded.height, pattern.height);
        EXPECT_EQ(decoded.pixels, pattern.pixels);
        // PNG stores whole pixels per metre, so 300 per inch is 11811.02, kept as 11811, which is
        // 299.9994 per inch. The tolerance covers that loss, but a result cut down to 299 would
        // fail.
        EXPECT_NEAR(decoded.resolutionX, 300, 0.01);
        EXPECT_NEAR(decoded.resolutionY, 150, 0.01);
    }
}

// The fitted decode must give exactly the bytes that decoding the whole picture and then calling
// ResamplePicture gives. Whoever changes the rounding or the box edges in one path has to change
// the other as well.
TEST(PictureCodecTest, FittedDecodeAgreesWithResamplingTheWholePicture) {
    CQZ_Image pattern;
    pattern.width = 301;
    pattern.height = 203;
    pattern.bitsPerPixel = 32;
    pattern.resolutionX = pattern.resolutionY = 150;
    pattern.pixels.resize(std::size_t(301) * 203 * 4);
    // Unlike the pattern of the test above, alpha varies here too, so the fitted path has to
    // average the fourth byte just as ResamplePicture does.
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i)
        pattern.pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
    Bytes png;
    ASSERT_TRUE(EncodePng(pattern, png));
    const Bytes grey = picture_fixtures::UniformGreyPng(100, 40, 0x33);
    // Builds the size chooser that the decoder calls with the full size. Each side is limited on
    // its own, so the proportions are not kept: 301 x 203 with a side of 64 becomes 64 x 64, and
    // with 400 it stays 301 x 203.
    const auto fitInto = [](std::uint32_t side) {
        return [side](std::uint32_t fullWidth, std::uint32_t fullHeight, std::uint32_t& width,
                      std::uint32_t& height) {
            width = std::min(fullWidth, side);
            height = std::min(fullHeight, side);
        };
    };
    const struct {
        const char* name;
        const Bytes& bytes;
        std::uint32_t side;
    } cases[] = {
        {"reduced rows", png, 64},
        {"reduced to one pixel", png, 1},
        {"whole", png, 400},
        {"grey", grey, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Image whole, fitted;
        ASSERT_TRUE(DecodePng(c.bytes, whole));
        ASSERT_TRUE(DecodePictureFitted(c.bytes, PictureFormat::Png, fitInto(c.side), fitted));
        // The same two minimums as in the chooser, worked out from the whole picture's size, so a
        // decoder that hands the chooser a wrong full size can fail here as well.
        const CQZ_Image expected =
            ResamplePicture(whole, std::min(whole.width, c.side), std::min(whole.height, c.side));
        EXPECT_EQ(fitted.width, expected.width);
        EXPECT_EQ(fitted.height, expected.height);
        EXPECT_EQ(fitted.resolutionX, whole.resolutionX);
        EXPECT_TRUE(fitted.pixels == expected.pixels);
    }
    // A JPEG decodes at the least scale that still covers the size, then
    // reduces: mid grey stays mid grey.
    const Bytes jpeg = GreyJpeg(2048, 2048, Bytes(256 * 256 / 4, 0x00));
    CQZ_Image fitted;
    ASSERT_TRUE(DecodePictureFitted(jpeg, PictureFormat::Jpeg, fitInto(100), fitted));
    EXPECT_EQ(fitted.width, 100u);
    EXPECT_EQ(fitted.height, 100u);
    // The file's blocks are mid grey, 128. The tolerance leaves room for rounding in the scaled
    // decode and in the reduction after it.
    EXPECT_NEAR(fitted.pixels[0], 128, 2);
    // Damaged and foreign bytes are refused, as by the whole decode.
    Bytes cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // The first half keeps the signature and the header, so decoding starts normally and the
    // failure has to be noticed when the pixel data runs out. Rows already reduced by then must
    // not turn the result into a success.
    EXPECT_FALSE(DecodePictureFitted(cut, PictureFormat::Png, fitInto(64), fitted));
    // The format argument decides which decoder runs: a sound JPEG passed as PNG is refused, not
    // sniffed again and decoded.
    EXPECT_FALSE(DecodePictureFitted(jpeg, PictureFormat::Png, fitInto(64), fitted));
}

// A photograph stored on its side with EXIF orientation 6 (or 8) decodes
// upright, whole and fitted; the size chooser sees the upright size.
TEST(PictureCodecTest, JpegsComeOutUprightByTheirExifOrientation) {
    testing_support::TempDir temp;
    struct Case {
        int orientation;
        std::uint32_t width, height;
        bool redOnTop;  // else red on the left, as stored
    };
    // 60 x 40 stored, the left third red: 6 turns it clockwise (red on top),
    // 8 anticlockwise (red at the bottom), 1 leaves it.
    const Case cases[] = {{1, 60, 40, false}, {6, 40, 60, true}, {8, 40, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const auto file = temp / ("o" + std::to_string(c.orientation) + ".jpg");
        // Needs convert and exiftool. The rectangle's corners are inclusive, so columns 0 to 19 of
        // 60 are red. The # after the tag name makes exiftool take the value as a number, and &&
        // lets the one exit code stand for both commands.
        ASSERT_EQ(testing_support::runCommand(
                      "convert -size 60x40 xc:blue -fill red -draw 'rectangle 0,0 19,39' "
                      "-quality 100 " + testing_support::shellQuote(file) +
                      " && exiftool -q -overwrite_original -Orientation#=" +
                      std::to_string(c.orientation) + " " + testing_support::shellQuote(file))
                      .exitCode,
                  0);
        const std::string text = testing_support::readFile(file);
        const Bytes bytes(text.begin(), text.end());
        CQZ_Image whole;
        ASSERT_TRUE(DecodeJpeg(bytes, whole));
        EXPECT_EQ(whole.width, c.width);
        EXPECT_EQ(whole.height, c.height);
        // Tests the red byte of a 32-bit pixel. JPEG is lossy, so a threshold of 200 separates
        // red, near 255, from blue, near 0, without asking for exact values.
        const auto red = [&](std::uint32_t x, std::uint32_t y) {
            return whole.pixels[(std::size_t(y) * whole.width + x) * 4] > 200;
        };
        // The unturned picture is 40 rows high, so the sample at row 55 below would lie outside
        // it. Here the red third spans columns 0 to 19: column 5 is in it and column 50 is not.
        if (c.orientation == 1) {
            EXPECT_TRUE(red(5, 20));
            EXPECT_FALSE(red(50, 20));
        } else {
            // Upright, the picture is 40 x 60 and the red third is a band 20 rows high, at rows 0
            // to 19 or 40 to 59. Rows 5 and 55 tell the two turns apart; a check of the size alone
            // could not.
            EXPECT_EQ(red(20, 5), c.redOnTop);
            EXPECT_EQ(red(20, 55), !c.redOnTop);
        }
        // Zero to begin with, so a decoder that never calls the chooser fails the comparisons
        // below.
        std::uint32_t seenWidth = 0, seenHeight = 0;
        CQZ_Image fitted;
        ASSERT_TRUE(DecodePictureFitted(
            bytes, PictureFormat::Jpeg,
            [&](std::uint32_t fullWidth, std::uint32_t fullHeight, std::uint32_t& width,
                std::uint32_t& height) {
                seenWidth = fullWidth;
                seenHeight = fullHeight;
                // Half of the upright size: 40 x 60 asks for 20 x 30. A decoder that scales before
                // it turns must exchange the chosen sides for the stored picture, or the result
                // comes out 30 x 20.
                width = fullWidth / 2;
                height = fullHeight / 2;
            },
            fitted));
        EXPECT_EQ(seenWidth, c.width);
        EXPECT_EQ(seenHeight, c.height);
        EXPECT_EQ(fitted.width, c.width / 2);
        EXPECT_EQ(fitted.height, c.height / 2);
    }
}

TEST(PictureCodecTest, JpegWhoseDataEndsEarlyIsRefused) {
    // 16 x 8 pixels are two blocks: "00 00" and ones to the byte's end.
    CQZ_Image picture;
    // 0x0F is 0000 1111: two bits for each of the two blocks, then ones as padding. This sound
    // file comes first to show that the refusals below are due to the damage and not to the way
    // GreyJpeg builds files.
    ASSERT_TRUE(DecodeJpeg(GreyJpeg(16, 8, {0x0F}), picture));
    EXPECT_EQ(picture.width, 16u);
    EXPECT_EQ(picture.pixels[0], 128);
    EXPECT_EQ(picture.pixels[3], 255);
    // Sizes against bits: 16 x 16 is four blocks with no bits at all. 64 x 8 is eight blocks
    // needing 16 bits, and one byte holds 8, enough for four. In the last case FF 00 is the
    // escaped form of the byte FF, whose leading 1 matches no code, since the tables' single code
    // is 0.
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

// The TIFF keeps its resolution as an unsigned 32-bit fraction, and 4294967295 / 1 does not fit an
// int. It must stop at INT_MAX instead of wrapping to a negative number.
TEST(PictureCodecTest, TiffResolutionsBeyondIntAreHeldAtTheLargest) {
    const struct {
        std::uint32_t dotsPerInch;
        int expected;
    } cases[] = {{300, 300}, {4294967295u, INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        CQZ_Image picture;
        ASSERT_TRUE(DecodeTiff(GreyTiff(1, 1, {0x80}, c.dotsPerInch), picture));
        // The single grey sample is spread over the colour bytes, so the third byte holds it too.
        EXPECT_EQ(picture.pixels[2], 0x80);
        EXPECT_EQ(picture.resolutionX, c.expected);
        EXPECT_EQ(picture.resolutionY, c.expected);
    }
}

// Going through whole pixels per metre loses a little, and reading back must round. 1 per inch is
// 39.37, stored as 39, which is 0.99 and has to return as 1. The largest PNG number, 2147483647
// per metre, times 0.0254 is 54546084.6, hence 54546085.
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
        picture.bitsPerPixel = 32;
        picture.resolutionX = c.dpiX;
        picture.resolutionY = c.dpiY;
        picture.pixels.assign(3 * 2 * 4, 0x7F);
        Bytes png;
        ASSERT_TRUE(EncodePng(picture, png));
        // One whole pHYs chunk (per metre) before the pixel data, its CRC right.
        std::size_t at = 8, found = 0;
        // The order flag starts out true and says nothing when there is no such chunk; the count
        // checked after the loop covers that.
        bool beforeData = true, seenData = false;
        // The walk starts past the 8-byte signature. A chunk takes at least 12 bytes: length, type
        // and CRC of four each, around its data.
        while (at + 12 <= png.size()) {
            // PNG numbers are big-endian. The top byte is widened to unsigned before the shift,
            // because as a promoted int a value of 0x80 or more shifted by 24 would reach the sign
            // bit.
            const std::uint32_t length = std::uint32_t(png[at]) << 24 |
                                         std::uint32_t(png[at + 1]) << 16 |
                                         std::uint32_t(png[at + 2]) << 8 | png[at + 3];
            // Has to come before the CRC is read: a wrong length would otherwise lead the reads
            // below past the end of the vector.
            ASSERT_LE(at + 12 + length, png.size());
            const std::string type(png.begin() + at + 4, png.begin() + at + 8);
            const std::uint32_t crc = std::uint32_t(png[at + 8 + length]) << 24 |
                                      std::uint32_t(png[at + 9 + length]) << 16 |
                                      std::uint32_t(png[at + 10 + length]) << 8 |
                                      png[at + 11 + length];
            // The CRC covers the type and the data but not the length field, hence the start at at
            // + 4 and the size 4 + length.
            EXPECT_EQ(crc, Crc32(&png[at + 4], 4 + length)) << type;
            if (type == "IDAT") seenData = true;
            if (type == "pHYs") {
                ++found;
                beforeData = !seenData;
                EXPECT_EQ(length, 9u);
                // The data begins at at + 8 with two four-byte densities, so the unit is the byte
                // at at + 16; 1 means metres.
                EXPECT_EQ(png[at + 16], 1);
            }
            at += 12 + length;
        }
        // Equality shows that the chunks fill the file exactly, with no stray bytes or cut chunk
        // at the end.
        EXPECT_EQ(at, png.size());
        EXPECT_EQ(found, 1u);
        EXPECT_TRUE(beforeData);
        CQZ_Image back;
        ASSERT_TRUE(DecodePng(png, back));
        EXPECT_EQ(back.width, 3u);
        EXPECT_EQ(back.pixels, picture.pixels);
        EXPECT_EQ(back.resolutionX, c.backX);
        EXPECT_EQ(back.resolutionY, c.backY);
    }
}

TEST(PictureCodecTest, ResampleTakesPicturesOfEveryDepth) {
    // The same two-colour picture at 8, 24 and 32 bits: each halves to the
    // same opaque 32-bit result, reading nothing past its own pixels.
    struct Case {
        std::uint16_t bits;
        std::vector<std::uint8_t> left, right;  // one pixel each
    };
    const Case cases[] = {{8, {200}, {40}},
                          {24, {200, 200, 200}, {40, 40, 40}},
                          {32, {200, 200, 200, 255}, {40, 40, 40, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        CQZ_Image picture;
        picture.width = 4;
        picture.height = 2;
        picture.bitsPerPixel = c.bits;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const auto& pixel = x < 2 ? c.left : c.right;
                // The pixels are packed with no padding between rows, so the 8-bit picture is 8
                // bytes in all. Code that assumed four bytes a pixel would read 32.
                picture.pixels.insert(picture.pixels.end(), pixel.begin(), pixel.end());
            }
        }
        // Each result pixel covers a 2 x 2 box lying wholly in one colour, so the means are
        // exactly 200 and 40.
        const CQZ_Image half = ResamplePicture(picture, 2, 1);
        ASSERT_EQ(half.bitsPerPixel, 32);
        // Copied to int so that a mismatch prints as numbers and not as characters.
        EXPECT_EQ(std::vector<int>(half.pixels.begin(), half.pixels.end()),
                  (std::vector<int>{200, 200, 200, 255, 40, 40, 40, 255}));
    }
}

// Each result pixel is the truncated mean of its box of source pixels, the
// boxes' edges at i * source / result: worked pixel by pixel here.
CQZ_Image BoxMeans(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height) {
    CQZ_Image result;
    result.width = width;
    result.height = height;
    result.bitsPerPixel = 32;
    result.pixels.resize(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Widened to 64 bits so that the product cannot overflow. From 37 to 5 the edges are 0, 7,
        // 14, 22, 29 and 37: the boxes differ in width by one but leave no gap and do not overlap.
        const std::uint32_t y0 = std::uint64_t(y) * picture.height / height;
        // When enlarging, both edges can fall on the same source row: from 7 to 15 the first box
        // would run from 0 to 0. Taking at least one row keeps the divisor below from being zero.
        const std::uint32_t y1 =
            std::max(y0 + 1, std::uint32_t(std::uint64_t(y + 1) * picture.height / height));
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t x0 = std::uint64_t(x) * picture.width / width;
            const std::uint32_t x1 =
                std::max(x0 + 1, std::uint32_t(std::uint64_t(x + 1) * picture.width / width));
            for (int c = 0; c < 4; ++c) {
                std::uint64_t sum = 0;
                for (std::uint32_t sy = y0; sy < y1; ++sy)
                    for (std::uint32_t sx = x0; sx < x1; ++sx)
                        sum += picture.pixels[(std::size_t(sy) * picture.width + sx) * 4 + c];
                result.pixels[(std::size_t(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum / (std::uint64_t(y1 - y0) * (x1 - x0)));
            }
        }
    }
    return result;
}

// Compares ResamplePicture with the plain loops of BoxMeans byte for byte. The all-255 cases look
// for overflow: a 16 x 16 box sums to 65280, which still fits 16 bits, while 256 x 17 sums to
// 1109760, and the mean must be 255 both times.
TEST(PictureCodecTest, ResampleGivesEveryBoxsTruncatedMean) {
    struct Case {
        std::uint32_t fromW, fromH, toW, toH;
        bool saturated;  // every byte 255: the largest sums of every box size
    };
    // Small boxes, boxes of more than 256 pixels, enlarging, one direction
    // each way, and the display copy's reduction of a 1024 x 800 picture.
    const Case cases[] = {{37, 23, 5, 4, false},    {300, 200, 7, 3, false},
                          {10, 7, 23, 15, false},   {40, 9, 13, 30, false},
                          {1024, 800, 720, 562, false}, {97, 89, 6, 5, true},
                          {256, 17, 1, 1, true},    {16, 16, 1, 1, true},
                          {300, 300, 19, 17, true}};
    // A fixed start makes the bytes the same on every run. The sequence carries on from case to
    // case, so adding or moving a case changes the pixels of those after it.
    std::uint32_t seed = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                     std::to_string(c.toW) + "x" + std::to_string(c.toH));
        CQZ_Image picture;
        picture.width = c.fromW;
        picture.height = c.fromH;
        picture.bitsPerPixel = 32;
        picture.pixels.resize(std::size_t(c.fromW) * c.fromH * 4);
        for (std::uint8_t& byte : picture.pixels) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods.
            byte = c.saturated ? 255 : static_cast<std::uint8_t>(seed >> 24);
        }
        const CQZ_Image resampled = ResamplePicture(picture, c.toW, c.toH);
        ASSERT_EQ(resampled.width, c.toW);
        ASSERT_EQ(resampled.height, c.toH);
        EXPECT_TRUE(resampled.pixels == BoxMeans(picture, c.toW, c.toH).pixels);
    }
}

}  // namespace
