// A help page in a dialog as an X server shows it (GTK display): the same
// pictures as the headless rendering's expected ones, at both sizes.
#include <gtest/gtest.h>
// After GoogleTest.
#include <gdk/gdk.h>

#include <cstdlib>

#include "platform/winsys/gtk/gtk_display.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "ui/browser/web_browser_host.h"

namespace {

using namespace platform;

// The static control below is created with this id and host.Create gets the same id together with
// BROWSER_HOST_DESTROY_PLACEHOLDER, so both calls must agree for the page to take the control's
// place.
constexpr int kPlaceholderId = 1001;

// The screen's pixels of a rectangle as an RGB24 surface; null when the
// server gives none.
cairo_surface_t* ScreenPixels(const RECT& rect) {
    // The root window gives what the server has on the screen at that place, including another
    // window that covers the dialog, so rect is in screen coordinates.
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, rect.left, rect.top,
                                                 rect.right - rect.left, rect.bottom - rect.top);
    if (shot == nullptr) return nullptr;
    // The surface takes the size of the picture that came back, not that of rect, so the loop
    // below stays inside both buffers.
    const int width = gdk_pixbuf_get_width(shot);
    const int height = gdk_pixbuf_get_height(shot);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const unsigned char* pixels = gdk_pixbuf_get_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows start stride bytes apart, which can be more than width * channels because of
            // padding. With four channels the fourth byte is skipped.
            const unsigned char* p = pixels + y * stride + x * channels;
            // Red 0x12, green 0x34 and blue 0x56 become 0xFF123456.
            testing_support::SetPixelAt(surface, x, y,
                                        0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    // The pixels belong to shot, so it is released only after the copy. The surface is the
    // caller's to destroy.
    g_object_unref(shot);
    return surface;
}

struct HelpPageScreenTest : ::testing::Test {
    void SetUp() override {
        // GDK chooses its backend when the display is opened, so these variables have to be set
        // before StartGtkDisplay. The memory backend keeps the user's own desktop settings out of
        // the pictures.
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!gtk::StartGtkDisplay()) {
            // With this variable set a missing display is a failure, so a run that must have one
            // cannot pass by skipping.
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
    }
};

TEST_F(HelpPageScreenTest, TheFixturePageOnTheScreenMatchesItsPictures) {
    struct Size {
        int width, height;
        const char* expected;
    };
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"HelpPageScreenDialog";
    RegisterClassExW(&wc);
    const std::string page = testing_support::dataFile("browser/index.html").string();
    for (const Size& size : {Size{360, 420, "browser/fixture_page_360.png"},
                             Size{640, 520, "browser/fixture_page_640.png"}}) {
        // WS_POPUP without a caption or border style leaves no frame, so the rectangle captured
        // below holds the dialog's content alone.
        HWND dialog = CreateWindowExW(0, wc.lpszClassName, u"Help", WS_POPUP | WS_VISIBLE, 10, 10,
                                      size.width, size.height, nullptr, nullptr, nullptr, nullptr);
        // A margin of 8 on each side: the 360 by 420 dialog gets a page of 344 by 404.
        CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 8, 8, size.width - 16,
                        size.height - 16, dialog, reinterpret_cast<HMENU>(kPlaceholderId), nullptr,
                        nullptr);
        CQZ_WtlWebBrowserControl host;
        ASSERT_TRUE(host.Create(dialog, kPlaceholderId, BROWSER_HOST_DESTROY_PLACEHOLDER,
                                kBrowserHostStyle));
        host.Navigate(LocalFileBrowserAddress(page));
        RECT shown{};
        GetWindowRect(dialog, &shown);
        // The server shows the window once it is mapped and exposed: wait
        // until the picture is there (or the time runs out and the
        // comparison below says what differs).
        cairo_surface_t* shot = nullptr;
        headless::PumpUntil(
            [&] {
                // Each try replaces the picture of the one before. The last one stays for the
                // checks after the wait, also when the time ran out.
                if (shot != nullptr) cairo_surface_destroy(shot);
                shot = ScreenPixels(shown);
                if (shot == nullptr) return false;
                const auto comparison = testing_support::CompareWithExpectedPng(
                    shot, size.expected, testing_support::ImageTolerance{}.channel);
                const int pixels = size.width * size.height;
                // The tolerance is a share of the picture: for 360 by 420 it is multiplied by
                // 151200 pixels. An expected picture that did not load never ends the wait.
                return comparison.loaded &&
                       comparison.differing <= pixels * testing_support::ImageTolerance{}.differing;
            },
            10000);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(shot, size.expected)) << size.expected;
        cairo_surface_destroy(shot);
        // The next dialog opens at the same position, so this one has to be gone before the next
        // picture is taken.
        DestroyWindow(dialog);
    }
}

}  // namespace
