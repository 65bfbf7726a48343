// The window class and window procedure of the mat template picker's
// preview control.
#include "matview/view/my_canvas_preview.h"

#include "platform/winsys/painting.h"

using namespace platform;

namespace {

bool g_previewClassRegistered = false;

// The control is read from the window's user data and accepted only when its own window field
// names the same window. Until both are set, as in the first messages of window creation, the
// result is null and the window procedure leaves the message to Windows.
CQZ_MivoControlMyCanvasPreview* ControlOf(HWND window) {
    auto* control = reinterpret_cast<CQZ_MivoControlMyCanvasPreview*>(
        GetWindowLongPtrW(window, GWLP_USERDATA));
    if (control == nullptr || control->window != window) return nullptr;
    return control;
}

}  // namespace

CQZ_MivoControlMyCanvasPreview::CQZ_MivoControlMyCanvasPreview() {
    InitDrawSurface(&surface);
}

CQZ_MivoControlMyCanvasPreview::~CQZ_MivoControlMyCanvasPreview() {
    // The slot is cleared only while it still holds this control. Messages arriving after that
    // find null there and get default handling instead of reaching a destroyed object.
    if (window != nullptr && GetWindowLongPtrW(window, GWLP_USERDATA) ==
                                 reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    FreeDrawSurface(&surface);
}

void CQZ_MivoControlMyCanvasPreview::PaintTo(HDC dc) {
    RECT client{};
    ::platform::GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    // The surface is kept between paints and rebuilt only for a new client size or a missing
    // context. The stored sizes start at -1, so the first paint of a non-empty window takes this
    // branch.
    if (width != laidOutWidth || height != laidOutHeight || surface.context == nullptr) {
        FreeDrawSurface(&surface);
        InitDrawSurface(&surface);
        // The sizes are stored only further down, so when setup fails at a new size the next paint
        // tries again.
        if (!SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW)) return;
        Relayout(width, height);
        laidOutWidth = width;
        laidOutHeight = height;
    }
    RenderPicture(&surface, 0);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
}

void CQZ_MivoControlMyCanvasPreview::OnPress(std::int32_t x, std::int32_t y) {
    pressX = x;
    pressY = y;
    SetCapture();
}

bool RegisterMyCanvasPreviewClass() {
    if (g_previewClassRegistered) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MyCanvasPreviewWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kMyCanvasPreviewClassName;
    g_previewClassRegistered = RegisterClassExW(&wc) != 0;
    return g_previewClassRegistered;
}

LRESULT MyCanvasPreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlMyCanvasPreview* control = ControlOf(window);
    if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint and EndPaint must run as a pair even when nothing is drawn: they validate
            // the update region, and without that Windows would keep sending WM_PAINT.
            HDC dc = BeginPaint(window, &paint);
            if (dc != nullptr) control->PaintTo(dc);
            EndPaint(window, &paint);
            break;
        }
        case WM_ERASEBKGND:
            // Non-zero reports the background as erased. PaintTo copies over the whole client
            // area, so erasing first would only add flicker.
            return 1;
        case WM_GETDLGCODE:
            // Inside a dialog this sends Tab, Enter and the arrow keys to the control, which the
            // dialog would otherwise use for navigation.
            return DLGC_WANTALLKEYS;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            control->OnPress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
