// Grey levels, halftone, brightness and contrast, sharpen.
#include <gtest/gtest.h>

#include <vector>

#include "raster/filters/filter_brightness.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_halftone.h"
#include "raster/filters/filter_sharpen.h"
#include "raster/services/raster_draw_image_services.h"
#include "tests/raster/filters/filter_test_pictures.h"

using namespace filter_test;

namespace {

std::vector<std::uint8_t> Bytes(const CQZ_Image& image) {
    return std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end());
}

TEST(GrayscaleFilter, ShadeTablesClampTheirCount) {
    // With n shades the step is 255 / (n - 1) and a grey goes to the nearest shade: for 4, 42 x 3
    // / 255 = 0.49 gives 0 and 43 x 3 / 255 = 0.51 gives 85. For 5 the step is cut to 63, so white
    // becomes 4 x 63 = 252.
    const struct {
        int shades, stored;
        std::vector<std::pair<int, int>> entries;  // grey, shade
    } cases[] = {
        {255, 255, {{0, 0}, {77, 77}, {255, 255}}},
        {4, 4, {{0, 0}, {42, 0}, {43, 85}, {127, 85}, {128, 170}, {255, 255}}},
        {5, 5, {{255, 252}, {31, 0}, {32, 63}}},
        {1, 2, {{127, 0}, {128, 255}}},
        {300, 255, {{128, 128}}},
        {-4, 2, {{0, 0}, {255, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shades);
        CQZ_ImageFilterGrayscale filter;
        filter.shades = c.shades;
        // The count is clamped to 2..255 here and written back to the field, which is why the test
        // reads `shades` after the call.
        filter.BuildShadeTable();
        EXPECT_EQ(filter.shades, c.stored);
        for (const auto& [grey, shade] : c.entries)
            EXPECT_EQ(filter.shadeTable[std::size_t(grey)], shade) << grey;
    }
}

TEST(GrayscaleFilter, MethodsGiveTheirGreyAndKeepTheSourceAlpha) {
    // Worked for 10, 20, 201: method 0 averages, 231 / 3 = 77; 1 takes the largest, 2 the smallest
    // and 3 the middle of those two, 211 / 2 = 105. Method 4 weighs the colours: 0.299 x 10 +
    // 0.587 x 20 + 0.114 x 201 = 37.6, cut to 37. Methods 5 to 7 pick one channel.
    const struct {
        int method;
        std::uint8_t r, g, b;
        int grey;
    } cases[] = {
        {0, 10, 20, 201, 77},  {1, 10, 20, 201, 201}, {2, 10, 20, 201, 10},
        {3, 10, 20, 201, 105}, {4, 255, 0, 0, 76},    {4, 10, 20, 201, 37},
        {5, 10, 20, 201, 10},  {6, 10, 20, 201, 20},  {7, 10, 20, 201, 201},
    };
    for (const auto& c : cases) {
        for (int targetBits : {8, 24, 32}) {
            SCOPED_TRACE(testing::Message() << "method " << c.method << " into " << targetBits);
            const CQZ_Image source = Picture(1, 1, 32, {c.r, c.g, c.b, 99});
            CQZ_Image target = Picture(1, 1, targetBits);
            CQZ_ImageFilterGrayscale filter;
            filter.method = c.method;
            EXPECT_TRUE(filter.ApplyTo(source, target));
            EXPECT_EQ(At(target, 0, 0), c.grey);
            if (targetBits >= 24) {
                EXPECT_EQ(At(target, 0, 0, 2), c.grey);
            }
            // Average makes the picture opaque; the others keep its alpha.
            if (targetBits == 32) {
                EXPECT_EQ(At(target, 0, 0, 3), c.method == 0 ? 255 : 99);
            }
        }
    }
    // From a 24-bit source a 32-bit target is opaque, never invisible.
    const CQZ_Image rgb = Picture(1, 1, 24, {1, 2, 3});
    CQZ_Image rgba = Picture(1, 1, 32);
    CQZ_ImageFilterGrayscale max;
    max.method = 1;
    max.ApplyTo(rgb, rgba);
    EXPECT_EQ(Bytes(rgba), (std::vector<std::uint8_t>{3, 3, 3, 255}));
}

TEST(GrayscaleFilter, UnknownMethodsAndUnreadSourcesLeaveTheTarget) {
    const CQZ_Image grey = Picture(1, 1, 8, {77});
    CQZ_Image target = Picture(1, 1, 24, {1, 2, 3});
    CQZ_ImageFilterGrayscale filter;
    // 8 is the first number past the known methods and is refused with false. Method 5 picks a
    // channel that an 8-bit source lacks: that call still returns true, so a true result does not
    // mean that the target was written.
    filter.method = 8;
    EXPECT_FALSE(filter.ApplyTo(grey, target));
    filter.method = 5;
    EXPECT_TRUE(filter.ApplyTo(grey, target));
    EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
    filter.method = 0;
    EXPECT_TRUE(filter.ApplyTo(grey, target));
    EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{77, 77, 77}));
    // In place: fixed weights.
    CQZ_Image rgb = Picture(1, 1, 24, {90, 45, 200});
    // `method` is still 0 here, whose average would be 335 / 3 = 111; the in-place call gives 94
    // instead, with weights 3, 4 and 2 out of 9.
    filter.Apply(&rgb);
    EXPECT_EQ(Bytes(rgb), (std::vector<std::uint8_t>{94, 94, 94}));  // (270 + 180 + 400) / 9
}

