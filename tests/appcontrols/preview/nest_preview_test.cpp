// The nest sheet: the mat turned as the mat view shows it, the rulers in
// inches from the sheet's corner, the fits and the zoom steps, in a window
// with real scroll bars.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "appcontrols/preview/nest_preview.h"
#include "appcontrols/preview/preview_zoom.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"
#include "support/image_compare.h"
#include "ui/controls/control_scroll_bar.h"

using namespace platform;
using testing_support::RgbAt;

namespace {

// Each test gets a fresh frame window and sets the mat before calling Make, which builds the
// preview and its bars as children of that frame. Document, bars and view are declared before the
// preview, which refers to them, so they outlive it.
class NestPreviewTest : public ::testing::Test {
protected:
    // The window class is registered once for the whole suite, since a second registration under
    // the same name would fail.
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"NestPreviewTestFrame";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        frame = CreateWindowExW(0, u"NestPreviewTestFrame", u"", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                                700, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The preview is released while its window still exists; destroying the frame then takes
        // the child windows with it.
        preview.reset();
        DestroyWindow(frame);
    }
    HWND Child(const char16_t* className, DWORD style, int id, int x, int y, int w, int h) {
        // For a child window the menu argument carries the control id, by which AttachToDlgItem
        // and GetDlgItem find it.
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, frame,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                               nullptr);
    }
    // A preview of `width` x `height` pixels with its two bars.
    void Make(int width, int height) {
        // The preview gets a function that returns the document, not a copy, so it can see changes
        // a test makes later.
        preview = std::make_unique<CQZ_MivoControlFxNestPreview>([this] { return &document; });
        Child(WC_SCROLLBARW, SBS_VERT, 2, width, 0, 10, height);
        Child(WC_SCROLLBARW, SBS_HORZ, 3, 0, height, width, 10);
        ASSERT_TRUE(vertical.AttachToDlgItem(2, frame, 0));
        ASSERT_TRUE(horizontal.AttachToDlgItem(3, frame, 0));
        // The view knows both bars before it becomes the preview's host, so scrolling works from
        // the first use.
        view.verticalBar = &vertical;
        view.horizontalBar = &horizontal;
        Child(kNestPreviewClassName, 0, 1, 0, 0, width, height);
        ASSERT_TRUE(preview->AttachToDlgItem(1, frame, 0));
        preview->SetHost(&view);
    }
    // Where a sheet position in inches lands on the surface.
    int ColumnOf(double inches) {
        int sx = 0, sy = 0;
        preview->GetScrollOffset(sx, sy);
        const double z = preview->zoom;
        // One inch of surround lies before the sheet, hence the 1.0. With a margin of 20, no
        // scrolling and zoom 0.5, the sheet's corner is at 20 + 48 = 68 and the two-inch place at
        // 164.
        return static_cast<int>(std::floor(preview->marginX - sx + 96 * z * (1.0 + inches)));
    }
    int RowOf(double inches) {
        int sx = 0, sy = 0;
        preview->GetScrollOffset(sx, sy);
        const double z = preview->zoom;
        return static_cast<int>(std::floor(preview->marginY - sy + 96 * z * (1.0 + inches)));
    }

    PROJECT_DOCUMENT document;
    HWND frame = nullptr;
    CQZ_ControlScrollBar vertical, horizontal;
    CQZ_ControlScrollView view;
    std::unique_ptr<CQZ_MivoControlFxNestPreview> preview;
};

TEST_F(NestPreviewTest, RulersNumberEveryInchOfTheSheetFromItsCorner) {
    // Mat sizes are in thousandths of an inch, so 12000 is 12 inches.
    document.matWidth = 12000;
    document.matHeight = 24000;
    document.orientation = MAT_HORIZONTAL;
    Make(400, 300);
    preview->zoom = 0.5;
    preview->RenderSheet(kNestRenderKeepZoom);
    EXPECT_DOUBLE_EQ(preview->sheetWidth, 12.0);
    EXPECT_DOUBLE_EQ(preview->sheetHeight, 24.0);
    const std::vector<double> top = preview->RulerMarks(true);
    // Both ends are marked, so 12 inches give 13 marks. The last is at 68 + 12 * 48 = 644, beyond
    // the 400-pixel view: marks are not cut to what is visible. The step of 48 is 96 * 0.5, so the
    // zoom set by hand survived the render.
    ASSERT_EQ(top.size(), 13u);
    EXPECT_DOUBLE_EQ(top.front(), 20 + 48);
    for (std::size_t i = 1; i < top.size(); ++i) EXPECT_DOUBLE_EQ(top[i] - top[i - 1], 48.0);
    EXPECT_EQ(preview->RulerMarks(false).size(), 25u);
    // The ticks along the ruler's lower edge, grey between them.
    cairo_surface_t* s = preview->surface.surface;
    // These are the marks for 0, 1 and 2 inches; column 90 below falls between the first two.
    for (int x : {68, 116, 164}) EXPECT_LT(RgbAt(s, x, 14).red, 100) << x;
    EXPECT_EQ(RgbAt(s, 90, 14).red, 0xDD);
    // The sheet white from the corner, grey before it.
    EXPECT_EQ(RgbAt(s, 70, 70).red, 255);
    EXPECT_EQ(RgbAt(s, 66, 70).red, 0x77);
}

