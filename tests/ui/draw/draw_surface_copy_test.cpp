/*
 * Checks how pixels get into and out of a drawing surface: the store behind each kind, images
 * copied both ways, PNG previews, bitmaps, and copies to windows, device contexts and other
 * surfaces. The fixture hands each test a canvas without a store, so a test first calls
 * SetupDrawSurface, then draws and reads pixels back. Colours go in as RGB(), with red in the low
 * byte, and come out of the cairo surface as premultiplied ARGB, with red in bits 16 to 23.
 */
#include <gtest/gtest.h>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "draw_canvas.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

using testing_support::PixelAt;
using testing_support::SetPixelAt;

class SurfaceTest : public ::testing::Test {
protected:
    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& s = canvas.surface;
};

TEST_F(SurfaceTest, KindsMakeTheirStores) {
    ASSERT_TRUE(SetupDrawSurface(&s, 4, 4, DRAW_SURFACE_WINDOW_VIEW));
    EXPECT_NE(s.windowImageView, nullptr);
    EXPECT_NE(GetDrawSurfaceDC(&s), nullptr);
    EXPECT_EQ(s.bitsPerPixel, 24);
    // 24 counts the colour bits only: a pixel still takes 4 bytes, so a row of 4 is 16 bytes long.
    EXPECT_EQ(GetDrawSurfaceStride(&s), 16);
    // Same size, other kind: the store stays, the kind is recorded.
    cairo_surface_t* store = s.surface;
    ASSERT_TRUE(SetupDrawSurface(&s, 4, 4, DRAW_SURFACE_IMAGE));
    EXPECT_EQ(s.surface, store);
    EXPECT_EQ(s.kind, DRAW_SURFACE_IMAGE);
    ASSERT_TRUE(SetupDrawSurface(&s, 5, 4, DRAW_SURFACE_NONE));
    EXPECT_EQ(s.surface, nullptr);
    FillDrawSurface(&s, 0);  // nothing to fill
    // A printer page: drawing and GDI share the printer context's surface.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 40);
    HDC printer = CreateSurfaceDC(page, 50, 40, 300, 300);
    // The surface gets no store of its own here: it points at the page behind the printer context,
    // which the test still owns.
    ASSERT_TRUE(SetupDrawSurface(&s, 50, 40, DRAW_SURFACE_PRINTER, printer));
    EXPECT_EQ(s.surface, page);
    EXPECT_EQ(GetDrawSurfaceDC(&s), printer);
    FillDrawSurface(&s, RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(page, 10, 10) & 0xFFFFFF, 0x0000FFu);  // blue
    // The surface lets go of the page first; the test then deletes the context that draws on it
    // and drops its own reference to the page last.
    ReleaseDrawSurfaceContext(&s);
    DeleteDC(printer);
    cairo_surface_destroy(page);
    EXPECT_FALSE(SetupDrawSurface(&s, 5, 5, DRAW_SURFACE_PRINTER));  // no printer given
}

TEST_F(SurfaceTest, ImagesComeOutStraightOrAsTheyStand) {
    ASSERT_TRUE(SetupDrawSurface(&s, 2, 1, DRAW_SURFACE_IMAGE));
    SetPixelAt(s.surface, 0, 0, (128u << 24) | (64u << 16));  // premultiplied red 64 at alpha 128
    SetPixelAt(s.surface, 1, 0, 0x00203040u);                 // alpha 0: colours as they stand
    const DRAW_IMAGE image = DrawSurfaceToImage(&s);
    ASSERT_EQ(image.pixels.size(), 8u);
    // Straight red is 64 x 255 / 128 = 127.5, cut to 127; the alpha in byte 3 stays 128.
    EXPECT_EQ(image.pixels[0], 127);
    EXPECT_EQ(image.pixels[3], 128);
    // Byte 4 is the second pixel's red. Alpha 0 cannot be divided by, so 0x20 comes through
    // unchanged.
    EXPECT_EQ(image.pixels[4], 0x20);
    EXPECT_EQ(image.resolutionX, 72);
    DRAW_IMAGE copy;
    copy.width = 99;
    EXPECT_TRUE(DrawSurfaceToImageCopy(&s, copy));
    EXPECT_EQ(copy.width, 2);
    // The copy keeps the premultiplied 64 where DrawSurfaceToImage gave 127.
    EXPECT_EQ(copy.pixels[0], 64);
}

