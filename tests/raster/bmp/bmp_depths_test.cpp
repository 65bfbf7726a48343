// Every BMP depth and coding the reader takes: 1, 4 and 8 bits with a colour
// table, 16 bits in 5-5-5, 5-6-5 and 4-4-4-4 with alpha, 24 and 32 bits with
// and without alpha, run-length coding of 8 and 4 bits (with jumps and ends of
// line), beside netpbm's and ImageMagick's reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/kinds/picture_codec.h"
#include "raster/bmp/bmp_bytes.h"
#include "raster/bmp/image_bmp.h"
#include "raster/raster_tool_support.h"

namespace {

using namespace raster_test;
using bmp_test::MakeBmp;
using testing_support::PathOf;

// Black, red, green, blue.
const std::string kTable("\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00", 16);

// R, G, B, A of each pixel as loaded (alpha 255 for a 24-bit picture).
std::vector<int> Rgba(const CQZ_Image& image) {
    std::vector<int> out;
    const std::size_t depth = image.bitsPerPixel / 8u;
    for (std::size_t i = 0; i + depth <= image.pixels.size(); i += depth) {
        out.insert(out.end(), image.pixels.begin() + i, image.pixels.begin() + i + 3);
        out.push_back(depth == 4 ? image.pixels[i + 3] : 255);
    }
    return out;
}

std::vector<int> ImageMagickRgba(const std::filesystem::path& file) {
    std::string raw;
    EXPECT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) + " -depth 8 rgba:-", &raw));
    std::vector<int> out;
    for (char byte : raw) out.push_back(static_cast<unsigned char>(byte));
    return out;
}

// The reference is netpbm's reader, which scales fields of fewer than 8 bits
// to the full range as this reader does; ImageMagick for what netpbm does
// not read (ImageMagick's own run lengths, which encode the rows' padding)
// and for 8-bit alpha.
TEST(BmpDepths, EveryDepthAndCodingReadsAsTheReferenceReadsIt) {
    testing_support::TempDir temp;
    enum Reference { Netpbm, ImageMagick };
    struct Case {
        const char* name;
        const char* args;  // ImageMagick's; the file name follows
        int bits;          // as loaded
        Reference reference;
    };
    const std::string picture = "-size 9x5 plasma:fractal -seed 2 ";
    const Case cases[] = {
        {"mono.bmp", "-monochrome BMP3:", 24, Netpbm},
        {"four.bmp", "-colors 12 -type palette -compress none BMP3:", 24, Netpbm},
        {"eight.bmp", "-colors 100 -type palette -compress none BMP3:", 24, Netpbm},
        {"rle8.bmp", "-colors 100 -type palette -compress rle BMP3:", 24, ImageMagick},
        // Bit fields named but not written: the usual 5-5-5 masks.
        {"rgb555.bmp", "-define bmp:subtype=RGB555 BMP3:", 24, Netpbm},
        {"rgb565.bmp", "-define bmp:subtype=RGB565 BMP:", 24, Netpbm},
        {"argb4444.bmp",
         "-alpha set -channel A -evaluate set 40% +channel -define bmp:subtype=ARGB4444 BMP:", 32,
         Netpbm},
        {"rgb24.bmp", "-type truecolor BMP3:", 24, Netpbm},
        {"argb32.bmp", "-alpha set -channel A -evaluate set 40% +channel -type truecoloralpha BMP:",
         32, ImageMagick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + picture + c.args + file.string()));
        CQZ_ImageBmp image;
        ASSERT_TRUE(image.Load(PathOf(file)));
        EXPECT_EQ(image.width, 9u);
        EXPECT_EQ(image.height, 5u);
        EXPECT_EQ(image.bitsPerPixel, c.bits);
        const std::vector<int> loaded = Rgba(image);
        std::vector<int> expected;
        if (c.reference == Netpbm) {
            std::string pnm;
            ASSERT_TRUE(RunTool("bmptopnm " + Q(file) + " 2>/dev/null | ppmtoppm", &pnm));
            TOOL_PICTURE tool;
            ASSERT_TRUE(ParseNetpbm(pnm, tool));
            for (std::size_t i = 0; i < tool.samples.size(); i += tool.depth) {
                for (int k = 0; k < 3; ++k)
                    expected.push_back(tool.samples[i + (tool.depth == 1 ? 0 : k)]);
                // 40% of 15 levels, or opaque.
                expected.push_back(c.bits == 32 ? 6 * 17 : 255);
            }
        } else {
            expected = ImageMagickRgba(file);
        }
        ASSERT_EQ(loaded.size(), expected.size());
        int far = 0;
        for (std::size_t i = 0; i < loaded.size(); ++i)
            far += std::abs(loaded[i] - expected[i]) > 1;
        EXPECT_EQ(far, 0);
        // The image object's decoder reads the same pixels.
        CQZ_Image decoded;
        ASSERT_TRUE(DecodePicture(ReadBytes(file), decoded));
        EXPECT_EQ(Rgba(decoded), loaded);
    }
}

