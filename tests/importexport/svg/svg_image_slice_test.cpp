// A picture that covers its box is cut to the whole pixels the box shows,
// and each part cut keeps its pixels in place for the rest of the parse.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "importexport/svg/svg_image_slice.h"

namespace {

// An 8 x 4 picture whose pixels' red byte is their index.
std::vector<std::uint8_t> NumberedPicture() {
    std::vector<std::uint8_t> pixels(8 * 4 * 4, 255);
    for (int i = 0; i < 32; ++i) pixels[i * 4] = static_cast<std::uint8_t>(i);
    return pixels;
}

// Each pixel ten units wide, from the origin.
const SVG_MATRIX kTenfold{10, 0, 0, 10, 0, 0};

TEST(SvgImageSlice, CutsTheWholePixelsNearestTheBox) {
    const std::vector<std::uint8_t> picture = NumberedPicture();
    struct Case {
        const char* name;
        double left, top, width, height;
        std::uint32_t partLeft, partTop, partWidth, partHeight;
    };
    const Case cases[] = {
        {"on pixel edges", 20, 0, 20, 40, 2, 0, 2, 4},
        {"between edges, to the nearest", 15, 12, 20, 10, 2, 1, 2, 1},
        {"inside one pixel", 31, 11, 2, 2, 3, 1, 1, 1},
        {"over the picture's edge", 70, 30, 40, 40, 7, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVG_IMAGE_PARTS parts;
        const SVG_IMAGE_PART* part =
            parts.Slice(picture, 8, 4, kTenfold, c.left, c.top, c.width, c.height);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->left, c.partLeft);
        EXPECT_EQ(part->top, c.partTop);
        ASSERT_EQ(part->width, c.partWidth);
        ASSERT_EQ(part->height, c.partHeight);
        ASSERT_EQ(part->pixels.size(), std::size_t(c.partWidth) * c.partHeight * 4);
        for (std::uint32_t y = 0; y < c.partHeight; ++y)
            for (std::uint32_t x = 0; x < c.partWidth; ++x)
                EXPECT_EQ(part->pixels[(y * c.partWidth + x) * 4],
                          (c.partTop + y) * 8 + c.partLeft + x);
    }
}

TEST(SvgImageSlice, ShowsNothingOutsideThePictureOrOfNoPixels) {
    const std::vector<std::uint8_t> picture = NumberedPicture();
    SVG_IMAGE_PARTS parts;
    EXPECT_EQ(parts.Slice(picture, 8, 4, kTenfold, 100, 0, 10, 10), nullptr);
    EXPECT_EQ(parts.Slice(picture, 8, 4, kTenfold, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(parts.Slice(picture, 8, 4, SVG_MATRIX{0, 0, 0, 10, 0, 0}, 0, 0, 10, 10), nullptr);
    // Fewer pixels than the size says.
    const std::vector<std::uint8_t> short_(8 * 4 * 4 - 1);
    EXPECT_EQ(parts.Slice(short_, 8, 4, kTenfold, 0, 0, 10, 10), nullptr);
}

// The importer shares a picture it has seen by its pixels' address: a part
// asked again is the same one, and parts cut later never take an earlier
// part's place.
TEST(SvgImageSlice, PartsStayWhereTheyAre) {
    const std::vector<std::uint8_t> picture = NumberedPicture();
    SVG_IMAGE_PARTS parts;
    const SVG_IMAGE_PART* first = parts.Slice(picture, 8, 4, kTenfold, 0, 0, 10, 10);
    ASSERT_NE(first, nullptr);
    const std::uint8_t* firstPixels = first->pixels.data();
    std::vector<const std::uint8_t*> seen{firstPixels};
    for (int x = 1; x < 8; ++x)
        for (int y = 0; y < 4; ++y) {
            const SVG_IMAGE_PART* part =
                parts.Slice(picture, 8, 4, kTenfold, x * 10, y * 10, 10, 10);
            ASSERT_NE(part, nullptr);
            for (const std::uint8_t* earlier : seen) EXPECT_NE(part->pixels.data(), earlier);
            seen.push_back(part->pixels.data());
        }
    EXPECT_EQ(parts.Slice(picture, 8, 4, kTenfold, 0, 0, 10, 10), first);
    EXPECT_EQ(first->pixels.data(), firstPixels);
    EXPECT_EQ(first->pixels[0], 0);
}

}  // namespace
