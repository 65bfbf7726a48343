// The tool strip as an X server shows it (GTK display): the same picture
// as the expected one of the headless rendering, within the tolerance of
// the picture tests.
#include <gtest/gtest.h>
// After GoogleTest.
#include <gdk/gdk.h>

#include <cstdlib>

#include "platform/winsys/gtk/gtk_display.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "tests/tools/host_frame.h"
#include "tests/tools/tool_fixture.h"
#include "tools/palette/tools_palette.h"

namespace {

using namespace platform;

// The screen's pixels of a rectangle as an RGB24 surface; null when the
// server gives none.
cairo_surface_t* ScreenPixels(const RECT& rect) {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, rect.left, rect.top,
                                                 rect.right - rect.left, rect.bottom - rect.top);
    if (shot == nullptr) return nullptr;
    const int width = gdk_pixbuf_get_width(shot);
    const int height = gdk_pixbuf_get_height(shot);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const unsigned char* pixels = gdk_pixbuf_get_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + y * stride + x * channels;
            testing_support::SetPixelAt(surface, x, y,
                                        0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    g_object_unref(shot);
    return surface;
}

struct PaletteScreenTest : tools_test::ToolFixture {
    void SetUp() override {
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!gtk::StartGtkDisplay()) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
    }
};

TEST_F(PaletteScreenTest, TheStripOnTheScreenMatchesTheExpectedPicture) {
    CQZ_Dialog frame;
    tools_test::MakeHostFrame(frame, 120, 520);
    CQZ_MivoToolsPanel palette(&workspace);
    ASSERT_TRUE(palette.Create(&frame, 0));
    MoveWindow(palette.GetHwnd(), 0, 0, 40, 500, true);
    palette.SelectTool(26);
    RECT strip{};
    GetWindowRect(palette.GetHwnd(), &strip);
    // The display's dialog font sets the buttons' places, so the screen has
    // a picture of its own. The server shows the buttons one expose at a
    // time, so wait until the whole strip is there (or the time runs out and
    // the comparison below says what differs).
    cairo_surface_t* shot = nullptr;
    headless::PumpUntil(
        [&] {
            if (shot != nullptr) cairo_surface_destroy(shot);
            shot = ScreenPixels(strip);
            if (shot == nullptr) return false;
            const auto comparison = testing_support::CompareWithExpectedPng(
                shot, "tool_palette_strip_screen.png", testing_support::ImageTolerance{}.channel);
            const int pixels = cairo_image_surface_get_width(shot) * cairo_image_surface_get_height(shot);
            return comparison.loaded &&
                   comparison.differing <= pixels * testing_support::ImageTolerance{}.differing;
        },
        10000);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(shot, "tool_palette_strip_screen.png"));
    cairo_surface_destroy(shot);
}

}  // namespace
