// The object preview off screen: the grid on white, the objects' rectangle
// five per cent of the width inside every side, and a fit that keeps the
// objects' proportions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/gtk/gtk_theme.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "support/image_compare.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

// A closed rectangle path of the given size in internal units at (x, y).
std::unique_ptr<CQZ_MivoObjectShape> Box(double x, double y, double w, double h) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(x, y);
    path->LineTo(x + w, y);
    path->LineTo(x + w, y + h);
    path->LineTo(x, y + h);
    path->Close();
    // Nothing here deletes the path, so the outline is left to hold it. UpdateBounds has to come
    // after AddPath, since the extent is measured from the finished outline.
    shape->outline.AddPath(path);
    shape->UpdateBounds();
    return shape;
}

// Pixels darker than the grid's grey: the drawn objects.
int InkedPixels(cairo_surface_t* surface) {
    return testing_support::CountPixels(surface, testing_support::AreaOf(surface),
                                        [](std::uint32_t pixel) {
                                            const Rgb c = testing_support::RgbOf(pixel);
                                            // One channel below 200 is enough, so pure blue counts
                                            // as ink too. The grid's grey has to stay at 200 or
                                            // above, or the checks for drawn objects would pass on
                                            // the grid alone.
                                            return c.red < 200 || c.green < 200 || c.blue < 200;
                                        });
}

TEST(ObjectPreviewTest, WithoutObjectsOnlyTheGridOnWhite) {
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 100;
    preview.offscreenHeight = 60;
    preview.OnAttached();
    EXPECT_TRUE(preview.SetObjects(nullptr, 0));
    cairo_surface_t* surface = preview.surface.surface;
    ASSERT_NE(surface, nullptr);
    // Lines every 16 pixels, on the pixel boundary: the pixel left of each
    // takes half its grey.
    EXPECT_EQ(RgbAt(surface, 8, 8), (Rgb{255, 255, 255}));
    // Column 15 is the pixel left of the line at 16, and row 8 lies midway between two horizontal
    // lines, so the vertical line alone colours it. Row 31 does the same for the horizontal line
    // at 32.
    const Rgb line = RgbAt(surface, 15, 8);
    EXPECT_LT(line.red, 255);
    EXPECT_EQ(line.red, line.blue);
    EXPECT_LT(RgbAt(surface, 8, 31).green, 255);
}

TEST(ObjectPreviewTest, TheMarginIsTakenFromTheWidthOnEverySide) {
    CQZ_MivoControlObjectPreview preview;
    struct CASE {
        int width, height;
        platform::RECT expected;
    };
    // The first two cases share a height of 300 but get margins of 5 and 20 pixels, so the height
    // plays no part. In the last one 33 / 20 = 1.65 is cut to 1 at the left and top, while the
    // right and bottom edges end 3 pixels inside, at 30 and 7: the two sides need not be equal.
    const CASE cases[] = {
        {100, 300, {5, 5, 95, 295}},
        {400, 300, {20, 20, 380, 280}},
        {33, 10, {1, 1, 30, 7}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.width);
        preview.offscreenWidth = c.width;
        preview.offscreenHeight = c.height;
        // Called after the size fields are set, so that the preview takes in this case's size
        // before ObjectsRect is read.
        preview.SetObjects(nullptr, 0);
        const platform::RECT area = preview.ObjectsRect();
        EXPECT_EQ(area.left, c.expected.left);
        EXPECT_EQ(area.top, c.expected.top);
        EXPECT_EQ(area.right, c.expected.right);
        EXPECT_EQ(area.bottom, c.expected.bottom);
    }
}

TEST(ObjectPreviewTest, ObjectsAreFittedKeepingTheirProportions) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(192, 0);
    path->LineTo(192, 96);
    path->LineTo(0, 96);
    path->Close();
    shape->outline.AddPath(path);
    shape->UpdateBounds();
    std::vector<CQZ_MivoObject*> objects{shape.get()};
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 200;
    preview.offscreenHeight = 200;
    preview.OnAttached();
    preview.SetObjects(&objects, 0);
    // 192 units across 180 pixels (from 10 to 190); 90 pixels high, centred
    // from 55.
    EXPECT_DOUBLE_EQ(preview.renderList.scale, 180.0 / 192.0);
    EXPECT_EQ(preview.renderList.objects.size(), 1u);
    // offsetY is in internal units, ahead of the scale: 55 pixels / 0.9375 is about 58.67 units.
    // The shape starts at y = 0, so its own position adds nothing.
    const double top = 55.0 / preview.renderList.scale;
    EXPECT_NEAR(preview.renderList.offsetY, top, 1e-9);
}

