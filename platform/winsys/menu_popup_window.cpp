#include "platform/winsys/internal/menu_popup_window.h"

#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/internal/menu_tracker.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

namespace platform::winsys {

namespace {

constexpr char16_t kPopupClassName[] = u"#32768";
constexpr DWORD kPopupStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kPopupExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tracker = reinterpret_cast<MenuTracker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (tracker) {
            tracker->Paint(window);
            return 0;
        }
        break;
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RegisterMenuPopupClass() {
    WNDCLASSEXW windowClass;
    windowClass.style = CS_SAVEBITS;
    windowClass.lpfnWndProc = PopupProc;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENU);
    windowClass.lpszClassName = kPopupClassName;
    RegisterSystemClassW(&windowClass);
}

SIZE PopupWindowSize(SIZE client) {
    const RECT insets = FrameInsets(kPopupStyle, kPopupExStyle);
    return SIZE{client.cx + insets.left + insets.right, client.cy + insets.top + insets.bottom};
}

HWND CreatePopupWindow(HWND owner, const RECT& rect, MenuTracker* tracker) {
    HWND window =
        CreateWindowExW(kPopupExStyle, kPopupClassName, u"", kPopupStyle, rect.left, rect.top,
                        RectWidth(rect), RectHeight(rect), owner, nullptr, nullptr, nullptr);
    if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tracker));
    return window;
}

}  // namespace platform::winsys
