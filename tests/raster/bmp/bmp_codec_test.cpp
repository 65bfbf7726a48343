/*
 * Checks the BMP reader and the BMP writers against netpbm and against small files whose pixels
 * are worked out by hand. For reading, ImageMagick or MakeBmp supplies a file, the reader loads it
 * from disk or memory, and the pixels are compared as packed R, G, B rows from the top. For
 * writing, pixel arrays go out to files which bmptopnm and then the reader itself read back. Other
 * tests check that a refused load keeps the picture's fields and a failed write leaves no file.
 * The command-line tools must be installed for the comparisons to run.
 */
#include <gtest/gtest.h>

#include <string>

#include "raster/bmp/bmp_bytes.h"
#include "raster/bmp/image_bmp.h"
#include "raster/raster_tool_support.h"

namespace {

using namespace raster_test;
using bmp_test::MakeBmp;
using testing_support::PathOf;

class BmpCodec : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so files of the same name in two tests do not
    // meet.
    testing_support::TempDir temp;
};

// The colour of every pixel; 32-bit pictures (files with alpha) keep theirs.
void ExpectSamePixels(const CQZ_Image& image, const TOOL_PICTURE& expected, int bits = 24) {
    // The sizes are checked first because the loop below takes its range from the expected
    // picture. An ASSERT here leaves this helper, not the test that called it.
    ASSERT_EQ(int(image.width), expected.width);
    ASSERT_EQ(int(image.height), expected.height);
    ASSERT_EQ(image.bitsPerPixel, bits);
    const int depth = expected.depth;
    const std::size_t step = bits / 8u;
    // Rows are packed without padding: at 24 bits, channel 1 of pixel 2 is byte 7. A grey
    // reference has one sample a pixel, which all three channels must equal. At 32 bits the fourth
    // byte is stepped over and not compared.
    for (std::size_t i = 0; i < std::size_t(expected.width) * expected.height; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(int(image.pixels[step * i + c]),
                      expected.samples[i * depth + (depth == 1 ? 0 : c)])
                << "pixel " << i << " channel " << c;
}

// The length is passed along, so zero bytes inside the string do not end the data.
bool LoadBytes(const std::string& bytes, CQZ_ImageBmp& image) {
    return image.LoadMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The cases cover old and newer headers, with and without a colour table. Widths vary so that some
// rows need padding: 7 pixels of 24 bits are 21 bytes stored as 24, while 16 pixels of 8 bits need
// none.
TEST_F(BmpCodec, DecodedPixelsMatchNetpbm) {
    struct Case {
        const char* name;
        const char* args;
    };
    const Case cases[] = {
        {"core24.bmp", "-size 7x5 plasma:fractal -seed 3 -type truecolor BMP2:"},
        {"core8.bmp", "-size 16x12 plasma:fractal -seed 5 -colors 200 -type palette -compress none BMP2:"},
        {"info24.bmp", "-size 5x3 plasma:fractal -seed 1 -type truecolor BMP3:"},
        {"info8.bmp", "-size 17x13 plasma:fractal -seed 2 -colors 180 -type palette -compress none BMP3:"},
        {"grey8.bmp", "-size 5x3 gradient:black-white -type grayscale BMP3:"},
        {"info32.bmp", "-size 6x3 plasma:fractal -seed 7 -alpha set -channel A -evaluate set 40% "
                       "+channel -type truecoloralpha BMP:"},
        {"v5_24.bmp", "-size 3x6 plasma:fractal -seed 8 -type truecolor BMP:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        // The arguments end in the format prefix, which must stand directly before the file name,
        // so no space goes between them.
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + c.args + file.string()));
        std::string pnm;
        ASSERT_TRUE(RunTool("bmptopnm " + Q(file) + " 2>/dev/null", &pnm));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(pnm, expected));
        CQZ_ImageBmp image;
        ASSERT_TRUE(image.Load(PathOf(file)));
        ExpectSamePixels(image, expected, std::string(c.name) == "info32.bmp" ? 32 : 24);
    }
}

