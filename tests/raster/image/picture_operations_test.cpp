// The picture's own operations and those over the resampler.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/system/memory_bitmap.h"
#include "model/kinds/picture.h"
#include "platform/winsys/winsys.h"
#include "raster/image/image_resize.h"

namespace {

CQZ_Image MakePicture(std::uint32_t width, std::uint32_t height, std::uint16_t bits,
                      std::vector<std::uint8_t> bytes) {
    // `bytes` need not fill width x height: some tests hand in too few on purpose, to see that the
    // operations check the buffer's length.
    CQZ_Image picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = bits;
    picture.pixels.assign(bytes.begin(), bytes.end());
    return picture;
}

std::vector<int> Bytes(const CQZ_Image& picture) {
    return std::vector<int>(picture.pixels.begin(), picture.pixels.end());
}

// The 32-bit pixels of a memory bitmap, B, G, R, X.
std::uint8_t* BitmapBits(CQZ_MemoryBitmap& bitmap, int& stride) {
    platform::DIBSECTION dib;
    // GetObjectW fills in a whole DIBSECTION, and returns its size, for bitmaps made as DIB
    // sections; for others it returns less and there is no pointer to the bits. The pointer handed
    // back is good only as long as the bitmap lives.
    if (platform::GetObjectW(bitmap.surface->bitmap, sizeof dib, &dib) != int(sizeof dib))
        return nullptr;
    stride = dib.dsBm.bmWidthBytes;
    return static_cast<std::uint8_t*>(dib.dsBm.bmBits);
}

TEST(PictureRotate, QuarterTurnsAndHalfTurn) {
    // 3 x 2, one grey-like byte triple per pixel numbered 1..6.
    std::vector<std::uint8_t> bytes;
    // The rows are 1 2 3 and 4 5 6. A quarter turn gives 4 1, 5 2, 6 3, so byte 0 holds 4, byte 3
    // holds 1 and byte 15, where the sixth pixel starts, holds 3.
    for (int v = 1; v <= 6; ++v) bytes.insert(bytes.end(), {std::uint8_t(v), 0, 0});
    CQZ_Image picture = MakePicture(3, 2, 24, bytes);
    const CQZ_Image original = picture;
    picture.Rotate(90);
    ASSERT_EQ(picture.width, 2u);
    ASSERT_EQ(picture.height, 3u);
    // Top row: the source's left column read from the bottom up.
    EXPECT_EQ(picture.pixels[0], 4);
    EXPECT_EQ(picture.pixels[3], 1);
    EXPECT_EQ(picture.pixels[15], 3);
    picture.Rotate(-90);
    EXPECT_EQ(Bytes(picture), Bytes(original));
    picture.Rotate(180);
    EXPECT_EQ(picture.pixels[0], 6);
    EXPECT_EQ(picture.pixels[15], 1);
    // Undoes the half turn above; 270 and -270 then cancel, so the picture must end as it began.
    picture.Rotate(-180);
    picture.Rotate(270);
    picture.Rotate(-270);
    EXPECT_EQ(Bytes(picture), Bytes(original));
}

TEST(PictureRotate, UnhandledAnglesDepthsAndShortBuffersChangeNothing) {
    CQZ_Image grey = MakePicture(3, 2, 8, {1, 2, 3, 4, 5, 6});
    grey.Rotate(90);
    EXPECT_EQ(grey.width, 3u);
    EXPECT_EQ(Bytes(grey), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    CQZ_Image colour = MakePicture(2, 1, 24, {1, 2, 3, 4, 5, 6});
    for (int angle : {45, 360, -1, 0}) {
        colour.Rotate(angle);
        EXPECT_EQ(Bytes(colour), (std::vector<int>{1, 2, 3, 4, 5, 6})) << angle;
    }
    // 100 x 100 pixels of 4 bytes need 40000 bytes and 4 are there, so each of the three
    // operations has to return without touching the pixels.
    CQZ_Image shortBuffer = MakePicture(100, 100, 32, {1, 2, 3, 4});
    shortBuffer.Rotate(90);
    shortBuffer.FlipHorizontal();
    shortBuffer.FlipVertical();
    EXPECT_EQ(shortBuffer.width, 100u);
    EXPECT_EQ(shortBuffer.pixels.size(), 4u);
}

TEST(PictureResize, FitsInsideTheBoxAndKeepsItsSizeOtherwise) {
    struct Case {
        std::uint32_t width, height;
        int boxWidth, boxHeight;
        std::uint32_t expectedWidth, expectedHeight;
    };
    // The smaller scale wins: min(200 / 400, 200 / 100) = 0.5 turns 400 x 100 into 200 x 50.
    const Case cases[] = {{400, 100, 200, 200, 200, 50}, {100, 400, 200, 200, 50, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        CQZ_Image picture = MakePicture(c.width, c.height, 24,
                                        std::vector<std::uint8_t>(c.width * c.height * 3, 60));
        ResizeImage(picture, c.boxWidth, c.boxHeight, true);
        EXPECT_EQ(picture.width, c.expectedWidth);
        EXPECT_EQ(picture.height, c.expectedHeight);
        EXPECT_EQ(picture.pixels.size(), std::size_t(c.expectedWidth) * c.expectedHeight * 3);
        EXPECT_EQ(picture.pixels[0], 60);
    }
    CQZ_Image same = MakePicture(2, 2, 8, {1, 2, 3, 4});
    ResizeImage(same, 2, 2, false);
    EXPECT_EQ(Bytes(same), (std::vector<int>{1, 2, 3, 4}));

    CQZ_Image target = MakePicture(1, 1, 8, {42});
    target.resolutionX = 300;
    ResizeImageInto(same, &target, 4, 4);
    EXPECT_EQ(target.width, 4u);
    EXPECT_EQ(target.resolutionX, 300);
    CQZ_Image untouched = MakePicture(1, 1, 8, {42});
    ResizeImageInto(same, &untouched, 2, 5);  // fits as 2 x 2: nothing to do
    EXPECT_EQ(Bytes(untouched), std::vector<int>{42});
}

TEST(PictureBlend, OpacityWeighsTheSourceAndTheRectangleIsClipped) {
    const CQZ_Image source = MakePicture(1, 1, 32, {200, 100, 50, 255});
    struct Case {
        double opacity;
        std::vector<int> expected;  // the blended first pixel
    };
    // Opacity is held to 0..1, so 7 acts as 1 and -1 as 0. One half becomes the weight 127 (127.5
    // cut) for the source and 128 for the picture: (200 x 127 + 10 x 128) / 255 = 104.
    const Case cases[] = {{0.0, {10, 20, 30}},
                          {1.0, {200, 100, 50}},
                          {7.0, {200, 100, 50}},
                          {-1.0, {10, 20, 30}},
                          {0.5,
                           {(200 * 127 + 10 * 128) / 255, (100 * 127 + 20 * 128) / 255,
                            (50 * 127 + 30 * 128) / 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        CQZ_Image picture = MakePicture(2, 1, 32, {10, 20, 30, 77, 10, 20, 30, 77});
        BlendImageInto(picture, &source, IMAGE_RECT{0, 0, 1, 1}, c.opacity);
        EXPECT_EQ(std::vector<int>(picture.pixels.begin(), picture.pixels.begin() + 3), c.expected);
        EXPECT_EQ(picture.pixels[3], 77);  // its alpha stays
        EXPECT_EQ(picture.pixels[4], 10);
    }
    // A rectangle reaching past the picture, and one wholly outside it.
    CQZ_Image picture = MakePicture(2, 2, 24, std::vector<std::uint8_t>(12, 0));
    const CQZ_Image white = MakePicture(2, 2, 24, std::vector<std::uint8_t>(12, 255));
    // The rectangle's right and bottom are exclusive. Of its 2 x 2 pixels just (1, 1) is inside
    // the picture, which is the last three bytes.
    BlendImageInto(picture, &white, IMAGE_RECT{1, 1, 3, 3}, 1.0);
    EXPECT_EQ(Bytes(picture), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255}));
    BlendImageInto(picture, &white, IMAGE_RECT{-5, -5, -3, -3}, 1.0);
    BlendImageInto(picture, &white, IMAGE_RECT{1000000, 0, 1000002, 2}, 1.0);
    EXPECT_EQ(picture.pixels[0], 0);
}

TEST(PictureBitmap, DrawBlendsByAlphaAndCopyLeavesTheFourthByte) {
    CQZ_MemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(3, 2, 32));
    int stride = 0;
    std::uint8_t* bits = BitmapBits(bitmap, stride);
    ASSERT_NE(bits, nullptr);
    // White, with 7 in the fourth byte as a mark that shows which calls write that byte.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x) bits[y * stride + x] = (x % 4 == 3) ? 7 : 255;

    const CQZ_Image half = MakePicture(2, 1, 32, {200, 100, 50, 128, 1, 2, 3, 0});
    // The picture holds red first, the bitmap blue first. Blue gives (50 x 128 + 255 x 127) / 255
    // = 152. The second pixel has alpha 0 and leaves its place alone, the mark 7 included.
    half.DrawToBitmap(&bitmap, 0, 0);
    EXPECT_EQ(bits[0], (50 * 128 + 255 * 127) / 255);  // B
    EXPECT_EQ(bits[1], (100 * 128 + 255 * 127) / 255);
    EXPECT_EQ(bits[2], (200 * 128 + 255 * 127) / 255);  // R
    EXPECT_EQ(bits[3], 255);
    EXPECT_EQ(std::vector<int>(bits + 4, bits + 8), (std::vector<int>{255, 255, 255, 7}));

    // Near the bottom-right corner: clipped, rows still aligned.
    const CQZ_Image colour = MakePicture(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Of the four pixels just the first falls on the 3 x 2 bitmap, at column 2 of row 1, hence the
    // offset stride + 8.
    colour.CopyToBitmap(&bitmap, 2, 1);
    EXPECT_EQ(std::vector<int>(bits + stride + 8, bits + stride + 12),
              (std::vector<int>{3, 2, 1, 7}));
    // Here the last pixel, 10 11 12, lands in the top-left corner. It has no alpha and is drawn as
    // opaque.
    colour.DrawToBitmap(&bitmap, -1, -1);
    EXPECT_EQ(std::vector<int>(bits, bits + 4), (std::vector<int>{12, 11, 10, 255}));
    colour.DrawToBitmap(&bitmap, 100000, -100000);  // nowhere
    colour.DrawToBitmap(nullptr, 0, 0);
}

TEST(PictureMask, AlphaMaskByThreshold) {
    const CQZ_Image picture = MakePicture(3, 1, 32, {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 200});
    CQZ_Image mask;
    // The mask is built from 255 - alpha: 0, 255 and 55. In 24 bits a value above the threshold of
    // 10 becomes 255, so an alpha of 200 still counts as see-through. The 8-bit mask below keeps
    // the 55 as it is, although the threshold there is 100.
    picture.ExtractAlphaMask(24, &mask, 10);
    EXPECT_EQ(Bytes(mask), (std::vector<int>{0, 0, 0, 255, 255, 255, 255, 255, 255}));
    picture.ExtractAlphaMask(8, &mask, 100);
    EXPECT_EQ(Bytes(mask), (std::vector<int>{0, 255, 55}));
    const CQZ_Image opaque = MakePicture(2, 1, 24, {9, 9, 9, 9, 9, 9});
    opaque.ExtractAlphaMask(32, &mask, 0);
    EXPECT_EQ(Bytes(mask), std::vector<int>(8, 0));
}

TEST(PictureCopy, CopyFromTakesPixelsNotPaletteAndClearKeepsSize) {
    CQZ_Image source = MakePicture(1, 2, 8, {5, 6});
    source.resolutionX = 150;
    IMAGE_PALETTE palette;
    palette.Add(1, 2, 3);
    source.SetPalette(palette);
    source.SetTag(4);
    CQZ_Image copy;
    // The resolution comes along with the pixels, while the tag stays at 0 and the palette unset.
    EXPECT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(Bytes(copy), (std::vector<int>{5, 6}));
    EXPECT_EQ(copy.resolutionX, 150);
    EXPECT_FALSE(copy.palette.has_value());
    EXPECT_EQ(copy.GetTag(), 0);
    // Clear drops the pixels and the palette but leaves the size fields, so afterwards they say
    // nothing about how many bytes there are.
    source.Clear();
    EXPECT_TRUE(source.pixels.empty());
    EXPECT_FALSE(source.palette.has_value());
    EXPECT_EQ(source.height, 2u);
    EXPECT_EQ(source.bitsPerPixel, 8);
}

TEST(PictureCopy, CopyIntoIsClippedToTheTarget) {
    CQZ_Image target = MakePicture(2, 2, 24, std::vector<std::uint8_t>(12, 0));
    const CQZ_Image source = MakePicture(2, 2, 24, std::vector<std::uint8_t>(12, 9));
    source.CopyInto(&target, 1, 1);
    EXPECT_EQ(Bytes(target), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9}));
    source.CopyInto(&target, -2, 5);
}

TEST(PictureBitmap, DibSectionsHoldThePictureAsBgr) {
    platform::HDC dc = platform::CreateCompatibleDC(nullptr);
    const CQZ_Image rgba = MakePicture(2, 1, 32, {10, 20, 30, 40, 50, 60, 70, 80});
    platform::HBITMAP section = rgba.CreateDibSection32(dc);
    ASSERT_NE(section, nullptr);
    platform::DIBSECTION dib;
    ASSERT_EQ(platform::GetObjectW(section, sizeof dib, &dib), int(sizeof dib));
    EXPECT_GT(dib.dsBmih.biHeight, 0);  // bottom-up
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    EXPECT_EQ(std::vector<int>(bits, bits + 8), (std::vector<int>{30, 20, 10, 40, 70, 60, 50, 80}));
    // The caller owns the section, so it is deleted before the variable takes the next one.
    platform::DeleteObject(section);

    // Centred across a white 5 x 2 box; rows of 16 bytes.
    const CQZ_Image rgb = MakePicture(2, 1, 24, {1, 2, 3, 4, 5, 6});
    // (5 - 2) / 2 = 1 white pixel goes to the left, so the picture starts at byte 3. A row has 15
    // bytes, padded to the next multiple of 4, so the second row begins at byte 16.
    section = rgb.CreateDibSection24(dc, 5, 2);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(platform::GetObjectW(section, sizeof dib, &dib), int(sizeof dib));
    bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    EXPECT_EQ(std::vector<int>(bits, bits + 15),
              (std::vector<int>{255, 255, 255, 3, 2, 1, 6, 5, 4, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(bits[16], 255);
    platform::DeleteObject(section);

    EXPECT_EQ(rgb.CreateDibSection24(dc, 1, 1), nullptr);  // does not fit
    EXPECT_EQ(rgb.CreateDibSection32(dc), nullptr);        // not 32 bits
    platform::DeleteDC(dc);
}

TEST(PictureCopy, ExpandsToOpaque32Bits) {
    CQZ_Image grey = MakePicture(2, 1, 8, {7, 9});
    ASSERT_TRUE(grey.ExpandTo32Bits());
    EXPECT_EQ(Bytes(grey), (std::vector<int>{7, 7, 7, 255, 9, 9, 9, 255}));
    CQZ_Image colour = MakePicture(1, 1, 24, {1, 2, 3});
    ASSERT_TRUE(colour.ExpandTo32Bits());
    EXPECT_EQ(Bytes(colour), (std::vector<int>{1, 2, 3, 255}));
    // 4 x 4 pixels of 3 bytes need 48 bytes and 3 are there, so the expansion is refused.
    CQZ_Image shortBuffer = MakePicture(4, 4, 24, {1, 2, 3});
    EXPECT_FALSE(shortBuffer.ExpandTo32Bits());
}

// Large picture buffers given back are handed out again to the next picture
// of about their size: each must belong to one picture at a time, also while
// pictures come and go on several threads.
TEST(PictureMemory, LargeBuffersBelongToOnePictureAtATime) {
    // Above the limit by more than the 1000 bytes that the second buffer is smaller, so both count
    // as large.
    const std::size_t bytes = kHugePictureBytes + 4096;
    std::atomic<int> overwritten{0};
    auto keeps = [](const PixelBytes& buffer, std::uint8_t mark) {
        // A step of 4093 touches each 4096-byte stretch at least once, at shifting places, without
        // reading the whole buffer; the last byte is checked separately.
        for (std::size_t at = 0; at < buffer.size(); at += 4093)
            if (buffer[at] != mark) return false;
        return buffer.back() == mark;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 8; ++round) {
                // Marks run from 0 to 55 and differ for each thread and round, and their inverses
                // run from 200 to 255, so a write by another owner shows as a wrong byte.
                const auto mark = static_cast<std::uint8_t>(t * 16 + round);
                PixelBytes first;
                first.resize(bytes);
                std::memset(first.data(), mark, first.size());
                PixelBytes second;  // a little smaller: may take a block just given back
                second.resize(bytes - 1000);
                std::memset(second.data(), mark ^ 0xFF, second.size());
                // Gives the other threads a chance to write between this one's filling and its
                // check. Both buffers are given back when the round ends.
                std::this_thread::yield();
                if (!keeps(first, mark) || !keeps(second, mark ^ 0xFF)) ++overwritten;
            }
        });
    }
    // The threads use `overwritten` by reference, so they must be done before it is read; a
    // std::thread destroyed without a join would also end the program.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(overwritten.load(), 0);
}

}  // namespace
