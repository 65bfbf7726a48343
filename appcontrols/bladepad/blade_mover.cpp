/*
 * Links a window to a pad object and turns the window's messages into calls on virtual methods.
 * OnAttached stores the pad's pointer in the window's user data, the window procedure reads it
 * back and hands messages to HandleMessage, and the destructor clears it. Mouse messages reach the
 * OnLButton methods, where a derived pad gives them a meaning. Until OnAttached has run, messages
 * get default handling.
 */
#include "appcontrols/bladepad/blade_mover.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr LRESULT kDialogCodeWantsArrows = 4;  // DLGC_WANTARROWS

CQZ_MivoControlBladeMover* PadOf(HWND window) {
    return reinterpret_cast<CQZ_MivoControlBladeMover*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT BladeMoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlBladeMover* pad = PadOf(window);
    // Only the pad bound to this very window acts on its messages.
    if (pad == nullptr || pad->GetHwnd() != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return pad->HandleMessage(message, wParam, lParam);
}

}  // namespace

CQZ_MivoControlBladeMover::CQZ_MivoControlBladeMover() {
    RegisterWindowClass();
    InitDrawSurface(&surface);
}

CQZ_MivoControlBladeMover::~CQZ_MivoControlBladeMover() {
    // The slot is cleared only while it still holds this pad, so a window since bound to another
    // pad keeps its binding. Afterwards the procedure finds null and falls back to default
    // handling.
    if (window != nullptr && PadOf(window) == this) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    FreeDrawSurface(&surface);
}

void CQZ_MivoControlBladeMover::RegisterWindowClass() {
    // The constructor calls this for each pad; the static initialiser makes the registration
    // happen once.
    static const bool registered = [] {
        static HBRUSH background = CreateSolidBrush(RGB(179, 213, 151));
        WNDCLASSEXW windowClass{};
        // With CS_DBLCLKS the second press of a quick pair arrives as WM_LBUTTONDBLCLK, not as
        // another WM_LBUTTONDOWN.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &BladeMoverProc;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = kBladeMoverClassName;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

bool CQZ_MivoControlBladeMover::OnAttached() {
    if (window == nullptr) return false;
    // Binding comes before Setup, because an override may resize the window and the messages that
    // causes must find the pad.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RECT client{};
    ::platform::GetClientRect(window, &client);
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
    // A client area of zero width or height still gets a surface of at least one pixel.
    if (SetupDrawSurface(&surface, std::max(clientWidth, 1), std::max(clientHeight, 1),
                         DRAW_SURFACE_WINDOW))
        FillDrawSurface(&surface, RGB(255, 255, 255));
    Setup();
    return true;
}

void CQZ_MivoControlBladeMover::Paint(HDC dc) {
    if (surface.surface == nullptr) return;
    cairo_surface_flush(surface.surface);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, std::max(clientWidth, 1), std::max(clientHeight, 1));
}

void CQZ_MivoControlBladeMover::SetEnabled(bool enable) {
    enabled = enable;
    if (window != nullptr) EnableWindow(window, enable);
}

// False sends the message on to DefWindowProcW in HandleMessage.
bool CQZ_MivoControlBladeMover::OnLButtonDown(std::int32_t, std::int32_t) { return false; }

bool CQZ_MivoControlBladeMover::OnLButtonUp(std::int32_t, std::int32_t) { return false; }

bool CQZ_MivoControlBladeMover::OnKey(std::uint32_t, std::int32_t) { return false; }

bool CQZ_MivoControlBladeMover::IsCtrlDown() { return (eventKeys & MK_CONTROL) != 0; }

bool CQZ_MivoControlBladeMover::IsShiftDown() { return (eventKeys & MK_SHIFT) != 0; }

void CQZ_MivoControlBladeMover::Setup() {
    if (window != nullptr) InvalidateRect(window, nullptr, true);
}

LRESULT CQZ_MivoControlBladeMover::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_GETDLGCODE: return kDialogCodeWantsArrows;
    // Returning 1 reports the background as erased, so the class brush does not flash before
    // Paint.
    case WM_ERASEBKGND:
    case WM_KEYUP: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
        SetFocus(window);
        // The flags are valid just for the handler call below and are zeroed after it, so
        // IsCtrlDown and IsShiftDown answer false outside a mouse message.
        eventKeys = static_cast<std::uint32_t>(wParam);
        const std::int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        bool taken = false;
        if (message == WM_LBUTTONDOWN) {
            taken = OnLButtonDown(x, y);
        } else if (message == WM_LBUTTONUP) {
            taken = OnLButtonUp(x, y);
        } else {
            taken = OnLButtonDblClk();
        }
        eventKeys = 0;
        if (taken) return 1;
        break;
    }
    default: break;
    }
    // Keys reach the pad through its owner's hot keys, never its own window.
    return DefWindowProcW(window, message, wParam, lParam);
}
