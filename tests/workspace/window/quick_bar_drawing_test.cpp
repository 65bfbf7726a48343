// The quick bar's buttons as they draw: the normal icon, the disabled icon or
// the normal one in grey, and the hover and pressed overlays on the bar's grey.
#include "workspace/bars/quick_bar.h"
#include "workspace_fixture.h"

using namespace platform;

namespace {

struct PIXELS {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    PIXELS() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 40, 40);
        previous = SelectObject(dc, bitmap);
    }
    ~PIXELS() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// The pixel at (x, y) of the button drawn in the state given on a 40 by 40
// picture.
COLORREF DrawnPixel(CQZ_MivoQuickbarButton& button, UINT state, bool hot, int x, int y) {
    PIXELS pixels;
    DRAWITEMSTRUCT item;
    item.hDC = pixels.dc;
    item.rcItem = {0, 0, 40, 40};
    item.itemState = state;
    button.hot = hot;
    button.DrawButton(item);
    const COLORREF pixel = GetPixel(pixels.dc, x, y);
    button.hot = false;
    return pixel;
}

int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

TEST_F(WorkspaceWindowTest, ButtonsDrawTheirStateOverTheBarsGrey) {
    RecordingWorkspace& w = Create();
    CQZ_MivoQuickbarUI& bar = *w.quickBar;
    // A point inside every icon's picture: the import arrow's shaft, the
    // blades of the scissors.
    struct Case {
        const char* name;
        CQZ_MivoQuickbarButton* button;
        UINT state;
        bool hot;
        int x, y;
        COLORREF expected;  // the pixel at (x, y)
    };
    const Case cases[] = {
        {"import enabled", bar.GetImportButton(), 0, false, 4 + 15, 4 + 10, RGB(40, 90, 170)},
        {"import disabled: its own icon in grey", bar.GetImportButton(), ODS_DISABLED, false, 4 + 15,
         4 + 10, RGB(128, 128, 128)},
        {"cut disabled: its disabled icon", bar.GetCutButton(), ODS_DISABLED, false, 4 + 10, 4 + 23,
         RGB(150, 150, 150)},
        {"background outside the icon", bar.GetImportButton(), 0, false, 38, 38, RGB(153, 153, 153)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const COLORREF got = DrawnPixel(*c.button, c.state, c.hot, c.x, c.y);
        EXPECT_NEAR(Red(got), Red(c.expected), 2);
        EXPECT_NEAR(Blue(got), Blue(c.expected), 2);
    }

    // The overlays: hover lightens the whole 40 by 40 square, pressed darkens
    // the 32 by 32 one.
    CQZ_MivoQuickbarButton& button = *bar.GetImportButton();
    struct Overlay {
        const char* name;
        UINT state;
        bool hot;
        int x, y;
        int brighter;  // +1 lighter than the bar, -1 darker, 0 the bar's grey
    };
    for (const Overlay& o : {Overlay{"hover", 0, true, 37, 37, 1}, Overlay{"pressed", ODS_SELECTED, false, 1, 1, -1},
                             Overlay{"pressed, outside its square", ODS_SELECTED, false, 37, 37, 0},
                             Overlay{"plain", 0, false, 1, 1, 0}}) {
        SCOPED_TRACE(o.name);
        const int red = Red(DrawnPixel(button, o.state, o.hot, o.x, o.y));
        if (o.brighter > 0) {
            EXPECT_GT(red, 153 + 10);
        } else if (o.brighter < 0) {
            EXPECT_LT(red, 153 - 10);
        } else {
            EXPECT_NEAR(red, 153, 2);
        }
    }
}

}  // namespace