TEST_F(NestPreviewTest, AHorizontalAndAVerticalMatShowTheSameSheetTurned) {
    // As the mat view: the mat's width across for a horizontal mat, its
    // height across for a vertical one; the attach step and every render
    // agree.
    struct CASE {
        std::int32_t orientation;
        double across, down;
    };
    const CASE cases[] = {{MAT_HORIZONTAL, 12.0, 24.0}, {MAT_VERTICAL, 24.0, 12.0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.orientation);
        document.matWidth = 12000;
        document.matHeight = 24000;
        document.orientation = c.orientation;
        Make(300, 300);
        // Checked before any explicit render, so attaching alone must have measured the sheet.
        EXPECT_DOUBLE_EQ(preview->sheetWidth, c.across);
        EXPECT_DOUBLE_EQ(preview->sheetHeight, c.down);
        preview->RenderSheet(0);
        EXPECT_DOUBLE_EQ(preview->sheetWidth, c.across);
        // 12 inches give 1152 and 24 give 2304, both far larger than the 300-pixel view, so the
        // rectangle is the whole sheet and not its visible part.
        EXPECT_EQ(preview->sheetRect.right - preview->sheetRect.left,
                  static_cast<int>(96 * c.across));
        EXPECT_EQ(preview->sheetRect.bottom - preview->sheetRect.top,
                  static_cast<int>(96 * c.down));
        preview.reset();
        // The next pass creates children with the same ids; if the old ones stayed, a lookup by id
        // could attach to them.
        DestroyWindow(GetDlgItem(frame, 1));
        DestroyWindow(GetDlgItem(frame, 2));
        DestroyWindow(GetDlgItem(frame, 3));
    }
}

TEST_F(NestPreviewTest, TheSheetFitLeavesTheMarginAndZoomStepsFollowTheRule) {
    // A square mat, so the orientation, which is not set here, cannot change the result.
    document.matWidth = 12000;
    document.matHeight = 12000;
    Make(330, 300);
    preview->Zoom(PREVIEW_ZOOM_FIT_PAGE, 0.1);
    // The sheet is 12 * 96 = 1152 units each way. The width decides, as 270 / 1152 is about 0.234
    // against 0.260 for the height; less 0.02 that leaves about 0.214.
    EXPECT_DOUBLE_EQ(preview->zoom, std::min(270.0 / 1152, 300.0 / 1152) - 0.02);
    // The sheet's corner 20 pixels from the view's.
    EXPECT_EQ(ColumnOf(0.0), 20);
    EXPECT_EQ(RowOf(0.0), 20);
    cairo_surface_t* s = preview->surface.surface;
    EXPECT_EQ(RgbAt(s, 22, 40).red, 255);
    EXPECT_EQ(RgbAt(s, 18, 40).red, 0x77);
    // In by a step keeps the place under the corner; out never below 0.1.
    int x0 = 0, y0 = 0;
    preview->GetScrollOffset(x0, y0);
    const double z0 = preview->zoom;
    preview->Zoom(PREVIEW_ZOOM_IN, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, z0 + 0.1);
    int x1 = 0, y1 = 0;
    preview->GetScrollOffset(x1, y1);
    // The offset grows with the zoom and is rounded down: an offset of 20 at about 0.214 becomes
    // 29 at about 0.314.
    EXPECT_EQ(x1, static_cast<int>(std::floor(x0 / z0 * (z0 + 0.1))));
    preview->zoom = 0.15;
    // A full step would give 0.05, so the lower limit applies.
    preview->Zoom(PREVIEW_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, 0.1);
    // The objects' fit: their corner at the margin.
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{2 * 96.0, 3 * 96.0, 5 * 96.0, 4 * 96.0});
    shape->UpdateBounds();
    preview->objects = {shape.get()};
    preview->Zoom(PREVIEW_ZOOM_FIT_OBJECTS, 0.1);
    // The shape is 288 by 96 units and the view 330 by 300, less 20 pixels on each side. The width
    // decides again: 290 / 288 is about 1.007, and here no 0.02 is taken off.
    EXPECT_DOUBLE_EQ(preview->zoom, std::min(290.0 / 288, 260.0 / 96));
    // The scroll offset is a whole number of pixels, so the corner may be one off.
    EXPECT_NEAR(ColumnOf(2.0), 20, 1);
    // The preview holds plain pointers, and the shape dies at the end of this test, before
    // TearDown releases the preview.
    preview->objects.clear();
}

TEST_F(NestPreviewTest, ASheetWithObjectsAtOneAndTwiceTheSize) {
    document.matWidth = 12000;
    document.matHeight = 6000;
    document.orientation = MAT_HORIZONTAL;
    auto a = std::make_unique<CQZ_MivoObjectShape>();
    a->outline.AddRectangle(BOX_2D{96.0, 96.0, 4 * 96.0, 3 * 96.0});
    a->UpdateBounds();
    auto b = std::make_unique<CQZ_MivoObjectShape>();
    b->outline.AddRectangle(BOX_2D{5 * 96.0, 2 * 96.0, 7 * 96.0, 5 * 96.0});
    b->UpdateBounds();
    for (int scale : {1, 2}) {
        Make(240 * scale, 160 * scale);
        preview->objects = {a.get(), b.get()};
        preview->Zoom(PREVIEW_ZOOM_FIT_PAGE, 0.1);
        // Each view size has its own expected picture, nest_sheet_x1.png and nest_sheet_x2.png,
        // since the fit is worked out anew for the larger view.
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            preview->surface.surface, "appcontrols/nest_sheet_x" + std::to_string(scale) + ".png"));
        preview.reset();
        for (int id : {1, 2, 3}) DestroyWindow(GetDlgItem(frame, id));
    }
}

}  // namespace
