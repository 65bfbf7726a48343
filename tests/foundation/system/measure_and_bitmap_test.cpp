/*
 * Checks the measuring DC, the memory bitmap and the image control window against the headless
 * window system, mostly by reading back GDI objects and pixels. The screen resolution is shared
 * state that the measuring test changes and then sets back to 96. The window tests pump messages
 * by hand, so a paint happens only where the test lets it.
 */
#include <gtest/gtest.h>

#include "foundation/system/image_control_window.h"
#include "foundation/system/measure_dc.h"
#include "foundation/system/memory_bitmap.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

TEST(MeasureDC, KeepsSizesIn96DpiUnitsAtAnyResolution) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // Comes before Init, whose font height and factor depend on the screen resolution.
        SetScreenDpi(dpi);
        CQZ_MeasureDC measure;
        ASSERT_TRUE(measure.Init());
        EXPECT_EQ(measure.GetFontSize(), 12);
        // The height is the size scaled by dpi / 96: at 144 dpi, 12 * 144 / 96 = 18. The minus
        // sign asks GDI for character height instead of cell height.
        EXPECT_EQ(measure.logFont.lfHeight, dpi == 96 ? -12 : -18);
        EXPECT_EQ(std::u16string(measure.logFont.lfFaceName), u"Arial");
        EXPECT_DOUBLE_EQ(measure.verticalFactor, 96.0 / dpi);
        ASSERT_TRUE(measure.SetFontSize(20));
        EXPECT_EQ(measure.GetFontSize(), 20);
        // An inch of the screen in logical units is 96 units of the device.
        POINT p{dpi, dpi};
        LPtoDP(measure.dc, &p, 1);
        EXPECT_EQ(p.x, 96);
        ASSERT_TRUE(measure.SetFontFace(u"Liberation Serif"));
        EXPECT_EQ(std::u16string(measure.logFont.lfFaceName), u"Liberation Serif");
        EXPECT_EQ(GetCurrentObject(measure.dc, OBJ_FONT), measure.font);
        measure.Release();
        EXPECT_EQ(measure.dc, nullptr);
        EXPECT_EQ(measure.font, nullptr);
    }
    SetScreenDpi(96);
}

TEST(MemoryBitmap, CreatesAtLeastOnePixelOfTheFormat) {
    CQZ_MemoryBitmap bitmap;
    // Zero and negative sides are both raised to 1, so an empty area still gets a surface.
    ASSERT_TRUE(bitmap.Create(0, -5, 24));
    EXPECT_EQ(bitmap.width, 1);
    EXPECT_EQ(bitmap.height, 1);
    BITMAP info;
    GetObjectW(bitmap.surface->bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 24);
    // Creating again on the same object replaces the surface; the new depth shows in the bitmap
    // read back.
    ASSERT_TRUE(bitmap.Create(8, 4, 1));
    GetObjectW(bitmap.surface->bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    ASSERT_TRUE(bitmap.Create(8, 4, 32));
    DIBSECTION section;
    // GetObjectW fills a whole DIBSECTION only for a DIB section, so the returned size also proves
    // that the bitmap is one.
    ASSERT_EQ(GetObjectW(bitmap.surface->bitmap, sizeof section, &section),
              static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBmih.biHeight, -4);  // top-down
    EXPECT_EQ(GetBkMode(bitmap.surface->dc), TRANSPARENT);
    EXPECT_TRUE(bitmap.FreeSurface());
    EXPECT_EQ(bitmap.surface, nullptr);
    bitmap.Fill(RGB(1, 2, 3));  // nothing without a surface
}

TEST(MemoryBitmap, FillsFramesAndKeepsItsColourObjects) {
    CQZ_MemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(10, 10, 24));
    bitmap.Fill(RGB(255, 255, 255));
    bitmap.FrameRect(RECT{2, 2, 8, 8}, RGB(200, 0, 0));
    // x = 2 is the left edge of the frame and takes its colour; (4, 5) lies inside and stays
    // white, so the frame is not filled.
    EXPECT_EQ(GetPixel(bitmap.surface->dc, 2, 5), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(bitmap.surface->dc, 4, 5), RGB(255, 255, 255));
    CQZ_Color blue{};
    blue.model = COLOR_MODEL_RGB;
    // Components run from 0 to 1 here, so a blue of 1 reads back as 255 below.
    blue.SetRgb(0, 0, 1);
    bitmap.FillRectColor(RECT{4, 4, 6, 6}, blue);
    EXPECT_EQ(GetPixel(bitmap.surface->dc, 5, 5), RGB(0, 0, 255));
    // The fill colour was only borrowed: the surface keeps its own.
    bitmap.SetDrawColor(RGB(0, 128, 0));
    EXPECT_EQ(bitmap.surface->color, RGB(0, 128, 0));
    bitmap.Fill(RGB(9, 9, 9));
    EXPECT_EQ(bitmap.surface->color, RGB(0, 128, 0));
    EXPECT_EQ(GetTextColor(bitmap.surface->dc), RGB(0, 128, 0));
    // The same colour again makes no new brush or pen.
    const HBRUSH brush = bitmap.surface->brush;
    const HPEN pen = bitmap.surface->pen;
    bitmap.SetDrawColor(RGB(0, 128, 0));
    EXPECT_EQ(bitmap.surface->brush, brush);
    EXPECT_EQ(bitmap.surface->pen, pen);
    // None of the drawing above may leave a paint context current.
    EXPECT_EQ(CurrentPaintContext(), nullptr);
}

