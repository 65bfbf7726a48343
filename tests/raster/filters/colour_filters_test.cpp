// Colour reduction and the closest-colour mask.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "raster/filters/filter_closest_color.h"
#include "raster/filters/filter_quantize.h"
#include "raster/png/image_png.h"
#include "tests/raster/filters/filter_test_pictures.h"
#include "tests/raster/raster_tool_support.h"

using namespace filter_test;

namespace {

// Packs the first three samples of each pixel into one number, so that the set's size is the count
// of distinct colours: {7, 8, 9} becomes 7 + 8 * 256 + 9 * 65536 = 591879. The step of three fits
// 24-bit pictures without row padding only. An empty picture gives an empty set, since i + 2 < 0
// fails at once.
std::set<std::uint32_t> ColoursOf(const CQZ_Image& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        colours.insert(image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16);
    return colours;
}

TEST(QuantizeFilter, TwoFlatColoursGiveTheirOwnSortedPalette) {
    CQZ_Image source = Picture(20, 10, 32);
    // The picture is 20 wide, so i % 20 is the column: columns 0 to 9 get the light colour and 10
    // to 19 the dark one.
    for (std::size_t i = 0; i < 200; ++i) {
        const bool left = i % 20 < 10;
        const std::uint8_t colour[4] = {std::uint8_t(left ? 200 : 10),
                                        std::uint8_t(left ? 180 : 20), std::uint8_t(left ? 20 : 90),
                                        255};
        std::copy(colour, colour + 4, source.pixels.begin() + std::ptrdiff_t(i * 4));
    }
    CQZ_ImageFilterQuantize2 filter;
    CQZ_Image target;
    ASSERT_TRUE(filter.ApplyTo(source, target));
    EXPECT_EQ(target.bitsPerPixel, 24);
    EXPECT_EQ(target.width, 20u);
    ASSERT_TRUE(target.palette.has_value());
    const auto& entries = target.palette->entries;
    ASSERT_GE(entries.size(), 2u);
    ASSERT_LE(entries.size(), 5u);
    // Entries run from dark to light by the sum of their three colour samples. Here that is 10 +
    // 20 + 90 = 120 against 200 + 180 + 20 = 400, so the dark colour has to be at the front and
    // the light one at the back. The checks further down rely on this order.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i - 1][0] + entries[i - 1][1] + entries[i - 1][2],
                  entries[i][0] + entries[i][1] + entries[i][2]);
    // The ends are the two colours, pulled a little by the smoothed edge
    // colours that the pruning folds into them.
    const int dark[3] = {10, 20, 90}, light[3] = {200, 180, 20};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(entries.front()[std::size_t(c)], dark[c], 3) << c;
        EXPECT_NEAR(entries.back()[std::size_t(c)], light[c], 3) << c;
    }
    // The fourth byte of an entry is 0 even though every source pixel had 255 there.
    EXPECT_EQ(entries.front()[3], 0);
    // Pixels use palette colours only; the far corners keep their colour.
    std::set<std::uint32_t> palette;
    // The packing must be the same as in ColoursOf, or the lookups below would compare unlike
    // keys.
    for (const auto& e : entries) palette.insert(e[0] | e[1] << 8 | e[2] << 16);
    for (std::uint32_t c : ColoursOf(target)) EXPECT_TRUE(palette.count(c)) << std::hex << c;
    // Pixel (0, 0) lies in the light half and so takes the last entry, while (19, 9) lies in the
    // dark half and takes the first.
    EXPECT_EQ(At(target, 0, 0), entries.back()[0]);
    EXPECT_EQ(At(target, 19, 9, 2), entries.front()[2]);
}