TEST(ObjectPreviewTest, ANewListReplacesTheObjectsOfTheOldOne) {
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 120;
    preview.offscreenHeight = 120;
    preview.OnAttached();
    auto first = Box(0, 0, 96, 96);
    auto second = Box(0, 0, 96, 96);
    std::vector<CQZ_MivoObject*> list{first.get(), second.get()};
    preview.SetObjects(&list, 0);
    EXPECT_EQ(preview.renderList.objects.size(), 2u);
    // The owner deletes its old objects before it hands the new ones; the
    // preview must draw only the new list (the sanitizers see any use of
    // the freed ones).
    first.reset();
    // From here until the assign the vector still holds the two freed addresses, and the preview
    // has been given that same vector, so nothing may redraw in between.
    second.reset();
    auto replacement = Box(0, 0, 192, 48);
    // The vector is the same and its content new, so SetObjects has to collect again even for a
    // pointer it already has.
    list.assign({replacement.get()});
    preview.SetObjects(&list, 0);
    ASSERT_EQ(preview.renderList.objects.size(), 1u);
    EXPECT_EQ(preview.renderList.objects.front(), replacement.get());
    // 120 pixels less 6 on each side leave 108. The width limits the fit: at 0.5625 the 48 units
    // of height take just 27 pixels.
    EXPECT_DOUBLE_EQ(preview.renderList.scale, 108.0 / 192.0);
    // A redraw without collecting again draws the same.
    preview.Refresh();
    EXPECT_GT(InkedPixels(preview.surface.surface), 0);
}

TEST(ObjectPreviewTest, AnObjectWithoutHeightIsStillDrawn) {
    auto line = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 48);
    path->LineTo(192, 48);
    line->outline.AddPath(path);
    line->UpdateBounds();
    std::vector<CQZ_MivoObject*> list{line.get()};
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 100;
    preview.offscreenHeight = 100;
    preview.OnAttached();
    preview.SetObjects(&list, 0);
    EXPECT_DOUBLE_EQ(preview.renderList.scale, 90.0 / 192.0);
    EXPECT_GT(InkedPixels(preview.surface.surface), 40);
}

TEST(ObjectPreviewTest, ClearPaintsWhiteAndKeepsTheObjects) {
    auto shape = Box(0, 0, 96, 96);
    std::vector<CQZ_MivoObject*> list{shape.get()};
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 64;
    preview.offscreenHeight = 64;
    preview.OnAttached();
    preview.SetObjects(&list, OBJECT_PREVIEW_FILLED);
    // Asserted first, because finding no ink after Clear would prove nothing if none had been
    // drawn.
    ASSERT_GT(InkedPixels(preview.surface.surface), 0);
    EXPECT_TRUE(preview.Clear());
    EXPECT_EQ(InkedPixels(preview.surface.surface), 0);
    // This pixel is grey in the test without objects, so white here shows that Clear removes the
    // grid as well. InkedPixels cannot tell, as it skips that grey.
    EXPECT_EQ(RgbAt(preview.surface.surface, 15, 8), (Rgb{255, 255, 255}));
    // Compared by address: the preview keeps a pointer to the caller's vector, which therefore has
    // to outlive its use there.
    EXPECT_EQ(preview.objects, &list);
    // A later size is picked up by the next redraw only.
    preview.offscreenWidth = 80;
    // width is the size last rendered and offscreenWidth the one for the next redraw, so the two
    // differ until Refresh.
    EXPECT_EQ(preview.width, 64);
    preview.Refresh();
    EXPECT_EQ(preview.width, 80);
    EXPECT_EQ(cairo_image_surface_get_width(preview.surface.surface), 80);
}

