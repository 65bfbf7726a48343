/*
 * Each test reaches the image services through the global DrawImageServices() accessor, so SetUp
 * has to install them before the body runs and TearDown resets them after it. One test sends a
 * picture out to a PNG file and back through the decoder, with pngcheck as an outside judge of the
 * file. The other resamples in memory and compares exact bytes.
 */
#include "raster/services/raster_draw_image_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// Installed for one test, the built-in services restored after it.
class RasterDrawImageServicesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRasterDrawImageServices(); }
    void TearDown() override { SetDrawImageServices(nullptr); }
    testing_support::TempDir temp;
};

TEST_F(RasterDrawImageServicesTest, PreviewsKeepPixelsAndResolutionThroughTheCodecs) {
    DRAW_IMAGE image;
    image.width = 2;
    image.height = 1;
    image.bitsPerPixel = 32;
    image.resolutionX = image.resolutionY = 300;
    // Colour 200, 100, 50 at alpha 128 would come back changed if a codec premultiplied it.
    image.pixels = {200, 100, 50, 128, 1, 2, 3, 255};
    const std::string path = (temp / "preview.png").string();
    ASSERT_TRUE(DrawImageServices().WritePngFile(image, path));
    const auto check = testing_support::runCommand("pngcheck '" + path + "'");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const std::string bytes = testing_support::readFile(path);
    DRAW_IMAGE back;
    ASSERT_TRUE(DrawImageServices().DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size(), back));
    EXPECT_EQ(back.pixels, image.pixels);  // semi-transparent colour unchanged
    EXPECT_EQ(back.resolutionX, 300);
    // Half of the valid stream must be refused.
    EXPECT_FALSE(DrawImageServices().DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size() / 2, back));
    EXPECT_FALSE(DrawImageServices().WritePngFile(image, (temp / "no" / "x.png").string()));
}

TEST_F(RasterDrawImageServicesTest, ResamplesWithTheTriangleFilter) {
    DRAW_IMAGE image;
    image.width = 2;
    image.height = 1;
    image.bitsPerPixel = 8;
    image.pixels = {0, 255};
    ASSERT_TRUE(DrawImageServices().Resample(image, 4, 1));
    // The bytes fit reading the source at x * 2 / 4: positions 0, 0.5, 1 and 1.5 give 0, 127.5
    // rounded to 128, 255, and 255 held at the edge.
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0, 128, 255, 255}));
    EXPECT_FALSE(DrawImageServices().Resample(image, 0, 1));
    image.pixels.resize(2);  // shorter than its size says
    EXPECT_FALSE(DrawImageServices().Resample(image, 8, 1));
}

}  // namespace
