/*
 * Gives the thumbnail grid a real window: it registers the window classes, routes messages and
 * timers into the grid logic and blits the finished picture. The window's user data holds the grid
 * pointer from OnAttached until the destructor, and both the window procedure and the timer
 * callback find the grid through it. Mouse messages go through HandleMessage to the inherited
 * handlers, which change state and surfaces; the result is then drawn at once by PresentNow.
 * WM_PAINT takes the same Present path. Timers started by the grid logic come back through
 * OnGridTimer.
 */
#include "library/browser/thumb_grid_control.h"

#include <set>
#include <string>

using namespace platform;

namespace {

constexpr const char16_t* kClassName = u"WNDCLASS_CONTROLMIVOMYLIBTHUMB";
constexpr const char16_t* kCanvasClassName = u"WNDCLASS_CONTROLMIVOCANVASTHUMB";
constexpr const char16_t* kPatternsClassName = u"WNDCLASS_CONTROLMIVOPATTERNTHUMB";
constexpr COLORREF kClassBackground = RGB(179, 213, 151);

// Answers null before OnAttached has stored the pointer, after the destructor has cleared it, and
// when the stored grid belongs to a different window. Callers must check for null.
CQZ_MivoControlMyLibraryThumbnails* GridOf(HWND hwnd) {
    auto* grid =
        reinterpret_cast<CQZ_MivoControlMyLibraryThumbnails*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return grid != nullptr && grid->window == hwnd ? grid : nullptr;
}

LRESULT ThumbGridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlMyLibraryThumbnails* grid = GridOf(hwnd);
    if (grid != nullptr) {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            grid->Present(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        // Reporting the background as erased keeps the class brush from flashing before the blit.
        // The brush shows only while no grid is attached.
        if (message == WM_ERASEBKGND) return 1;
        // An unhandled message falls through to DefWindowProcW, even when the grid has already
        // acted on it, as with WM_SIZE.
        if (grid->HandleMessage(message, wParam, lParam)) return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs as the timer's own callback, so these ticks don't pass through ThumbGridProc.
void OnGridTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    CQZ_MivoControlMyLibraryThumbnails* grid = GridOf(hwnd);
    if (grid == nullptr) return;
    switch (id) {
    case THUMB_TIMER_CLICK:
        // SetTimer repeats until killed, but a pending click must fire once. Killing it first also
        // lets the handler start a new click timer under the same id.
        KillTimer(hwnd, id);
        grid->OnClickTimer();
        break;
    case THUMB_TIMER_ANIMATION: grid->OnAnimationTimer(); break;
    case THUMB_TIMER_HOVER: {
        POINT cursor{};
        GetCursorPos(&cursor);
        grid->OnHoverTimer(WindowFromPoint(cursor) == hwnd);
        break;
    }
    default: return;
    }
    grid->PresentNow();
}

// Registered on the first construction; a failure is tried again at the next.
void RegisterGridClass(const char16_t* className) {
    static std::set<std::u16string> registered;
    if (registered.contains(className)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ThumbGridProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kClassBackground);
    wc.lpszClassName = className;
    // Only a success is remembered, so a failed name isn't skipped by the check above.
    if (RegisterClassExW(&wc) != 0) registered.insert(className);
}

}  // namespace

CQZ_MivoControlMyLibraryThumbnails::CQZ_MivoControlMyLibraryThumbnails(CQZ_MivoThumbViewHost* host,
                                                                       THUMB_GRID_KIND kind)
    : CQZ_MivoControlMyLibraryThumbnails(host, kind, kClassName) {}

CQZ_MivoControlMyLibraryThumbnails::CQZ_MivoControlMyLibraryThumbnails(CQZ_MivoThumbViewHost* host,
                                                                       THUMB_GRID_KIND kind,
                                                                       const char16_t* className)
    : CQZ_MivoControlMyLibraryThumbnailsUI(host, kind), className(className) {
    RegisterGridClass(className);
}

CQZ_MivoControlMyCanvasThumbnails::CQZ_MivoControlMyCanvasThumbnails(CQZ_MivoThumbViewHost* host)
    : CQZ_MivoControlMyLibraryThumbnails(host, THUMB_KIND_CANVAS, kCanvasClassName) {}

CQZ_MivoControlMyPatternsThumbnails::CQZ_MivoControlMyPatternsThumbnails(
    CQZ_MivoThumbViewHost* host)
    : CQZ_MivoControlMyLibraryThumbnails(host, THUMB_KIND_PATTERNS, kPatternsClassName) {}

// Timers stop and the user data is cleared while the window may still exist; a later message then
// finds no grid and gets default handling instead of reaching a destroyed object.
CQZ_MivoControlMyLibraryThumbnails::~CQZ_MivoControlMyLibraryThumbnails() {
    dragPopUp.End();
    if (window != nullptr) {
        for (UINT_PTR id : {THUMB_TIMER_HOVER, THUMB_TIMER_ANIMATION, THUMB_TIMER_CLICK})
            KillTimer(window, id);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
}

void CQZ_MivoControlMyLibraryThumbnails::GetContentSize(int& width, int& height) {
    width = ContentWidth();
    height = ContentHeight();
}

bool CQZ_MivoControlMyLibraryThumbnails::OnAttached() {
    // Must come before Initialize and SetClientSize, so that messages or timers arising from them
    // can find the grid.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK. The style belongs to the class, so it
    // applies to other windows of the same class too.
    SetClassLongPtrW(window, GCL_STYLE,
                     static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE) | CS_DBLCLKS));
    Initialize();
    RECT client{};
    platform::GetClientRect(window, &client);
    SetClientSize(client.right - client.left, client.bottom - client.top);
    return true;
}

