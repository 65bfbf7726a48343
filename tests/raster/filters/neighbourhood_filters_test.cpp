// Stack blur, high pass and median, the median against OpenCV and
// ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_high_pass.h"
#include "raster/filters/filter_median.h"
#include "tests/raster/filters/filter_test_pictures.h"
#include "tests/raster/raster_tool_support.h"

using namespace filter_test;

namespace {

std::vector<std::uint8_t> Bytes(const CQZ_Image& image) {
    return std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end());
}

// The stack blur's definition, summed directly: triangle weights r + 1 - |i|
// over clamped neighbours, divided by (r + 1)² after each direction.
CQZ_Image DirectTriangleBlur(const CQZ_Image& in, int r) {
    CQZ_Image out = in;
    const long w = in.width, h = in.height, bytes = in.bitsPerPixel / 8;
    const long channels = bytes == 1 ? 1 : 3, divisor = long(r + 1) * (r + 1);
    std::vector<int> across(std::size_t(w * h * channels));
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            for (long c = 0; c < channels; ++c) {
                long sum = 0;
                for (long i = -r; i <= r; ++i)
                    sum +=
                        (r + 1 - std::abs(i)) *
                        in.pixels[std::size_t((y * w + std::clamp(x + i, 0L, w - 1)) * bytes + c)];
                across[std::size_t((y * w + x) * channels + c)] = int(sum / divisor);
            }
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            for (long c = 0; c < channels; ++c) {
                long sum = 0;
                for (long i = -r; i <= r; ++i)
                    sum +=
                        (r + 1 - std::abs(i)) *
                        across[std::size_t((std::clamp(y + i, 0L, h - 1) * w + x) * channels + c)];
                out.pixels[std::size_t((y * w + x) * bytes + c)] = std::uint8_t(sum / divisor);
            }
    return out;
}

// The blur of a noise picture, byte for byte the triangle blur summed
// directly.
void ExpectBlurOfNoiseEqualsTheDirectSums(std::uint32_t width, std::uint32_t height, int bits,
                                          unsigned seed, double radius) {
    const CQZ_Image source = Noise(width, height, bits, seed);
    CQZ_Image image = source;
    CQZ_ImageFilterGaussianBlur blur;
    blur.radius = radius;
    ASSERT_TRUE(blur.Apply(&image));
    EXPECT_EQ(Bytes(image), Bytes(DirectTriangleBlur(source, int(radius))));
}

TEST(GaussianBlurFilter, RunningSumsEqualTheDirectSums) {
    for (int bits : {8, 24, 32}) {
        for (double radius : {1.0, 3.0, 5.7, 24.0}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, radius " << radius);
            ExpectBlurOfNoiseEqualsTheDirectSums(37, 23, bits, 11, radius);
        }
    }
}

// Edges on every side at once: pictures narrower or shorter than the
// radius, single rows and columns, and ones wide and tall enough to span
// several blocks of rows and columns, whose widths are no multiple of any
// vector width.
TEST(GaussianBlurFilter, RunningSumsEqualTheDirectSumsOnEveryShape) {
    const struct {
        std::uint32_t width, height;
    } shapes[] = {{1, 1}, {5, 3}, {1, 9}, {9, 1}, {2, 31}, {101, 67}, {203, 19}};
    for (const auto& shape : shapes) {
        for (int bits : {8, 24, 32}) {
            for (double radius : {1.0, 2.0, 8.0, 24.0}) {
                SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", "
                                                << bits << " bits, radius " << radius);
                ExpectBlurOfNoiseEqualsTheDirectSums(shape.width, shape.height, bits, 7, radius);
            }
        }
    }
}

// White with one dark pixel, at every radius: the sums reach their largest,
// where a division done by multiplication would first come out wrong.
TEST(GaussianBlurFilter, LargestSumsAtEveryRadius) {
    for (int radius = 1; radius <= CQZ_ImageFilterGaussianBlur::kMaxRadius; ++radius) {
        SCOPED_TRACE(radius);
        CQZ_Image image = Uniform(53, 29, 24, 255);
        image.pixels[(14 * 53 + 26) * 3 + 1] = 0;
        const CQZ_Image source = image;
        CQZ_ImageFilterGaussianBlur blur;
        blur.radius = radius;
        ASSERT_TRUE(blur.Apply(&image));
        EXPECT_EQ(Bytes(image), Bytes(DirectTriangleBlur(source, radius)));
    }
}

