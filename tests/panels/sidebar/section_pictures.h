/*
 * Draws one window in three looks, light, dark and light at scale 2, and compares each capture
 * with a stored picture. Colours and scale are set before the forced redraw, because the capture
 * shows what was last painted. Both are shared state outside the helper, so they are put back
 * after the last look.
 */
#pragma once
// Pictures of a side-bar section's host window in the light and dark
// themes and at scale 2, compared with the expected pictures.
#include <gtest/gtest.h>

#include <string>

#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/gtk/gtk_theme.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"

namespace section_pictures {

// Compares `host` in each look with "panels/<name>_<look>.png".
inline void ExpectPictures(platform::HWND host, const std::string& name) {
    using namespace platform;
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
    // The third look reuses the light theme, so its picture differs from the first in scale alone.
    const LOOK looks[] = {{"light", light, 1}, {"dark", dark, 1}, {"light_x2", light, 2}};
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        headless::SetWindowScale(host, look.scale);
        RedrawWindow(host, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        headless::PumpMessages();
        cairo_surface_t* picture = headless::CaptureWindow(host);
        // A fatal assertion needs a function returning void, and it leaves this helper without
        // ending the calling test.
        ASSERT_NE(picture, nullptr);
        // A mismatch is not fatal, so the picture is still released and the remaining looks are
        // compared too.
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, "panels/" + name + "_" + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    winsys::ResetSystemColors();
    headless::SetWindowScale(host, 1);
}

}  // namespace section_pictures
