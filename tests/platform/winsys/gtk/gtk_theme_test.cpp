// The desktop's look on a real display: the GTK theme's dark variant turns
// the system colours dark, the windows hear of it and a dialog's background
// reaches the screen dark; the desktop's font setting becomes the dialog
// font at the screen's resolution.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/resources/dialog_template.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gtk/gtk_theme.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

int colorChanges = 0;
int settingChanges = 0;

INT_PTR CountingDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_SYSCOLORCHANGE) ++colorChanges;
    if (message == WM_SETTINGCHANGE) ++settingChanges;
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

DialogTemplate PlainDialog() {
    DialogTemplate t;
    t.caption = u"Theme";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    t.x = 30;
    t.y = 30;
    t.width = 120;
    t.height = 60;
    t.items = {
        {u"BUTTON", IDOK, u"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 64, 40, 50, 14}};
    return t;
}

// 0 (black) to 255 (white), as the eye weighs the channels.
int Lightness(COLORREF c) {
    return (2126 * GetRValue(c) + 7152 * GetGValue(c) + 722 * GetBValue(c)) / 10000;
}

// The colour the screen shows at a client point of a window.
COLORREF ScreenColorAt(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    x_input::Sync();
    GdkPixbuf* shot = x_input::Screenshot(p.x, p.y, 1, 1);
    if (shot == nullptr) return CLR_INVALID;
    const guchar* pixel = gdk_pixbuf_get_pixels(shot);
    const COLORREF colour = RGB(pixel[0], pixel[1], pixel[2]);
    g_object_unref(shot);
    return colour;
}

class GtkThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x_input::StartDisplay()) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
        const DialogTemplate t = PlainDialog();
        dialog_ = CreateDialogIndirectParamW(nullptr, &t, nullptr, CountingDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
        headless::PumpMessages();  // painted before the screen is compared
        ASSERT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(dialog_); }));
        colorChanges = settingChanges = 0;
    }

    void TearDown() override {
        if (dialog_ != nullptr) DestroyWindow(dialog_);
        headless::PumpMessages();
    }

    HWND dialog_ = nullptr;
};

TEST_F(GtkThemeTest, DarkVariantTurnsColoursAndDialogsDark) {
    // A theme named in the environment wins over the dark-variant setting.
    if (std::getenv("GTK_THEME") != nullptr) GTEST_SKIP() << "GTK_THEME fixes the theme";
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    ASSERT_TRUE(headless::PumpUntil([] { return Lightness(GetSysColor(COLOR_WINDOW)) > 160; }));
    colorChanges = 0;

    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    EXPECT_TRUE(headless::PumpUntil([] { return Lightness(GetSysColor(COLOR_WINDOW)) < 96; }))
        << "window colour stayed " << std::hex << GetSysColor(COLOR_WINDOW);
    EXPECT_LT(Lightness(GetSysColor(COLOR_BTNFACE)), 96);
    EXPECT_GT(Lightness(GetSysColor(COLOR_WINDOWTEXT)), 160);
    EXPECT_TRUE(headless::PumpUntil([] { return colorChanges > 0; }));
    // The dialog repaints: its background on the screen is dark, and the
    // screen shows the store.
    EXPECT_TRUE(headless::PumpUntil([&] { return Lightness(ScreenColorAt(dialog_, 4, 4)) < 96; }));
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(dialog_); }));

    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    EXPECT_TRUE(headless::PumpUntil([] { return Lightness(GetSysColor(COLOR_WINDOW)) > 160; }));
    EXPECT_TRUE(headless::PumpUntil([&] { return Lightness(ScreenColorAt(dialog_, 4, 4)) > 160; }));
}