TEST_F(SurfaceTest, CopiedImagesUseTheStoresPixelSizeAndStayInside) {
    ASSERT_TRUE(SetupDrawSurface(&s, 10, 6, DRAW_SURFACE_IMAGE));
    ClearDrawSurface(&s);
    DRAW_IMAGE image;
    image.width = 5;
    image.height = 2;
    image.pixels.assign(5 * 2 * 4, 0);
    // The bytes are red, green, blue, alpha and not premultiplied. Row 0 is opaque and row 1 has
    // alpha 128, so a pixel's top byte tells which row landed there.
    for (int i = 0; i < 10; ++i) {
        image.pixels[i * 4 + 0] = 200;                // red
        image.pixels[i * 4 + 3] = i < 5 ? 255 : 128;  // second row half opaque
    }
    // Columns 0 to 2 land on x = 7 to 9; columns 3 and 4 would fall at 10 and 11, past the right
    // edge, and must not wrap into the next row.
    CopyImageToDrawSurface(&s, image, 10 - 3, 1, false);  // three columns fit
    EXPECT_EQ(PixelAt(s.surface, 7, 1), 0xFFC80000u);
    EXPECT_EQ(PixelAt(s.surface, 9, 1), 0xFFC80000u);
    EXPECT_EQ(PixelAt(s.surface, 6, 1), 0u);
    EXPECT_EQ(PixelAt(s.surface, 7, 2), 0x80640000u);  // 200 x 128 / 255
    // Bottom-up: the last row lands first.
    ClearDrawSurface(&s);
    CopyImageToDrawSurface(&s, image, 0, 0, true);
    EXPECT_EQ(PixelAt(s.surface, 0, 0) >> 24, 128u);
    // Left of and above the surface: only the part inside is written.
    ClearDrawSurface(&s);
    // Source column 2 of row 1 lands on (0, 0) and column 4 on (2, 0), so x = 3 stays empty.
    CopyImageToDrawSurface(&s, image, -2, -1, false);
    EXPECT_EQ(PixelAt(s.surface, 0, 0) >> 24, 128u);
    EXPECT_EQ(PixelAt(s.surface, 2, 0) >> 24, 128u);
    EXPECT_EQ(PixelAt(s.surface, 3, 0), 0u);
    // Entirely outside: nothing.
    ClearDrawSurface(&s);
    CopyImageToDrawSurface(&s, image, 40, 40, false);
    // Five columns from x = -5 end at -1, just short of the surface.
    CopyImageToDrawSurface(&s, image, -5, 0, false);
    EXPECT_EQ(PixelAt(s.surface, 0, 0), 0u);
    // 24-bit and grey pictures are opaque.
    DRAW_IMAGE rgb;
    rgb.width = rgb.height = 1;
    rgb.bitsPerPixel = 24;
    rgb.pixels = {1, 2, 3};
    CopyImageToDrawSurface(&s, rgb, 0, 0, false);
    EXPECT_EQ(PixelAt(s.surface, 0, 0), 0xFF010203u);
    DRAW_IMAGE grey = rgb;
    grey.bitsPerPixel = 8;
    grey.pixels = {9};
    CopyImageToDrawSurface(&s, grey, 1, 0, false);
    EXPECT_EQ(PixelAt(s.surface, 1, 0), 0xFF090909u);
}

