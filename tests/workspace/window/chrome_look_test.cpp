// The main window's own bars and tool palette in the desktop's look: their
// greys on a light desktop, the dark desktop's face shaded on a dark one,
// and back again when the look changes while the window is open.
#include <cairo.h>

#include "platform/winsys/gdi/sys_colors.h"
#include "support/image_compare.h"
#include "tools/palette/tools_palette.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace_fixture.h"

using namespace platform;

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

// The share of the child window's pixels, in a picture of its top-level
// window, that have the colour.
double ShareOf(cairo_surface_t* picture, HWND top, HWND child, Rgb colour) {
    RECT outer{}, inner{};
    GetWindowRect(top, &outer);
    GetWindowRect(child, &inner);
    int count = 0, all = 0;
    for (int y = inner.top - outer.top; y < inner.bottom - outer.top; ++y)
        for (int x = inner.left - outer.left; x < inner.right - outer.left; ++x) {
            ++all;
            if (RgbAt(picture, x, y) == colour) ++count;
        }
    return all == 0 ? 0.0 : static_cast<double>(count) / all;
}

// The window drawn anew, as after the desktop told it its look changed.
cairo_surface_t* Redrawn(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    return headless::CaptureWindow(window);
}

TEST_F(WorkspaceWindowTest, BarsAndPaletteFollowTheDesktopsLook) {
    RecordingWorkspace& w = Create();
    struct Restore {
        ~Restore() { winsys::ResetSystemColors(); }
    } restore;
    const winsys::SystemColor dark[] = {
        {COLOR_BTNFACE, RGB(53, 53, 53)},
        {COLOR_BTNTEXT, RGB(238, 238, 236)},
        {COLOR_WINDOW, RGB(45, 45, 45)},
        {COLOR_WINDOWTEXT, RGB(238, 238, 236)},
    };
    struct Look {
        const char* name;
        bool dark;
        Rgb bar, palette;
    } const looks[] = {
        {"light", false, Rgb{153, 153, 153}, Rgb{204, 204, 204}},
        // 0x99 and 0xCC of the face's 53.
        {"dark", true, Rgb{32, 32, 32}, Rgb{42, 42, 42}},
        {"light again", false, Rgb{153, 153, 153}, Rgb{204, 204, 204}},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        if (look.dark) {
            winsys::SetSystemColors(dark);
        } else {
            winsys::ResetSystemColors();
        }
        cairo_surface_t* picture = Redrawn(w.GetHwnd());
        ASSERT_NE(picture, nullptr);
        // Most of each is its background, around the buttons and texts.
        EXPECT_GT(ShareOf(picture, w.GetHwnd(), w.quickBar->GetHwnd(), look.bar), 0.3);
        EXPECT_GT(ShareOf(picture, w.GetHwnd(), w.statusBar->GetHwnd(), look.bar), 0.3);
        EXPECT_GT(ShareOf(picture, w.GetHwnd(), w.toolPalette->GetHwnd(), look.palette), 0.3);
        cairo_surface_destroy(picture);
    }
}

}  // namespace
