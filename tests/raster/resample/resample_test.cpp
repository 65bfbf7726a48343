#include "raster/resample/resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One 8-bit row resampled to a new width.
std::vector<int> ResampleRow(const std::vector<std::uint8_t>& row, int width) {
    auto out = ResampleImagePixels(row.data(), RESAMPLE_RECT{0, 0, int(row.size()), 1},
                                   RESAMPLE_RECT{0, 0, width, 1}, 8);
    if (!out) return {};
    return std::vector<int>(out.get(), out.get() + width);
}

TEST(Resampler, WorkedRowsWithoutHalfPixelOffset) {
    struct Case {
        std::vector<std::uint8_t> row;
        int width;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 255}, 4, {0, 128, 255, 255}},
        {{0, 0, 255, 255}, 2, {0, 191}},
        {{0, 100, 200}, 6, {0, 50, 100, 150, 200, 200}},
        {{0, 100, 200}, 9, {0, 33, 67, 100, 133, 167, 200, 200, 200}},
        {{77}, 5, {77, 77, 77, 77, 77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.expected));
        EXPECT_EQ(ResampleRow(c.row, c.width), c.expected);
    }
}

TEST(Resampler, RefusesEqualSizesBadSizesAndDepths) {
    const std::vector<std::uint8_t> pixels(64, 9);
    const RESAMPLE_RECT four{0, 0, 4, 4};
    EXPECT_EQ(ResampleImagePixels(pixels.data(), four, four, 32), nullptr);
    EXPECT_EQ(ResampleImagePixels(pixels.data(), four, RESAMPLE_RECT{0, 0, 0, 4}, 8), nullptr);
    EXPECT_EQ(ResampleImagePixels(pixels.data(), four, RESAMPLE_RECT{0, 0, 2, -1}, 8), nullptr);
    EXPECT_EQ(ResampleImagePixels(pixels.data(), RESAMPLE_RECT{0, 0, -4, 4}, four, 8), nullptr);
    for (int depth : {1, 4, 16, 48}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(ResampleImagePixels(pixels.data(), four, RESAMPLE_RECT{0, 0, 2, 2}, depth),
                  nullptr);
    }
    EXPECT_EQ(ResampleImagePixels(pixels.data(), four, RESAMPLE_RECT{0, 0, 1 << 20, 1 << 20}, 8),
              nullptr);
}

TEST(Resampler, ChannelsStayApartAndAlphaBlursLikeColour) {
    // Two 32-bit pixels: opaque red then transparent black, doubled.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 0, 0};
    auto out = ResampleImagePixels(pixels.data(), RESAMPLE_RECT{0, 0, 2, 1},
                                   RESAMPLE_RECT{0, 0, 4, 1}, 32);
    ASSERT_NE(out, nullptr);
    const std::vector<int> got(out.get(), out.get() + 16);
    EXPECT_EQ(got, (std::vector<int>{255, 0, 0, 255, 128, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Resampler, OnlyTheChangedDirectionFilters) {
    // 3 x 2 of 24 bits; only the height changes, so each row stays as it was.
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto taller = ResampleImagePixels(pixels.data(), RESAMPLE_RECT{0, 0, 3, 2},
                                      RESAMPLE_RECT{0, 0, 3, 5}, 24);
    ASSERT_NE(taller, nullptr);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 9, taller.get() + row * 9));
    }
    // Only the width changes: every row shrinks alike.
    auto narrower = ResampleImagePixels(pixels.data(), RESAMPLE_RECT{0, 0, 3, 2},
                                        RESAMPLE_RECT{0, 0, 1, 2}, 24);
    ASSERT_NE(narrower, nullptr);
    EXPECT_TRUE(std::equal(narrower.get(), narrower.get() + 3, narrower.get() + 3));
}

TEST(Resampler, ContributionWindowsStayInsideTheSource) {
    for (int source : {1, 2, 3, 7, 100}) {
        for (int target : {1, 2, 5, 33, 250}) {
            SCOPED_TRACE(::testing::Message() << source << " -> " << target);
            const RESAMPLE_CONTRIBUTIONS table =
                CalcResampleContributions(target, source, double(target) / source);
            ASSERT_EQ(table.lineLength, target);
            for (const RESAMPLE_CONTRIBUTION& entry : table.entries) {
                EXPECT_GE(entry.first, 0);
                EXPECT_LE(entry.last, source - 1);
                EXPECT_LE(entry.last - entry.first + 1, table.windowSize);
            }
        }
    }
}

}  // namespace
