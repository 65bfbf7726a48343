// The mat template window's preview in a window with real scroll bars: the
// mat true to size with its inch grid and rulers, the fits, the zoom steps
// and what a resize does to the zoom.
#include "library/browser/mat_template_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "appcontrols/preview/preview_zoom.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"
#include "support/image_compare.h"
#include "ui/controls/control_scroll_bar.h"

using namespace platform;
using testing_support::RgbAt;

namespace {

// Drives the mat preview control inside a popup frame with two scroll bar controls and checks its
// numbers and pixels. Make builds the bars and the preview window and connects them; a test then
// calls Zoom or Draw and reads back the zoom, the mat size and the surface. ColumnOf and RowOf
// turn inches on the mat into pixels from the current zoom and scroll position, so they must be
// asked again after either changes. The fixture's document reaches the preview through a callback
// and has to outlive it. Drop removes the controls so that a test can call Make again.
class MatTemplatePreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"MatTemplatePreviewTestFrame";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        frame = CreateWindowExW(0, u"MatTemplatePreviewTestFrame", u"", WS_POPUP | WS_VISIBLE, 0,
                                0, 900, 800, nullptr, nullptr, nullptr, nullptr);
        document.matWidth = 12000;
        document.matHeight = 12000;
    }
    void TearDown() override {
        Drop();
        DestroyWindow(frame);
    }
    // For a child window the HMENU argument carries the control id, by which GetDlgItem finds it
    // again.
    HWND Child(const char16_t* className, DWORD style, int id, int x, int y, int w, int h) {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, frame,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                               nullptr);
    }
    // A preview of `width` x `height` pixels with its two bars, attached.
    void Make(int width, int height, bool withDocument = true) {
        preview = std::make_unique<CQZ_MivoMatTemplatePreview>(
            [this, withDocument] { return withDocument ? &document : nullptr; });
        Child(WC_SCROLLBARW, SBS_VERT, 2, width, 0, 10, height);
        Child(WC_SCROLLBARW, SBS_HORZ, 3, 0, height, width, 10);
        ASSERT_TRUE(vertical.AttachToDlgItem(2, frame, 0));
        ASSERT_TRUE(horizontal.AttachToDlgItem(3, frame, 0));
        view.verticalBar = &vertical;
        view.horizontalBar = &horizontal;
        Child(kMyCanvasPreviewClassName, 0, 1, 0, 0, width, height);
        ASSERT_TRUE(preview->AttachToDlgItem(1, frame, 0));
        preview->SetScrollHost(&view);
    }
    void Drop() {
        // The preview object goes before the windows. A test that drops its own controls gets a
        // second Drop from TearDown, when no child with these ids is left.
        preview.reset();
        for (int id : {1, 2, 3}) DestroyWindow(GetDlgItem(frame, id));
    }
    // Where a mat position in inches lands on the surface.
    int ColumnOf(double inches) {
        int sx = 0, sy = 0;
        preview->ScrollPosition(sx, sy);
        // The surface has a margin of 20 pixels and then one inch before the mat, hence 1.0 +
        // inches. At zoom 0.5 with no scrolling, inch 2 lands on 20 + 96 * 0.5 * 3 = 164.
        return static_cast<int>(std::floor(20 - sx + 96 * preview->zoom * (1.0 + inches)));
    }
    int RowOf(double inches) {
        int sx = 0, sy = 0;
        preview->ScrollPosition(sx, sy);
        return static_cast<int>(std::floor(20 - sy + 96 * preview->zoom * (1.0 + inches)));
    }

    PROJECT_DOCUMENT document;
    HWND frame = nullptr;
    CQZ_ControlScrollBar vertical, horizontal;
    CQZ_ControlScrollView view;
    std::unique_ptr<CQZ_MivoMatTemplatePreview> preview;
};