// Real files nobody here wrote: the Palm OS resource pictures of the Pascal
// compiler's documentation (1 bit, a colour table and rows with more data
// than the picture needs), read as netpbm reads them.
TEST(BmpDepths, PalmOsPicturesReadAsNetpbmReadsThem) {
    for (const char* name : {"/usr/share/doc/fp-compiler/3.2.2/palmos/pilrc.bmp",
                             "/usr/share/doc/fp-compiler/3.2.2/palmos/pilrcic.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(name)) << "fp-compiler-3.2.2 is not installed";
        std::string pnm;
        ASSERT_TRUE(RunTool(std::string("bmptopnm ") + name + " 2>/dev/null | ppmtoppm", &pnm));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(pnm, expected));
        CQZ_ImageBmp image;
        ASSERT_TRUE(image.Load(PathOf(name)));
        ASSERT_EQ(int(image.width), expected.width);
        ASSERT_EQ(int(image.height), expected.height);
        EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()), expected.samples);
    }
}

// Each file ends with a word after its end mark: ImageMagick reads one.
TEST(BmpDepths, RunLengthsWithJumpsEndsOfLineAndLiteralRuns) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<int> expected;  // R, G, B of each pixel from the top
    };
    const int K = 0, R = 1, G = 2, B = 3;
    auto colours = [](std::initializer_list<int> indices) {
        static const int rgb[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        std::vector<int> out;
        for (int i : indices) out.insert(out.end(), {rgb[i][0], rgb[i][1], rgb[i][2], 255});
        return out;
    };
    const Case cases[] = {
        // Bottom row: one red, then G, B, G as they are; a jump of one
        // column, two blue; a jump of two columns, one green, the end.
        {"rle8",
         MakeBmp(4, 3, 8, 1, kTable,
                 std::string("\x01\x01\x00\x03\x02\x03\x02\x00\x00\x00"
                             "\x00\x02\x01\x00\x02\x03\x00\x00"
                             "\x00\x02\x02\x00\x01\x02\x00\x01\x00\x00",
                             28)),
         colours({K, K, G, K, K, B, B, K, R, G, B, G})},
        // Five pixels alternating red and green; then blue, black, red,
        // green as they are, the fifth left unwritten.
        {"rle4",
         MakeBmp(5, 2, 4, 2, kTable,
                 std::string("\x05\x12\x00\x00\x00\x04\x30\x12\x00\x01\x00\x00", 12)),
         colours({B, K, R, G, K, R, G, R, G, R})},
    };
    testing_support::TempDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_ImageBmp image;
        ASSERT_TRUE(
            image.LoadMemory(reinterpret_cast<const std::uint8_t*>(c.file.data()), c.file.size()));
        EXPECT_EQ(Rgba(image), c.expected);
        const auto file = temp.write(std::string(c.name) + ".bmp", c.file);
        EXPECT_EQ(ImageMagickRgba(file), c.expected);
    }
}

TEST(BmpDepths, PlainThirtyTwoBitFilesKeepTheirAlphaUnlessItIsAllZero) {
    struct Case {
        const char* name;
        std::string pixels;  // B, G, R, fourth byte of two pixels
        int bits;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"zero",
         std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8),
         24,
         {48, 32, 16, 255, 96, 80, 64, 255}},
        {"alpha",
         std::string("\x10\x20\x30\x80\x40\x50\x60\xff", 8),
         32,
         {48, 32, 16, 128, 96, 80, 64, 255}},
        {"opaque",
         std::string("\x10\x20\x30\xff\x40\x50\x60\xff", 8),
         24,
         {48, 32, 16, 255, 96, 80, 64, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = MakeBmp(2, 1, 32, 0, "", c.pixels);
        CQZ_ImageBmp image;
        ASSERT_TRUE(
            image.LoadMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
        EXPECT_EQ(image.bitsPerPixel, c.bits);
        EXPECT_EQ(Rgba(image), c.expected);
    }
}

}  // namespace
