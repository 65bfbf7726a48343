#include <gtest/gtest.h>

#include <filesystem>

#include "gdi/gdi_test_support.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

using Trace = std::vector<std::string>;

// Paints its client area in one colour, kept in the window's user data.
LRESULT PaintSolid(HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
}

// A 100 x 80 frame "F" with a 30 x 30 child "C" at (10, 10) that paints
// itself red.
HWND FrameWithRedChild(Recorder& rec, HWND& child) {
    HWND frame = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
    child = rec.Create(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, frame, 1);
    rec.Name(frame, "F");
    rec.Name(child, "C");
    SetWindowLongPtrW(child, GWLP_USERDATA, RGB(200, 0, 0));
    rec.On(child, WM_PAINT, PaintSolid);
    return frame;
}

TEST(Painting, ParentsPaintBeforeChildrenAndClipThemOnlyWhenAsked) {
    Recorder rec(0, GetSysColorBrush(COLOR_WINDOW));
    HWND child = nullptr;
    HWND frame = FrameWithRedChild(rec, child);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"F:paint", "C:paint"}));
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelOf(picture, 5, 5), GetSysColor(COLOR_WINDOW));  // erased with the class brush
    EXPECT_EQ(PixelOf(picture, 15, 15), RGB(200, 0, 0));
    cairo_surface_destroy(picture);
    // Without WS_CLIPCHILDREN the child repaints with its parent...
    rec.Clear();
    InvalidateRect(frame, nullptr, true);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"F:paint", "C:paint"}));
    // ... with it, only the parent does, and cannot paint over the child.
    SetWindowLongPtrW(frame, GWL_STYLE, GetWindowLongPtrW(frame, GWL_STYLE) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(frame, GWLP_USERDATA, RGB(0, 0, 200));
    rec.On(frame, WM_PAINT, PaintSolid);
    rec.Clear();
    InvalidateRect(frame, nullptr, true);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"F:paint"}));
    picture = headless::CaptureWindow(frame);
    EXPECT_EQ(PixelOf(picture, 5, 5), RGB(0, 0, 200));
    EXPECT_EQ(PixelOf(picture, 15, 15), RGB(200, 0, 0));
    cairo_surface_destroy(picture);
    // UpdateWindow paints at once, without the queue.
    InvalidateRect(child, nullptr, false);
    rec.Clear();
    UpdateWindow(frame);
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"C:paint"}));
    RECT update;
    EXPECT_FALSE(GetUpdateRect(child, &update, false));
    DestroyWindow(frame);
}

// A child that painted early, while its parent's paint was still waiting
// (a dialog's control moved and updated during the dialog's resize), is
// painted over by that paint and must paint again after it.
TEST(Painting, AChildPaintedBeforeItsWaitingParentPaintsAgainAfterIt) {
    Recorder rec(0, GetSysColorBrush(COLOR_WINDOW));
    HWND child = nullptr;
    HWND frame = FrameWithRedChild(rec, child);
    SetWindowLongPtrW(frame, GWLP_USERDATA, RGB(0, 0, 200));
    rec.On(frame, WM_PAINT, PaintSolid);
    headless::PumpMessages();
    rec.Clear();
    InvalidateRect(frame, nullptr, true);
    MoveWindow(child, 50, 40, 30, 30, true);
    UpdateWindow(child);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"C:paint", "F:paint", "C:paint"}));
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelOf(picture, 60, 50), RGB(200, 0, 0));
    EXPECT_EQ(PixelOf(picture, 15, 15), RGB(0, 0, 200));
    cairo_surface_destroy(picture);
    // A parent clipping its children paints around them: no second paint.
    SetWindowLongPtrW(frame, GWL_STYLE, GetWindowLongPtrW(frame, GWL_STYLE) | WS_CLIPCHILDREN);
    rec.Clear();
    InvalidateRect(frame, nullptr, true);
    InvalidateRect(child, nullptr, true);
    UpdateWindow(child);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_PAINT}), (Trace{"C:paint", "F:paint"}));
    DestroyWindow(frame);
}