TEST_F(BmpCodec, TopDownFilesLoadUprightAndMatchNetpbm) {
    // Rows: first stored row red/green, second blue/white; 8 bytes a row.
    const std::string rows = std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8) +
                             std::string("\xff\x00\x00\xff\xff\xff\x00\x00", 8);
    // The negative height marks the rows as stored from the top. The loaded height is the positive
    // 2.
    const auto file = temp.write("topdown.bmp", MakeBmp(2, -2, 24, 0, "", rows));
    CQZ_ImageBmp image;
    ASSERT_TRUE(image.Load(PathOf(file)));
    ASSERT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels[0], 255);  // the first stored row is the top one
    EXPECT_EQ(image.pixels[4], 255);
    // A loaded row is 2 x 3 = 6 bytes, so this is the blue byte of the second row's first pixel.
    EXPECT_EQ(image.pixels[6 + 2], 255);
    std::string pnm;
    ASSERT_TRUE(RunTool("bmptopnm " + Q(file) + " 2>/dev/null", &pnm));
    TOOL_PICTURE expected;
    ASSERT_TRUE(ParseNetpbm(pnm, expected));
    ExpectSamePixels(image, expected);
}

TEST_F(BmpCodec, IndicesPastTheTableAreBlackAndGreyFilesKeepTheirLevels) {
    // Two entries (red, green); index 7 has none.
    const std::string table("\x00\x00\xff\x00\x00\xff\x00\x00", 8);
    CQZ_ImageBmp image;
    // Three indices and one byte of padding. Index 7 lies past the two entries and must give
    // black.
    ASSERT_TRUE(LoadBytes(MakeBmp(3, 1, 8, 0, table, std::string("\x00\x01\x07\x00", 4)), image));
    const std::vector<int> expected = {255, 0, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()), expected);

    CQZ_ImageBmp grey;
    // With no table at all, an 8-bit value is its own grey level: 0x10 gives 16 in all three
    // channels.
    ASSERT_TRUE(LoadBytes(MakeBmp(2, 1, 8, 0, "", std::string("\x10\x80\x00\x00", 4)), grey));
    EXPECT_EQ(std::vector<int>(grey.pixels.begin(), grey.pixels.end()),
              (std::vector<int>{16, 16, 16, 128, 128, 128}));
    // MakeBmp writes 3780 pixels a metre; times 0.0254 that is 96.01, rounded to 96 an inch.
    EXPECT_EQ(grey.resolutionX, 96);
}

TEST_F(BmpCodec, DataOffsetIsHonoured) {
    const std::string rows("\x01\x02\x03\x00", 4);
    CQZ_ImageBmp image;
    // The headers end at 54 and MakeBmp fills the gap up to 80 with 0x55. A reader that ignored
    // the offset would see 85, 85, 85. The stored order is blue, green, red, hence 3, 2, 1.
    ASSERT_TRUE(LoadBytes(MakeBmp(1, 1, 24, 0, "", rows, 80), image));
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()),
              (std::vector<int>{3, 2, 1}));
}

