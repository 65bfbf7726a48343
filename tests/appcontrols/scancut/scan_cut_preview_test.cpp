// The Scan to Cut previews off screen: the fit zoom and its limits, which
// presses take a handle, how far a drag moves it (with and without Shift),
// and the pictures of both previews with corner and cross marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appcontrols/scancut/scan_cut_preview.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window_position.h"
#include "tests/dialogs/trace/trace_controls_window.h"
#include "support/image_compare.h"

namespace {

// A picture of soft colour bands with a dark frame, R, G, B, A.
CQZ_Image Picture(int width, int height) {
    CQZ_Image image;
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    image.bitsPerPixel = 32;
    // The cast comes first so that the whole product is computed in std::size_t. Rows are packed
    // with no padding, which the index below relies on.
    image.pixels.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(std::size_t(y) * width + x) * 4];
            const bool frame = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            // The bands stay inside a byte: red climbs from 120 to at most 219, green falls from
            // 200 to no less than 121.
            p[0] = frame ? 40 : std::uint8_t(120 + 100 * x / width);
            p[1] = frame ? 40 : std::uint8_t(200 - 80 * y / height);
            p[2] = frame ? 40 : 230;
            p[3] = 255;
        }
    return image;
}

// Both previews work on the one marks object, so a handle dragged in the main preview is read back
// from marks.points. Show is enough for tests that only render; tests that press or drag go
// through ShowInWindow, because the input helpers map their points through the preview's window.
struct ScanCutPreviewTest : ::testing::Test {
    // A preview of the given client size showing the picture, with the
    // step-0 handles where the dialog puts them first (a quarter of the
    // smaller side inside the edges).
    void Show(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight) {
        picture = Picture(pictureWidth, pictureHeight);
        // A 1000 x 600 picture gives int(600 * 0.25) = 150, hence the handles at 150 and 850
        // across and 150 and 450 down that the tests below spell out. The order of the rows
        // matters: row i is the handle that dragMark reports as i + 1.
        const double d = int(std::min(pictureWidth, pictureHeight) * 0.25);
        const double places[4][2] = {{d, d},
                                     {pictureWidth - d, d},
                                     {d, pictureHeight - d},
                                     {pictureWidth - d, pictureHeight - d}};
        // Both steps get the same places, so a test can switch marks.step without placing handles
        // again.
        for (int step = 0; step < 2; ++step)
            for (int i = 0; i < 4; ++i) {
                marks.points[step][i][0] = places[i][0];
                marks.points[step][i][1] = places[i][1];
            }
        // The client size has to be known before the fit, which is worked out from it and the
        // picture size.
        preview.width = clientWidth;
        preview.height = clientHeight;
        zoom.width = 160;
        zoom.height = 120;
        preview.SetImage(&picture);
        preview.Zoom(SCAN_CUT_ZOOM_FIT, 0.1);
    }
    // The client position of a picture position.
    int ScreenX(double x) const { return int(std::lround(preview.imageOffsetX + x * preview.zoom)); }
    // Rounding shifts a point by at most half a client pixel, which is 0.5 / zoom picture pixels.
    // The drag test allows exactly that much.
    int ScreenY(double y) const { return int(std::lround(preview.imageOffsetY + y * preview.zoom)); }

    // The preview in a child window of a visible pop-up, fed by real mouse
    // and key events.
    void ShowInWindow(int pictureWidth, int pictureHeight) {
        // The windows are made once per test. Later calls in a loop over cases only put back the
        // picture, the handles and the fit zoom.
        if (parent == nullptr) {
            parent = trace_test::CreateParent(u"ScanCutPreviewTestParent", 540, 440);
            trace_test::Attach(preview, parent, kScanCutPreviewClass, 2072, {10, 10, 510, 410});
        }
        platform::SetForegroundWindow(parent);
        // 500 x 400 is the size of the child rectangle {10, 10, 510, 410} passed to Attach.
        Show(pictureWidth, pictureHeight, 500, 400);
    }
    platform::POINT Screen(int x, int y) const {
        platform::POINT point{x, y};
        platform::ClientToScreen(preview.window, &point);
        return point;
    }
    // Presses far apart in time: never taken for a double click.
    void Press(int x, int y) {
        // The release comes at clock + 100, so it still falls well before the next press, 5000
        // later.
        clock += 5000;
        platform::headless::MouseButton(platform::headless::Button::Left, true, Screen(x, y),
                                        clock);
        // Pumping here lets the preview handle the event before the helper returns, so a test can
        // check dragMark or the capture straight away.
        platform::headless::PumpMessages();
    }
    void MoveTo(int x, int y) {
        platform::headless::MouseMove(Screen(x, y));
        platform::headless::PumpMessages();
    }
    void Release(int x, int y) {
        platform::headless::MouseButton(platform::headless::Button::Left, false, Screen(x, y),
                                        clock + 100);
        platform::headless::PumpMessages();
    }
    void TearDown() override {
        // Tests that only call Show have no parent. Destroying the parent takes the preview's
        // child window with it while the preview object still exists.
        if (parent != nullptr) platform::DestroyWindow(parent);
    }

