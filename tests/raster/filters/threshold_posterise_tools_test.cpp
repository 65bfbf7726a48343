// Black and white and grey shades beside libvips and ImageMagick on the same
// pictures: exact where the rules are the same (an 8-bit grey threshold;
// shades whose step divides 255).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_grayscale.h"
#include "tests/raster/filters/filter_test_pictures.h"
#include "tests/raster/raster_tool_support.h"

using namespace filter_test;

namespace {

// Every grey value, then noise.
CQZ_Image GreyTestPicture() {
    // The noise has 8 rows of 256 bytes; the loop then overwrites the first row with 0 to 255.
    // Each grey value thus occurs at least once whatever the seed gives, so both sides of every
    // threshold and shade boundary are compared.
    CQZ_Image image = Noise(256, 8, 8, 21);
    for (int i = 0; i < 256; ++i) image.pixels[std::size_t(i)] = std::uint8_t(i);
    return image;
}

// Takes an 8-bit picture: the raster is appended as it lies, one byte per sample with no row
// padding, which is what a binary PGM with a maximum of 255 expects.
std::string Pgm(const CQZ_Image& image) {
    std::string bytes =
        "P5\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    bytes.append(image.pixels.begin(), image.pixels.end());
    return bytes;
}

// The tool's netpbm file without the comment line libvips puts after the
// magic number.
std::string WithoutComments(std::string bytes) {
    // "P5\n#x\n256" has its match at 2; bytes 3 to 5 go, the comment's own newline with them,
    // leaving "P5\n256". The search stops at offset 64 so that sample bytes further on that happen
    // to be 10 and 35 are not cut out as a comment.
    for (std::size_t at = bytes.find("\n#"); at != std::string::npos && at < 64;
         at = bytes.find("\n#"))
        bytes.erase(at + 1, bytes.find('\n', at + 1) - at);
    return bytes;
}

std::vector<int> Samples(const CQZ_Image& image) {
    return std::vector<int>(image.pixels.begin(), image.pixels.end());
}

TEST(FilterToolComparison, ThresholdEqualsVipsMoreThan) {
    testing_support::TempDir temp;
    const CQZ_Image source = GreyTestPicture();
    const auto in = temp.write("grey.pgm", Pgm(source));
    // The tool's `more` is a strict comparison: at 127, grey 127 turns 0 and 128 turns 255. The
    // ends matter too: at 0 all but black turn white, at 254 just 255 does.
    for (int threshold : {0, 64, 127, 200, 254}) {
        SCOPED_TRACE(threshold);
        CQZ_Image ours = Picture(source.width, source.height, 8);
        CQZ_ImageFilterBlackWhite filter;
        filter.threshold = threshold;
        filter.ApplyTo(source, ours);
        const auto out = temp / "vips.pgm";
        ASSERT_TRUE(raster_test::RunTool("vips relational_const " + raster_test::Q(in) + " " +
                                         raster_test::Q(out) + " more " +
                                         std::to_string(threshold)));
        raster_test::TOOL_PICTURE vips;
        ASSERT_TRUE(
            raster_test::ParseNetpbm(WithoutComments(testing_support::readFile(out)), vips));
        EXPECT_EQ(Samples(ours), vips.samples);
    }
}

TEST(FilterToolComparison, ShadesEqualImageMagickPosterizeWhereTheStepDivides255) {
    testing_support::TempDir temp;
    const CQZ_Image source = GreyTestPicture();
    const auto in = temp.write("grey.pgm", Pgm(source));
    // The first five steps are whole: 255, 85, 51, 17 and 15. With 5 and 8 shades, 255 / 4 and 255
    // / 7 are cut to 63 and 36, so both end at 252 and go down the tolerance branch.
    for (int shades : {2, 4, 6, 16, 18, 5, 8}) {
        SCOPED_TRACE(shades);
        CQZ_Image ours = Picture(source.width, source.height, 8);
        CQZ_ImageFilterGrayscale filter;
        filter.shades = shades;
        filter.ApplyTo(source, ours);
        const auto out = temp / "magick.pgm";
        ASSERT_TRUE(raster_test::RunTool(std::string(raster_test::kConvert) + " " +
                                         raster_test::Q(in) + " -posterize " +
                                         std::to_string(shades) + " " + raster_test::Q(out)));
        raster_test::TOOL_PICTURE magick;
        ASSERT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(out), magick));
        if (255 % (shades - 1) == 0) {
            EXPECT_EQ(Samples(ours), magick.samples);
        } else {
            // An integer step leaves the top shades short of white; the
            // difference stays within one step.
            int largest = 0;
            for (std::size_t i = 0; i < magick.samples.size(); ++i)
                largest = std::max(largest, std::abs(magick.samples[i] - int(ours.pixels[i])));
            std::printf("[ %d shades ] largest difference from -posterize: %d\n", shades, largest);
            EXPECT_LE(largest, 255 / (shades - 1));
        }
    }
}

}  // namespace
