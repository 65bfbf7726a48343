// Painting a full-HD window full of small controls, as the main window with
// its panels, side bar and tool palette does on every full repaint: each
// iteration invalidates the window and paints it through WM_PAINT. The time
// per iteration is the time per frame. Two kinds of control: ones that paint
// with GDI calls (buttons, labels), and ones that paint into a drawing
// surface and copy it to the window (the program's custom controls).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kControlWidth = 64, kControlHeight = 24, kGap = 4;

// Created on first use and kept for the rest of the process, so later paints only select it. The
// negative height asks for a character height of 12 units instead of a cell height.
HFONT LabelFont() {
    static HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    return font;
}

LRESULT GdiControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT rect;
    GetClientRect(hwnd, &rect);
    FillRect(dc, &rect, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
    // The previous font is put back before EndPaint, so the shared font does not stay selected in
    // a device context that is being given up.
    HGDIOBJ old = SelectObject(dc, LabelFont());
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, u"Label", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(hwnd, &paint);
    return 0;
}

// The surface comes from the window's user data. MakeWindow stores it only after CreateWindowExW
// has returned, so messages sent during creation find null and take the default path.
LRESULT SurfaceControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* surface = reinterpret_cast<DRAW_SURFACE*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Answering 1 reports the background as erased. The paint below fills the control's whole
    // area, so erasing first would only add work.
    if (message == WM_ERASEBKGND && surface != nullptr) return 1;
    if (message != WM_PAINT || surface == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    // The returned device context is not used, but the call is still needed: it validates the
    // update region, without which WM_PAINT would keep coming.
    BeginPaint(hwnd, &paint);
    // The constants match the size MakeWindow gives each control, so the surface covers the whole
    // control.
    SetupDrawSurface(surface, kControlWidth, kControlHeight, DRAW_SURFACE_WINDOW);
    FillDrawSurface(surface, RGB(250, 250, 250));
    DrawSurfaceRoundRect(surface, RECT{2, 2, kControlWidth - 2, kControlHeight - 2}, 6,
                         RGB(90, 140, 220));
    SetDrawSurfaceColor(surface, RGB(255, 255, 255));
    DrawSurfaceTextInRect(surface, u"Item", RECT{0, 0, kControlWidth, 17}, DRAW_TEXT_CENTER);
    PresentDrawSurface(surface, nullptr, hwnd, nullptr);
    EndPaint(hwnd, &paint);
    return 0;
}

// Both benchmarks come through here, and a class name can be registered only once per process,
// hence the flag.
void RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    using Entry = std::pair<const char16_t*, WNDPROC>;
    for (auto [name, proc] :
         {Entry{u"BenchFrame", DefWindowProcW}, Entry{u"BenchGdiControl", GdiControlProc},
          Entry{u"BenchSurfaceControl", SurfaceControlProc}}) {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassExW(&wc);
    }
}

// A frame filled with a grid of controls of the class; answers the frame.
HWND MakeWindow(const char16_t* controlClass, std::vector<std::unique_ptr<DRAW_SURFACE>>* surfaces,
                int* count) {
    RegisterClasses();
    // WS_CLIPCHILDREN keeps the frame's own background out of the areas its controls cover.
    HWND frame = CreateWindowExW(0, u"BenchFrame", u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    // 1920 / 68 gives 28 columns and 1080 / 28 gives 38 rows, so the window holds 1064 controls.
    const int columns = kWidth / (kControlWidth + kGap), rows = kHeight / (kControlHeight + kGap);
    *count = columns * rows;
    for (int i = 0; i < *count; ++i) {
        // Controls are laid out row by row: number 30 falls in column 2 of row 1, at x = 136, y =
        // 28.
        const int x = (i % columns) * (kControlWidth + kGap),
                  y = (i / columns) * (kControlHeight + kGap);
        // For a child window the menu argument is the control's identifier, counted here from 1.
        HWND control = CreateWindowExW(
            0, controlClass, u"", WS_CHILD | WS_VISIBLE, x, y, kControlWidth, kControlHeight, frame,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(i + 1)), nullptr, nullptr);
        if (surfaces != nullptr) {
            // Each surface has its own allocation, so the address stored in the window stays valid
            // when the vector grows.
            surfaces->push_back(std::make_unique<DRAW_SURFACE>());
            InitDrawSurface(surfaces->back().get());
            SetWindowLongPtrW(control, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(surfaces->back().get()));
        }
    }
    // Handles the messages left from creating the windows before the caller starts timing.
    headless::PumpMessages();
    return frame;
}

void PaintFrames(benchmark::State& state, const char16_t* controlClass, bool withSurfaces) {
    std::vector<std::unique_ptr<DRAW_SURFACE>> surfaces;
    int count = 0;
    HWND frame = MakeWindow(controlClass, withSurfaces ? &surfaces : nullptr, &count);
    for (auto _ : state) {
        // RDW_UPDATENOW has the painting done before the call returns, so an iteration covers a
        // complete frame, and RDW_ALLCHILDREN extends it to the controls.
        RedrawWindow(frame, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    state.counters["controls"] = count;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The windows go first, because the controls hold plain pointers to the surfaces freed next.
    DestroyWindow(frame);
    for (auto& surface : surfaces) FreeDrawSurface(surface.get());
}

void BM_PaintWindowOfGdiControls(benchmark::State& state) {
    PaintFrames(state, u"BenchGdiControl", false);
}
BENCHMARK(BM_PaintWindowOfGdiControls)->Unit(benchmark::kMillisecond);

// The last argument makes MakeWindow attach a surface to each control; without one,
// SurfaceControlProc would leave painting to the default procedure.
void BM_PaintWindowOfSurfaceControls(benchmark::State& state) {
    PaintFrames(state, u"BenchSurfaceControl", true);
}
BENCHMARK(BM_PaintWindowOfSurfaceControls)->Unit(benchmark::kMillisecond);

}  // namespace
