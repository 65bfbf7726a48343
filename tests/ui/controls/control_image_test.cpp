/*
 * Attaches a picture control to a child window of 400 by 300, or creates one in a fake dialog, and
 * checks its classes, its fitting of pictures and its painting. Pictures go in through SetImage or
 * SetBitmap, which set the source and destination rectangles. Results are read from those fields,
 * from the pixels of the off-screen surfaces, or from a capture of the window compared with a
 * stored image. The control has to be constructed before its window is created, because the window
 * class exists only from then on.
 */
#include "ui/controls/control_image.h"

#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "foundation/system/image_control_window.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

class ControlImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ImageHostClass";
        wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"ImageHostClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320,
                               nullptr, nullptr, nullptr, nullptr);
        // As a dialog template makes it: the class exists once a control does.
        control = std::make_unique<CQZ_ControlImage>();
        // A borderless window, so its client area is the full 400 by 300 that the expected
        // rectangles are worked out from. The test creates it and the control merely borrows it.
        CreateWindowExW(0, kControlImageClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 400, 300, host,
                        reinterpret_cast<HMENU>(std::intptr_t{30}), nullptr, nullptr);
        ASSERT_TRUE(control->AttachToDlgItem(30, host, 1));
    }
    void TearDown() override {
        // The control lets go while its window still exists; the window's user data points at the
        // control.
        control.reset();
        DestroyWindow(host);
    }

    // An opaque picture, bluish on the left and reddish on the right, so that mirrored sides or
    // swapped red and blue show up in the comparison.
    static CQZ_Image Picture(int width, int height) {
        CQZ_Image image;
        image.width = static_cast<std::uint32_t>(width);
        image.height = static_cast<std::uint32_t>(height);
        image.bitsPerPixel = 32;
        image.pixels.resize(std::size_t{image.width} * image.height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Pixels lie row after row, four bytes each: in a picture 100 wide, x = 1, y = 2
                // starts at (2 * 100 + 1) * 4 = 804.
                std::uint8_t* p = &image.pixels[(std::size_t(y) * width + x) * 4];
                const bool left = x < width / 2;
                p[0] = left ? 30 : 220;  // red
                p[1] = 60;               // green
                p[2] = left ? 200 : 20;  // blue
                p[3] = 255;
            }
        }
        return image;
    }

    COLORREF DisplayPixel(int x, int y) {
        // Reads the control's off-screen surface, so a fill can be checked without waiting for a
        // paint. The control must be attached first, as the surface is null without a window.
        return GetPixel(control->displaySurface->surface->dc, x, y);
    }

    HWND host = nullptr;
    std::unique_ptr<CQZ_ControlImage> control;
};

// Compares edge by edge, so a failure names the edge that is off.
void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(ControlImageTest, BothClassesPaintThroughTheImageWindowProcedure) {
    for (const char16_t* className : {kControlImageClass, kControlImageClassEn}) {
        SCOPED_TRACE(className == kControlImageClass ? "plain" : "en");
        WNDCLASSEXW info;
        ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), className, &info));
        EXPECT_EQ(info.lpfnWndProc, &ImageControlWindowProc);
    }
    // Read after attaching: the window still has the procedure of its class, so attaching does not
    // put another one in its place.
    EXPECT_EQ(GetWindowLongPtrW(control->window, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&ImageControlWindowProc));
    // The procedure finds the control as its painter.
    EXPECT_EQ(reinterpret_cast<CQZ_ImageControlPainter*>(
                  GetWindowLongPtrW(control->window, GWLP_USERDATA)),
              static_cast<CQZ_ImageControlPainter*>(control.get()));
}