TEST_F(BmpCodec, BadFilesAreRefusedWithoutChangingThePicture) {
    const std::string row24("\x01\x02\x03\x00", 4);
    // The smallest good file, 54 bytes of headers and one padded row; several cases below are made
    // by damaging it.
    const std::string good = MakeBmp(1, 1, 24, 0, "", row24);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Sizes are chosen to miss by a clear rule. "rows missing" needs 3 rows of 12 bytes and has
    // 30. "table beyond end" stops at byte 100 of a table that runs to 1078. "minimal height" has
    // no positive counterpart in 32 bits, and the huge claims overflow 32-bit size sums.
    const Case cases[] = {
        {"empty", ""},
        {"MB magic", "MB" + good.substr(2)},
        {"short header", good.substr(0, 30)},
        {"run-length of 24 bits", MakeBmp(1, 1, 24, 1, "", row24)},
        {"run-length top-down", MakeBmp(1, -1, 8, 1, std::string(4, '\0'), "\x01\x00\x00\x01")},
        // A run and an end of line, then the data ends with a row to fill.
        {"run-length cut short",
         MakeBmp(2, 2, 8, 1, std::string(4, '\0'), std::string("\x02\x00\x00\x00", 4))},
        // 16000 x 16000 (under the picture cap) from an end-of-picture mark.
        {"run-length huge claim",
         MakeBmp(16000, 16000, 8, 1, std::string(4, '\0'), std::string("\x00\x01", 2))},
        {"overlapping bit fields", MakeBmp(1, 1, 32, 3, std::string(12, '\x0f'), row24)},
        {"bit fields of 24 bits",
         MakeBmp(1, 1, 24, 3, std::string("\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12), row24)},
        {"2 bits", MakeBmp(1, 1, 2, 0, std::string(8, '\0'), row24)},
        {"JPEG inside", MakeBmp(1, 1, 24, 4, "", row24)},
        {"huge claim", MakeBmp(0x7fffffff, 0x7fffffff, 24, 0, "", row24)},
        {"huge top-down", MakeBmp(100000, -100000, 32, 0, "", row24)},
        {"minimal height", MakeBmp(1, INT32_MIN, 24, 0, "", row24)},
        {"rows missing", MakeBmp(4, 3, 24, 0, "", std::string(30, '\0'))},
        {"offset beyond end", MakeBmp(1, 1, 24, 0, "", row24, 4000).substr(0, 70)},
        {"offset inside headers", MakeBmp(1, 1, 24, 0, "", row24, 20)},
        {"table beyond end", MakeBmp(1, 1, 8, 0, std::string(1024, '\0'), "").substr(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_ImageBmp image;
        // Values set beforehand: a load that wrote the header's width before finding the error
        // would leave something other than 9.
        image.width = 9;
        image.bitsPerPixel = 24;
        EXPECT_FALSE(LoadBytes(c.bytes, image));
        EXPECT_EQ(image.width, 9u);
    }
    // Only the last row's padding missing: read.
    CQZ_ImageBmp image;
    // The three colour bytes are present and just the fourth, unused one is gone.
    EXPECT_TRUE(LoadBytes(good.substr(0, good.size() - 1), image));
}

TEST_F(BmpCodec, WrittenFilesReadBackInNetpbm) {
    // 3 pixels wide: rows need padding; 8, 24 and 32 bits in.
    const std::vector<std::uint8_t> rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90,
                                           200, 190, 180, 170, 160, 150, 0, 255, 179};
    std::vector<std::uint8_t> rgba;
    // The same colours with an alpha of 7, so both files must read back as the same picture.
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 7});
    const auto file24 = temp / "w24.bmp", file32 = temp / "w32.bmp";
    // The rows are handed over from the top and packed, 9 bytes each; in the file they take 12.
    ASSERT_TRUE(WriteBmpFile24(3, 2, 24, rgb.data(), PathOf(file24)));
    ASSERT_TRUE(WriteBmpFile24(3, 2, 32, rgba.data(), PathOf(file32)));
    for (const auto& file : {file24, file32}) {
        SCOPED_TRACE(file.string());
        std::string pnm;
        ASSERT_TRUE(RunTool("bmptopnm " + Q(file) + " 2>/dev/null", &pnm));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(pnm, expected));
        EXPECT_EQ(expected.samples, std::vector<int>(rgb.begin(), rgb.end()));
    }
    // Black and white: 179 is black, 180 in any channel white.
    const std::vector<std::uint8_t> grey = {179, 180, 0, 255};
    const auto file1 = temp / "w1.bmp";
    // Both rows come out black then white: 179 and 180 lie on either side of the limit, 0 and 255
    // at the ends.
    ASSERT_TRUE(WriteBmpFile1(2, 2, 8, grey.data(), PathOf(file1)));
    std::string pbm;
    // Either tool gives the bitmap as plain text; the second pipeline runs if the first one fails.
    ASSERT_TRUE(RunTool("bmptopnm " + Q(file1) + " 2>/dev/null | pnmtopnm -plain 2>/dev/null || "
                        "bmptopnm " + Q(file1) + " 2>/dev/null | pnmtoplainpnm",
                        &pbm));
    EXPECT_NE(pbm.find("10\n10"), std::string::npos) << pbm;  // P1: 1 is black
    const auto fileColour = temp / "w1c.bmp";
    const std::vector<std::uint8_t> colour = {179, 179, 179, 180, 0, 0};
    ASSERT_TRUE(WriteBmpFile1(2, 1, 24, colour.data(), PathOf(fileColour)));
    // The rows start at 62: 14 and 40 bytes of headers and two table entries of 4. The leftmost
    // pixel is the highest bit, so black then white is 01, or 0x40. The second pixel is white
    // through its red of 180 alone.
    EXPECT_EQ(testing_support::readFile(fileColour).substr(62, 1), std::string("\x40", 1));
    // Every file the writers make reads back, its size in its header.
    CQZ_ImageBmp back;
    ASSERT_TRUE(back.Load(PathOf(fileColour)));
    EXPECT_EQ(std::vector<int>(back.pixels.begin(), back.pixels.end()),
              (std::vector<int>{0, 0, 0, 255, 255, 255}));
    ASSERT_TRUE(back.Load(PathOf(file1)));
    EXPECT_EQ(std::vector<int>(back.pixels.begin(), back.pixels.end()),
              (std::vector<int>{0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}));
    // The file written from 32-bit pixels loads with 18 bytes, three a pixel, so the alpha was not
    // stored.
    ASSERT_TRUE(back.Load(PathOf(file32)));
    EXPECT_EQ(std::vector<int>(back.pixels.begin(), back.pixels.end()),
              std::vector<int>(rgb.begin(), rgb.end()));
    for (const auto& file : {file24, file32, file1, fileColour}) {
        SCOPED_TRACE(file.string());
        const std::string bytes = testing_support::readFile(file);
        ASSERT_GE(bytes.size(), 6u);
        // The size is stored lowest byte first. Each char goes through uint8_t, as a signed char
        // of 0x80 or more would spread its sign over the higher bits, and the top byte is widened
        // before its shift.
        const std::uint32_t stated = std::uint8_t(bytes[2]) | std::uint8_t(bytes[3]) << 8 |
                                     std::uint8_t(bytes[4]) << 16 |
                                     std::uint32_t(std::uint8_t(bytes[5])) << 24;
        EXPECT_EQ(stated, bytes.size());
    }
}

TEST_F(BmpCodec, FailedWritesLeaveNoFile) {
    const std::vector<std::uint8_t> rgb(12, 100);
    // The parent folder is never made, so neither writer can create the file.
    const auto folder = temp / "no-such-folder" / "x.bmp";
    EXPECT_FALSE(WriteBmpFile24(2, 2, 24, rgb.data(), PathOf(folder)));
    EXPECT_FALSE(WriteBmpFile1(2, 2, 24, rgb.data(), PathOf(folder)));
    EXPECT_FALSE(std::filesystem::exists(folder));
    // A folder at the path: nothing replaces it.
    const auto dir = temp / "dir.bmp";
    std::filesystem::create_directory(dir);
    EXPECT_FALSE(WriteBmpFile24(2, 2, 24, rgb.data(), PathOf(dir)));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // 16 bits a pixel is not a depth this writer takes; it must refuse without leaving an empty
    // file behind.
    EXPECT_FALSE(WriteBmpFile24(2, 2, 16, rgb.data(), PathOf(temp / "bad.bmp")));
    EXPECT_FALSE(std::filesystem::exists(temp / "bad.bmp"));
}

TEST_F(BmpCodec, DibIsWrittenWithItsFileHeader) {
    // A picture block as it stands in memory: a 40-byte info header and the rows, without the
    // 14-byte file header that the writer has to add. Numbers are stored lowest byte first, so
    // setting the first byte of a zeroed field is enough for small values.
    std::string dib(40, '\0');
    dib[0] = 40;
    dib[4] = 1;   // width
    dib[8] = 1;   // height
    dib[12] = 1;  // planes
    dib[14] = 24;
    dib[20] = 4;  // image size
    dib += std::string("\x30\x20\x10\x00", 4);
    const auto file = temp / "dib.bmp";
    ASSERT_TRUE(WriteBmpFileFromDib(reinterpret_cast<const std::uint8_t*>(dib.data()), dib.size(),
                                    PathOf(file)));
    CQZ_ImageBmp image;
    ASSERT_TRUE(image.Load(PathOf(file)));
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()),
              (std::vector<int>{0x10, 0x20, 0x30}));
    // An image size beyond the block is refused.
    dib[20] = 100;
    EXPECT_FALSE(WriteBmpFileFromDib(reinterpret_cast<const std::uint8_t*>(dib.data()),
                                     dib.size(), PathOf(temp / "dib2.bmp")));
}

}  // namespace