TEST(GrayscaleFilter, DitheringBetweenShades) {
    // Ordered: only the darkest and lightest shades.
    const CQZ_Image source = Uniform(8, 8, 8, 100);
    CQZ_Image target = Picture(8, 8, 8);
    CQZ_ImageFilterGrayscale filter;
    filter.shades = 4;
    filter.ditherMode = DITHER_ORDERED;
    filter.ApplyTo(source, target);
    for (std::uint8_t v : target.pixels) EXPECT_TRUE(v == 0 || v == 255);
    // Error diffusion to 4 shades of grey 100: 85 and 170 mixed, mean kept.
    filter.ditherMode = DITHER_FLOYD_STEINBERG;
    // A mean of 100 needs about 15 / 85, or 18 percent, of the pixels at 170; 4096 pixels make
    // that share fine enough for a tolerance of 1. `shades` is still 4 from above.
    const CQZ_Image big = Uniform(64, 64, 8, 100);
    CQZ_Image out = Picture(64, 64, 8);
    filter.ApplyTo(big, out);
    double sum = 0;
    for (std::uint8_t v : out.pixels) {
        EXPECT_TRUE(v == 85 || v == 170) << int(v);
        sum += v;
    }
    EXPECT_NEAR(sum / out.pixels.size(), 100.0, 1.0);
}

