#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <random>
#include <string>

#include "raster/png/image_png.h"
#include "raster/raster_tool_support.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

bool DecodeFile(const std::filesystem::path& path, CQZ_ImagePng& image) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return image.DecodeMemory(bytes.data(), bytes.size());
}

class PngCodec : public ::testing::Test {
protected:
    testing_support::TempDir temp;
};

TEST_F(PngCodec, DecodedPixelsMatchNetpbm) {
    struct Case {
        const char* name;
        const char* args;    // convert arguments before the output
        const char* format;  // the output's format prefix
        int bits;
    };
    const Case cases[] = {
        {"grey_alpha8.png",
         "-size 7x5 gradient:black-white \\( -size 7x5 gradient:white-black \\) -alpha off "
         "-compose CopyOpacity -composite -depth 8 -define png:color-type=4",
         "", 32},
        {"grey_alpha16.png",
         "-size 7x5 gradient:black-white \\( -size 7x5 gradient:white-black \\) -alpha off "
         "-compose CopyOpacity -composite -depth 16 -define png:color-type=4",
         "", 32},
        {"palette_trns.png",
         "-size 6x4 xc:red -alpha set -region 2x2+1+1 -alpha transparent +region -fill blue "
         "-draw 'point 5,3'",
         "PNG8:", 32},
        {"rgb16.png", "-size 5x3 gradient:#102030-#f0e0d0 -depth 16", "PNG48:", 24},
        {"grey2.png", "-size 9x2 gradient:black-white -depth 2 -define png:color-type=0", "", 24},
        {"interlaced.png", "-size 11x9 plasma:fractal -seed 4 -interlace PNG", "PNG24:", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(
            RunTool(std::string(kConvert) + " " + c.args + kPlainPng + c.format + file.string()));
        std::string pam;
        ASSERT_TRUE(RunTool("pngtopam -alphapam " + Q(file), &pam));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(pam, expected));
        CQZ_ImagePng image;
        ASSERT_TRUE(DecodeFile(file, image));
        ASSERT_EQ(int(image.width), expected.width);
        ASSERT_EQ(int(image.height), expected.height);
        EXPECT_EQ(image.bitsPerPixel, c.bits);
        const int step = image.bitsPerPixel / 8;
        int mismatches = 0;
        for (std::size_t i = 0; i < std::size_t(expected.width) * expected.height; ++i) {
            // The tool gives grey (+ alpha) or RGB (+ alpha) tuples.
            const int* tuple = &expected.samples[i * expected.depth];
            const bool colour = expected.depth >= 3;
            const int alpha = expected.depth == 4 ? tuple[3] : expected.depth == 2 ? tuple[1] : 255;
            for (int s = 0; s < step; ++s) {
                const int want = s == 3 ? alpha : colour ? tuple[s] : tuple[0];
                mismatches += image.pixels[i * step + s] != want;
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (c.bits == 32) {
            ASSERT_EQ(image.alphaMask.size(), std::size_t(expected.width) * expected.height);
            EXPECT_EQ(image.alphaMask[0], image.GetAlphaAt(0, 0));
        }
    }
}

TEST_F(PngCodec, SemiTransparentPixelsSurviveDecodeAndEncode) {
    CQZ_Image picture;
    picture.width = 3;
    picture.height = 1;
    picture.bitsPerPixel = 32;
    picture.pixels.assign({200, 100, 50, 128, 255, 255, 255, 1, 9, 8, 7, 0});
    int size = 0;
    auto png = EncodeImageAsPng(picture, &size);
    ASSERT_NE(png, nullptr);
    CQZ_ImagePng decoded;
    ASSERT_TRUE(decoded.DecodeMemory(png.get(), std::size_t(size)));
    EXPECT_EQ(std::vector<int>(decoded.pixels.begin(), decoded.pixels.end()),
              std::vector<int>(picture.pixels.begin(), picture.pixels.end()));
    // And a second round gives the same file.
    int again = 0;
    auto second = EncodeImageAsPng(decoded, &again);
    ASSERT_EQ(again, size);
    EXPECT_EQ(std::memcmp(png.get(), second.get(), std::size_t(size)), 0);
    // The file written to disk decodes to the same bytes too.
    ASSERT_TRUE(WritePngFile(3, 1, 32, picture.pixels.data(), PathOf(temp / "semi.png")));
    CQZ_ImagePng fromFile;
    ASSERT_TRUE(fromFile.LoadFile(PathOf(temp / "semi.png")));
    EXPECT_EQ(std::vector<int>(fromFile.pixels.begin(), fromFile.pixels.end()),
              std::vector<int>(picture.pixels.begin(), picture.pixels.end()));
}

TEST_F(PngCodec, ResolutionFromPhysAndIntoIt) {
    struct Case {
        int dpi;
        const char* perMetre;
    };
    for (const Case c : {Case{72, "2835"}, Case{300, "11811"}}) {
        SCOPED_TRACE(c.dpi);
        CQZ_Image picture;
        picture.width = picture.height = 2;
        picture.bitsPerPixel = 24;
        picture.resolutionX = picture.resolutionY = c.dpi;
        picture.pixels.assign(12, 90);
        int size = 0;
        auto png = EncodeImageAsPng(picture, &size);
        ASSERT_NE(png, nullptr);
        const auto file = temp / "phys.png";
        temp.write("phys.png", std::string(reinterpret_cast<char*>(png.get()), std::size_t(size)));
        std::string check;
        EXPECT_TRUE(RunTool("pngcheck " + Q(file), &check)) << check;
        ASSERT_TRUE(
            RunTool("exiftool -s -s -s -PixelsPerUnitX -PixelsPerUnitY " + Q(file), &check));
        EXPECT_EQ(check, std::string(c.perMetre) + "\n" + c.perMetre + "\n");
        CQZ_ImagePng decoded;
        ASSERT_TRUE(decoded.DecodeMemory(png.get(), std::size_t(size)));
        EXPECT_EQ(decoded.resolutionX, c.dpi);
        EXPECT_EQ(decoded.resolutionY, c.dpi);
    }
    // Unit 0 values are taken as they are; no chunk gives 72.
    const auto unitless = temp / "unitless.png";
    ASSERT_TRUE(RunTool(std::string(kConvert) +
                        " -size 2x2 xc:gray -units Undefined -density 1x1 " + Q(unitless)));
    CQZ_ImagePng image;
    ASSERT_TRUE(DecodeFile(unitless, image));
    EXPECT_EQ(image.resolutionX, 1);
    const auto plain = temp / "plain.png";
    ASSERT_TRUE(
        RunTool(std::string(kConvert) + " -size 2x2 xc:gray" + kPlainPng + "-strip " + Q(plain)));
    ASSERT_TRUE(DecodeFile(plain, image));
    EXPECT_EQ(image.resolutionX, 72);
    EXPECT_EQ(image.resolutionY, 72);
}

TEST_F(PngCodec, WrittenFilesPassPngcheckAndShowTheirDensity) {
    const std::vector<std::uint8_t> bgra = {10, 20, 30, 128, 40, 50, 60, 255};
    RAW_BITMAP bitmap;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.bitsPerPixel = 32;
    bitmap.pixels = bgra.data();
    bitmap.resolutionX = bitmap.resolutionY = 300;
    ASSERT_TRUE(WritePngFileFromBitmap(bitmap, PathOf(temp / "bitmap.png")));
    std::string output;
    EXPECT_TRUE(RunTool("pngcheck " + Q(temp / "bitmap.png"), &output)) << output;
    ASSERT_TRUE(RunTool("exiftool -s -s -s -PixelsPerUnitX " + Q(temp / "bitmap.png"), &output));
    EXPECT_EQ(output, "11811\n");
    CQZ_ImagePng decoded;
    ASSERT_TRUE(decoded.LoadFile(PathOf(temp / "bitmap.png")));
    EXPECT_EQ(std::vector<int>(decoded.pixels.begin(), decoded.pixels.end()),
              (std::vector<int>{30, 20, 10, 128, 60, 50, 40, 255}));

    bitmap.resolutionX = bitmap.resolutionY = 72;
    ASSERT_TRUE(WritePngFileFromBitmap(bitmap, PathOf(temp / "plain.png")));
    ASSERT_TRUE(RunTool("pngcheck -v " + Q(temp / "plain.png"), &output)) << output;
    EXPECT_EQ(output.find("pHYs"), std::string::npos);

    // Indexed: a palette of B, G, R, unused entries.
    const std::vector<std::uint8_t> palette = {0, 0, 255, 0, 255, 0, 0, 0};
    const std::vector<std::uint8_t> indexes = {0, 1, 1, 0};
    RAW_BITMAP indexed;
    indexed.width = 2;
    indexed.height = 2;
    indexed.bitsPerPixel = 8;
    indexed.pixels = indexes.data();
    indexed.palette = palette.data();
    indexed.paletteCount = 2;
    ASSERT_TRUE(WritePngFileFromBitmap(indexed, PathOf(temp / "indexed.png")));
    EXPECT_TRUE(RunTool("pngcheck " + Q(temp / "indexed.png"), &output)) << output;
    ASSERT_TRUE(decoded.LoadFile(PathOf(temp / "indexed.png")));
    EXPECT_EQ(std::vector<int>(decoded.pixels.begin(), decoded.pixels.begin() + 6),
              (std::vector<int>{255, 0, 0, 0, 0, 255}));
    // An index beyond the palette is refused.
    const std::vector<std::uint8_t> beyond = {0, 1, 2, 0};
    indexed.pixels = beyond.data();
    EXPECT_FALSE(WritePngFileFromBitmap(indexed, PathOf(temp / "beyond.png")));
    EXPECT_FALSE(std::filesystem::exists(temp / "beyond.png"));

    // Grey pictures are written as grey RGB.
    const std::vector<std::uint8_t> grey = {0, 128, 255};
    ASSERT_TRUE(WritePngFile(3, 1, 8, grey.data(), PathOf(temp / "grey.png")));
    EXPECT_TRUE(RunTool("pngcheck " + Q(temp / "grey.png"), &output)) << output;
    ASSERT_TRUE(decoded.LoadFile(PathOf(temp / "grey.png")));
    EXPECT_EQ(std::vector<int>(decoded.pixels.begin(), decoded.pixels.end()),
              (std::vector<int>{0, 0, 0, 128, 128, 128, 255, 255, 255}));
}

TEST_F(PngCodec, FailedWritesLeaveNoFile) {
    const std::vector<std::uint8_t> pixels(12, 1);
    const auto missingFolder = temp / "no" / "such" / "folder.png";
    EXPECT_FALSE(WritePngFile(2, 2, 24, pixels.data(), PathOf(missingFolder)));
    EXPECT_FALSE(WritePngFile(2, 2, 24, pixels.data(), CQZ_FilePath()));
    EXPECT_FALSE(WritePngFile(2, 2, 16, pixels.data(), PathOf(temp / "depth.png")));
    EXPECT_FALSE(WritePngFile(0, 2, 24, pixels.data(), PathOf(temp / "empty.png")));
    EXPECT_FALSE(WritePngFile(2, 2, 24, nullptr, PathOf(temp / "null.png")));
    EXPECT_FALSE(std::filesystem::exists(temp / "depth.png"));
    EXPECT_FALSE(std::filesystem::exists(temp / "empty.png"));
    CQZ_Image nothing;
    EXPECT_EQ(EncodeImageAsPng(nothing, nullptr), nullptr);
}

TEST_F(PngCodec, BadInputFailsCleanlyAndLeavesThePicture) {
    // A sound file to cut and to lie about.
    const auto sound = temp / "sound.png";
    ASSERT_TRUE(RunTool(std::string(kConvert) + " -size 40x30 plasma:fractal -seed 2" + kPlainPng +
                        "PNG24:" + Q(sound)));
    const std::vector<std::uint8_t> whole = ReadBytes(sound);
    CQZ_ImagePng image;
    image.width = 1;
    image.height = 1;
    image.bitsPerPixel = 8;
    image.pixels.assign(1, 42);
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(33),
                            whole.size() / 2, whole.size() - 13, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(image.DecodeMemory(part.data(), part.size()));
        EXPECT_EQ(image.pixels.size(), 1u);
        EXPECT_EQ(image.pixels[0], 42);
    }
    EXPECT_FALSE(image.DecodeMemory(nullptr, 100));
    const std::string notPng = "GIF89a, not a PNG at all";
    EXPECT_FALSE(
        image.DecodeMemory(reinterpret_cast<const std::uint8_t*>(notPng.data()), notPng.size()));
    EXPECT_EQ(image.width, 1u);

    // Headers claiming sizes: 0 x 0, and 60000 x 60000 in a file of 70 bytes.
    for (auto [w, h] : {std::pair<std::uint32_t, std::uint32_t>{0, 0}, {60000, 60000}}) {
        SCOPED_TRACE(w);
        std::vector<std::uint8_t> lie(whole.begin(), whole.end());
        for (int i = 0; i < 4; ++i) {
            lie[16 + i] = std::uint8_t(w >> (24 - 8 * i));
            lie[20 + i] = std::uint8_t(h >> (24 - 8 * i));
        }
        lie.resize(70);
        EXPECT_FALSE(image.DecodeMemory(lie.data(), lie.size()));
    }
    // Long thin pictures decode whole.
    for (const char* size : {"1 100000", "100000 1"}) {
        SCOPED_TRACE(size);
        const auto thin = temp / "thin.png";
        ASSERT_TRUE(RunTool(std::string("pgmmake 0.5 ") + size + " | pnmtopng > " + Q(thin)));
        CQZ_ImagePng decoded;
        EXPECT_TRUE(DecodeFile(thin, decoded));
        EXPECT_EQ(std::size_t(decoded.width) * decoded.height, 100000u);
    }
    EXPECT_FALSE(image.LoadFile(PathOf(temp / "missing.png")));
    EXPECT_FALSE(image.LoadFile(CQZ_FilePath()));
    // A picture the program does not carry.
    EXPECT_FALSE(LoadPngResource(&image, 0xFFFFFFF0u));
    EXPECT_EQ(image.pixels.size(), 1u);
    EXPECT_FALSE(LoadPngResource(nullptr, 210));
}

TEST_F(PngCodec, RequestedDepths) {
    const auto rgb = temp / "rgb.png";
    ASSERT_TRUE(
        RunTool(std::string(kConvert) + " -size 3x2 xc:#123456" + kPlainPng + "PNG24:" + Q(rgb)));
    CQZ_ImagePng image;
    image.requestedBits = 32;
    ASSERT_TRUE(DecodeFile(rgb, image));
    EXPECT_EQ(image.bitsPerPixel, 32);
    EXPECT_EQ(image.channels, 3);
    EXPECT_TRUE(image.alphaMask.empty());
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.begin() + 4),
              (std::vector<int>{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(image.GetAlphaAt(0, 0), 0);  // no alpha channel in the file
    EXPECT_EQ(image.GetAlphaAt(-1, 0), 0);
    EXPECT_EQ(image.GetAlphaAt(3, 0), 0);
}

// The same rows through libpng at compression level 9 with its own filter
// choice: the size the program's files are held to.
std::size_t LibpngLevel9Size(const CQZ_Image& picture) {
    struct Sink {
        std::size_t size = 0;
    } sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(
        png, &sink,
        [](png_structp p, png_bytep, png_size_t n) {
            static_cast<Sink*>(png_get_io_ptr(p))->size += n;
        },
        nullptr);
    png_set_compression_level(png, 9);
    const int channels = picture.bitsPerPixel / 8;
    png_set_IHDR(png, info, picture.width, picture.height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixels.data() + std::size_t(y) * picture.width * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return sink.size;
}

// Pictures of many rows, each filter's case among them: smooth gradients
// (Up, Average and Paeth win), flat runs, and noise whose packed data
// spans several IDAT chunks. Each reads back sample for sample and packs
// about as small as libpng does at the same level.
TEST_F(PngCodec, LargePicturesReadBackIdenticalAndPackSmall) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        int bits;
        bool noise;
    };
    const Case cases[] = {
        {"gradient, RGB", 640, 480, 24, false},
        {"gradient, RGBA opaque", 333, 257, 32, false},
        {"noise, RGB: several IDAT chunks", 800, 600, 24, true},
        {"one column", 1, 300, 24, false},
        {"one row", 300, 1, 32, false},
        {"noise, RGBA: packed in strips", 1100, 1000, 32, true},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Image picture;
        picture.width = c.width;
        picture.height = c.height;
        picture.bitsPerPixel = c.bits;
        const int channels = c.bits / 8;
        for (std::uint32_t y = 0; y < c.height; ++y) {
            for (std::uint32_t x = 0; x < c.width; ++x) {
                const bool flat = x > c.width / 2 && y > c.height / 2;
                for (int k = 0; k < channels; ++k) {
                    std::uint8_t v = std::uint8_t(k == 3 ? 255 : (x * (k + 1) + y * 3) / 4);
                    if (flat && k < 3) v = 90;
                    if (c.noise && k < 3) v = std::uint8_t(random());
                    picture.pixels.push_back(v);
                }
            }
        }
        int size = 0;
        auto png = EncodeImageAsPng(picture, &size);
        ASSERT_NE(png, nullptr);
        const std::filesystem::path file = temp / "large.png";
        temp.write("large.png", std::string(reinterpret_cast<char*>(png.get()), std::size_t(size)));
        std::string check;
        EXPECT_TRUE(RunTool("pngcheck " + Q(file), &check)) << check;
        CQZ_ImagePng decoded;
        ASSERT_TRUE(decoded.DecodeMemory(png.get(), std::size_t(size)));
        ASSERT_EQ(decoded.width, c.width);
        ASSERT_EQ(decoded.height, c.height);
        EXPECT_TRUE(decoded.pixels == picture.pixels);
        const std::size_t reference = LibpngLevel9Size(picture);
        ASSERT_GT(reference, 0u);
        // The program writes a pHYs chunk (21 bytes) that the reference lacks.
        EXPECT_LE(double(size), 1.05 * double(reference) + 21 + 64) << size << " " << reference;
        // The file written to disk holds the same picture.
        ASSERT_TRUE(WritePngFile(int(c.width), int(c.height), std::uint16_t(c.bits),
                                 picture.pixels.data(), PathOf(file)));
        CQZ_ImagePng fromFile;
        ASSERT_TRUE(fromFile.LoadFile(PathOf(file)));
        EXPECT_TRUE(fromFile.pixels == picture.pixels);
    }
}

// The export's filter choice: a picture of speckles in a few colours on a
// flat ground (as textured and dithered wallpapers are) packs clearly
// smaller unfiltered and is written so; a smooth gradient keeps the adaptive
// filters, byte for byte. Each reads back sample for sample.
TEST_F(PngCodec, ExportFilterChoiceTakesTheSmallerPacking) {
    struct Case {
        const char* name;
        bool speckles;
    };
    const Case cases[] = {{"speckles: unfiltered", true}, {"gradient: adaptive", false}};
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Image picture;
        picture.width = 640;
        picture.height = 512;
        picture.bitsPerPixel = 32;
        const std::uint8_t speckle[2][3] = {{10, 10, 10}, {120, 30, 30}};
        for (std::uint32_t y = 0; y < picture.height; ++y) {
            for (std::uint32_t x = 0; x < picture.width; ++x) {
                std::uint8_t rgb[3] = {250, 250, 250};
                if (!c.speckles) {
                    rgb[0] = std::uint8_t(x * 255 / picture.width);
                    rgb[1] = std::uint8_t(y * 255 / picture.height);
                    rgb[2] = std::uint8_t((x + y) / 4);
                } else if (random() % 10 == 0) {
                    std::memcpy(rgb, speckle[random() % 2], 3);
                }
                picture.pixels.insert(picture.pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
            }
        }
        int adaptiveSize = 0, chosenSize = 0;
        auto adaptive = EncodeImageAsPng(picture, &adaptiveSize);
        auto chosen = EncodeImageAsPng(picture, &chosenSize, PngRowFilters::AdaptiveOrNone);
        ASSERT_NE(adaptive, nullptr);
        ASSERT_NE(chosen, nullptr);
        CQZ_ImagePng decoded;
        ASSERT_TRUE(decoded.DecodeMemory(chosen.get(), std::size_t(chosenSize)));
        EXPECT_TRUE(decoded.pixels == picture.pixels);
        if (c.speckles) {
            EXPECT_LE(double(chosenSize), 0.9 * double(adaptiveSize));
        } else {
            ASSERT_EQ(chosenSize, adaptiveSize);
            EXPECT_EQ(std::memcmp(chosen.get(), adaptive.get(), std::size_t(chosenSize)), 0);
        }
    }
}

}  // namespace
