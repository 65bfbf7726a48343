/*
 * Checks the JPEG decoder and writers against independent tools. ImageMagick makes the input
 * pictures, djpeg and ImageMagick supply reference pixels, and exiftool reads back the density
 * that was written. Decoding is tried both from a file and from memory, for grey, RGB and CMYK,
 * with and without the colour library, and on damaged data. Two helpers build inputs byte by byte:
 * one assembles packed DIBs for the DIB writer, the other strips the colour profile from a
 * finished JPEG. The rest covers refusals, which must return false or null instead of a partial
 * result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "foundation/codecs/lcms_library.h"
#include "raster/jpeg/image_jpg.h"
#include "raster/raster_tool_support.h"
#include "support/missing_library.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

class JpegCodec : public ::testing::Test {
protected:
    // A JPEG made by ImageMagick from the arguments.
    std::filesystem::path Make(const std::string& name, const std::string& args) {
        // EXPECT is used because gtest's ASSERT macros need a void function. If the tool fails,
        // the path is still returned and the caller's own load then fails too.
        const auto file = temp / name;
        EXPECT_TRUE(RunTool(std::string(kConvert) + " " + args + " " + Q(file)));
        return file;
    }
    // gtest builds a new fixture for each test, so names such as "cmyk.jpg" and "progressive.jpg"
    // can recur in several tests without meeting each other's files.
    testing_support::TempDir temp;
};

// Little-endian packed DIB: a 40-byte header, the colour table, the rows.
std::vector<std::uint8_t> MakeDib(int width, int height, int bits, std::int32_t perMetre,
                                  const std::vector<std::uint8_t>& table,
                                  const std::vector<std::uint8_t>& rows) {
    // Header fields that are not set below stay zero, including the compression field, where zero
    // means plain rows. The caller pads each row to a multiple of 4 bytes: a 2-pixel row at 8 bits
    // is passed as {200, 200, 0, 0}, while 16 pixels at 24 bits take 48 bytes and need no padding.
    std::vector<std::uint8_t> dib(40, 0);
    auto put = [&dib](std::size_t at, std::uint32_t v) {
        // Shifting puts the low byte first whatever the host's byte order: 11811 is 0x2E23 and is
        // stored as 23 2E 00 00.
        for (int i = 0; i < 4; ++i) dib[at + i] = std::uint8_t(v >> (8 * i));
    };
    put(0, 40);
    put(4, std::uint32_t(width));
    // A positive height marks the rows as bottom-up.
    put(8, std::uint32_t(height));
    dib[12] = 1;
    dib[14] = std::uint8_t(bits);
    put(24, std::uint32_t(perMetre));
    put(28, std::uint32_t(perMetre));
    // A table entry takes 4 bytes, so the 1024-byte grey table counts 256 colours and an empty
    // table counts 0.
    put(32, std::uint32_t(table.size() / 4));
    dib.insert(dib.end(), table.begin(), table.end());
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

// The JPEG without its ICC profile: the APP2 segments that carry one are
// dropped, the compressed picture is kept byte for byte.
std::vector<std::uint8_t> WithoutIccProfile(const std::vector<std::uint8_t>& jpeg) {
    // The start-of-image marker has no length field, so it is copied apart from the segments. The
    // input must hold at least these two bytes.
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    std::size_t at = 2;
    // The walk ends at the start-of-scan marker (0xDA), because the compressed data after it is no
    // longer a chain of segments with lengths.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 00 10
        // give 16, so that segment takes 18 bytes in all.
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (at + 2 + length > jpeg.size()) break;
        // The 2 length bytes and the 11 letters of the signature make 13, the least length that
        // can be compared without reading past the segment. A profile split over several APP2
        // segments loses all of them, since each carries the signature.
        const bool icc =
            jpeg[at + 1] == 0xE2 && length >= 13 &&
            std::string(jpeg.begin() + at + 4, jpeg.begin() + at + 15) == "ICC_PROFILE";
        if (!icc) out.insert(out.end(), jpeg.begin() + at, jpeg.begin() + at + 2 + length);
        at += 2 + length;
    }
    out.insert(out.end(), jpeg.begin() + at, jpeg.end());
    return out;
}

// Three -s options make exiftool print bare values, one to a line, so expected strings end in a
// newline. The tool's success is not checked here; a failed run shows up as a mismatch in the
// caller's comparison.
std::string Exif(const std::filesystem::path& file, const char* tags) {
    std::string output;
    RunTool(std::string("exiftool -s -s -s ") + tags + " " + Q(file), &output);
    return output;
}

TEST_F(JpegCodec, DecodedPixelsMatchDjpegFromFileAndMemory) {
    struct Case {
        const char* name;
        const char* args;
    };
    // 33 x 17 is no multiple of the 8 x 8 block, so the edge blocks are cut. Its rows of 99 bytes
    // would also expose any padding in the decoded pixels.
    const Case cases[] = {
        {"rgb.jpg", "-size 33x17 plasma:fractal -seed 3 -quality 90"},
        {"grey.jpg", "-size 20x9 gradient:black-white -colorspace Gray -type Grayscale"},
        {"progressive.jpg", "-size 24x24 plasma:fractal -seed 9 -interlace JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Make(c.name, c.args);
        std::string ppm;
        ASSERT_TRUE(RunTool("djpeg -pnm " + Q(file), &ppm));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(ppm, expected));
        CQZ_ImageJpg fromFile;
        ASSERT_TRUE(fromFile.LoadFile(PathOf(file)));
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        CQZ_ImageJpg fromMemory;
        ASSERT_TRUE(fromMemory.DecodeMemory(bytes.data(), bytes.size()));
        for (const CQZ_ImageJpg* image : {&fromFile, &fromMemory}) {
            ASSERT_EQ(int(image->width), expected.width);
            ASSERT_EQ(int(image->height), expected.height);
            ASSERT_EQ(image->bitsPerPixel, 24);
            ASSERT_EQ(image->pixels.size(), image->ExpectedBytes());
            int mismatches = 0;
            // No tolerance is allowed, so an inverse DCT or chroma upsampling that differs from
            // djpeg's would show. djpeg writes one sample per pixel for a grey picture, while the
            // decoder gives 24 bits, so that one sample is compared with all three channels.
            // Counting gives one failure instead of one per byte.
            for (std::size_t i = 0; i < std::size_t(expected.width) * expected.height; ++i) {
                for (int s = 0; s < 3; ++s)
                    mismatches +=
                        image->pixels[i * 3 + s] !=
                        expected.samples[i * expected.depth + (expected.depth == 3 ? s : 0)];
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// Profile conversions of two colour engines differ a little; 8 levels of 255
// is well below what a wrong conversion (or a missed inversion) gives.
TEST_F(JpegCodec, CmykWithItsProfileAgreesWithImageMagick) {
    const std::string icc = "/usr/share/color/icc/ghostscript/";
    // Colours inside the printing gamut, where the two engines' perceptual
    // mappings agree closely.
    const auto file = Make("cmyk.jpg", "-size 16x12 gradient:#704838-#a8c0d0 -profile " + icc +
                                           "srgb.icc -profile " + icc + "default_cmyk.icc");
    const auto reference = temp / "reference.ppm";
    ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) +
                        " -black-point-compensation -profile " + icc + "srgb.icc " + Q(reference)));
    TOOL_PICTURE expected;
    ASSERT_TRUE(ParseNetpbm(testing_support::readFile(reference), expected));
    CQZ_ImageJpg image;
    ASSERT_TRUE(image.LoadFile(PathOf(file)));
    ASSERT_EQ(image.bitsPerPixel, 32);
    ASSERT_EQ(int(image.width), expected.width);
    int worst = 0;
    for (std::size_t i = 0; i < std::size_t(expected.width) * expected.height; ++i) {
        for (int s = 0; s < 3; ++s)
            worst =
                std::max(worst, std::abs(image.pixels[i * 4 + s] - expected.samples[i * 3 + s]));
        // CMYK has no alpha, so the fourth byte of the 32-bit result must be opaque.
        EXPECT_EQ(image.pixels[i * 4 + 3], 255);
    }
    EXPECT_LE(worst, 8);
}

TEST_F(JpegCodec, CmykWithoutProfileUsesTheSimpleConversion) {
    // White is the absence of ink, so reading the samples the wrong way round would give 0 here
    // instead of 255.
    for (auto [colour, value] : {std::pair<const char*, int>{"white", 255}, {"black", 0}}) {
        SCOPED_TRACE(colour);
        const auto file = Make(std::string(colour) + ".jpg",
                               std::string("-size 8x8 xc:") + colour + " -colorspace CMYK -strip");
        CQZ_ImageJpg image;
        ASSERT_TRUE(image.LoadFile(PathOf(file)));
        ASSERT_EQ(image.bitsPerPixel, 32);
        EXPECT_NEAR(image.pixels[0], value, 1);
        EXPECT_NEAR(image.pixels[2], value, 1);
        EXPECT_EQ(image.pixels[3], 255);
    }
}

// Little CMS is loaded on first use, by a picture with a profile: without it
// a CMYK photograph's profile counts as none, so the picture still loads,
// through the simple conversion (exactly what the same picture without the
// profile gives), and the library says which file it missed.
TEST_F(JpegCodec, WithoutTheColourLibraryCmykProfilesAreIgnored) {
    const std::string icc = "/usr/share/color/icc/ghostscript/";
    const auto file = Make("cmyk.jpg", "-size 16x12 gradient:#704838-#a8c0d0 -profile " + icc +
                                           "srgb.icc -profile " + icc + "default_cmyk.icc");
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    const std::vector<std::uint8_t> stripped = WithoutIccProfile(bytes);
    // Proves that the file really carried a profile; without one, the comparisons below would show
    // nothing.
    ASSERT_LT(stripped.size(), bytes.size());
    CQZ_ImageJpg plain, profiled;
    ASSERT_TRUE(plain.DecodeMemory(stripped.data(), stripped.size()));
    ASSERT_EQ(plain.bitsPerPixel, 32);
    ASSERT_TRUE(profiled.DecodeMemory(bytes.data(), bytes.size()));
    ASSERT_NE(profiled.pixels, plain.pixels);  // the profile changes the colours

    {
        // The decode of the profiled picture above has already used the real library, so the
        // replacement must take effect after a successful load too. The enclosing block ends the
        // replacement before the last decode.
        testing_support::MissingLibrary missing(SetLcmsLibraryName);
        // A picture without a profile never reaches for the library, whose
        // first failure would be written to the standard error.
        testing::internal::CaptureStderr();
        CQZ_ImageJpg withoutProfile;
        ASSERT_TRUE(withoutProfile.DecodeMemory(stripped.data(), stripped.size()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(withoutProfile.pixels, plain.pixels);
        std::string why;
        // Asked only after the capture has ended, because this is the first call in the block that
        // needs the library.
        EXPECT_EQ(GetLcmsLibrary(&why), nullptr);
        EXPECT_NE(why.find("could not be loaded"), std::string::npos) << why;
        EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;
        CQZ_ImageJpg image;
        ASSERT_TRUE(image.LoadFile(PathOf(file)));
        EXPECT_EQ(image.bitsPerPixel, 32);
        EXPECT_EQ(image.width, plain.width);
        EXPECT_EQ(image.height, plain.height);
        EXPECT_EQ(image.pixels, plain.pixels);
    }
    // The system's library again, at its next use.
    CQZ_ImageJpg again;
    ASSERT_TRUE(again.DecodeMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(again.pixels, profiled.pixels);
}

// libjpeg's stock error handler exits the process, so the decoder has to turn such errors into a
// false return. If it did not, the whole test program would stop here.
TEST_F(JpegCodec, BadInputFailsWithoutEndingTheProcess) {
    const auto file = Make("sound.jpg", "-size 64x48 plasma:fractal -seed 6");
    const std::vector<std::uint8_t> whole = ReadBytes(file);
    // One object takes all the failing calls, so a failure must leave it fit for the next decode.
    CQZ_ImageJpg image;
    const std::string text = "not a JPEG file";
    EXPECT_FALSE(
        image.DecodeMemory(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(image.errorCode, JERR_NO_SOI);
    EXPECT_FALSE(image.DecodeMemory(nullptr, 10));
    EXPECT_FALSE(image.DecodeMemory(whole.data(), 0));
    // The cuts run from the bare start marker to a file lacking only its last data byte and the
    // 2-byte end marker. libjpeg's stock sources merely warn at a premature end and carry on with
    // a made-up end marker, so the late cuts fail only if the decoder is stricter.
    for (std::size_t cut : {std::size_t(2), std::size_t(20), whole.size() / 3, whole.size() - 3}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(image.DecodeMemory(whole.data(), cut));
        EXPECT_TRUE(image.pixels.empty());
    }
    // Small files whose frames claim 60000 x 60000, and a progressive one
    // claiming as much as the size cap allows (its coefficients alone would
    // take gigabytes).
    const auto progressive =
        Make("progressive.jpg", "-size 64x48 plasma:fractal -seed 6 -interlace JPEG");
    // 60000 lies below libjpeg's own limit of 65500 a side, so the library does not object to it
    // by itself. At 3 bytes a pixel such a frame would need 10.8 billion bytes, more than 32 bits
    // can count.
    for (const auto& [source, claim] :
         {std::pair<std::vector<std::uint8_t>, std::uint16_t>{whole, 60000},
          {ReadBytes(progressive), 60000},
          {ReadBytes(progressive), 16384}}) {
        SCOPED_TRACE(claim);
        std::vector<std::uint8_t> lie(source);
        // Finds the baseline (C0) or progressive (C2) frame header. After the marker come 2 length
        // bytes and 1 precision byte, so the height is at +5 and +6 and the width at +7 and +8,
        // high byte first: 60000 becomes EA 60 in both.
        for (std::size_t at = 2; at + 9 < lie.size(); ++at) {
            if (lie[at] == 0xFF && (lie[at + 1] == 0xC0 || lie[at + 1] == 0xC2)) {
                lie[at + 5] = lie[at + 7] = std::uint8_t(claim >> 8);
                lie[at + 6] = lie[at + 8] = std::uint8_t(claim);
                break;
            }
        }
        lie.resize(std::min<std::size_t>(lie.size(), 700));
        EXPECT_FALSE(image.DecodeMemory(lie.data(), lie.size()));
    }
    EXPECT_FALSE(image.LoadFile(PathOf(temp / "missing.jpg")));
    EXPECT_FALSE(image.LoadFile(CQZ_FilePath()));
}

TEST_F(JpegCodec, WriteJpegFileDensities) {
    struct Case {
        int x, y;
        const char* expected;  // exiftool's X, Y resolution and unit
    };
    // 72 in both directions is written as no density at all, a plain 1:1 ratio without a unit. 72
    // x 96 keeps its values and its unit, so a single 72 is not enough for that.
    const Case cases[] = {
        {72, 72, "1\n1\nNone\n"}, {300, 300, "300\n300\ninches\n"}, {72, 96, "72\n96\ninches\n"}};
    const std::vector<std::uint8_t> pixels(4 * 3 * 4, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        JPEG_WRITE_OPTIONS options;
        options.resolutionX = c.x;
        options.resolutionY = c.y;
        // The name is the same on each turn, so the writer must also replace an existing file.
        const auto file = temp / "density.jpg";
        ASSERT_TRUE(options.WriteJpegFile(4, 3, 32, pixels.data(), PathOf(file)));
        EXPECT_EQ(Exif(file, "-XResolution -YResolution -ResolutionUnit"), c.expected);
    }
}

TEST_F(JpegCodec, WritersReportFailureAndLeaveNoFile) {
    const std::vector<std::uint8_t> pixels(16 * 16 * 3, 50);
    JPEG_WRITE_OPTIONS options;
    EXPECT_FALSE(options.WriteJpegFile(16, 16, 8, pixels.data(), PathOf(temp / "grey.jpg")));
    EXPECT_FALSE(options.WriteJpegFile(16, 16, 16, pixels.data(), PathOf(temp / "d16.jpg")));
    // 70000 exceeds what a JPEG's 16-bit width field holds. The row would need 210000 bytes and
    // the buffer has 768, so the refusal has to come before any pixel is read.
    EXPECT_FALSE(options.WriteJpegFile(70000, 1, 24, pixels.data(), PathOf(temp / "wide.jpg")));
    EXPECT_FALSE(options.WriteJpegFile(16, 16, 24, pixels.data(), PathOf(temp / "no" / "x.jpg")));
    EXPECT_FALSE(options.WriteJpegFile(16, 16, 24, pixels.data(), CQZ_FilePath()));
    for (const char* name : {"grey.jpg", "d16.jpg", "wide.jpg"})
        EXPECT_FALSE(std::filesystem::exists(temp / name)) << name;
    CQZ_Image empty;
    EXPECT_EQ(EncodeImageAsJpeg(empty, nullptr), nullptr);
}

TEST_F(JpegCodec, EncodeReturnsExactlyTheBytesWritten) {
    CQZ_Image picture;
    picture.width = 300;
    picture.height = 200;
    picture.bitsPerPixel = 24;
    picture.pixels.resize(picture.ExpectedBytes());
    unsigned seed = 7;
    // A fixed seed gives the same noise on each run, and unsigned overflow wraps by definition.
    // Noise hardly compresses, which keeps the result above the size asserted below; a flat
    // picture would come out far smaller.
    for (auto& byte : picture.pixels) byte = std::uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    int size = 0;
    auto block = EncodeImageAsJpeg(picture, &size);
    ASSERT_NE(block, nullptr);
    ASSERT_GT(size, 16384);
    // These two bytes also test the returned size: if it counted unused space at the end of the
    // block, the marker would not be found here.
    EXPECT_EQ(block[size - 2], 0xFF);
    EXPECT_EQ(block[size - 1], 0xD9);  // the end-of-image marker ends it
    temp.write("noise.jpg", std::string(reinterpret_cast<char*>(block.get()), std::size_t(size)));
    std::string ppm;
    EXPECT_TRUE(RunTool("djpeg -pnm " + Q(temp / "noise.jpg"), &ppm));
    CQZ_ImageJpg decoded;
    EXPECT_TRUE(decoded.DecodeMemory(block.get(), std::size_t(size)));
    EXPECT_EQ(decoded.width, 300u);
}

TEST_F(JpegCodec, DibsOfEveryTakenDepth) {
    // 16 x 16, bottom-up: the stored first rows are the picture's bottom
    // half (red), the last ones its top half (blue); B, G, R bytes.
    std::vector<std::uint8_t> rows24;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rows24.insert(rows24.end(),
                          {std::uint8_t(y < 8 ? 0 : 255), 0, std::uint8_t(y < 8 ? 255 : 0)});
    const auto file = temp / "scan.jpg";
    // 11811 pixels per metre is 299.9994 per inch, so the writer must round to reach 300;
    // truncation would give 299.
    const auto scan = MakeDib(16, 16, 24, 11811, {}, rows24);
    ASSERT_TRUE(WriteJpegFileFromDib(scan.data(), scan.size(), PathOf(file)));
    EXPECT_EQ(Exif(file, "-XResolution -YResolution -ResolutionUnit"), "300\n300\ninches\n");
    CQZ_ImageJpg image;
    ASSERT_TRUE(image.LoadFile(PathOf(file)));
    // Decoded rows run top-down in R, G, B order, so index 2 is the blue of the top left pixel.
    // The limits are loose because JPEG is lossy.
    EXPECT_GT(image.pixels[2], 150);  // top left is blue
    EXPECT_LT(image.pixels[0], 100);
    EXPECT_GT(image.pixels[15 * 16 * 3], 150);  // bottom left is red

    const auto plain = temp / "plain.jpg";
    const auto noDensity = MakeDib(16, 16, 24, 0, {}, rows24);
    ASSERT_TRUE(WriteJpegFileFromDib(noDensity.data(), noDensity.size(), PathOf(plain)));
    EXPECT_EQ(Exif(plain, "-ResolutionUnit"), "None\n");

    // 8 bits through a grey table, 1 bit through a black-and-white one.
    std::vector<std::uint8_t> greyTable;
    for (int i = 0; i < 256; ++i)
        greyTable.insert(greyTable.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
    const auto grey = MakeDib(2, 1, 8, 0, greyTable, {200, 200, 0, 0});
    ASSERT_TRUE(WriteJpegFileFromDib(grey.data(), grey.size(), PathOf(temp / "grey.jpg")));
    ASSERT_TRUE(image.LoadFile(PathOf(temp / "grey.jpg")));
    EXPECT_NEAR(image.pixels[0], 200, 3);
    // The highest bit is the leftmost pixel, so 0x0F gives four pixels of entry 0 (black) and then
    // four of entry 1 (white). The first and the last pixel are checked.
    const auto mono = MakeDib(8, 1, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, {0x0F, 0, 0, 0});
    ASSERT_TRUE(WriteJpegFileFromDib(mono.data(), mono.size(), PathOf(temp / "mono.jpg")));
    ASSERT_TRUE(image.LoadFile(PathOf(temp / "mono.jpg")));
    EXPECT_LT(image.pixels[0], 60);
    EXPECT_GT(image.pixels[7 * 3], 200);

    // Refused: a depth the writer does not take, and a DIB cut short.
    const auto sixteen = MakeDib(2, 2, 16, 0, {}, std::vector<std::uint8_t>(8, 0));
    EXPECT_FALSE(WriteJpegFileFromDib(sixteen.data(), sixteen.size(), PathOf(temp / "16.jpg")));
    const auto thirtyTwo = MakeDib(2, 2, 32, 0, {}, std::vector<std::uint8_t>(16, 0));
    EXPECT_FALSE(WriteJpegFileFromDib(thirtyTwo.data(), thirtyTwo.size(), PathOf(temp / "32.jpg")));
    const auto whole = MakeDib(16, 16, 24, 0, {}, rows24);
    // The DIB is 40 + 768 = 808 bytes and is passed as 807: a single missing byte must be enough
    // to refuse it, before a file is left behind.
    EXPECT_FALSE(WriteJpegFileFromDib(whole.data(), whole.size() - 1, PathOf(temp / "short.jpg")));
    EXPECT_FALSE(std::filesystem::exists(temp / "16.jpg"));
    EXPECT_FALSE(std::filesystem::exists(temp / "short.jpg"));
    EXPECT_FALSE(WriteJpegFileFromDib(nullptr, 100, PathOf(temp / "null.jpg")));
}

}  // namespace
