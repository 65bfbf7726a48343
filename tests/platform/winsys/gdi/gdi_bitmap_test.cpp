#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "gdi_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

TEST(GdiBitmaps, BottomUpDibSectionsShowTheirRowsInMemoryOrder) {
    Canvas canvas(5, 3, 24, false);
    EXPECT_EQ(canvas.stride(), 16);  // 15 bytes padded to 4
    canvas.Fill(RGB(255, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT top{0, 0, 5, 1};
    FillRect(canvas.dc(), &top, red);
    DeleteObject(red);
    // The top row is the last in memory, each pixel blue, green, red.
    const std::uint8_t* last = canvas.bits() + 2 * canvas.stride();
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(last[1], 0);
    EXPECT_EQ(last[2], 255);
    EXPECT_EQ(canvas.bits()[2], 255);  // the bottom row stayed white
    // Pixels written by the caller are what GDI reads.
    std::uint8_t* bottom = canvas.bits();
    bottom[0] = 0;
    bottom[1] = 200;
    bottom[2] = 0;
    EXPECT_EQ(canvas.Pixel(0, 2), RGB(0, 200, 0));
    Canvas target(5, 3);
    BitBlt(target.dc(), 0, 0, 5, 3, canvas.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(target.Pixel(0, 2), RGB(0, 200, 0));
    EXPECT_EQ(target.Pixel(4, 0), RGB(255, 0, 0));
    DIBSECTION section;
    ASSERT_EQ(GetObjectW(canvas.bitmap(), sizeof section, &section),
              static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, canvas.bits());
    EXPECT_EQ(section.dsBmih.biHeight, 3);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
}

// A new section is black, in its memory and as GDI reads it, also where a
// section just freed held other pixels (small ones from the heap, large
// ones straight from the system).
TEST(GdiBitmaps, NewDibSectionsAreBlack) {
    const struct {
        int width, height, bitCount;
        bool topDown;
    } cases[] = {
        {7, 3, 24, false}, {7, 3, 32, true}, {1200, 900, 32, true}, {1200, 900, 24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::to_string(c.bitCount));
        for (int round = 0; round < 2; ++round) {
            Canvas canvas(c.width, c.height, c.bitCount, c.topDown);
            const std::size_t bytes = static_cast<std::size_t>(canvas.stride()) * c.height;
            size_t nonZero = 0;
            for (std::size_t i = 0; i < bytes; ++i) nonZero += canvas.bits()[i] != 0 ? 1 : 0;
            EXPECT_EQ(nonZero, 0u);
            EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 0));
            EXPECT_EQ(canvas.Pixel(c.width - 1, c.height - 1), RGB(0, 0, 0));
            // Left white for the next round's section to be made where it was.
            canvas.Fill(RGB(255, 255, 255));
            std::fill(canvas.bits(), canvas.bits() + bytes, std::uint8_t{255});
        }
    }
}

TEST(GdiBitmaps, BadDibRequestsAreRefused) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 10;
    info.bmiHeader.biHeight = 10;
    void* bits = reinterpret_cast<void*>(1);
    for (WORD depth : {WORD{0}, WORD{8}, WORD{16}}) {
        info.bmiHeader.biBitCount = depth;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = 1 << 20;
    info.bmiHeader.biHeight = 1 << 20;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    info.bmiHeader.biWidth = -3;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiBitmaps, BlitsCopyStretchMirrorAndCombine) {
    Canvas source(2, 1);
    SetPixel(source.dc(), 0, 0, RGB(0, 0, 0));
    SetPixel(source.dc(), 1, 0, RGB(255, 255, 255));
    Canvas target(8, 3);
    // Nearest: only the two source colours.
    SetStretchBltMode(target.dc(), COLORONCOLOR);
    StretchBlt(target.dc(), 0, 0, 8, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x) {
        const COLORREF c = target.Pixel(x, 0);
        EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << x;
    }
    EXPECT_EQ(target.Pixel(0, 0), RGB(0, 0, 0));
    // HALFTONE smooths: grey between the two.
    SetStretchBltMode(target.dc(), HALFTONE);
    StretchBlt(target.dc(), 0, 1, 8, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    int greys = 0;
    for (int x = 0; x < 8; ++x) {
        const int v = GetRValue(target.Pixel(x, 1));
        greys += v > 20 && v < 235;
    }
    EXPECT_GT(greys, 0);
    // A negative width mirrors.
    SetStretchBltMode(target.dc(), COLORONCOLOR);
    StretchBlt(target.dc(), 2, 2, -2, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(target.Pixel(0, 2), RGB(255, 255, 255));
    EXPECT_EQ(target.Pixel(1, 2), RGB(0, 0, 0));
    // SRCINVERT twice restores; SRCAND keeps only common bits.
    Canvas a(1, 1), b(1, 1);
    SetPixel(a.dc(), 0, 0, RGB(0x0F, 0xF0, 0x55));
    SetPixel(b.dc(), 0, 0, RGB(0xFF, 0x0F, 0xAA));
    BitBlt(b.dc(), 0, 0, 1, 1, a.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(b.Pixel(0, 0), RGB(0xF0, 0xFF, 0xFF));
    BitBlt(b.dc(), 0, 0, 1, 1, a.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(b.Pixel(0, 0), RGB(0xFF, 0x0F, 0xAA));
    BitBlt(b.dc(), 0, 0, 1, 1, a.dc(), 0, 0, SRCAND);
    EXPECT_EQ(b.Pixel(0, 0), RGB(0x0F, 0x00, 0x00));
    PatBlt(b.dc(), 0, 0, 1, 1, WHITENESS);
    EXPECT_EQ(b.Pixel(0, 0), RGB(255, 255, 255));
    PatBlt(b.dc(), 0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(b.Pixel(0, 0), RGB(0, 0, 0));
}

TEST(GdiBitmaps, AlphaBlendUsesTheSourceAlpha) {
    Canvas source(1, 1);
    // Premultiplied black at half opacity.
    source.bits()[3] = 128;
    SyncBitmapFromMemory(source.bitmap());
    Canvas target(1, 1);
    target.Fill(RGB(255, 255, 255));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(target.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 1, 1, blend));
    const int v = GetRValue(target.Pixel(0, 0));
    EXPECT_NEAR(v, 127, 2);
}

// A section at a display scale: GDI counts units, its memory holds scale x
// scale pixels for each, and blits between sections of one scale copy every
// pixel; one to a section at one pixel a unit gives its units.
TEST(GdiBitmaps, ScaledDibSectionsDrawAtTheirDensity) {
    void* memory = nullptr;
    HBITMAP bitmap = CreateScaledDIBSection(4, 3, 2, &memory);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(memory, nullptr);
    DIBSECTION section;
    ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 4);
    EXPECT_EQ(section.dsBm.bmHeight, 3);
    EXPECT_EQ(section.dsBm.bmWidthBytes, 4 * 2 * 4);
    EXPECT_EQ(section.dsBmih.biSizeImage, 4u * 2 * 4 * 3 * 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 4, 3};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT unit{1, 1, 2, 2};
    FillRect(dc, &unit, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(memory) + y * section.dsBm.bmWidthBytes;
        return row[x * 4 + 2];  // red
    };
    // The unit (1, 1) is the pixels 2 and 3 across and down.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(pixel(x, y), inside ? 0 : 255);
        }
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
    Canvas plain(4, 3);
    BitBlt(plain.dc(), 0, 0, 4, 3, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(plain.Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(plain.Pixel(0, 1), RGB(255, 255, 255));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(CreateScaledDIBSection(4, 3, 0, nullptr), nullptr);
    EXPECT_EQ(CreateScaledDIBSection(0, 3, 2, nullptr), nullptr);
    EXPECT_EQ(CreateScaledDIBSection(30000, 30000, 2, nullptr), nullptr);
}

TEST(GdiBitmaps, ABitmapIsSelectedIntoOneContextAtATime) {
    Canvas first(4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, first.bitmap()), nullptr);
    HBITMAP own = CreateCompatibleBitmap(first.dc(), 4, 4);
    BITMAP info;
    GetObjectW(own, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    HBITMAP mono = CreateCompatibleBitmap(other, 4, 4);  // its first bitmap is monochrome
    GetObjectW(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_NE(SelectObject(other, own), nullptr);
    // Deleting a selected bitmap leaves the context drawing safely.
    DeleteObject(own);
    RECT all{0, 0, 4, 4};
    EXPECT_EQ(FillRect(other, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(GetPixel(other, 1, 1), RGB(0, 0, 0));
    DeleteDC(other);
    DeleteObject(mono);
    // Stale handles fail quietly.
    EXPECT_EQ(GetPixel(other, 0, 0), CLR_INVALID);
    EXPECT_FALSE(DeleteObject(own));
}

}  // namespace