TEST(HalftoneFilter, ModesAndDepths) {
    // The mode is left at its default, which the first block relies on being 0. Later blocks set
    // it and go on with this same filter, its kernel included.
    CQZ_ImageFilterHalftone filter;
    // Mode 0 dithers: every byte written, black and white only.
    const CQZ_Image grey = Uniform(64, 64, 24, 128);
    CQZ_Image target = Picture(64, 64, 24);
    EXPECT_TRUE(filter.ApplyTo(grey, target));
    int white = 0;
    for (std::uint8_t v : target.pixels) {
        EXPECT_TRUE(v == 0 || v == 255);
        white += v == 255;
    }
    // 128 / 255 is 0.502; the tolerance of 0.03 allows about 368 of the 12288 bytes either way.
    EXPECT_NEAR(double(white) / target.pixels.size(), 128.0 / 255.0, 0.03);
    // Mode 1, 24 into 24: the source itself.
    filter.halftoneMode = HALFTONE_ERROR_DIFFUSION;
    // Each kernel gets noise of its own seed, and the copy must be identical for all three: at
    // these depths the kernel has no say.
    for (int kernel : {0, 1, 2}) {
        filter.diffusionKernel = kernel;
        const CQZ_Image noise = Noise(20, 9, 24, 5u + unsigned(kernel));
        CQZ_Image copy = Picture(20, 9, 24);
        EXPECT_TRUE(filter.ApplyTo(noise, copy));
        EXPECT_EQ(Bytes(copy), Bytes(noise)) << kernel;
    }
    // Mode 1, 32 into 32: a threshold that keeps the alpha.
    const CQZ_Image rgba = Picture(2, 1, 32, {100, 100, 101, 40, 101, 101, 101, 200});
    // The two pixels lie on either side of the threshold: (100 + 100 + 101) / 3 is 100.3 and turns
    // black, 101 turns white.
    CQZ_Image out = Picture(2, 1, 32);
    filter.ApplyTo(rgba, out);
    EXPECT_EQ(Bytes(out), (std::vector<std::uint8_t>{0, 0, 0, 40, 255, 255, 255, 200}));
    // 24 into 32: opaque.
    CQZ_Image fromRgb = Picture(1, 1, 32);
    filter.ApplyTo(Picture(1, 1, 24, {200, 200, 200}), fromRgb);
    EXPECT_EQ(Bytes(fromRgb), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    filter.halftoneMode = 2;
    CQZ_Image untouched = Picture(1, 1, 24, {1, 2, 3});
    EXPECT_FALSE(filter.ApplyTo(Picture(1, 1, 24, {9, 9, 9}), untouched));
    EXPECT_EQ(Bytes(untouched), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(BrightnessFilter, WorkedNumbers) {
    // Brightness 50 adds 50 x 127 / 100 = 63, so 100 gives 163 and 200 stops at 255. Contrast 100
    // doubles the distance from 127: 100 gives 127 - 54 = 73. The last row is too large for 32-bit
    // products; it must end at white and not wrap round.
    const struct {
        int brightness, contrast;
        std::vector<std::pair<int, int>> values;
    } cases[] = {
        {0, 0, {{0, 0}, {77, 77}, {255, 255}}},        {50, 0, {{100, 163}, {200, 255}}},
        {0, 100, {{127, 127}, {100, 73}, {200, 255}}}, {-100, 0, {{255, 128}, {127, 0}, {0, 0}}},
        {2000000000, 2000000000, {{0, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brightness << " " << c.contrast);
        CQZ_ImageFilterBrightness filter;
        filter.brightness = c.brightness;
        filter.contrast = c.contrast;
        for (const auto& [in, out] : c.values) EXPECT_EQ(filter.Map(in), out) << in;
    }
    CQZ_ImageFilterBrightness filter;
    filter.brightness = 50;
    const CQZ_Image source = Picture(1, 1, 32, {100, 200, 0, 17});
    CQZ_Image target = Picture(1, 1, 32);
    filter.ApplyTo(source, target);
    EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{163, 255, 63, 17}));
    // The in-place call must agree with the two-picture one, alpha included. It gets a copy
    // because it overwrites its input.
    CQZ_Image inPlace = source;
    filter.Apply(&inPlace);
    EXPECT_EQ(Bytes(inPlace), Bytes(target));
}

TEST(SharpenFilter, EdgesRepeatAndFlatPicturesStay) {
    // A flat picture is unchanged everywhere, its border included: the
    // window beyond the edge repeats the edge.
    for (std::uint32_t size : {3u, 5u, 9u}) {
        CQZ_Image flat = Uniform(size, size + 2, 24, 90);
        const auto before = Bytes(flat);
        EXPECT_TRUE(CQZ_ImageFilterSharpen().Apply(&flat));
        EXPECT_EQ(Bytes(flat), before) << size;
    }
    // An even window (4 x 10 takes 4) changes nothing.
    CQZ_Image narrow = Noise(4, 10, 24, 3);
    const auto before = Bytes(narrow);
    CQZ_ImageFilterSharpen().Apply(&narrow);
    EXPECT_EQ(Bytes(narrow), before);
    // A bright dot grows brighter against its darker ring.
    CQZ_Image dot = Uniform(7, 7, 24, 100);
    for (int c = 0; c < 3; ++c) dot.pixels[(3 * 7 + 3) * 3 + std::size_t(c)] = 150;
    CQZ_ImageFilterSharpen().Apply(&dot);
    // 100 + 50 x (2 S) / (S + 1) with S the Gaussian sum 3.1414: 175.9.
    EXPECT_EQ(At(dot, 3, 3), 176);
    // The ring has negative weights, so the dot pulls it below 100. The corner is three pixels
    // away each way, beyond the reach of two that a 5 x 5 window has, and stays.
    EXPECT_LT(At(dot, 2, 3), 100);
    EXPECT_EQ(At(dot, 0, 0), 100);
    EXPECT_EQ(OptimalKernelWidth(2, 1), 5);
    EXPECT_EQ(OptimalKernelWidth(0.5, 1), 3);
    EXPECT_GE(OptimalKernelWidth(0, 1), 3);
    const double k[4] = {1, 1, 1, 1};
    // A 2 x 2 kernel has no middle pixel for its result, so it is refused.
    EXPECT_FALSE(ConvolveImage(&dot, 2, k));
}

TEST(SharpenFilter, PreviewServicesSharpenColourAndKeepAlpha) {
    // Installs the process-wide services that DrawImageServices() hands out, so it comes first.
    // The last line takes them away again for the tests that follow; the checks use EXPECT, which
    // goes on after a failure, so that line is still reached.
    InstallRasterDrawImageServices();
    DRAW_IMAGE image;
    image.width = image.height = 5;
    image.bitsPerPixel = 32;
    image.pixels.assign(5 * 5 * 4, 100);
    for (int c = 0; c < 3; ++c) image.pixels[(2 * 5 + 2) * 4 + std::size_t(c)] = 150;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    DrawImageServices().Sharpen(image);
    EXPECT_EQ(image.pixels[(2 * 5 + 2) * 4], 176);
    EXPECT_LT(image.pixels[(2 * 5 + 1) * 4], 100);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) EXPECT_EQ(image.pixels[i], 255);
    SetDrawImageServices(nullptr);
}

}  // namespace
