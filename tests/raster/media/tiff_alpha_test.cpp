// TIFF transparency: libtiff's RGBA reading premultiplies colour by alpha, so
// a translucent picture came back darkened. Both TIFF readers give straight
// colour: the program's own export reads back exactly, and files with
// associated or unassociated alpha of 8 or 16 bits, in colour or grey, read
// as ImageMagick reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/kinds/picture_codec.h"
#include "raster/media/media_importers.h"
#include "raster/raster_tool_support.h"
#include "raster/tiff/tiff_write.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

// The picture's R, G, B, A from both readers: the media importer and the
// image object's decoder.
void ExpectBothReaders(const std::filesystem::path& file, const std::vector<int>& expected,
                       int tolerance) {
    CQZ_MediaImporterTiff importer;
    ASSERT_TRUE(importer.Open(PathOf(file)));
    ASSERT_EQ(importer.bitsPerPixel, 32);
    ASSERT_EQ(importer.pixels.size(), expected.size());
    CQZ_Image picture;
    ASSERT_TRUE(DecodePicture(ReadBytes(file), picture));
    ASSERT_EQ(picture.pixels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        EXPECT_LE(std::abs(int(importer.pixels[i]) - expected[i]), tolerance)
            << int(importer.pixels[i]) << " for " << expected[i];
        EXPECT_LE(std::abs(int(picture.pixels[i]) - expected[i]), tolerance)
            << int(picture.pixels[i]) << " for " << expected[i];
    }
}

TEST(TiffAlpha, TheProgramsOwnExportReadsBackExactly) {
    testing_support::TempDir temp;
    const std::vector<std::uint8_t> rgba = {28, 35, 42, 49, 200, 100, 50,  255,
                                            10, 20, 30, 0,  255, 1,   128, 1};
    const auto file = temp / "export.tif";
    ASSERT_TRUE(WriteTiffFile(2, 2, 32, 300, rgba.data(), PathOf(file)));
    ExpectBothReaders(file, std::vector<int>(rgba.begin(), rgba.end()), 0);
}

TEST(TiffAlpha, AssociatedAndUnassociatedAlphaReadAsImageMagickReadsThem) {
    testing_support::TempDir temp;
    struct Case {
        const char* name;
        const char* args;
        int tolerance;  // premultiplied storage loses a little colour at low alpha
    };
    const std::string colours =
        " -size 4x2 xc:'rgba(200,100,50,0.5)' -fill 'rgba(28,35,42,0.2)' -draw 'point 1,0' "
        "-fill 'rgba(250,240,10,0.9)' -draw 'point 2,1' ";
    const Case cases[] = {
        {"unassociated.tif", "-define tiff:alpha=unassociated -depth 8", 0},
        {"associated.tif", "-define tiff:alpha=associated -depth 8", 3},
        {"unassociated16.tif", "-define tiff:alpha=unassociated -depth 16", 2},
        {"associated_lzw.tif", "-define tiff:alpha=associated -depth 8 -compress lzw", 3},
        {"grey.tif", "-colorspace gray -define tiff:alpha=unassociated -depth 8", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(RunTool(std::string(kConvert) + colours + c.args + " " + Q(file)));
        std::string raw;
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) + " -depth 8 rgba:-", &raw));
        ASSERT_EQ(raw.size(), 4u * 2 * 4);
        std::vector<int> expected;
        for (char byte : raw) expected.push_back(static_cast<unsigned char>(byte));
        ExpectBothReaders(file, expected, c.tolerance);
    }
}

// CMYK files of 8 and 16 bits a sample (libtiff's RGBA reading takes only
// the 8-bit ones) beside ImageMagick's conversion without a profile.
TEST(TiffAlpha, CmykPicturesReadAsImageMagickConvertsThem) {
    testing_support::TempDir temp;
    struct Case {
        const char* name;
        const char* args;
    };
    const Case cases[] = {
        {"cmyk8.tif", "-depth 8"},
        {"cmyk16.tif", "-depth 16"},
        {"cmyk16_zip.tif", "-depth 16 -compress zip"},
        {"cmyk16_strips.tif", "-depth 16 -compress lzw -define tiff:rows-per-strip=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(RunTool(std::string(kConvert) +
                            " -size 7x5 plasma:fractal -seed 5 -colorspace CMYK " + c.args + " " +
                            Q(file)));
        std::string raw;
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) +
                                " -colorspace sRGB -depth 8 rgba:-",
                            &raw));
        ASSERT_EQ(raw.size(), 4u * 7 * 5);
        std::vector<int> expected;
        for (char byte : raw) expected.push_back(static_cast<unsigned char>(byte));
        ExpectBothReaders(file, expected, 1);
    }
}

}  // namespace
