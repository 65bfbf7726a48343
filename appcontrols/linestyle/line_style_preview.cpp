/*
 * Draws a dash style straight into the window, with nothing kept off-screen. Paint messages and
 * direct calls both go through Redraw, which borrows a window DC and passes it to Render. The
 * constructor registers the window class, so it has to run before the window is created, and
 * OnAttached then links the window to the control.
 */
#include "appcontrols/linestyle/line_style_preview.h"

#include "model/object/dash_pattern.h"
#include "model/render/line_style_preview.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

using namespace platform;

namespace {

LRESULT LineStylePreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* preview = dynamic_cast<CQZ_MivoControlLineStylePreview*>(control);
    if (message == WM_PAINT && preview != nullptr && preview->window == hwnd) {
        PAINTSTRUCT ps;
        // Erases with the class brush where an erase is pending and marks the window as painted;
        // Redraw then draws through its own DC.
        BeginPaint(hwnd, &ps);
        preview->Redraw();
        EndPaint(hwnd, &ps);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The pale green of the preview controls, made once per process.
HBRUSH PreviewBackground() {
    // The window class goes on using this brush, so it must not be deleted while the class is
    // registered.
    static HBRUSH brush = CreateSolidBrush(RGB(179, 213, 151));
    return brush;
}

}  // namespace

CQZ_MivoControlLineStylePreview::CQZ_MivoControlLineStylePreview(CQZ_Dialog* ownerDialog)
    : owner(ownerDialog) {
    WNDCLASSEXW existing{};
    // The class is shared, so later controls find it here and leave.
    if (GetClassInfoExW(nullptr, kLineStylePreviewClass, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = LineStylePreviewProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = PreviewBackground();
    wc.lpszClassName = kLineStylePreviewClass;
    RegisterClassExW(&wc);
}

CQZ_MivoControlLineStylePreview::~CQZ_MivoControlLineStylePreview() {
    DestroyWindow();
}

bool CQZ_MivoControlLineStylePreview::OnAttached() {
    if (window == nullptr) return false;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // The class style applies to every window of the class; the OR keeps the other bits and makes
    // a repeat harmless.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    return true;
}

void CQZ_MivoControlLineStylePreview::Redraw() {
    if (window == nullptr) return;
    HDC dc = GetDC(window);
    if (dc == nullptr) return;
    Render(dc);
    ReleaseDC(window, dc);
}

void CQZ_MivoControlLineStylePreview::Render(HDC dc) {
    RECT r{};
    platform::GetClientRect(window, &r);
    // A default-built pattern stands in when no style is set, so both cases run through the same
    // segment code.
    const DASH_PATTERN solid;
    if (pattern != nullptr) FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    for (const LINE_STYLE_SEGMENT& segment : LineStylePreviewSegments(
             pattern != nullptr ? *pattern : solid, r.left, r.top, r.right, r.bottom)) {
        // Coordinates are cut to whole pixels, and LineTo leaves out its end point: a segment from
        // 4.0 to 10.0 paints pixels 4 to 9.
        MoveToEx(dc, static_cast<int>(segment.x0), static_cast<int>(segment.y), nullptr);
        LineTo(dc, static_cast<int>(segment.x1), static_cast<int>(segment.y));
    }
}