TEST_F(MatTemplatePreviewTest, ATwelveInchMatHasThirteenGridLinesAndRulersZeroToTwelve) {
    Make(500, 450);
    preview->Zoom(PREVIEW_ZOOM_FIT_PAGE, 0.1);
    EXPECT_DOUBLE_EQ(preview->matWidth, 12.0);
    EXPECT_DOUBLE_EQ(preview->matHeight, 12.0);
    for (bool top : {true, false}) {
        const std::vector<double> marks = preview->RulerMarks(top);
        ASSERT_EQ(marks.size(), 13u);
        EXPECT_NEAR(marks.front(), 20.0, 1.0);  // the fit puts the corner at the margin
        for (std::size_t i = 1; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i] - marks[i - 1], 96 * preview->zoom, 1e-9);
    }
    // Grid lines light grey, one on every inch, 0 to 12 (the last one on the
    // mat's far edge, over the grey around it); white halfway between.
    cairo_surface_t* s = preview->surface.surface;
    // Row 5.5 runs halfway between two horizontal grid lines, so the scan along it crosses only
    // the vertical ones.
    const int middleRow = RowOf(5.5);
    int lines = 0;
    for (int inch = 0; inch <= 12; ++inch) {
        bool line = false;
        for (int x = ColumnOf(inch) - 1; x <= ColumnOf(inch) + 1; ++x) {
            // The bounds leave out both the grey around the mat (0x77) and pure white (0xFF). The
            // scan looks one pixel to each side because a line need not fall exactly on the
            // floored column.
            const int red = RgbAt(s, x, middleRow).red;
            line = line || (red > 0x80 && red < 0xFF);
        }
        if (line) ++lines;
    }
    EXPECT_EQ(lines, 13);
    EXPECT_EQ(RgbAt(s, ColumnOf(3.5), middleRow).red, 255);
    // Grey around the mat, the ruler band above it.
    EXPECT_EQ(RgbAt(s, ColumnOf(12.5), middleRow).red, 0x77);
    EXPECT_EQ(RgbAt(s, 200, 3).red, 0xDD);
}

TEST_F(MatTemplatePreviewTest, PicturesAtFitAllAndZoomedIn) {
    Make(360, 320);
    preview->Zoom(PREVIEW_ZOOM_FIT_PAGE, 0.1);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(preview->surface.surface,
                                                      "library/mat_template_preview_fit.png"));
    // Zoom also redraws, so the surface can be compared right after the last step without a call
    // to Draw.
    for (int step = 0; step < 3; ++step) preview->Zoom(PREVIEW_ZOOM_IN, 0.1);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(preview->surface.surface,
                                                      "library/mat_template_preview_zoomed.png"));
}

TEST_F(MatTemplatePreviewTest, FitsAndZoomSteps) {
    Make(330, 300);
    preview->Zoom(PREVIEW_ZOOM_FIT_PAGE, 0.1);
    // The fit of the whole mat leaves 0.02 off the exact fit.
    EXPECT_DOUBLE_EQ(preview->zoom, std::min(270.0 / 1152, 300.0 / 1152) - 0.02);
    EXPECT_EQ(ColumnOf(0.0), 20);
    EXPECT_EQ(RowOf(0.0), 20);

    // In by 0.1 from 1.0 multiplies the scroll position by 1.1.
    preview->Zoom(PREVIEW_ZOOM_ACTUAL, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, 1.0);
    // The position is set through the scroll view and read back through the preview, which also
    // shows that SetScrollHost joined the two.
    view.UpdateScrollBars(200, 150);
    int x0 = 0, y0 = 0;
    preview->ScrollPosition(x0, y0);
    ASSERT_EQ(x0, 200);
    ASSERT_EQ(y0, 150);
    preview->Zoom(PREVIEW_ZOOM_IN, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, 1.1);
    int x1 = 0, y1 = 0;
    preview->ScrollPosition(x1, y1);
    EXPECT_EQ(x1, 220);
    EXPECT_EQ(y1, 165);

    // Out never goes below 0.1.
    preview->zoom = 0.15;
    // A whole step down from 0.15 would give 0.05, so a result of 0.1 can only come from the lower
    // limit.
    preview->Zoom(PREVIEW_ZOOM_OUT, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, 0.1);

    // Fit width: the mat and the inch before it fill the width less the margins.
    preview->Zoom(PREVIEW_ZOOM_FIT_WIDTH, 0.1);
    // The two margins take 40 of the 330 pixels, and the lead-in inch and the mat need 96 + 1152
    // at full size: 290 / 1248 is about 0.232.
    EXPECT_DOUBLE_EQ(preview->zoom, (330.0 - 40) / (96 + 1152));

    // Fit the template: without one 1.0; with one its corner at the margin.
    preview->Zoom(PREVIEW_ZOOM_FIT_OBJECTS, 0.1);
    EXPECT_DOUBLE_EQ(preview->zoom, 1.0);
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    // Three inches wide and one high, with its corner at 2 by 3 inches on the mat.
    shape->outline.AddRectangle(BOX_2D{2 * 96.0, 3 * 96.0, 5 * 96.0, 4 * 96.0});
    shape->UpdateBounds();
    preview->design = shape.get();
    preview->Zoom(PREVIEW_ZOOM_FIT_OBJECTS, 0.1);
    // Less the margins, 290 by 260 pixels are left for 288 by 96. The width decides: 290 / 288 is
    // about 1.007, while the height would allow 2.7.
    EXPECT_DOUBLE_EQ(preview->zoom, std::min(290.0 / 288, 260.0 / 96));
    EXPECT_NEAR(ColumnOf(2.0), 20, 1);
    // It is drawn on the mat: its outline changes pixels along its edges.
    preview->design = nullptr;
    preview->Draw(kMatPreviewKeepZoom);
    // The next Draw paints over the surface, so the bare mat has to be copied first. The copy
    // belongs to the test.
    cairo_surface_t* empty = testing_support::ImageCopy(preview->surface.surface, CAIRO_FORMAT_RGB24);
    preview->design = shape.get();
    preview->Draw(kMatPreviewKeepZoom);
    int changed = 0;
    for (int y = RowOf(3.0) - 2; y <= RowOf(4.0) + 2; ++y)
        for (int x = ColumnOf(2.0) - 2; x <= std::min(ColumnOf(5.0) + 2, 329); ++x)
            if (RgbAt(empty, x, y) != RgbAt(preview->surface.surface, x, y)) ++changed;
    cairo_surface_destroy(empty);
    EXPECT_GT(changed, 100);
    // The preview holds a plain pointer and outlives shape, which goes at the end of this test,
    // before TearDown.
    preview->design = nullptr;
}