TEST_F(ControlImageTest, MadeInADialogOfEitherClass) {
    controls_test::FakeDialog dialog;
    for (const char16_t* className : {kControlImageClass, kControlImageClassEn}) {
        SCOPED_TRACE(className == kControlImageClass ? "plain" : "en");
        CQZ_ControlImage made;
        const RECT place{4, 6, 124, 86};
        // Only the plain variant takes a text. It has nowhere to show, hence the argument's
        // wording.
        ASSERT_TRUE(className == kControlImageClass
                        ? made.Create(dialog.dialog(), 51, place, u"ignored")
                        : made.CreateEn(dialog.dialog(), 52, place));
        char16_t name[64] = {};
        GetClassNameW(made.window, name, 64);
        EXPECT_EQ(std::u16string(name), className);
        EXPECT_EQ(GetParent(made.window), dialog.window);
        EXPECT_TRUE(GetWindowLongW(made.window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(GetWindowLongPtrW(made.window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&made));
        ASSERT_NE(made.displaySurface, nullptr);
        RECT client;
        GetClientRect(made.window, &client);
        // Until a picture is set, the source is the whole client area. It is asked from the window
        // because the client edge takes its border out of the 120 by 80 given.
        ExpectRect(made.sourceRect, client);
        EXPECT_FALSE(made.Create(dialog.dialog(), 53, place, nullptr));  // one window only
    }
}

TEST_F(ControlImageTest, PicturesAreFittedAndCentred) {
    struct Case {
        int width, height;
        unsigned int flags;
        RECT expected;
    };
    // Worked in 400 by 300: 100x50 leaves margins of (400 - 100) / 2 = 150 and (300 - 50) / 2 =
    // 125. 800x200 is halved to 400x100. Fitting 100x200 to the width would make it 800 high, so
    // the height decides instead: 150x300 with 125 on the left. A width of 0 gives an empty
    // rectangle at the centre.
    const Case cases[] = {
        {100, 50, 0, {150, 125, 250, 175}},          // small: its own size
        {800, 200, 0, {0, 100, 400, 200}},           // wide: reduced to the width
        {100, 600, 0, {175, 0, 225, 300}},           // tall: reduced to the height
        {100, 50, FIT_TO_WIDTH, {0, 50, 400, 250}},  // enlarged to the width
        {100, 200, FIT_TO_WIDTH, {125, 0, 275, 300}},
        {0, 50, 0, {200, 150, 200, 150}},  // nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.flags);
        control->FitRect(c.width, c.height, c.flags);
        ExpectRect(control->destinationRect, c.expected);
    }
    ASSERT_TRUE(control->SetImage(Picture(800, 200), 3));
    EXPECT_EQ(control->drawMode, 3);
    ExpectRect(control->sourceRect, {0, 0, 800, 200});
    // The same rectangle as in the second case, now reached through SetImage, which does the
    // fitting itself.
    ExpectRect(control->destinationRect, {0, 100, 400, 200});
    EXPECT_FALSE(control->SetImage(CQZ_Image{}, 4));
    CQZ_Image truncated = Picture(10, 10);
    // A picture of 10 by 10 needs 400 bytes. With only 20 it must be refused before any pixel is
    // read past the end.
    truncated.pixels.resize(20);
    EXPECT_FALSE(control->SetImage(truncated, 4));
    // Still the mode of the last accepted picture: a refused one changes nothing here.
    EXPECT_EQ(control->drawMode, 3);
}

TEST_F(ControlImageTest, ColourSamplesLeaveTheBackground) {
    EXPECT_EQ(DisplayPixel(5, 5), RGB(0, 0, 0));  // black by default
    control->backgroundColor.SetRgb(1.0, 1.0, 1.0);
    // Copied from the background so that the sample has its other fields, such as model and alpha,
    // and differs only in the RGB values.
    CQZ_Color sample = control->backgroundColor;
    sample.SetRgb(1.0, 0.0, 0.0);
    control->FillColor(sample);
    EXPECT_EQ(DisplayPixel(200, 150), RGB(255, 0, 0));
    // Brings back white, which shows that FillColor painted the surface without touching
    // backgroundColor.
    control->FillBackground(true);
    EXPECT_EQ(DisplayPixel(200, 150), RGB(255, 255, 255));
}

// Attached, a control shows its background at once, whichever colour it is.
TEST_F(ControlImageTest, AttachedTheDisplayShowsTheBackgroundColour) {
    // Black may also be what an unpainted surface holds, so only the white turn shows that the
    // background was really filled.
    for (const double level : {0.0, 1.0}) {
        CQZ_ControlImage made;
        // Set before attaching, because attaching is the step that fills the surface.
        made.backgroundColor.SetRgb(level, level, level);
        CreateWindowExW(0, kControlImageClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, host,
                        reinterpret_cast<HMENU>(std::intptr_t{31}), nullptr, nullptr);
        ASSERT_TRUE(made.AttachToDlgItem(31, host, 1));
        const COLORREF expected = level > 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        // One point in the corner and one far from it, to catch a fill that covers only part of
        // the 200 by 100.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{150, 80}})
            EXPECT_EQ(GetPixel(made.displaySurface->surface->dc, x, y), expected) << level;
        made.DestroyWindow();
    }
}

// The pixel memory returned through pixels belongs to the bitmap and is valid until DeleteObject.
HBITMAP Dib(int width, int height, int bits, void** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

TEST_F(ControlImageTest, OnlyPlain24BitBitmapsAreTakenAndShownUpright) {
    void* bits = nullptr;
    HBITMAP wide = Dib(20, 10, 32, &bits);
    // Kept to show that a refused bitmap leaves the source rectangle alone.
    const RECT before = control->sourceRect;
    EXPECT_FALSE(control->SetBitmap(wide));
    ExpectRect(control->sourceRect, before);
    EXPECT_FALSE(control->SetBitmap(nullptr));
    DeleteObject(wide);

    HBITMAP plain = Dib(3, 2, 24, &bits);
    ASSERT_NE(plain, nullptr);
    auto* rows = static_cast<std::uint8_t*>(bits);
    // Rows of 3 pixels take 9 bytes padded to 12; the first row in memory is
    // the bottom of the picture.
    for (int x = 0; x < 3; ++x) {
        std::uint8_t* bottom = rows + x * 3;
        // The second row in memory, 12 bytes on, is the top of the picture.
        std::uint8_t* top = rows + 12 + x * 3;
        bottom[0] = 10, bottom[1] = 20, bottom[2] = 30;  // B, G, R
        top[0] = 200, top[1] = 150, top[2] = 100;
    }
    // The bytes were written straight into the bitmap's memory, so they have to be carried over to
    // the bitmap before the control draws from it.
    SyncBitmapFromMemory(plain);
    ASSERT_TRUE(control->SetBitmap(plain));
    ExpectRect(control->sourceRect, {0, 0, 3, 2});
    // Centred at its own size: (300 - 2) / 2 = 149 from the top, and the margin of 198.5 on the
    // left comes out as 199.
    ExpectRect(control->destinationRect, {199, 149, 202, 151});
    HDC image = control->imageSurface->surface->dc;
    // The values arrive unchanged, the top row on top.
    EXPECT_EQ(GetPixel(image, 1, 0), RGB(100, 150, 200));
    EXPECT_EQ(GetPixel(image, 1, 1), RGB(30, 20, 10));
    DeleteObject(plain);
}

// Reports its own destruction through a flag of the test, which therefore has to outlive it.
struct Tracked : CONTROL_OWNED_OBJECT {
    explicit Tracked(bool& gone) : gone(gone) {}
    ~Tracked() override { gone = true; }
    bool& gone;
};

TEST_F(ControlImageTest, PaintsThePictureCentredAndFreesWhatItOwns) {
    control->backgroundColor.SetRgb(0.5, 0.5, 0.5);
    ASSERT_TRUE(control->SetImage(Picture(100, 50), 0));
    // Lets the pending paint run, so the capture shows the new picture.
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(host);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "control_image.png"));
    cairo_surface_destroy(picture);

    bool gone = false;
    control->ownedObject = std::make_unique<Tracked>(gone);
    // Kept because the window is still examined after the control has let go of it.
    HWND window = control->window;
    EXPECT_TRUE(control->DestroyWindow());
    // The owned object is freed by DestroyWindow itself, not later with the control.
    EXPECT_TRUE(gone);
    EXPECT_EQ(control->displaySurface, nullptr);
    // The borrowed window stays, without the object.
    EXPECT_TRUE(IsWindow(window));
    // The window lives on and keeps receiving messages, so it must no longer lead its procedure to
    // the control.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
}

}  // namespace
