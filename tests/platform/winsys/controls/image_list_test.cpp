/*
 * Checks image lists through pixels and return values: coloured strips are cut into images, drawn
 * on a white canvas and read back at the centre. Strip makes the source bitmaps and Drawn turns an
 * image into one comparable colour. The first test works on a single list from creation to
 * destruction, so its indexes and counts depend on the steps before them. The second covers sizes
 * and bitmaps that must be refused.
 */
#include <gtest/gtest.h>

#include "platform/winsys/gdi/gdi_test_support.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

// A 32-bit top-down DIB section filled with one colour per 16-pixel cell.
HBITMAP Strip(const std::vector<COLORREF>& cells, int cell = 16) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = cell * static_cast<int>(cells.size());
    // A negative height makes the rows run from the top down, so the byte offset below needs no
    // flipping.
    info.bmiHeader.biHeight = -cell;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const int width = info.bmiHeader.biWidth;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < width; ++x) {
            // With cells of 16 pixels, x = 20 falls into cells[1].
            const COLORREF c = cells[x / cell];
            std::uint8_t* p = pixels + (y * width + x) * 4;
            // A 32-bit DIB stores blue, green, red in this order; the fourth byte is set to full
            // opacity.
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 255;
        }
    }
    // The pixels were written through the raw pointer, past any drawing call, so the bitmap has to
    // be synchronised before use. The caller deletes it.
    SyncBitmapFromMemory(bitmap);
    return bitmap;
}

// Draws one image on white and answers the colour at its centre.
COLORREF Drawn(HIMAGELIST list, int index, UINT style = ILD_NORMAL) {
    winsys_test::Canvas canvas(16, 16);
    canvas.Fill(RGB(255, 255, 255));
    // CLR_INVALID tells a refused draw from an image that is transparent and leaves the canvas
    // white.
    return ImageList_Draw(list, index, canvas.dc(), 0, 0, style) ? canvas.Pixel(8, 8) : CLR_INVALID;
}

TEST(ImageList, StripsAreCutIntoImagesAndDrawn) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = Strip({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
    // The answer is the index of the first new image: the first strip filled 0 to 2, so this one
    // takes 3 to 5, and its green cell is image 4.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(0, 255, 0)), 3);
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    struct Case {
        int index;
        COLORREF centre;
    };
    // The masked copy of green lets the white canvas through.
    const Case cases[] = {{0, RGB(255, 0, 0)}, {2, RGB(0, 0, 255)}, {4, RGB(255, 255, 255)},
                          {5, RGB(0, 0, 255)}, {6, CLR_INVALID},    {-1, CLR_INVALID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Drawn(list, c.index), c.centre);
    }
    // Selected images are blended with the highlight colour.
    EXPECT_NE(Drawn(list, 0, ILD_SELECTED), RGB(255, 0, 0));

    HICON icon = ImageList_GetIcon(list, 2, 0);
    ASSERT_NE(icon, nullptr);
    // Image 2 is blue, so replacing the red image 0 with its icon turns that one blue.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, icon), 0);
    EXPECT_EQ(Drawn(list, 0), RGB(0, 0, 255));
    // Appended behind images 0 to 5. The list then holds seven, which puts index 9 below out of
    // range.
    EXPECT_EQ(ImageList_AddIcon(list, icon), 6);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 9, icon), -1);
    DestroyIcon(icon);

    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    // Index -1 removes all images at once, but the list itself stays valid.
    EXPECT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    DeleteObject(strip);
    EXPECT_TRUE(ImageList_Destroy(list));
    // A destroyed list is no longer a list.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    int width = 0;
    EXPECT_FALSE(ImageList_GetIconSize(list, &width, nullptr));
}

TEST(ImageList, RefusesSizesItCannotHoldAndBitmapsTooSmall) {
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, 100000, ILC_COLOR32, 1, 1), nullptr);
    HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR32, 1, 1);
    HBITMAP small = Strip({RGB(1, 2, 3)});  // 16 x 16: narrower than one image
    // 16 pixels of width hold no whole 32-pixel image, which is an error and not an empty success.
    EXPECT_EQ(ImageList_Add(list, small, nullptr), -1);
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    DeleteObject(small);
    ImageList_Destroy(list);
}

}  // namespace
