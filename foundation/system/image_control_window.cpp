/*
 * Sends an image control's paint messages to the painter stored with its window, and releases icon
 * handles.
 */
#include "foundation/system/image_control_window.h"

using namespace platform;

LRESULT ImageControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control =
        reinterpret_cast<CQZ_ImageControlPainter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (control != nullptr) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
            BeginPaint(window, &paint);
            control->Paint();
            EndPaint(window, &paint);
            return 1;
        }
        if (message == WM_ERASEBKGND) return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void DestroyIconHandle(HICON& icon) {
    // A failed destroy keeps the handle.
    if (icon != nullptr && DestroyIcon(icon)) icon = nullptr;
}