TEST(ObjectPreviewTest, SizeAndOriginOfTheObjectsInInches) {
    CQZ_MivoControlObjectPreview preview;
    double width = 0, height = 0, left = -1, top = -1;
    preview.GetObjectsSize(width, height);
    EXPECT_EQ(width, 1.0);
    EXPECT_EQ(height, 1.0);
    preview.GetObjectsOrigin(left, top);
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(top, 0.0);
    // At 96 units an inch, a covers x 96 to 288 and y 192 to 288, and b covers x 48 to 144 and y
    // 384 to 480. Together they take 240 by 288 units, 2.5 by 3 inches, starting at (48, 192),
    // which is 0.5 and 2 inches.
    auto a = Box(96, 192, 192, 96);
    auto b = Box(48, 384, 96, 96);
    std::vector<CQZ_MivoObject*> one{a.get()};
    preview.offscreenWidth = preview.offscreenHeight = 50;
    preview.SetObjects(&one, 0);
    preview.GetObjectsSize(width, height);
    EXPECT_DOUBLE_EQ(width, 2.0);
    EXPECT_DOUBLE_EQ(height, 1.0);
    std::vector<CQZ_MivoObject*> both{a.get(), b.get()};
    preview.SetObjects(&both, 0);
    preview.GetObjectsSize(width, height);
    EXPECT_DOUBLE_EQ(width, 2.5);
    EXPECT_DOUBLE_EQ(height, 3.0);
    preview.GetObjectsOrigin(left, top);
    EXPECT_DOUBLE_EQ(left, 0.5);
    EXPECT_DOUBLE_EQ(top, 2.0);
}

// The control in a window: its pictures in a light and a dark theme and at
// scale 2, empty and with objects, and Enable leaving the window enabled.
TEST(ObjectPreviewTest, PicturesOfTheControlInAWindow) {
    using namespace platform;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"ObjectPreviewHost";
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    RegisterClassExW(&wc);
    HWND host = CreateWindowExW(0, u"ObjectPreviewHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 440,
                                220, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    CQZ_MivoControlObjectPreview empty, shown;
    ASSERT_TRUE(empty.Create(host, 8, RECT{10, 10, 210, 206}));
    ASSERT_TRUE(shown.CreateEn(host, 9, RECT{220, 10, 420, 206}));
    // The rectangle is 420 - 220 = 200 pixels wide, so width is not the outer size but 4 pixels
    // less.
    EXPECT_EQ(shown.width, 196);
    auto wide = Box(0, 0, 192, 96);
    auto flat = Box(0, 120, 192, 0);
    std::vector<CQZ_MivoObject*> list{wide.get(), flat.get()};
    empty.SetObjects(nullptr, 0);
    shown.SetObjects(&list, OBJECT_PREVIEW_NODES);
    EXPECT_TRUE(shown.Enable(false));
    EXPECT_TRUE(IsWindowEnabled(shown.window));
    struct LOOK {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    };
    const gtk::ThemeColors light = {{0.96, 0.96, 0.95, 1}, {0.18, 0.20, 0.21, 1},
                                    {1, 1, 1, 1},          {0, 0, 0, 1},
                                    {0.21, 0.52, 0.89, 1}, {1, 1, 1, 1},
                                    {0.57, 0.58, 0.58, 1}, {0.80, 0.78, 0.77, 1}};
    const gtk::ThemeColors dark = {{0.21, 0.21, 0.21, 1}, {0.93, 0.93, 0.93, 1},
                                   {0.18, 0.18, 0.18, 1}, {1, 1, 1, 1},
                                   {0.08, 0.33, 0.60, 1}, {1, 1, 1, 1},
                                   {0.57, 0.57, 0.56, 1}, {0.11, 0.11, 0.11, 1}};
    const LOOK looks[] = {{"light", light, 1}, {"dark", dark, 1}, {"light_x2", light, 2}};
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        // Colours and scale are set before the window is invalidated, because UpdateWindow paints
        // at once and the capture shows the result of that paint.
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        headless::SetWindowScale(host, look.scale);
        InvalidateRect(host, nullptr, TRUE);
        UpdateWindow(host);
        cairo_surface_t* picture = headless::CaptureWindow(host);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("appcontrols/object_preview_") + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    // The colours are shared by the whole process, so they are put back for the tests that run
    // after this one.
    winsys::ResetSystemColors();
    headless::SetWindowScale(host, 1);
    // The controls destroy their windows while the host still exists; destroying the host first
    // would take its child windows with it.
    empty.DestroyWindow();
    shown.DestroyWindow();
    DestroyWindow(host);
}

}  // namespace
