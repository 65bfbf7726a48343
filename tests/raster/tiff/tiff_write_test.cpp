/*
 * Writes small TIFF files and has separate programs read them: tiffdump for the tags, tifftopnm
 * for the colour and alpha samples. That way an error shared by a writer and its own reader could
 * not hide. The second half checks refusals, which must answer false and leave an existing file's
 * bytes as they were, and then a successful write over that same file.
 */
#include <gtest/gtest.h>

#include <string>

#include "raster/raster_tool_support.h"
#include "raster/tiff/tiff_write.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

class TiffWriter : public ::testing::Test {
protected:
    testing_support::TempDir temp;
};

TEST_F(TiffWriter, TagsAndPixelsReadBackInTheTools) {
    // Six pixels for a 3 x 2 picture. The second has colour under alpha 0 and the fourth under
    // alpha 1, so premultiplied or dropped colour would show in the samples.
    const std::vector<std::uint8_t> rgba = {1, 2, 3, 255, 40, 50, 60, 0, 200, 100, 0, 128,
                                            9, 8, 7, 1,   250, 251, 252, 77, 0, 0, 0, 255};
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    struct Case {
        const char* name;
        int bits;
        const std::uint8_t* pixels;
        const char* samples;
        bool extra;
    };
    const Case cases[] = {{"rgb.tif", 24, rgb.data(), "SamplesPerPixel (277) SHORT (3) 1<3>", false},
                          {"rgba.tif", 32, rgba.data(), "SamplesPerPixel (277) SHORT (3) 1<4>", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(WriteTiffFile(3, 2, std::uint16_t(c.bits), 300, c.pixels, PathOf(file)));
        std::string dump;
        ASSERT_TRUE(RunTool("tiffdump " + Q(file), &dump));
        for (const char* tag :
             {"ImageWidth (256) SHORT (3) 1<3>", "ImageLength (257) SHORT (3) 1<2>",
              "Orientation (274) SHORT (3) 1<1>", c.samples, "FillOrder (266) SHORT (3) 1<2>",
              "PlanarConfig (284) SHORT (3) 1<1>", "Photometric (262) SHORT (3) 1<2>",
              "ResolutionUnit (296) SHORT (3) 1<2>", "XResolution (282) RATIONAL (5) 1<300>",
              "YResolution (283) RATIONAL (5) 1<300>", "SampleFormat (339) SHORT (3)",
              "Compression (259) SHORT (3) 1<1>"})
            EXPECT_NE(dump.find(tag), std::string::npos) << tag << "\n" << dump;
        // Found must equal expected, so the RGB file fails if it has the tag and the RGBA file
        // fails if it lacks it. Value 2 is unassociated alpha: the colour is not multiplied by it.
        EXPECT_EQ(dump.find("ExtraSamples (338) SHORT (3) 1<2>") != std::string::npos, c.extra)
            << dump;
        std::string pnm;
        // Row by row: colour as stored, not composed over black.
        const auto alphaFile = temp / (std::string(c.name) + ".alpha");
        ASSERT_TRUE(RunTool("tifftopnm -byrow -alphaout=" + Q(alphaFile) + " " + Q(file) +
                                " 2>/dev/null",
                            &pnm));
        TOOL_PICTURE picture;
        ASSERT_TRUE(ParseNetpbm(pnm, picture));
        // Both files are compared with the same RGB list, since alpha goes to its own file.
        EXPECT_EQ(picture.samples, std::vector<int>(rgb.begin(), rgb.end()));
        if (!c.extra) continue;
        TOOL_PICTURE alpha;
        ASSERT_TRUE(ParseNetpbm(testing_support::readFile(alphaFile), alpha));
        // Every fourth byte of rgba, in pixel order.
        EXPECT_EQ(alpha.samples, (std::vector<int>{255, 0, 128, 1, 77, 255}));
    }
}

TEST_F(TiffWriter, RefusalsLeaveTheOldFile) {
    // Six bytes are exactly 3 x 2 at 8 bits, so the first refusal below is about the depth and not
    // a short buffer.
    const std::vector<std::uint8_t> grey(6, 100);
    const auto file = temp.write("old.tif", "old contents");
    EXPECT_FALSE(WriteTiffFile(3, 2, 8, 72, grey.data(), PathOf(file)));
    EXPECT_FALSE(WriteTiffFile(0, 2, 24, 72, grey.data(), PathOf(file)));
    EXPECT_FALSE(WriteTiffFile(3, 2, 24, 72, nullptr, PathOf(file)));
    EXPECT_EQ(testing_support::readFile(file), "old contents");
    // A 1 x 1 picture at 24 bits needs three of the six bytes, so only the absent folder can fail
    // here. The writer must not create it.
    EXPECT_FALSE(WriteTiffFile(1, 1, 24, 72, grey.data(), PathOf(temp / "none" / "x.tif")));
    EXPECT_FALSE(std::filesystem::exists(temp / "none"));
    // A written file replaces the old one.
    const std::vector<std::uint8_t> rgb(18, 9);
    ASSERT_TRUE(WriteTiffFile(3, 2, 24, 72, rgb.data(), PathOf(file)));
    EXPECT_NE(testing_support::readFile(file), "old contents");
    std::filesystem::directory_iterator it(temp.path());
    int files = 0;
    for (const auto& entry : it) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left beside it
}

}  // namespace
