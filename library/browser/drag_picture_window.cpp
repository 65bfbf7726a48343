/*
 * Keeps a small borderless pop-up at a screen point and paints a borrowed DRAW_SURFACE into it.
 * Follow makes the window once, then only moves and repaints it; the window's user data leads the
 * window procedure back to the object whose picture it blits. End breaks that link before it
 * destroys the window, and a later Follow starts again with a new one.
 */
#include "library/browser/drag_picture_window.h"

using namespace platform;

namespace {

constexpr const char16_t* kDragClassName = u"WNDCLASS_CONTROLMIVOTHUMBDRAG";

CQZ_DragPictureWindow* PopUpOf(HWND hwnd) {
    auto* popUp = reinterpret_cast<CQZ_DragPictureWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Until Follow has stored the pointer, and once End has cleared it, this gives null and the
    // paint draws nothing.
    return popUp != nullptr && popUp->Window() == hwnd ? popUp : nullptr;
}

// The pop-up paints its owner's picture.
LRESULT DragWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (CQZ_DragPictureWindow* popUp = PopUpOf(hwnd)) {
            DRAW_SURFACE* picture = popUp->Picture();
            if (picture != nullptr && picture->surface != nullptr)
                BlitDrawSurface(picture, 0, 0, dc, 0, 0, picture->right - picture->left,
                                picture->bottom - picture->top);
        }
        // BeginPaint and EndPaint run even without a picture, because they validate the window;
        // otherwise WM_PAINT would keep coming.
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterDragClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DragWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kDragClassName;
    // A failed registration leaves the flag false, so the next call tries again.
    registered = RegisterClassExW(&wc) != 0;
}

}  // namespace

void CQZ_DragPictureWindow::Follow(HWND owner, DRAW_SURFACE* shown, POINT screenAt) {
    if (shown == nullptr || shown->surface == nullptr) return;
    picture = shown;
    const int width = picture->right - picture->left, height = picture->bottom - picture->top;
    if (window == nullptr) {
        RegisterDragClass();
        window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kDragClassName, u"", WS_POPUP,
                                 screenAt.x, screenAt.y, width, height, owner, nullptr, nullptr,
                                 nullptr);
        if (window == nullptr) return;
        // This comes before ShowWindow so that the first paint already finds its picture.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(window, SW_SHOWNOACTIVATE);
    } else {
        MoveWindow(window, screenAt.x, screenAt.y, width, height, true);
    }
    InvalidateRect(window, nullptr, false);
}

void CQZ_DragPictureWindow::End() {
    if (window == nullptr) return;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    window = nullptr;
    picture = nullptr;
}