void CQZ_MivoControlMyLibraryThumbnails::Present(HDC dc) {
    DRAW_SURFACE* screen = ScreenSurface();
    if (screen->surface == nullptr || dc == nullptr) return;
    RECT client{};
    platform::GetClientRect(window, &client);
    BlitDrawSurface(screen, 0, PresentOffset(), dc, 0, 0, client.right - client.left,
                    client.bottom - client.top);
}

// Draws straight to the window without waiting for a WM_PAINT, so drags and animation steps show
// immediately.
void CQZ_MivoControlMyLibraryThumbnails::PresentNow() {
    if (window == nullptr) return;
    HDC dc = GetDC(window);
    Present(dc);
    ReleaseDC(window, dc);
}

bool CQZ_MivoControlMyLibraryThumbnails::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast through short keeps the sign: while the mouse is captured, a low word of 65531
    // means x = -5, left of the client area. For WM_SIZE the same two words are the width and
    // height.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const auto keys = static_cast<std::uint32_t>(wParam);
    bool handled = false;
    switch (message) {
    case WM_SIZE:
        SetClientSize(x, y);
        return false;
    case WM_MOUSEMOVE:
        handled = OnMouseMove(x, y, keys);
        // Checked after OnMouseMove, since that very move may turn a press into a drag and cut the
        // picture.
        if (Tracking() == THUMB_TRACK_DRAGGING) FollowDrag(x, y);
        break;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        handled = OnMouseDown(x, y, keys);
        // Capture is taken only if the press began tracking, so that moves and the release still
        // arrive outside the window.
        if (Tracking() != THUMB_TRACK_NONE) SetCapture();
        break;
    case WM_LBUTTONUP: {
        SetFocus(window);
        // A drop on the mat is looked for on the screen.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // Has to precede OnMouseUp, which handles the drop using this origin.
        SetScreenOrigin(origin.x, origin.y);
        handled = OnMouseUp(x, y, keys);
        ReleaseCapture();
        dragPopUp.End();
        break;
    }
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        handled = OnDoubleClick(x, y, keys);
        break;
    case WM_RBUTTONUP:
        SetFocus(window);
        handled = OnRightMouseUp(x, y, keys);
        break;
    default: return false;
    }
    PresentNow();
    return handled;
}

void CQZ_MivoControlMyLibraryThumbnails::FollowDrag(int x, int y) {
    if (window == nullptr) return;
    // The hot spot is subtracted so the picture stays under the cursor where it was grabbed:
    // cursor (120, 80) with hot spot (30, 20) puts its corner at client (90, 60), then converted
    // to screen coordinates.
    POINT at{x - DragHotX(), y - DragHotY()};
    ClientToScreen(window, &at);
    dragPopUp.Follow(window, DragPicture(), at);
}

void CQZ_MivoControlMyLibraryThumbnails::StartClickTimer() {
    // Setting a timer whose id is already running replaces it, so the double-click time starts
    // over.
    if (window != nullptr) SetTimer(window, THUMB_TIMER_CLICK, GetDoubleClickTime(), OnGridTimer);
}
void CQZ_MivoControlMyLibraryThumbnails::StartAnimationTimer() {
    if (window != nullptr) SetTimer(window, THUMB_TIMER_ANIMATION, 30, OnGridTimer);
}
void CQZ_MivoControlMyLibraryThumbnails::StopAnimationTimer() {
    if (window != nullptr) KillTimer(window, THUMB_TIMER_ANIMATION);
}
void CQZ_MivoControlMyLibraryThumbnails::StartHoverTimer() {
    if (window != nullptr) SetTimer(window, THUMB_TIMER_HOVER, 2000, OnGridTimer);
}
void CQZ_MivoControlMyLibraryThumbnails::StopHoverTimer() {
    if (window != nullptr) KillTimer(window, THUMB_TIMER_HOVER);
}
