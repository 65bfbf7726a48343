// The media importer's copy of its picture, or of a region of it, at 24 and
// 32 bits: every width, and regions that end before the row does.
#include <gtest/gtest.h>

#include <vector>

#include "ui/file_dialog/media_importer.h"

namespace {

// An importer holding a 24-bit picture of distinct bytes, sized exactly.
class HeldPicture : public CQZ_MediaImporter {
public:
    HeldPicture(int w, int h) {
        width = w;
        height = h;
        bitsPerPixel = 24;
        pixels.resize(std::size_t(w) * h * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 7 + 1);
    }
    bool Open(const CQZ_FilePath&) override { return true; }
};

// The region's pixels at the depth, byte by byte from the held picture.
std::vector<int> Expected(const HeldPicture& held, const platform::RECT& r, int bits) {
    std::vector<int> out;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* p = &held.pixels[(std::size_t(y) * held.width + x) * 3];
            out.insert(out.end(), {p[0], p[1], p[2]});
            if (bits == 32) out.push_back(255);
        }
    }
    return out;
}

TEST(MediaImporterCopy, RegionsOfEveryWidthAtBothDepths) {
    struct Case {
        int width, height;
        platform::RECT region;
    };
    const Case cases[] = {
        {1, 1, {0, 0, 1, 1}},  {2, 1, {0, 0, 2, 1}}, {5, 3, {0, 0, 5, 3}},
        {5, 3, {4, 2, 5, 3}},  // the last pixel alone
        {5, 3, {1, 0, 3, 3}},  // rows that end before the picture's
        {7, 2, {0, 1, 6, 2}},  {9, 4, {2, 1, 9, 4}},
    };
    for (const Case& c : cases) {
        HeldPicture held(c.width, c.height);
        for (int bits : {24, 32}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << bits);
            CQZ_Image image;
            ASSERT_TRUE(held.ReadImage(0, &image, &c.region, bits));
            EXPECT_EQ(image.width, std::uint32_t(c.region.right - c.region.left));
            EXPECT_EQ(image.bitsPerPixel, bits);
            EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()),
                      Expected(held, c.region, bits));

            // CopyPixels writes exactly the region's bytes.
            const std::size_t size = Expected(held, c.region, bits).size();
            std::vector<std::uint8_t> buffer(size + 4, 0xA5);
            ASSERT_TRUE(held.CopyPixels(0, buffer.data(), &c.region, bits));
            EXPECT_EQ(std::vector<int>(buffer.begin(), buffer.begin() + std::ptrdiff_t(size)),
                      Expected(held, c.region, bits));
            EXPECT_EQ(std::vector<int>(buffer.end() - 4, buffer.end()),
                      (std::vector<int>{0xA5, 0xA5, 0xA5, 0xA5}));
        }
    }
}

}  // namespace
