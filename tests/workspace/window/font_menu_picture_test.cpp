// The Text > Font menu as the user sees it: each font's name, then its
// sample in that font in one column, in a light and a dark theme and at
// scale 2; and without samples when the preference is off.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "foundation/prefs/preferences.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "platform/winsys/menu.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;

namespace {

// Replaces the font cache with eight named system fonts, so that the menu's rows are the same on
// every run, and offers a way to photograph the menu while it is open.
class FontMenuPictureTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        FONT_CACHE& cache = window->documents->fontCache;
        cache.allFonts.clear();
        for (const char16_t* family :
             {u"C059", u"DejaVu Sans", u"DejaVu Sans Mono", u"DejaVu Serif", u"Liberation Serif",
              u"Nimbus Mono PS", u"URW Gothic", u"Z003"}) {
            auto font = std::make_unique<FONT_INFO>();
            font->CreateByName(family);
            font->name.Assign(family);
            font->kind = FONT_KIND_SYSTEM;
            cache.allFonts.push_back(std::move(font));
        }
    }
    // The font menu shown as a pop-up of the main window, captured once
    // painted.
    cairo_surface_t* CaptureFontMenu(int scale) {
        // The pop-up call returns only once the menu has closed, so the picture is taken in the
        // modal handler, which runs while it is open; Escape then ends the call. The caller owns
        // the surface, and gets null if the handler never ran.
        cairo_surface_t* picture = nullptr;
        headless::SetModalHandler([&](HWND popup) {
            headless::SetModalHandler(nullptr);
            headless::SetWindowScale(popup, scale);
            // The menu is painted again after the scale is set, since the capture would otherwise
            // hold what was drawn before the change.
            InvalidateRect(popup, nullptr, TRUE);
            UpdateWindow(popup);
            picture = headless::CaptureWindow(popup);
            headless::PressKey(VK_ESCAPE);
        });
        TrackPopupMenuEx(window->fontMenu.menu, TPM_RETURNCMD, 20, 20, window->GetHwnd(), nullptr);
        headless::SetModalHandler(nullptr);
        return picture;
    }
};

TEST_F(FontMenuPictureTest, TheFontMenuShowsEachFontsSample) {
    window->RebuildFontMenu();
    const struct {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    } looks[] = {{"light", dialog_harness::LightTheme(), 1},
                 {"dark", dialog_harness::DarkTheme(), 1},
                 {"light_x2", dialog_harness::LightTheme(), 2}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.suffix);
        // Has to come before the rebuild, which takes its brushes from the system colours in force
        // at that moment.
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        window->RebuildFontMenu();  // the brushes follow the theme
        cairo_surface_t* picture = CaptureFontMenu(look.scale);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("workspace/font_menu_samples_") + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    winsys::ResetSystemColors();
}

TEST_F(FontMenuPictureTest, WithoutSamplesTheItemsStayPlainText) {
    CQZ_Preferences::Global().show_font_menu_sample = false;
    window->RebuildFontMenu();
    // Looked up by command, not by position. Without samples the item has no owner-draw flag and
    // the menu draws its text itself.
    EXPECT_EQ(GetMenuState(window->fontMenu.menu, 7000, MF_BYCOMMAND) & MF_OWNERDRAW, 0u);
    // One entry for each of the eight families of SetUp: the preference changes how an item is
    // drawn, not which fonts are listed.
    EXPECT_EQ(window->fontMenu.samples.items.size(), 8u);
    // Switching back proves that a rebuild restores owner drawing, and leaves the global
    // preference on.
    CQZ_Preferences::Global().show_font_menu_sample = true;
    window->RebuildFontMenu();
    EXPECT_NE(GetMenuState(window->fontMenu.menu, 7000, MF_BYCOMMAND) & MF_OWNERDRAW, 0u);
}

}  // namespace