TEST(Painting, BeginPaintGivesTheUpdateAreaAndClipsToIt) {
    Recorder rec(0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND window = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    headless::PumpMessages();
    RECT part{10, 10, 20, 15};
    RECT seen{};
    rec.On(window, WM_PAINT, [&seen](HWND hwnd, WPARAM, LPARAM) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        seen = paint.rcPaint;
        RECT all{0, 0, 60, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &paint);
        return LRESULT{0};
    });
    InvalidateRect(window, &part, false);
    headless::PumpMessages();
    EXPECT_TRUE(EqualRect(&seen, &part));
    cairo_surface_t* picture = headless::CaptureWindow(window);
    EXPECT_EQ(PixelOf(picture, 12, 12), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, 25, 12), RGB(255, 255, 255));  // outside the update area
    cairo_surface_destroy(picture);
    // A procedure that never validates does not get WM_PAINT for ever.
    rec.On(window, WM_PAINT, [](HWND, WPARAM, LPARAM) { return LRESULT{0}; });
    InvalidateRect(window, nullptr, false);
    EXPECT_EQ(headless::PumpMessages(), 1);
    DestroyWindow(window);
}

TEST(Painting, FramesAndTheWholeWindowSaveAsPng) {
    Recorder rec(0, GetSysColorBrush(COLOR_3DFACE));
    HWND frame = rec.Create(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 220, 140,
                            nullptr, 0, 0, u"Window title");
    HWND well = rec.Create(WS_CHILD | WS_VISIBLE, 10, 10, 90, 60, frame, 1, WS_EX_CLIENTEDGE);
    HWND box = rec.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 110, 10, 90, 60, frame, 2);
    SetWindowLongPtrW(well, GWLP_USERDATA, RGB(255, 255, 255));
    SetWindowLongPtrW(box, GWLP_USERDATA, RGB(255, 240, 200));
    rec.On(well, WM_PAINT, PaintSolid);
    rec.On(box, WM_PAINT, PaintSolid);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "window_frame.png"));
    cairo_surface_destroy(picture);
    testing_support::TempDir dir;
    ASSERT_TRUE(headless::SaveWindowPng(frame, (dir / "frame.png").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "frame.png"), 100u);
    // The window paints itself into a bitmap through WM_PRINT.
    Canvas canvas(220, 140);
    canvas.Fill(RGB(0, 0, 0));
    SendMessageW(frame, WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    cairo_surface_t* printed = canvas.Snapshot();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(printed, "window_frame.png"));
    cairo_surface_destroy(printed);
    DestroyWindow(frame);
}

TEST(Painting, GetDcDrawsOutsideWmPaintAndHiddenWindowsDrawNowhere) {
    Recorder rec(0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND window = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    headless::PumpMessages();
    HDC dc = GetDC(window);
    SetPixel(dc, 3, 4, RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
    ReleaseDC(window, dc);
    ShowWindow(window, SW_HIDE);
    dc = GetDC(window);
    SetPixel(dc, 5, 5, RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
    RECT clip;
    EXPECT_EQ(GetClipBox(dc, &clip), NULLREGION);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

// Without a display nothing is drawn on a screen to wait for: the message
// goes at once. Only a top-level window is watched.
TEST(Painting, WithoutADisplayTheMessageForAWindowDrawnWholeIsPostedAtOnce) {
    Recorder rec(0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND frame = rec.Create(WS_POPUP, 0, 0, 40, 40);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, 1);
    EXPECT_FALSE(PostMessageWhenDrawn(child, WM_APP + 3, 0, 0));
    EXPECT_TRUE(PostMessageWhenDrawn(frame, WM_APP + 3, 7, 9));
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_APP + 3, WM_APP + 3, PM_REMOVE));
    EXPECT_EQ(message.hwnd, frame);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.lParam, 9);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_APP + 3, WM_APP + 3, PM_REMOVE));
    DestroyWindow(frame);
}

}  // namespace
