/*
 * Checks the ordered patterns, the error-diffusion kernels and the black-and-white filter against
 * values worked out in the tests themselves. The order matrices are kept as text, and Numbers
 * turns them into lists that serve twice: they are compared with what FindOrderedPattern returns,
 * and they predict each pixel of the filter's ordered output. The kernels are first checked by
 * their weights and by how DIFFUSION_ERRORS places them. They then drive ReferenceDiffusion, a
 * plain whole-picture version whose output the filter must match byte for byte. A change to a
 * matrix or to the rounding therefore shows up in more than one test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "raster/filters/dither_base.h"
#include "raster/filters/dither_patterns.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_grayscale.h"
#include "tests/raster/filters/filter_test_pictures.h"

using namespace filter_test;

namespace {

// The text must hold size * size numbers, row by row, because the ordered test reads cell (x, y)
// at (y % n) * n + x % n. The type goes unchanged to FindOrderedPattern and to the filter's
// patternType, so it has to keep the numbering used there.
struct PUBLISHED_PATTERN {
    int type;
    int size;
    const char* rows;  // rows separated by '/'
};

// The published order matrices, duplicates and gaps included.
const PUBLISHED_PATTERN kPublished[] = {
    {0, 2, "1 4 / 2 3"},
    {0, 3, "7 4 6 / 5 1 3 / 8 2 9"},
    {0, 4, "13 5 9 16 / 10 1 4 8 / 6 2 3 12 / 14 11 7 15"},
    {0, 5, "24 19 11 15 23 / 16 8 4 7 18 / 12 5 1 3 10 / 20 9 2 6 14 / 25 17 13 21 22"},
    {0, 6,
     "34 29 25 21 17 33 / 18 14 9 5 13 32 / 22 6 1 4 12 28 / 26 10 2 3 8 24 / "
     "30 15 7 11 16 20 / 35 19 23 27 31 36"},
    {0, 7,
     "46 38 30 26 34 42 49 / 43 23 14 10 18 22 41 / 35 19 7 2 6 17 33 / "
     "27 11 3 1 5 13 29 / 31 15 8 4 9 21 37 / 39 24 20 12 16 25 45 / 47 44 36 28 32 40 48"},
    {0, 8,
     "61 53 45 37 41 49 57 64 / 58 34 25 17 21 29 33 56 / 50 30 13 9 5 16 28 48 / "
     "42 22 6 1 4 12 20 40 / 38 18 10 2 3 8 24 44 / 46 26 14 7 11 15 32 52 / "
     "54 35 31 23 19 27 36 60 / 62 59 51 43 39 47 55 63"},
    {1, 2, "1 3 / 4 2"},
    {1, 3, "1 8 4 / 6 5 7 / 3 9 2"},
    {1, 4, "1 13 4 16 / 9 5 12 8 / 3 15 2 14 / 11 7 10 6"},
    {1, 5, "1 13 4 16 21 / 9 5 12 8 23 / 3 15 2 14 19 / 11 7 10 6 25 / 20 22 18 24 17"},
    {1, 6,
     "1 16 7 19 5 24 / 12 8 15 11 30 28 / 6 18 2 17 26 33 / 14 10 13 9 32 21 / "
     "4 29 25 34 3 36 / 23 27 31 20 35 19"},
    {1, 7,
     "1 33 6 41 10 39 16 / 26 17 30 21 42 25 45 / 5 40 2 34 9 38 15 / "
     "29 20 27 18 43 24 47 / 8 37 7 36 3 35 14 / 32 23 31 22 28 19 49 / "
     "13 44 12 46 11 48 4"},
    {1, 8,
     "1 31 4 34 53 45 62 49 / 21 5 24 8 55 54 57 64 / 3 33 2 32 11 48 37 47 / "
     "23 7 22 6 27 14 62 60 / 50 56 10 36 9 35 17 40 / 41 63 26 13 25 12 30 20 / "
     "52 44 51 58 16 39 15 38 / 43 59 42 61 29 19 28 18"},
    {2, 2, "1 3 / 2 4"},
    {2, 3, "1 3 6 / 2 5 8 / 4 7 9"},
    {2, 4, "1 3 6 10 / 2 5 9 13 / 4 8 12 15 / 7 11 14 16"},
    {3, 4, "8 4 1 7 / 3 6 5 2 / 1 7 8 4 / 5 2 3 6"},
    {3, 6,
     "18 14 6 1 11 17 / 13 5 9 8 2 12 / 4 10 16 15 7 3 / 1 11 17 18 14 6 / "
     "8 2 12 13 5 9 / 15 7 3 4 10 16"},
    {3, 8,
     "32 28 20 8 1 15 25 31 / 27 19 7 12 11 2 16 26 / 18 6 13 23 22 10 3 17 / "
     "5 14 24 30 29 21 9 4 / 1 15 25 31 32 28 20 8 / 11 2 16 26 27 19 7 12 / "
     "22 10 3 17 18 6 13 23 / 29 21 9 4 5 14 24 30"},
    {3, 10,
     "50 46 38 26 10 1 19 33 43 49 / 45 37 25 9 15 14 2 20 34 44 / "
     "36 24 8 16 30 29 13 3 21 35 / 23 7 17 31 41 40 28 12 4 22 / "
     "6 18 32 42 48 47 39 27 11 5 / 1 19 33 43 49 50 46 38 26 10 / "
     "14 2 20 34 44 45 37 25 9 15 / 29 13 3 21 35 36 24 8 16 30 / "
     "40 28 12 4 22 23 7 17 31 41 / 47 39 27 11 5 6 18 32 42 48"},
};

// The slashes must become blanks first, since reading an int stops at any other character: "1 4 /
// 2 3" would give only 1 and 4 instead of 1, 4, 2, 3. The loop ends at the first failed read,
// which is normally the end of the text.
std::vector<int> Numbers(const char* text) {
    std::vector<int> values;
    std::string cleaned(text);
    for (char& c : cleaned) {
        if (c == '/') c = ' ';
    }
    std::istringstream in(cleaned);
    for (int v; in >> v;) values.push_back(v);
    return values;
}

TEST(DitherPatterns, OrderMatricesAreThePublishedOnes) {
    for (const PUBLISHED_PATTERN& p : kPublished) {
        SCOPED_TRACE(testing::Message() << "type " << p.type << " size " << p.size);
        const ORDERED_PATTERN* pattern = FindOrderedPattern(p.type, p.size);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->order, Numbers(p.rows));
        // Type 3 matrices hold each number twice, so they have half as many steps: size 4 gives 16
        // / 2 + 1 = 9 levels, where the other types give 17. The extra one is level 0, at which no
        // cell is lit.
        EXPECT_EQ(pattern->levelCount, p.type == 3 ? p.size * p.size / 2 + 1 : p.size * p.size + 1);
    }
    // Corner patterns of every size follow their numbering rule.
    for (int n = 2; n <= 8; ++n) {
        const ORDERED_PATTERN* corner = FindOrderedPattern(DITHER_PATTERN_CORNER, n);
        ASSERT_NE(corner, nullptr);
        for (int r = 0; r < n; ++r) {
            // The order rises by one with each step right and up along a diagonal. In the 3 x 3
            // matrix, 2 at column 0, row 1 is followed by 3 at column 1, row 0. The limits on c
            // and r keep that neighbour inside the matrix.
            for (int c = 0; c + 1 < n; ++c) {
                if (r > 0) {
                    EXPECT_EQ(corner->Order(c + 1, r - 1), corner->Order(c, r) + 1) << n;
                }
            }
        }
        EXPECT_EQ(corner->Order(n - 1, n - 1), n * n);
    }
    // Sizes that do not exist.
    const int missing[][2] = {{0, 1}, {0, 9}, {1, 10}, {2, 1}, {3, 2}, {3, 5}, {3, 12}, {4, 4}};
    // The last pair asks for an unlisted family with a size that all the listed ones have, so
    // there the family alone must cause the null result.
    for (const auto& m : missing)
        EXPECT_EQ(FindOrderedPattern(m[0], m[1]), nullptr) << m[0] << " " << m[1];
}

TEST(DitherPatterns, PublishedDuplicatesLightAsTheyDid) {
    // Bayer 6 x 6: 19 twice, 22 missing.
    const ORDERED_PATTERN* bayer6 = FindOrderedPattern(DITHER_PATTERN_BAYER, 6);
    // Counts the lit cells of one tile. The difference between two neighbouring levels is then the
    // number of cells that carry the upper level as their order, provided no cell goes dark in
    // between.
    auto litCount = [](const ORDERED_PATTERN* p, int level) {
        int lit = 0;
        for (int r = 0; r < p->size; ++r) {
            for (int c = 0; c < p->size; ++c) lit += p->Lit(level, c, r);
        }
        return lit;
    };
    EXPECT_EQ(litCount(bayer6, 19) - litCount(bayer6, 18), 2);
    EXPECT_EQ(litCount(bayer6, 22) - litCount(bayer6, 21), 0);
    // The 8 x 8 matrix has 62 in its first and fourth rows and no 46, so level 62 adds two cells
    // and level 46 adds none.
    const ORDERED_PATTERN* bayer8 = FindOrderedPattern(DITHER_PATTERN_BAYER, 8);
    EXPECT_EQ(litCount(bayer8, 62) - litCount(bayer8, 61), 2);
    EXPECT_EQ(litCount(bayer8, 46) - litCount(bayer8, 45), 0);
    // Dot 7 x 7: the cell in column 5, row 5 (order 25) is dark at 28 .. 30.
    const ORDERED_PATTERN* dot7 = FindOrderedPattern(DITHER_PATTERN_DOT, 7);
    // A plain test of order <= level would keep this cell lit from 25 upwards. The levels chosen
    // sit on both sides of each change, and the ordered-dither test below makes the same exception
    // in its quirk flag.
    const struct {
        int level;
        bool lit;
    } quirk[] = {{24, false}, {25, true}, {27, true}, {28, false}, {30, false}, {31, true}};
    for (const auto& q : quirk) EXPECT_EQ(dot7->Lit(q.level, 5, 5), q.lit) << q.level;
}

TEST(DitherKernels, PublishedWeightsAndPlacement) {
    struct ROW {
        DIFFUSION_KERNEL_KIND kind;
        int left, right, down;
        double divisor;
        // row0 starts one column right of the current pixel, while row1 and row2 start at left, so
        // entry i belongs to column i + 1 or i + left. The numbers of a kernel add up to its
        // divisor, for Stucki 12 + 20 + 10 = 42, so the full error is passed on where no neighbour
        // is missing.
        std::vector<double> row0, row1, row2;
    } rows[] = {
        {KERNEL_FLOYD_STEINBERG, -1, 1, 1, 16, {7}, {3, 5, 1}, {}},
        {KERNEL_JARVIS_JUDICE_NINKE, -2, 2, 2, 48, {7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}},
        {KERNEL_STUCKI, -2, 2, 2, 42, {8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.divisor);
        const DIFFUSION_KERNEL k = MakeDiffusionKernel(row.kind);
        EXPECT_EQ(k.kernelLeft, row.left);
        EXPECT_EQ(k.kernelRight, row.right);
        EXPECT_EQ(k.kernelDown, row.down);
        EXPECT_EQ(k.kernelDivisor, row.divisor);
        const std::vector<double>* weights[] = {&row.row0, &row.row1, &row.row2};
        for (int r = 0; r < 3; ++r) {
            for (std::size_t i = 0; i < weights[r]->size(); ++i)
                EXPECT_DOUBLE_EQ(k.kernelWeights[r][i] * row.divisor, (*weights[r])[i])
                    << r << " " << i;
        }
        // An error of one divisor at column 0 of a 5-wide picture: the
        // weights of missing columns are dropped, column x takes its own.
        DIFFUSION_ERRORS errors(k, 5, 3);
        // An error as large as the divisor makes each share equal to the plain number in the
        // table: 16 * 7 / 16 = 7.
        errors.Spread(0, row.divisor);
        std::vector<double> same, below, twoBelow;
        for (std::size_t x = 0; x < 5; ++x) same.push_back(errors.At(x));
        // NextRow moves on to the errors of the row below, so the current row has to be read in
        // full before the call.
        errors.NextRow();
        for (std::size_t x = 0; x < 5; ++x) below.push_back(errors.At(x));
        errors.NextRow();
        for (std::size_t x = 0; x < 5; ++x) twoBelow.push_back(errors.At(x));
        std::vector<double> expectSame(5, 0), expectBelow(5, 0), expectTwo(5, 0);
        for (std::size_t i = 0; i < row.row0.size(); ++i) expectSame[i + 1] = row.row0[i];
        for (std::size_t i = 0; i < row.row1.size(); ++i) {
            // The column is signed because it can be negative. For Floyd-Steinberg, 3 falls on
            // column -1 and is dropped, which leaves 5 in column 0 and 1 in column 1.
            const long column = long(i) + row.left;
            if (column >= 0) expectBelow[std::size_t(column)] = row.row1[i];
        }
        for (std::size_t i = 0; i < row.row2.size(); ++i) {
            const long column = long(i) + row.left;
            if (column >= 0) expectTwo[std::size_t(column)] = row.row2[i];
        }
        EXPECT_EQ(same, expectSame);
        EXPECT_EQ(below, expectBelow);
        EXPECT_EQ(twoBelow, expectTwo);
    }
}

TEST(BlackWhiteFilter, ThresholdAt127SplitsGrey127From128InEveryDepth) {
    for (int sourceBits : {8, 24, 32}) {
        for (int targetBits : {8, 24, 32}) {
            SCOPED_TRACE(testing::Message() << sourceBits << " -> " << targetBits);
            CQZ_Image source = Picture(2, 1, sourceBits);
            const int bytes = sourceBits / 8;
            for (int b = 0; b < bytes; ++b) {
                // Byte 3 exists only in 32-bit pictures and is the alpha. Its low value would show
                // if it were mixed into the grey: (3 * 128 + 10) / 4 is about 98, and the second
                // pixel would turn black.
                source.pixels[std::size_t(b)] = b == 3 ? 10 : 127;
                source.pixels[std::size_t(bytes + b)] = b == 3 ? 10 : 128;
            }
            CQZ_Image target = Picture(2, 1, targetBits);
            CQZ_ImageFilterBlackWhite filter;
            EXPECT_TRUE(filter.ApplyTo(source, target));
            for (int c = 0; c < std::min(targetBits / 8, 3); ++c) {
                EXPECT_EQ(At(target, 0, 0, c), 0);
                EXPECT_EQ(At(target, 1, 0, c), 255);
            }
            // The alpha of a 32-bit target is 255 for black and white alike, whatever the source
            // held, here 10 or no alpha at all.
            if (targetBits == 32) {
                EXPECT_EQ(At(target, 0, 0, 3), 255);
                EXPECT_EQ(At(target, 1, 0, 3), 255);
            }
        }
    }
    // The in-place form: 24-bit only.
    CQZ_Image rgb = Picture(2, 1, 24, {127, 127, 128, 128, 128, 128});  // greys 127 and 128
    CQZ_ImageFilterBlackWhite filter;
    EXPECT_TRUE(filter.Apply(&rgb));
    EXPECT_EQ(std::vector<std::uint8_t>(rgb.pixels.begin(), rgb.pixels.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255}));
}

// Expected ordered pictures of a uniform grey from the published matrices.
TEST(BlackWhiteFilter, OrderedDitherTilesThePatternOfEveryFamilyAndSize) {
    for (const PUBLISHED_PATTERN& p : kPublished) {
        const std::vector<int> order = Numbers(p.rows);
        const int n = p.size;
        const int levels = p.type == 3 ? n * n / 2 + 1 : n * n + 1;
        for (int grey : {0, 40, 128, 201, 255}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << p.type << " size " << n << " grey " << grey);
            // Two full tiles and one more column, and three rows beyond the first tile, so a
            // pattern that failed to repeat in either direction would give wrong pixels.
            const CQZ_Image source =
                Uniform(std::uint32_t(2 * n + 1), std::uint32_t(n + 3), 8, std::uint8_t(grey));
            CQZ_Image target = Picture(source.width, source.height, 8);
            CQZ_ImageFilterBlackWhite filter;
            filter.ditherMode = DITHER_ORDERED;
            filter.patternType = p.type;
            filter.matrixSize = n;
            ASSERT_TRUE(filter.ApplyTo(source, target));
            // Adding 0.5 before the cut to int rounds to the nearest level. Grey 128 in a 2 x 2
            // matrix with five levels gives 2.008 + 0.5, hence level 2, and the cells numbered 1
            // and 2 are lit.
            const int level = int(grey / 255.0 * (levels - 1) + 0.5);
            // Wrong pixels are counted and checked once per picture, so a broken pattern reports
            // one failure instead of one for each pixel.
            int wrong = 0;
            for (std::uint32_t y = 0; y < source.height; ++y) {
                for (std::uint32_t x = 0; x < source.width; ++x) {
                    const bool quirk = p.type == 0 && n == 7 && x % 7 == 5 && y % 7 == 5 &&
                                       level >= 28 && level <= 30;
                    const bool lit = order[(y % n) * n + x % n] <= level && !quirk;
                    wrong += At(target, x, y) != (lit ? 255 : 0);
                }
            }
            EXPECT_EQ(wrong, 0);
            // The ends must be exact: orders start at 1, so level 0 leaves the picture black, and
            // the top level reaches the highest order and makes it all white.
            if (grey == 0) {
                EXPECT_EQ(level, 0);
            }
            if (grey == 255) {
                EXPECT_EQ(level, levels - 1);
            }
        }
    }
}

TEST(BlackWhiteFilter, Bayer2On128LightsTopLeftAndBottomRight) {
    const CQZ_Image source = Uniform(4, 4, 24, 128);
    CQZ_Image target = Picture(4, 4, 8);
    CQZ_ImageFilterBlackWhite filter;
    filter.ditherMode = DITHER_ORDERED;
    filter.matrixSize = 2;
    filter.ApplyTo(source, target);
    for (std::uint32_t y = 0; y < 4; ++y) {
        // Grey 128 is level 2 of "1 3 / 4 2", which lights 1 at the top left and 2 at the bottom
        // right, hence the cells whose column and row are both even or both odd.
        for (std::uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(At(target, x, y), (x % 2 == y % 2) ? 255 : 0) << x << "," << y;
    }
    // A size that has no pattern still dithers (45 degree at 2 takes 4).
    filter.patternType = DITHER_PATTERN_45_DEGREE;
    filter.matrixSize = 2;
    CQZ_Image other = Picture(4, 4, 8);
    filter.ApplyTo(source, other);
    // ApplyTo stores the level count of the pattern it really used. Nine is 4 * 4 / 2 + 1, which
    // shows that the 4 x 4 matrix stood in for the size asked for.
    EXPECT_EQ(filter.levelCount, 9);
}

TEST(BlackWhiteFilter, FloydSteinbergOnOneRowUsesTheSameRowWeightOnly) {
    // 100 -> black, 7/16 of 100 on; 143.75 -> white, 7/16 of -112 on; 51 -> black.
    const CQZ_Image source = Picture(3, 1, 8, {100, 100, 100});
    CQZ_Image target = Picture(3, 1, 8);
    CQZ_ImageFilterBlackWhite filter;
    filter.ditherMode = DITHER_FLOYD_STEINBERG;
    // The value 143.75 is cut to 143 before its error is taken, which is why that error is 143 -
    // 255 = -112. Its share is -49, so the last pixel drops from 100 to 51.
    filter.ApplyTo(source, target);
    EXPECT_EQ(std::vector<std::uint8_t>(target.pixels.begin(), target.pixels.end()),
              (std::vector<std::uint8_t>{0, 255, 0}));
    // A single pixel distributes nothing, anywhere.
    const CQZ_Image one = Picture(1, 1, 8, {200});
    CQZ_Image oneOut = Picture(1, 1, 8);
    filter.ApplyTo(one, oneOut);
    EXPECT_EQ(oneOut.pixels[0], 255);
}

// The diffusion as a whole-picture float buffer, for the grey-ramp pictures.
std::vector<std::uint8_t> ReferenceDiffusion(const std::vector<int>& grey, int w, int h,
                                             const DIFFUSION_KERNEL& k, int threshold) {
    // Holds the error collected for each pixel. The kernels reach only to the right and downwards,
    // so a pixel's sum is complete when the scan arrives at it and one pass is enough. The sums
    // are float while each share is computed in double and then cast back. That rounding matters,
    // because the result is compared byte for byte and a tiny difference near the threshold could
    // flip a pixel.
    std::vector<float> error(std::size_t(w) * h, 0.0f);
    std::vector<std::uint8_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const int d =
                std::clamp(int(float(grey[std::size_t(i)]) + error[std::size_t(i)]), 0, 255);
            out[std::size_t(i)] = d > threshold ? 255 : 0;
            // The error is taken from the clamped value, so anything beyond 0 or 255 is lost and
            // not passed on. White leaves an error of zero or below, black one of zero or above.
            const double e = d > threshold ? d - 255.0 : d;
            for (int c = 1; c <= k.kernelRight && x + c < w; ++c)
                error[std::size_t(i + c)] =
                    float(error[std::size_t(i + c)] + e * k.kernelWeights[0][c - 1]);
            // Shares that would land outside the picture are dropped, not given to other
            // neighbours. At x = 0 Floyd-Steinberg starts with c = 0, and the index 0 - 0 + 1
            // picks the second weight, 5/16, skipping the 3/16 meant for column -1.
            for (int r = 1; r <= k.kernelDown && y + r < h; ++r) {
                for (int c = std::max(x + k.kernelLeft, 0); c <= std::min(x + k.kernelRight, w - 1);
                     ++c) {
                    float& cell = error[std::size_t((y + r) * w + c)];
                    cell = float(cell + e * k.kernelWeights[r][c - x - k.kernelLeft]);
                }
            }
        }
    }
    return out;
}

TEST(BlackWhiteFilter, ErrorDiffusionOfAGreyRampKeepsItsTone) {
    const int w = 256, h = 48;
    std::vector<int> grey(std::size_t(w) * h);
    CQZ_Image source = Picture(w, h, 8);
    // One assignment fills both the int list for the reference and the byte for the filter, so the
    // two work on the same ramp. With w = 256, i % w never exceeds 255 and fits the byte.
    for (int i = 0; i < w * h; ++i)
        source.pixels[std::size_t(i)] = std::uint8_t(grey[std::size_t(i)] = i % w);
    const struct {
        int mode;
        DIFFUSION_KERNEL_KIND kind;
    } kernels[] = {{DITHER_FLOYD_STEINBERG, KERNEL_FLOYD_STEINBERG},
                   {DITHER_JARVIS_JUDICE_NINKE, KERNEL_JARVIS_JUDICE_NINKE},
                   {DITHER_STUCKI, KERNEL_STUCKI}};
    for (const auto& kernel : kernels) {
        SCOPED_TRACE(kernel.mode);
        CQZ_Image target = Picture(w, h, 8);
        CQZ_ImageFilterBlackWhite filter;
        filter.ditherMode = kernel.mode;
        filter.ApplyTo(source, target);
        EXPECT_EQ(std::vector<std::uint8_t>(target.pixels.begin(), target.pixels.end()),
                  ReferenceDiffusion(grey, w, h, MakeDiffusionKernel(kernel.kind), 127));
        // Every band of 32 columns is as light as its grey, within a few percent.
        for (int band = 0; band < w / 32; ++band) {
            // Compares the share of white pixels with the mean grey of the band. In the first band
            // the mean is 15.5 / 255, about 0.061, or some 93 white pixels out of 32 * 48 = 1536;
            // the tolerance of 0.04 allows about 61 more or fewer.
            double white = 0, tone = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = band * 32; x < band * 32 + 32; ++x) {
                    white += At(target, x, y) / 255.0;
                    tone += x / 255.0;
                }
            }
            EXPECT_NEAR(white / (32 * h), tone / (32 * h), 0.04) << band;
        }
    }
}

}  // namespace
