// The mat view's window: its class, its window procedure and attaching the
// view to it.
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_host.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

bool g_classRegistered = false;

// The view is found through the window's user data, which OnAttached fills. The handle must match
// as well, so a view that has let go of this window, or now holds another, counts as none.
CQZ_MivoControlMatUI* ViewOf(HWND window) {
    auto* view = reinterpret_cast<CQZ_MivoControlMatUI*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view == nullptr || view->GetHwnd() != window) return nullptr;
    return view;
}

// The keys and mouse events the window procedure hands the view.
bool IsViewInput(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return true;
    default: return false;
    }
}

// A mouse handler that returns true ends the message with 0; false passes it on to the default
// procedure. The three key messages go on to the default procedure in either case.
LRESULT ViewInput(CQZ_MivoControlMatUI* view, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam) {
    const std::int32_t x = GET_X_LPARAM(lParam);
    const std::int32_t y = GET_Y_LPARAM(lParam);
    const auto flags = static_cast<std::uint32_t>(wParam);
    auto mouse = [&](bool handled) {
        return handled ? 0 : DefWindowProcW(window, message, wParam, lParam);
    };
    // OnChar takes the whole message, but only these four fields are filled; time and pt hold
    // nothing to read.
    MSG record;
    record.hwnd = window;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    switch (message) {
    case WM_KEYDOWN: view->OnKeyDown(static_cast<UINT>(wParam)); break;
    case WM_KEYUP: view->OnKeyUp(static_cast<UINT>(wParam)); break;
    case WM_CHAR: view->OnChar(record); break;
    case WM_MOUSEMOVE: return mouse(view->OnMouseMove(x, y, flags));
    // Clicking takes the keyboard focus, so the keys that follow arrive here. It is taken before
    // the handler runs, which leaves the handler free to move it elsewhere.
    case WM_LBUTTONDOWN: SetFocus(window); return mouse(view->OnLButtonDown(x, y, flags));
    case WM_LBUTTONUP: SetFocus(window); return mouse(view->OnLButtonUp(x, y, flags));
    case WM_LBUTTONDBLCLK: SetFocus(window); return mouse(view->OnLButtonDblClk(x, y, flags));
    case WM_RBUTTONDOWN: SetFocus(window); return mouse(view->OnRButtonDown(x, y, flags));
    case WM_RBUTTONUP: SetFocus(window); return mouse(view->OnRButtonUp(x, y, flags, 0));
    case WM_MOUSEWHEEL:
        // With Shift held the wheel is consumed here and neither zooms nor reaches the default
        // procedure.
        if ((GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0) return 0;
        // The wheel message carries no flag for Alt, so the key state is asked; a negative value
        // means it is down. Each message is one zoom step whatever its delta: 120 and 240 both
        // zoom in once.
        if (GetKeyState(VK_MENU) < 0) {
            if (view->workspace != nullptr) {
                if (GET_WHEEL_DELTA_WPARAM(wParam) > 0) {
                    view->workspace->ZoomIn();
                } else {
                    view->workspace->ZoomOut();
                }
            }
            return 0;
        }
        // A plain wheel goes to the default procedure, which passes it up to the parent window.
        break;
    case WM_MOUSEHWHEEL: view->ScrollByHorizontalWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Registers the class once per process. A failed attempt leaves the flag false, so the next call
// tries again.
bool RegisterMatViewClass() {
    if (g_classRegistered) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    wc.lpfnWndProc = MatWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    // No background brush: the image drawn in WM_PAINT covers the window, and erasing first would
    // flicker.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kMatViewClassName;
    g_classRegistered = RegisterClassExW(&wc) != 0;
    return g_classRegistered;
}

// Takes over a window that already exists, hence ownsWindow is false. The handle is stored before
// OnAttached, which works on it.
bool CQZ_MivoControlMatUI::AttachWindow(HWND attached) {
    if (attached == nullptr) return false;
    window = attached;
    handlingInput = false;
    parent = GetParent(attached);
    itemId = static_cast<std::uint32_t>(GetDlgCtrlID(attached));
    ownsWindow = false;
    return OnAttached();
}

bool CQZ_MivoControlMatUI::OnAttached() {
    RECT client{};
    platform::GetClientRect(window, &client);
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
    // From here on ViewOf finds this view, so messages sent during the rest of the setup already
    // reach it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style, which registration leaves
    // out. It belongs to the class, so other windows of the same class get it too.
    SetClassLongPtrW(window, GCL_STYLE,
                     static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE) | CS_DBLCLKS));
    showRulers = true;
    dragWindow = window;
    LoadCursors();
    LoadAllGripIcons();
    LoadContextMenus();
    // A negative kind means none was chosen yet and becomes 1; a kind of 3, say, stays 3.
    SetCursorKind(cursorKind < 0 ? 1 : cursorKind, true);
    const MAT_SIZE_FLAGS orientation = DocumentOrientationFlags();
    SetMatSize(12, 6, orientation);
    // Only this second call carries the redraw flag, when both sizes are set.
    SetCutArea(12, 6, orientation | MAT_SIZE_REDRAW);
    return true;
}

// A drag is ended while the handle is still valid. The user data is cleared only if it still
// points to this view, since another may have attached to the window meanwhile. A second call does
// nothing.
void CQZ_MivoControlMatUI::DetachWindow() {
    if (window != nullptr) EndDrag(false);
    if (window != nullptr && GetWindowLongPtrW(window, GWLP_USERDATA) ==
                                 reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    window = nullptr;
}

// Without a window the position stays in screen coordinates.
void CQZ_MivoControlMatUI::GetCursorClientPos(double& x, double& y) const {
    POINT point{0, 0};
    platform::GetCursorPos(&point);
    if (window != nullptr) ScreenToClient(window, &point);
    x = point.x;
    y = point.y;
}

void CQZ_MivoControlMatUI::GetCursorDocPoint(double& x, double& y) const {
    double vx = 0, vy = 0;
    GetCursorClientPos(vx, vy);
    ViewToDocument(vx, vy, x, y);
}

// Measured from the outer corner of the parent's window, frame included, not from its client area:
// own left 110 and parent left 100 give 10. Without a parent the result is in screen coordinates,
// and without a window it is empty.
void CQZ_MivoControlMatUI::GetWindowRectInParent(RECT& out) const {
    out = RECT{};
    if (window == nullptr) return;
    RECT own{}, outer{};
    platform::GetWindowRect(window, &own);
    HWND parentWindow = GetParent(window);
    if (parentWindow != nullptr) platform::GetWindowRect(parentWindow, &outer);
    out = RECT{own.left - outer.left, own.top - outer.top, own.right - outer.left,
               own.bottom - outer.top};
}

LRESULT MatWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlMatUI* view = ViewOf(window);
    if (view == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (IsViewInput(message)) {
        if (view->handlingInput) return 0;
        // A handler that runs its own message loop can bring further input here before it returns;
        // the flag makes that input end with 0 instead of entering the view again.
        view->handlingInput = true;
        const LRESULT result = ViewInput(view, window, message, wParam, lParam);
        // The window may have gone with the view's hold on it.
        if (ViewOf(window) == view) view->handlingInput = false;
        return result;
    }
    switch (message) {
        case WM_DESTROY:
            // This clears the user data, so messages that still follow go straight to the default
            // procedure.
            view->DetachWindow();
            break;
        case WM_SIZE: {
            RECT client{};
            platform::GetClientRect(window, &client);
            view->OnSize(client.right - client.left, client.bottom - client.top);
            break;
        }
        case WM_PAINT: {
            // The first paint after the window shows makes the held surfaces,
            // which come with the mat's background drawn at their size.
            if (view->SurfacesHeld()) {
                view->MakeHeldSurfaces();
                view->RedrawView(MAT_REDRAW_NONE);
            } else if (view->FollowWindowScale()) {
                view->RedrawView(MAT_REDRAW_NONE);
            }
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            const RECT& r = paint.rcPaint;
            // Only the invalid part is copied, from the same coordinates in the screen surface, so
            // that surface must match the client area pixel for pixel.
            BlitDrawSurface(&view->screenSurface, r.left, r.top, dc, r.left, r.top,
                            r.right - r.left, r.bottom - r.top);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Nonzero tells Windows the background is dealt with.
            return 1;
        // Inside a dialog this keeps Tab, Enter and the arrow keys coming to the view instead of
        // moving the focus.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_TIMER: view->BlinkCaret(); break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
