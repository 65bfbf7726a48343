// The window class and surface of the gradient editing controls.
#include "appcontrols/gradient/gradient_control_base.h"

#include <algorithm>

#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

// Routes window messages to the gradient control stored in the window's user data, and keeps a
// drawing surface fitted to the client area. AttachWindow has to store the control first; until
// then the window gets default handling. A paint renders again only when FitSurface reports a new
// size, but it always copies the surface, so a control whose state changed must call Render itself
// before the next copy.
constexpr LRESULT kWantAllKeys = 4;

LRESULT GradientControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The surface class is a separate base of the stored CQZ_Control, so only a dynamic cast can
    // cross to it. A null pointer stays null here and ends in default handling.
    auto* target = dynamic_cast<CQZ_MivoGradientSurface*>(control);
    if (target == nullptr || control->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantAllKeys;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted, while Present copies through a context of its
        // own and so covers the whole client area.
        BeginPaint(hwnd, &ps);
        if (target->FitSurface(hwnd)) target->Render();
        target->Present(hwnd);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_RBUTTONUP: {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONUP) SetFocus(hwnd);
        // Going through short keeps the sign: a captured pointer 2 pixels left of the window
        // arrives as 0xFFFE and must read as -2, not 65534.
        const int x = static_cast<short>(lParam & 0xFFFF);
        const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
        LRESULT result = 0;
        if (target->OnMouseMessage(message, x, y, result)) return result;
        break;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterGradientControlClass(const char16_t* className) {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, className, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = GradientControlProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

CQZ_MivoGradientSurface::CQZ_MivoGradientSurface() {
    InitDrawSurface(&surface);
}

CQZ_MivoGradientSurface::~CQZ_MivoGradientSurface() {
    FreeDrawSurface(&surface);
}

bool CQZ_MivoGradientSurface::OnMouseMessage(UINT, int, int, LRESULT&) {
    return false;
}

void CQZ_MivoGradientSurface::AttachWindow(CQZ_Control* control) {
    if (control == nullptr || control->window == nullptr) return;
    SetWindowLongPtrW(control->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    // The style belongs to the window class, not to this one window; OR-ing the bit in keeps the
    // other styles and makes repeated calls harmless.
    const ULONG_PTR style = GetClassLongPtrW(control->window, GCL_STYLE);
    SetClassLongPtrW(control->window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
}

bool CQZ_MivoGradientSurface::FitSurface(HWND window) {
    RECT client{};
    if (window != nullptr) ::platform::GetClientRect(window, &client);
    const int w = std::max<int>(client.right - client.left, 1);
    const int h = std::max<int>(client.bottom - client.top, 1);
    // The context test forces a first setup, even if the stored size already matches.
    if (surface.context != nullptr && w == width && h == height) return false;
    width = w;
    height = h;
    SetupDrawSurface(&surface, w, h, DRAW_SURFACE_WINDOW);
    return true;
}

void CQZ_MivoGradientSurface::Present(HWND window) {
    if (window == nullptr || surface.surface == nullptr) return;
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
    ReleaseDC(window, dc);
}