TEST(MemoryBitmap, BlitsToAWindowAndStretchesWithHalftone) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"MemoryBitmapTarget";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, u"MemoryBitmapTarget", u"", WS_POPUP | WS_VISIBLE, 0, 0, 6, 6,
                                  nullptr, nullptr, nullptr, nullptr);
    // Messages left from creating the window are handled before the blit, so they cannot paint
    // over it.
    headless::PumpMessages();
    CQZ_MemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(6, 6, 32));
    bitmap.Fill(RGB(10, 20, 30));
    EXPECT_EQ(bitmap.BlitToWindow(nullptr, window, nullptr), 1);
    cairo_surface_t* picture = headless::CaptureWindow(window);
    // The mask drops the top byte. The captured pixel has red highest, unlike a COLORREF: 10, 20,
    // 30 become 0A, 14, 1E.
    EXPECT_EQ(testing_support::PixelAt(picture, 0, 0) & 0xFFFFFF, 0x0A141Eu);
    cairo_surface_destroy(picture);
    CQZ_MemoryBitmap large;
    ASSERT_TRUE(large.Create(12, 12, 32));
    // The source DC and its rectangle come first, the target surface second; the 6x6 picture is
    // doubled to 12x12.
    EXPECT_TRUE(StretchBlitHalftone(bitmap.surface->dc, RECT{0, 0, 6, 6}, large.surface,
                                    RECT{0, 0, 12, 12}));
    EXPECT_EQ(GetPixel(large.surface->dc, 6, 6), RGB(10, 20, 30));
    EXPECT_EQ(GetStretchBltMode(large.surface->dc), HALFTONE);
    DestroyWindow(window);
}

// Counts its paints, so the test can tell whether the window procedure reached the control.
class FakeImageControl : public CQZ_ImageControlPainter {
public:
    void Paint() override { ++paints; }
    int paints = 0;
};

TEST(ImageControlWindow, PaintsThroughTheControlAndNeverErases) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = ImageControlWindowProc;
    wc.lpszClassName = u"WNDCLASS_CONTROLIMAGE_TEST";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5,
                                  nullptr, nullptr, nullptr, nullptr);
    FakeImageControl control;
    headless::PumpMessages();  // no control yet: the default procedure paints
    EXPECT_EQ(control.paints, 0);
    // The pointer is cast to the base class before it becomes a number, since the type is lost in
    // the user data and the reader must cast back to exactly the type stored.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_ImageControlPainter*>(&control)));
    // The paint from creation is already used up, so a new one has to be requested.
    InvalidateRect(window, nullptr, true);
    headless::PumpMessages();
    EXPECT_EQ(control.paints, 1);
    // A nonzero answer tells the system that the background is dealt with, so it does no erasing
    // of its own.
    EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 1);
    DestroyWindow(window);
    std::uint32_t pixel = 0xFF000000;
    HICON icon = CreateIconFromPixels(1, 1, &pixel, true, 0, 0);
    DestroyIconHandle(icon);
    // DestroyIconHandle also clears the caller's variable.
    EXPECT_EQ(icon, nullptr);
}

}  // namespace