    platform::HWND parent = nullptr;
    platform::DWORD clock = 1000;
    // Declared ahead of the two previews, which are given its address, so that it is constructed
    // before them and destroyed after them.
    SCAN_CUT_MARKS marks;
    CQZ_MivoControlScanCutZoomPreview zoom{nullptr, &marks};
    CQZ_MivoControlScanCutPreview preview{nullptr, &marks};
    CQZ_Image picture;
    void SetUp() override { marks.zoomPreview = &zoom; }
};

TEST_F(ScanCutPreviewTest, FitZoomLeavesRoomAndZoomingOutStopsAtOneTenth) {
    Show(1000, 800, 420, 320);
    // The height decides here: 320 / 820 is about 0.390 against 420 / 1020 at about 0.412, so the
    // zoom is about 0.370. The extra 20 is the margin of 10 on both sides.
    EXPECT_DOUBLE_EQ(preview.zoom, std::min(320.0 / 820.0, 420.0 / 1020.0) - 0.02);
    EXPECT_EQ(preview.marginX, 10);
    int contentWidth = 0, contentHeight = 0;
    preview.GetContentSize(contentWidth, contentHeight);
    // About 370.2 + 20, so 390 across; the height comes to 316. Both fit in the 420 x 320 client
    // area.
    EXPECT_EQ(contentWidth, int(std::floor(1000 * preview.zoom + 20)));
    EXPECT_EQ(contentHeight, int(std::floor(800 * preview.zoom + 20)));
    // Zooming in rescales the scroll offsets with the zoom.
    preview.zoom = 0.5;
    preview.scrollX = 100;
    preview.scrollY = 40;
    preview.Zoom(SCAN_CUT_ZOOM_IN, 0.5);
    EXPECT_DOUBLE_EQ(preview.zoom, 1.0);
    EXPECT_EQ(preview.scrollX, 200);
    EXPECT_EQ(preview.scrollY, 80);
    // A full step down would give 0.05, so the result has to stop at the limit of 0.1, and a
    // second step must stay there.
    preview.zoom = 0.15;
    preview.Zoom(SCAN_CUT_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview.zoom, 0.1);
    preview.Zoom(SCAN_CUT_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview.zoom, 0.1);
    // Fitting again starts from the top left.
    preview.Zoom(SCAN_CUT_ZOOM_FIT, 0.1);
    EXPECT_EQ(preview.scrollX, 0);
    EXPECT_DOUBLE_EQ(preview.zoom, std::min(320.0 / 820.0, 420.0 / 1020.0) - 0.02);
    // Without a picture the fit is 0.98.
    preview.SetImage(nullptr);
    EXPECT_DOUBLE_EQ(preview.FitZoom(SCAN_CUT_ZOOM_FIT), 0.98);
}