// Takes the place of the global image services to record what a save asks for. PNG work and
// resampling are passed on, so real files come out; sharpening is only counted, which leaves the
// pixels as resampled.
class RecordingServices : public CQZ_DrawImageServices {
public:
    bool WritePngFile(const DRAW_IMAGE& image, const std::string& path) override {
        written = image;
        return builtIn.WritePngFile(image, path);
    }
    bool DecodePng(const std::uint8_t* bytes, std::size_t size, DRAW_IMAGE& image) override {
        return builtIn.DecodePng(bytes, size, image);
    }
    bool Resample(DRAW_IMAGE& image, std::int32_t width, std::int32_t height) override {
        resampledTo = {width, height};
        return builtIn.Resample(image, width, height);
    }
    void Sharpen(DRAW_IMAGE&) override { ++sharpened; }
    // Fetched when the object is made, before the test installs it, so passing a call on cannot
    // lead back here.
    CQZ_DrawImageServices& builtIn = DrawImageServices();
    DRAW_IMAGE written;
    std::pair<int, int> resampledTo{0, 0};
    int sharpened = 0;
};

TEST_F(SurfaceTest, PreviewsAre240PixelsWide) {
    RecordingServices services;
    SetDrawImageServices(&services);
    testing_support::TempDir dir;
    ASSERT_TRUE(SetupDrawSurface(&s, 240, 100, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&s, RGB(10, 200, 30));
    ASSERT_TRUE(SaveDrawSurfacePng(&s, (dir / "a.png").string()));
    EXPECT_EQ(services.sharpened, 0);
    EXPECT_EQ(services.written.width, 240);
    EXPECT_EQ(services.written.pixels[1], 200);  // unchanged
    // Twice the preview width: 480 x 480 shrinks by half to 240 x 240, and the sharpening runs
    // three times.
    ASSERT_TRUE(SetupDrawSurface(&s, 480, 480, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&s, RGB(10, 200, 30));
    SetDrawImageServices(nullptr);
    SetDrawImageServices(&services);
    ASSERT_TRUE(SaveDrawSurfacePng(&s, (dir / "b.png").string()));
    EXPECT_EQ(services.resampledTo, (std::pair<int, int>{240, 240}));
    EXPECT_EQ(services.sharpened, 3);
    SetDrawImageServices(nullptr);
    // The file is a PNG of that size.
    cairo_surface_t* read = cairo_image_surface_create_from_png((dir / "b.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 240);
    cairo_surface_destroy(read);
    // Nowhere to write: false.
    EXPECT_FALSE(SaveDrawSurfacePng(&s, (dir / "missing" / "c.png").string()));
}

TEST_F(SurfaceTest, ButtonDibsAreBottomUpBlueGreenRed) {
    ASSERT_TRUE(SetupDrawSurface(&s, 3, 2, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&s, RGB(255, 255, 255));
    FillDrawSurfaceRect(&s, RECT{0, 0, 3, 1}, RGB(10, 20, 30));  // the top row
    HBITMAP dib = CreateDrawSurfaceDib(&s, nullptr);
    ASSERT_NE(dib, nullptr);
    DIBSECTION section;
    GetObjectW(dib, sizeof section, &section);
    EXPECT_GT(section.dsBmih.biHeight, 0);
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    // Bottom-up puts the picture's bottom row first in memory, so the top one of two rows is one
    // stride further on. The stride comes from the bitmap because DIB rows are padded to 4 bytes.
    const std::uint8_t* top = bits + section.dsBm.bmWidthBytes;  // last row in memory
    EXPECT_EQ(top[0], 30);
    EXPECT_EQ(top[1], 20);
    EXPECT_EQ(top[2], 10);
    EXPECT_EQ(bits[0], 255);
    DeleteObject(dib);
}

TEST_F(SurfaceTest, CopiesGoToWindowsContextsAndOtherSurfaces) {
    ASSERT_TRUE(SetupDrawSurface(&s, 20, 10, DRAW_SURFACE_WINDOW));
    FillDrawSurface(&s, RGB(0, 0, 0));
    FillDrawSurfaceRect(&s, RECT{0, 0, 10, 10}, RGB(255, 0, 0));
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"SurfaceTarget";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10,
                                  nullptr, nullptr, nullptr, nullptr);
    headless::PumpMessages();
    PresentDrawSurface(&s, nullptr, window, nullptr);
    cairo_surface_t* shown = headless::CaptureWindow(window);
    EXPECT_EQ(PixelAt(shown, 2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(shown, 15, 2) & 0xFFFFFF, 0u);
    cairo_surface_destroy(shown);
    DestroyWindow(window);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(GetDrawSurfaceDC(&s), 40, 20);
    SelectObject(target, bitmap);
    // Doubled in both directions, the red half covers x = 0 to 19; x = 35 comes from source column
    // 17, which is black.
    StretchDrawSurface(&s, RECT{0, 0, 20, 10}, target, RECT{0, 0, 40, 20});
    EXPECT_EQ(GetPixel(target, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target, 35, 15), RGB(0, 0, 0));
    BlitDrawSurface(&s, 10, 0, target, 0, 0, 10, 10);
    EXPECT_EQ(GetPixel(target, 5, 5), RGB(0, 0, 0));
    // The context goes first, as GDI does not delete a bitmap that is still selected into one.
    DeleteDC(target);
    DeleteObject(bitmap);
    draw_test::DrawCanvas otherCanvas;
    DRAW_SURFACE& other = otherCanvas.surface;
    ASSERT_TRUE(SetupDrawSurface(&other, 20, 10, DRAW_SURFACE_IMAGE));
    ClearDrawSurface(&other);
    const POINT from{5, 0};
    DrawSurfaceOnto(&s, &from, &other, nullptr);  // the source point lands on the target's origin
    EXPECT_EQ(PixelAt(other.surface, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(other.surface, 6, 0) & 0xFFFFFF, 0u);
}

TEST_F(SurfaceTest, GradientsCanTakeTheirAlphaFromLuminance) {
    ASSERT_TRUE(SetupDrawSurface(&s, 100, 1, DRAW_SURFACE_IMAGE));
    ClearDrawSurface(&s);
    DRAW_GRADIENT gradient;
    gradient.x1 = 100;
    CQZ_Color white{}, black{};
    white.model = black.model = COLOR_MODEL_RGB;
    white.SetRgb(1, 1, 1);
    black.SetRgb(0, 0, 0);
    // Both stops have opacity 0.3, so a difference in alpha can only come from luminance: 1 x 0.3
    // for white and 0 x 0.3 for black.
    gradient.stops = {{0.0f, white, 0.3f}, {1.0f, black, 0.3f}};
    cairo_rectangle(s.context, 0, 0, 100, 1);
    DrawSurfaceGradientFill(&s, gradient, 1.0,
                            DRAW_GRADIENT_LUMINANCE_ALPHA | DRAW_GRADIENT_KEEP_PATH);
    EXPECT_TRUE(cairo_has_current_point(s.context));  // the path was kept
    cairo_new_path(s.context);
    // The luminance scales each stop's own opacity: white keeps its 0.3.
    EXPECT_NEAR(static_cast<double>(PixelAt(s.surface, 0, 0) >> 24), 0.3 * 255, 2.0);
    EXPECT_LE(PixelAt(s.surface, 99, 0) >> 24, 5u);  // black: transparent
}

TEST_F(SurfaceTest, CentredTextWiderThanItsBoxStartsLeftOfIt) {
    ASSERT_TRUE(SetupDrawSurface(&s, 200, 40, DRAW_SURFACE_IMAGE));
    ClearDrawSurface(&s);
    cairo_set_font_size(s.context, 20);
    SetDrawSurfaceColor(&s, RGB(0, 0, 0));
    // Centred on x = 100, ten wide letters overrun the 40-pixel box on both sides. Ink left of x =
    // 60 shows that the start was not held at the box's left edge, 80.
    DrawSurfaceTextInRect(&s, u"WWWWWWWWWW", RECT{80, 0, 120, 30}, DRAW_TEXT_CENTER);
    const bool inkLeft =
        testing_support::CountPixels(s.surface, {0, 0, 60, 40},
                                     [](std::uint32_t p) { return (p >> 24) > 0; }) > 0;
    EXPECT_TRUE(inkLeft);
    DrawSurfaceTextInRect(&s, nullptr, RECT{0, 0, 10, 10}, DRAW_TEXT_LEFT);  // empty text
    EXPECT_EQ(s.saveDepth, 0);
}

}  // namespace