TEST_F(MatTemplatePreviewTest, AResizeFitsTheWidthUnlessTheZoomIsKept) {
    struct CASE {
        std::uint32_t flags;
        bool refits;
    };
    for (const CASE c : {CASE{0, true}, CASE{kMatPreviewKeepZoom, false}}) {
        SCOPED_TRACE(c.flags);
        Make(330, 300);
        // Neither start nor outcome may coincide: the refit to 430 pixels gives 390 / 1248 =
        // 0.3125, clearly apart from 0.5.
        preview->zoom = 0.5;
        SetWindowPos(GetDlgItem(frame, 1), nullptr, 0, 0, 430, 300, SWP_NOZORDER | SWP_NOMOVE);
        preview->Draw(c.flags);
        EXPECT_EQ(preview->SurfaceWidth(), 430);
        EXPECT_DOUBLE_EQ(preview->zoom, c.refits ? (430.0 - 40) / (96 + 1152) : 0.5);
        Drop();
    }
}

TEST_F(MatTemplatePreviewTest, TheMatFollowsTheDocumentsRecord) {
    struct CASE {
        bool withDocument;
        std::int32_t width, height, orientation;
        double across, down;
    };
    // The record counts in thousandths of an inch, so 8500 is 8.5 inches. A vertical mat swaps its
    // sides, and without a document the mat falls back to one inch square.
    const CASE cases[] = {
        {false, 0, 0, MAT_HORIZONTAL, 1.0, 1.0},
        {true, 12000, 24000, MAT_HORIZONTAL, 12.0, 24.0},
        {true, 12000, 24000, MAT_VERTICAL, 24.0, 12.0},
        {true, 8500, 11250, MAT_HORIZONTAL, 8.5, 11.25},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.across);
        document.matWidth = c.width;
        document.matHeight = c.height;
        document.orientation = c.orientation;
        Make(300, 300, c.withDocument);
        preview->Draw(0);
        EXPECT_DOUBLE_EQ(preview->matWidth, c.across);
        EXPECT_DOUBLE_EQ(preview->matHeight, c.down);
        EXPECT_EQ(preview->matRect.left, 96);
        // The rectangle is in pixels at full size whatever the zoom: 8.5 by 11.25 inches give 816
        // by 1080, starting after the lead-in inch.
        EXPECT_EQ(preview->matRect.right - preview->matRect.left, static_cast<int>(96 * c.across));
        EXPECT_EQ(preview->matRect.bottom - preview->matRect.top, static_cast<int>(96 * c.down));
        // Marks stand on whole inches from 0, so 8.5 inches have nine of them, 0 to 8.
        EXPECT_EQ(preview->RulerMarks(true).size(), static_cast<std::size_t>(c.across) + 1);
        Drop();
    }
}

}  // namespace