TEST_F(ScanCutPreviewTest, OnlyPressesOnAHandleTakeIt) {
    ShowInWindow(1000, 600);
    // Half the side of a handle's square, turned from client pixels into picture pixels. It needs
    // the fit zoom from the call above, and stays valid in the loop because each case shows the
    // same picture at the same size.
    const double reach = preview.markSize / preview.zoom / 2;
    struct CASE {
        const char* name;
        double x, y;  // picture position of the press
        int taken;    // 0 none, else the handle number
    };
    const CASE cases[] = {
        {"on top left", 150, 150, 1},
        {"on top right", 850, 150, 2},
        {"on bottom left", 150, 450, 3},
        {"on bottom right", 850, 450, 4},
        {"at the edge of the top left square", 150 + reach * 0.8, 150 - reach * 0.8, 1},
        {"in the middle", 500, 300, 0},
        {"just outside the bottom right square", 850 + reach * 1.6, 450, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the handles back, since the case before may have dragged one away.
        ShowInWindow(1000, 600);
        Press(ScreenX(c.x), ScreenY(c.y));
        EXPECT_EQ(preview.dragMark, c.taken);
        // The mouse is captured only when a handle was taken; a miss must leave the capture alone.
        EXPECT_EQ(platform::GetCapture() == preview.window, c.taken != 0);
        // A move after a missed press changes nothing.
        MoveTo(ScreenX(c.x) + 30, ScreenY(c.y) + 30);
        Release(ScreenX(c.x) + 30, ScreenY(c.y) + 30);
        EXPECT_EQ(platform::GetCapture(), nullptr);
        EXPECT_EQ(preview.dragMark, 0);
        int movedHandles = 0;
        for (int i = 0; i < 4; ++i) {
            // Exact comparison works because the handles were set to these whole numbers and an
            // untouched one keeps its value.
            const double origin[4][2] = {{150, 150}, {850, 150}, {150, 450}, {850, 450}};
            if (marks.points[0][i][0] != origin[i][0] || marks.points[0][i][1] != origin[i][1])
                ++movedHandles;
        }
        EXPECT_EQ(movedHandles, c.taken != 0 ? 1 : 0);
    }
}

TEST_F(ScanCutPreviewTest, DragsMoveTheHandleByThePointerOrOnePixelWithShift) {
    struct CASE {
        const char* name;
        double zoom;  // 0: the fit zoom
        bool shift;
        int dx, dy;
        double movedX, movedY;  // picture pixels; NAN: dx / zoom
    };
    // With Shift, one client pixel moves the handle one picture pixel at any zoom. Without it the
    // distance is divided by the zoom, so 10 pixels at 2.0 move it by 5.
    const CASE cases[] = {
        {"a one-pixel wobble", 0, false, 1, -1, 0, 0},
        {"a one-pixel wobble with Shift", 0, true, 1, 1, 0, 0},
        {"a plain drag at the fit", 0, false, 10, 0, NAN, 0},
        {"Shift at the fit", 0, true, 10, 0, 10, 0},
        {"Shift zoomed in", 2.0, true, 0, 10, 0, 10},
        {"Shift zoomed out", 0.2, true, -10, 10, -10, 10},
        {"a plain drag zoomed in", 2.0, false, 0, 10, 0, 5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ShowInWindow(1000, 600);
        if (c.zoom > 0) {
            // The zoom is changed before the press position is worked out, since ScreenX and
            // ScreenY depend on it. At 2.0 the handle lies about 300 pixels from the picture's
            // corner.
            preview.zoom = c.zoom;
            preview.Render(SCAN_CUT_RENDER_KEEP_ZOOM);
        }
        const double startX = marks.points[0][SCAN_CUT_TOP_LEFT][0];
        const double startY = marks.points[0][SCAN_CUT_TOP_LEFT][1];
        const int x = ScreenX(startX), y = ScreenY(startY);
        Press(x, y);
        ASSERT_EQ(preview.dragMark, 1);
        // Shift goes down after the press and comes up after the release, so it is held for the
        // whole move but not left down for the next case.
        if (c.shift) platform::headless::KeyDown(platform::VK_SHIFT);
        MoveTo(x + c.dx, y + c.dy);
        Release(x + c.dx, y + c.dy);
        if (c.shift) platform::headless::KeyUp(platform::VK_SHIFT);
        platform::headless::PumpMessages();
        // At the fit zoom of about 0.470, a plain drag of 10 client pixels is about 21.3 picture
        // pixels.
        const double wantX = std::isnan(c.movedX) ? c.dx / preview.zoom : c.movedX;
        EXPECT_NEAR(marks.points[0][SCAN_CUT_TOP_LEFT][0] - startX, wantX, 0.5 / preview.zoom);
        EXPECT_NEAR(marks.points[0][SCAN_CUT_TOP_LEFT][1] - startY, c.movedY, 0.5 / preview.zoom);
        // The other handles stay.
        EXPECT_EQ(marks.points[0][SCAN_CUT_TOP_RIGHT][0], 850);
        EXPECT_EQ(marks.points[0][SCAN_CUT_BOTTOM_RIGHT][1], 450);
        EXPECT_EQ(preview.dragMark, 0);
    }
}

TEST_F(ScanCutPreviewTest, PicturesOfCornerAndCrossMarks) {
    for (int step : {0, 1}) {
        for (int scale : {1, 2}) {
            const std::string name = "scancut/preview_step" + std::to_string(step) + "_x" +
                                     std::to_string(scale) + ".png";
            SCOPED_TRACE(name);
            marks.step = step;
            // The two scales cover both directions of scaling: the fit is 0.73 at 240 x 180 and
            // 1.48 at 480 x 360.
            Show(300, 200, 240 * scale, 180 * scale);
            // The mark size changes after Show has set the fit, so the preview is rendered again
            // with that zoom kept.
            preview.markSize = 14 * scale;
            preview.Render(SCAN_CUT_RENDER_KEEP_ZOOM);
            EXPECT_TRUE(testing_support::MatchesExpectedImage(preview.surface.surface, name));
        }
        // The magnified view around the top-right handle.
        preview.markSize = 14;
        // The call goes to the main preview, but the picture to compare is the one in the linked
        // zoom preview. The handle is at 250, 50 in the 300 x 200 picture.
        preview.UpdateZoomView(marks.points[step][SCAN_CUT_TOP_RIGHT][0],
                               marks.points[step][SCAN_CUT_TOP_RIGHT][1]);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            zoom.surface.surface, "scancut/zoom_step" + std::to_string(step) + ".png"));
    }
}

}  // namespace