TEST(QuantizeFilter, SmallAndEmptyPictures) {
    CQZ_ImageFilterQuantize2 filter;
    CQZ_Image one = Picture(1, 1, 24, {7, 8, 9});
    CQZ_Image target;
    ASSERT_TRUE(filter.ApplyTo(one, target));
    EXPECT_EQ(std::vector<std::uint8_t>(target.pixels.begin(), target.pixels.end()),
              (std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_EQ(target.palette->entries.size(), 1u);
    // With either side zero the call still succeeds. The target starts as a filled 3 x 3 picture,
    // so the checks show that its old size and pixels are replaced and not merely left alone.
    for (auto size : {std::pair<std::uint32_t, std::uint32_t>{0, 0}, {0, 5}, {5, 0}}) {
        CQZ_Image empty = Picture(size.first, size.second, 24);
        CQZ_Image out = Picture(3, 3, 24);
        ASSERT_TRUE(filter.ApplyTo(empty, out));
        EXPECT_EQ(out.width, size.first);
        EXPECT_EQ(out.height, size.second);
        EXPECT_TRUE(out.pixels.empty());
        EXPECT_TRUE(out.palette->entries.empty());
    }
    // Four pixels of 16 bits need eight bytes. This depth is refused, and the refusal must leave
    // the caller's target as it was.
    CQZ_Image odd = Picture(2, 2, 16, std::vector<std::uint8_t>(8, 1));
    CQZ_Image untouched = Picture(1, 1, 24, {1, 2, 3});
    EXPECT_FALSE(filter.ApplyTo(odd, untouched));
    EXPECT_EQ(untouched.pixels[2], 3);
    // Many colours to one: the mean colour of the smoothed picture.
    filter.colorCount = 1;
    CQZ_Image noise = Noise(40, 40, 24, 4);
    ASSERT_TRUE(filter.ApplyTo(noise, target));
    EXPECT_EQ(target.palette->entries.size(), 1u);
    EXPECT_EQ(ColoursOf(target).size(), 1u);
}

// Mean absolute difference per sample from the scene.
double SampleError(const CQZ_Image& scene, const std::vector<int>& samples) {
    // The samples must be laid out like scene.pixels and be at least as many, because the scene's
    // size drives the loop. The scene must not be empty, as its size is also the divisor.
    double sum = 0;
    for (std::size_t i = 0; i < scene.pixels.size(); ++i)
        sum += std::abs(samples[i] - int(scene.pixels[i]));
    return sum / double(scene.pixels.size());
}

// Does the same counting as ColoursOf, but on the int samples that ParseNetpbm delivers for the
// tools' pictures, three to a pixel.
std::size_t ColourCount(const std::vector<int>& samples) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < samples.size(); i += 3)
        colours.insert(samples[i] | samples[i + 1] << 8 | samples[i + 2] << 16);
    return colours.size();
}

// A picture of a few colour areas with soft edges and some noise.
CQZ_Image Scene(std::uint32_t w, std::uint32_t h) {
    CQZ_Image image = Picture(w, h, 24);
    // The fixed seed makes the noise the same on each run, so the errors measured for a colour
    // count can be compared between runs.
    std::mt19937 random(3);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixels.data() + (std::size_t(y) * w + x) * 3;
            p[0] = std::uint8_t(x * 255 / w);
            p[1] = std::uint8_t((x / 16 + y / 16) % 2 ? 200 : 40);
            // The cap matters in the bottom rows: at y = 119 of 120 the ramp gives 252, and noise
            // of 7 makes 259, which the cast would turn into 3.
            p[2] = std::uint8_t(std::min<std::uint32_t>(255, y * 255 / h + random() % 8));
        }
    return image;
}