// Where 2r + 1 neighbours share a level the sums are exact multiples of
// (r + 1)²: a division done by a reciprocal a hair too small comes out one
// level low there. Every level at every radius: side by side, a block of
// 2r + 1 columns of each, in rows that repeat.
TEST(GaussianBlurFilter, EveryLevelAtEveryRadius) {
    for (int bits : {8, 32}) {
        for (int radius = 1; radius <= CQZ_ImageFilterGaussianBlur::kMaxRadius; ++radius) {
            SCOPED_TRACE(testing::Message() << bits << " bits, radius " << radius);
            const std::uint32_t block = 2 * std::uint32_t(radius) + 1;
            CQZ_Image image = Uniform(256 * block, 3, bits, 0);
            const std::size_t bytes = std::size_t(bits / 8);
            for (std::size_t at = 0; at < image.pixels.size(); ++at)
                image.pixels[at] = std::uint8_t((at / bytes) % image.width / block);
            const CQZ_Image source = image;
            CQZ_ImageFilterGaussianBlur blur;
            blur.radius = radius;
            ASSERT_TRUE(blur.Apply(&image));
            EXPECT_EQ(Bytes(image), Bytes(DirectTriangleBlur(source, radius)));
        }
    }
}

TEST(GaussianBlurFilter, RadiusRangeAndFlatPictures) {
    const CQZ_Image source = Noise(9, 9, 24, 1);
    const struct {
        double radius;
        bool accepted;
        bool unchanged;
    } cases[] = {{0.0, true, true},   {0.9, true, true},
                 {-1.0, false, true}, {25.0, false, true},
                 {1e9, false, true},  {std::numeric_limits<double>::quiet_NaN(), false, true},
                 {24.9, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        CQZ_Image image = source;
        CQZ_ImageFilterGaussianBlur blur;
        blur.radius = c.radius;
        EXPECT_EQ(blur.Apply(&image), c.accepted);
        EXPECT_EQ(Bytes(image) == Bytes(source), c.unchanged);
    }
    CQZ_Image flat = Uniform(30, 7, 32, 77);
    CQZ_ImageFilterGaussianBlur blur;
    blur.Apply(&flat);
    for (std::uint8_t v : flat.pixels) EXPECT_EQ(v, 77);
}

TEST(HighPassFilter, DifferencesWrapAroundInsteadOfClamping) {
    // With a very wide blur the blurred picture is 0: source + 128, wrapped.
    const CQZ_Image source = Picture(3, 1, 8, {172, 0, 200});
    CQZ_Image target;
    CQZ_ImageFilterHighPass filter;
    filter.sigma = 1e6;
    EXPECT_TRUE(filter.ApplyTo(source, target));
    EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{44, 128, 72}));  // 300 -> 44, 328 -> 72
    // A dark pixel in a light field: below 0 before wrapping, light after.
    CQZ_Image field = Uniform(41, 41, 8, 255);
    field.pixels[20 * 41 + 20] = 0;
    filter.sigma = 4.0;
    filter.ApplyTo(field, target);
    EXPECT_GT(At(target, 20, 20), 128);
    EXPECT_EQ(target.width, 41u);
    EXPECT_EQ(target.bitsPerPixel, 8);
    // No width to blur with: a plain copy, reported.
    filter.sigma = 0;
    EXPECT_FALSE(filter.ApplyTo(source, target));
    EXPECT_EQ(Bytes(target), Bytes(source));
}

// The median by sorting each clamped window.
CQZ_Image SortedMedian(const CQZ_Image& in, int r) {
    CQZ_Image out = in;
    const long w = in.width, h = in.height, bytes = in.bitsPerPixel / 8;
    std::vector<int> window;
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            for (long c = 0; c < bytes; ++c) {
                window.clear();
                for (long dy = -r; dy <= r; ++dy)
                    for (long dx = -r; dx <= r; ++dx)
                        window.push_back(in.pixels[std::size_t(
                            (std::clamp(y + dy, 0L, h - 1) * w + std::clamp(x + dx, 0L, w - 1)) *
                                bytes +
                            c)]);
                std::nth_element(window.begin(), window.begin() + long(window.size() / 2),
                                 window.end());
                out.pixels[std::size_t((y * w + x) * bytes + c)] =
                    std::uint8_t(window[window.size() / 2]);
            }
    return out;
}

TEST(MedianFilter, EqualsOpenCvMedianBlurExactly) {
    for (int bits : {8, 24, 32}) {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(testing::Message() << bits << " bits, radius " << r);
            const CQZ_Image source = Noise(1100, 31, bits, unsigned(r * 100 + bits));
            CQZ_Image image = source;
            CQZ_ImageFilterMedian2 median;
            median.radius = r;
            ASSERT_TRUE(median.Apply(&image));
            const int type = bits == 8 ? CV_8UC1 : bits == 24 ? CV_8UC3 : CV_8UC4;
            cv::Mat in(int(source.height), int(source.width), type,
                       const_cast<std::uint8_t*>(source.pixels.data()));
            cv::Mat out;
            cv::medianBlur(in, out, 2 * r + 1);
            ASSERT_TRUE(out.isContinuous());
            EXPECT_EQ(Bytes(image),
                      std::vector<std::uint8_t>(out.data, out.data + out.total() * out.elemSize()));
        }
    }
}