TEST_F(GtkThemeTest, DesktopFontBecomesTheDialogFont) {
    struct Case {
        const char* setting;
        double points;  // or pixels when absolute
        bool absolute;
        LONG weight;
        bool italic;
        const char16_t* face;
    };
    const Case cases[] = {
        {"Serif Bold 14", 14, false, FW_BOLD, false, u"Serif"},
        {"Monospace, Sans Italic 20px", 20, true, FW_NORMAL, true, u"Monospace"},
    };
    GtkSettings* settings = gtk_settings_get_default();
    gchar* original = nullptr;
    g_object_get(settings, "gtk-font-name", &original, nullptr);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        settingChanges = 0;
        g_object_set(settings, "gtk-font-name", c.setting, nullptr);
        const double pixels = c.absolute ? c.points : c.points * dpi / 72.0;
        const LONG height = -static_cast<LONG>(std::lround(pixels));
        LOGFONTW font{};
        EXPECT_TRUE(headless::PumpUntil([&] {
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
            return font.lfHeight == height;
        })) << "height "
            << font.lfHeight << ", expected " << height;
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic != 0, c.italic);
        EXPECT_EQ(std::u16string(LogFontFaceName(font)), c.face);
        EXPECT_TRUE(headless::PumpUntil([] { return settingChanges > 0; }));
    }
    // The desktop's own font again, settled before the next test.
    settingChanges = 0;
    g_object_set(settings, "gtk-font-name", original, nullptr);
    g_free(original);
    headless::PumpUntil([] { return settingChanges > 0; });
}

TEST_F(GtkThemeTest, ScreenResolutionIsTheDesktops) {
    const double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY),
              resolution > 0 ? static_cast<int>(std::lround(resolution)) : 96);
    ReleaseDC(nullptr, screen);
}

TEST(GtkThemeColors, RaisedEdgesStayVisibleOnLightAndDarkThemes) {
    struct Case {
        const char* name;
        gtk::ThemeColors theme;
    };
    // Colours as the light and dark variants of a common theme have them.
    const Case cases[] = {
        {"light",
         {{0.96, 0.96, 0.95, 1},
          {0.18, 0.20, 0.21, 1},
          {1, 1, 1, 1},
          {0, 0, 0, 1},
          {0.21, 0.52, 0.89, 1},
          {1, 1, 1, 1},
          {0.57, 0.58, 0.58, 1},
          {0.80, 0.78, 0.77, 1}}},
        {"dark",
         {{0.21, 0.21, 0.21, 1},
          {0.93, 0.93, 0.93, 1},
          {0.18, 0.18, 0.18, 1},
          {1, 1, 1, 1},
          {0.08, 0.33, 0.60, 1},
          {1, 1, 1, 1},
          {0.57, 0.57, 0.56, 1},
          {0.11, 0.11, 0.11, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, COLORREF> colors;
        for (const winsys::SystemColor& entry : gtk::SystemColorsOf(c.theme))
            colors[entry.index] = entry.color;
        const int face = Lightness(colors.at(COLOR_BTNFACE));
        // Light edge above the face (as far as white allows), shadows below
        // it, the dark one lowest.
        EXPECT_GE(Lightness(colors.at(COLOR_BTNHIGHLIGHT)), std::min(face + 10, 255));
        EXPECT_LT(Lightness(colors.at(COLOR_BTNSHADOW)), face - 10);
        EXPECT_LT(Lightness(colors.at(COLOR_3DDKSHADOW)), Lightness(colors.at(COLOR_BTNSHADOW)));
        // Text stands out from what it is written on.
        EXPECT_GT(std::abs(Lightness(colors.at(COLOR_BTNTEXT)) - face), 100);
        EXPECT_GT(
            std::abs(Lightness(colors.at(COLOR_WINDOWTEXT)) - Lightness(colors.at(COLOR_WINDOW))),
            100);
        EXPECT_GT(std::abs(Lightness(colors.at(COLOR_CAPTIONTEXT)) -
                           Lightness(colors.at(COLOR_ACTIVECAPTION))),
                  60);
    }
}

}  // namespace