TEST(QuantizeFilter, ReducesLikeImageMagickAndPngquant) {
    testing_support::TempDir temp;
    const CQZ_Image scene = Scene(160, 120);
    int size = 0;
    auto png = EncodeImageAsPng(scene, &size);
    ASSERT_TRUE(png);
    const auto in =
        temp.write("scene.png", std::string(reinterpret_cast<char*>(png.get()), std::size_t(size)));
    for (int colours : {2, 5, 8, 16}) {
        SCOPED_TRACE(colours);
        CQZ_ImageFilterQuantize2 filter;
        filter.colorCount = colours;
        CQZ_Image ours;
        ASSERT_TRUE(filter.ApplyTo(scene, ours));
        const std::size_t used = ColoursOf(ours).size();
        EXPECT_LE(used, std::size_t(colours));
        // Integer division sets the lower bound: for 5 colours at least 2 must be used.
        EXPECT_GE(used, std::size_t(colours) / 2);
        raster_test::TOOL_PICTURE magick, quant;
        const auto magickOut = temp / "magick.ppm", quantOut = temp / "quant.png";
        // Dithering is turned off here, as --nofs does for pngquant, so that each tool maps pixels
        // straight to its colours. This step is asserted, because the error limit at the end of
        // the loop is built from its result.
        ASSERT_TRUE(raster_test::RunTool(
            std::string(raster_test::kConvert) + " " + raster_test::Q(in) +
            " -dither None -colors " + std::to_string(colours) + " " + raster_test::Q(magickOut)));
        ASSERT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(magickOut), magick));
        // The chain stops at the first step that fails. pngquant is therefore optional: without it
        // quantOk is false and only its part of the printed line is dropped.
        const bool quantOk =
            raster_test::RunTool("pngquant --force --nofs --output " + raster_test::Q(quantOut) +
                                 " " + std::to_string(colours) + " " + raster_test::Q(in)) &&
            raster_test::RunTool(std::string(raster_test::kConvert) + " " +
                                 raster_test::Q(quantOut) + " -alpha off " +
                                 raster_test::Q(temp / "quant.ppm")) &&
            raster_test::ParseNetpbm(testing_support::readFile(temp / "quant.ppm"), quant);
        const double oursError =
            SampleError(scene, std::vector<int>(ours.pixels.begin(), ours.pixels.end()));
        const double magickError = SampleError(scene, magick.samples);
        std::printf(
            "[ %2d colours ] ours: %zu used, mean error %.2f; convert -colors: %zu used, %.2f",
            colours, used, oursError, ColourCount(magick.samples), magickError);
        if (quantOk)
            std::printf("; pngquant: %zu used, %.2f", ColourCount(quant.samples),
                        SampleError(scene, quant.samples));
        std::printf("\n");
        // Within reach of the tools' error (ours smooths first, they do not).
        EXPECT_LT(oursError, 2.0 * magickError + 6.0);
    }
}

TEST(ClosestColorFilter, WeightedDistancesAndTargets) {
    CQZ_ImageFilterClosestColor filter;
    filter.targetColor = {10, 20, 30};
    EXPECT_DOUBLE_EQ(filter.DistanceSquared(10, 20, 30), 0.0);
    // The weight is applied before squaring: 225 * 0.114 = 25.65, squared about 657.92.
    EXPECT_NEAR(filter.DistanceSquared(10, 20, 255), (225 * 0.114) * (225 * 0.114), 1e-9);
    filter.targetColor = {0, 0, 0};
    EXPECT_NEAR(filter.DistanceSquared(0, 0, 255), 845.0649, 1e-3);
    // The threshold is compared with the unsquared distance. A third sample of 255 against black
    // is 255 * 0.114 = 29.07 away, so 30 accepts it and 29 does not. Accepted pixels become 0 in
    // the mask and the others 255; at threshold 0 a single step in one sample is already too far.
    const struct {
        int threshold;
        std::array<std::uint8_t, 3> target;
        std::vector<std::uint8_t> pixels;  // 24-bit
        std::vector<std::uint8_t> mask;    // 8-bit result
    } cases[] = {
        {0, {10, 20, 30}, {10, 20, 30, 10, 20, 31, 11, 20, 30}, {0, 255, 255}},
        {30, {0, 0, 0}, {0, 0, 255, 0, 1, 0}, {0, 0}},
        {29, {0, 0, 0}, {0, 0, 255, 0, 0, 0}, {255, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        filter.threshold = c.threshold;
        filter.targetColor = c.target;
        // The mask has one byte per pixel, so its length is also the width of the one-row
        // pictures.
        const std::uint32_t count = std::uint32_t(c.mask.size());
        const CQZ_Image source = Picture(count, 1, 24, c.pixels);
        CQZ_Image mask = Picture(count, 1, 8);
        EXPECT_TRUE(filter.ApplyTo(source, mask));
        EXPECT_EQ(std::vector<std::uint8_t>(mask.pixels.begin(), mask.pixels.end()), c.mask);
        CQZ_Image rgba = Picture(count, 1, 32);
        filter.ApplyTo(source, rgba);
        // A 32-bit target carries the mask value in its colour bytes, of which the second is
        // sampled here, and 0 in the fourth.
        for (std::uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(rgba.pixels[i * 4 + 1], c.mask[i]);
            EXPECT_EQ(rgba.pixels[i * 4 + 3], 0);
        }
    }
}

}  // namespace
