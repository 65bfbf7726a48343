// The cut preview's window: its class, its messages and its painting.
#include <mutex>

#include "cutui/preview/cut_preview.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"

using namespace platform;

namespace {

constexpr LRESULT kPreviewWantsAllKeys = 4;

// The cast to a signed 16-bit value matters: while the mouse is captured, positions left of or
// above the window are negative, and 0xFFF6 must read as -10, not 65526.
std::int16_t PreviewLowWord(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
std::int16_t PreviewHighWord(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

// Gives null while the user data is still empty, and also when the control stored there is of
// another type.
CQZ_MivoControlCutPreview* PreviewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return dynamic_cast<CQZ_MivoControlCutPreview*>(control);
}

LRESULT CutPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlCutPreview* preview = PreviewOf(hwnd);
    // Messages sent while the window is being created come before OnAttached has stored the
    // control, so they get the default handling.
    if (preview == nullptr || preview->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const int x = PreviewLowWord(lParam), y = PreviewHighWord(lParam);
    const auto keys = static_cast<std::uint32_t>(wParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // PaintToWindow draws through its own DC, but this pair is still needed: it validates the
        // window, and without it WM_PAINT would keep coming.
        BeginPaint(hwnd, &ps);
        preview->PaintToWindow();
        EndPaint(hwnd, &ps);
        return 1;
    }
    // Claims the background as erased, so the class's black brush does not flash before the frame
    // is copied.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kPreviewWantsAllKeys;
    case WM_MOUSEMOVE:
        if (preview->OnMouseMove(x, y, keys)) return 1;
        break;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (preview->OnLButtonDown(x, y, keys)) return 1;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        if (preview->OnLButtonUp(x, y, keys)) return 1;
        break;
    case WM_RBUTTONUP:
        // The result is not looked at, and the message goes on to DefWindowProcW, which turns it
        // into WM_CONTEXTMENU.
        SetFocus(hwnd);
        preview->OnRButtonUp(x, y, keys);
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterCutPreviewClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = 0;
        wc.lpfnWndProc = CutPreviewProc;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kCutPreviewClassName;
        RegisterClassExW(&wc);
    });
}

bool CQZ_MivoControlCutPreview::OnAttached() {
    // Stored as a CQZ_Control pointer because PreviewOf reads it back as exactly that type; the
    // two casts must stay matched.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // This is a class style, so it affects all windows of the class; the present bits are kept.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    return InitLayout();
}

bool CQZ_MivoControlCutPreview::PaintToWindow() {
    if (window == nullptr || surface.surface == nullptr) return false;
    // Shown at another display scale than the surface was made for: made
    // again at it and drawn anew.
    if (surface.pixelScale != GetWindowPixelScale(window)) {
        ResizeSurface(SurfaceWidth(), SurfaceHeight());
        Render(0);
    }
    RECT visible{};
    GetViewRect(visible);
    HDC dc = GetDC(window);
    // Cairo must finish pending drawing before the pixels are read outside it, and be told
    // afterwards that they may have been touched.
    cairo_surface_flush(surface.surface);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, visible.right - visible.left,
                    visible.bottom - visible.top);
    ReleaseDC(window, dc);
    cairo_surface_mark_dirty_rectangle(surface.surface, 0, 0, visible.right - visible.left,
                                       visible.bottom - visible.top);
    return false;
}
