#include "ui/controls/subclass.h"

#include "platform/winsys/window.h"

using namespace platform;

WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void RestoreWindowProc(HWND window, WNDPROC& previous) {
    if (window != nullptr && previous != nullptr && IsWindow(window))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    previous = nullptr;
}