TEST(MedianFilter, EqualsImageMagickStatisticMedian) {
    testing_support::TempDir temp;
    for (int bits : {8, 24, 32}) {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(testing::Message() << bits << " bits, radius " << r);
            const CQZ_Image source = Noise(53, 29, bits, unsigned(r + bits));
            const int depth = bits / 8;
            std::string pam = "P7\nWIDTH 53\nHEIGHT 29\nDEPTH " + std::to_string(depth) +
                              "\nMAXVAL 255\nTUPLTYPE " +
                              (depth == 1   ? "GRAYSCALE"
                               : depth == 3 ? "RGB"
                                            : "RGB_ALPHA") +
                              "\nENDHDR\n";
            pam.append(source.pixels.begin(), source.pixels.end());
            const auto in = temp.write("in.pam", pam);
            const auto out = temp / "out.pam";
            const std::string size = std::to_string(2 * r + 1);
            ASSERT_TRUE(
                raster_test::RunTool(std::string(raster_test::kConvert) + " " + raster_test::Q(in) +
                                     " -virtual-pixel edge -channel RGBA -statistic Median " +
                                     size + "x" + size + " " + raster_test::Q(out)));
            raster_test::TOOL_PICTURE tool;
            ASSERT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(out), tool));
            ASSERT_EQ(tool.depth, depth);
            CQZ_Image image = source;
            CQZ_ImageFilterMedian2 median;
            median.radius = r;
            median.Apply(&image);
            EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()), tool.samples);
        }
    }
}

// The small windows' networks on pictures made of two or three values,
// where ties abound and a missing exchange shows first.
TEST(MedianFilter, SmallWindowsOnFewValues) {
    const std::vector<std::uint8_t> palettes[] = {{0, 255}, {10, 11, 12}, {0, 0, 0, 200}};
    for (const auto& palette : palettes) {
        for (int bits : {8, 24}) {
            for (int r : {1, 2}) {
                SCOPED_TRACE(testing::Message() << palette.size() << " values, " << bits
                                                << " bits, radius " << r);
                CQZ_Image source = Picture(61, 23, bits);
                std::mt19937 random(unsigned(palette.size() * 10 + std::size_t(r) + bits));
                for (auto& v : source.pixels) v = palette[random() % palette.size()];
                CQZ_Image image = source;
                CQZ_ImageFilterMedian2 median;
                median.radius = r;
                ASSERT_TRUE(median.Apply(&image));
                EXPECT_EQ(Bytes(image), Bytes(SortedMedian(source, r)));
            }
        }
    }
}

TEST(MedianFilter, NarrowPicturesRangesAndSmallCases) {
    // Pictures not wider (or taller) than the window.
    const struct {
        std::uint32_t w, h;
        int r;
    } shapes[] = {{1, 1, 3}, {1, 40, 2},    {40, 1, 2}, {4, 9, 2},
                  {5, 5, 5}, {3, 200, 100}, {7, 7, 127}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h << " radius " << s.r);
        const CQZ_Image source = Noise(s.w, s.h, 24, s.w * 7 + s.h);
        CQZ_Image image = source;
        CQZ_ImageFilterMedian2 median;
        median.radius = s.r;
        ASSERT_TRUE(median.Apply(&image));
        EXPECT_EQ(Bytes(image), Bytes(SortedMedian(source, s.r)));
    }
    // A picture wider than one stripe of column histograms, large radius.
    const CQZ_Image wide = Noise(2100, 5, 8, 9);
    CQZ_Image image = wide;
    CQZ_ImageFilterMedian2 median;
    median.radius = 60;
    ASSERT_TRUE(median.Apply(&image));
    EXPECT_EQ(Bytes(image), Bytes(SortedMedian(wide, 60)));
    // Radii whose window count does not fit the 16-bit bins are refused.
    for (int r : {-1, 128, 100000}) {
        CQZ_Image kept = wide;
        median.radius = r;
        EXPECT_FALSE(median.Apply(&kept)) << r;
        EXPECT_EQ(Bytes(kept), Bytes(wide));
    }
    median.radius = 0;
    CQZ_Image same = wide;
    EXPECT_TRUE(median.Apply(&same));
    EXPECT_EQ(Bytes(same), Bytes(wide));
    // One white pixel in black goes; the alpha of 32-bit pictures is filtered too.
    CQZ_Image dot = Uniform(5, 5, 32, 0);
    for (int c = 0; c < 4; ++c) dot.pixels[(2 * 5 + 2) * 4 + std::size_t(c)] = 255;
    median.radius = 1;
    median.Apply(&dot);
    for (std::uint8_t v : dot.pixels) EXPECT_EQ(v, 0);
}

}  // namespace
