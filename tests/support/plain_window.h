#pragma once
// A visible top-level window for tests that host controls or draw into a
// window: its class answers every message by default.

#include "platform/winsys/winsys.h"

namespace testing_support {

// Registers `className` (a second registration of the same name is refused
// and harmless) and makes a WS_POPUP | WS_VISIBLE window of it; null when
// none could be made. `background` erases the client area (none: nothing).
inline platform::HWND CreatePlainWindow(const char16_t* className, int x, int y, int width,
                                        int height, platform::HBRUSH background = nullptr) {
    platform::WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = platform::DefWindowProcW;
    wc.hInstance = platform::GetModuleHandleW(nullptr);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    platform::RegisterClassExW(&wc);
    return platform::CreateWindowExW(0, className, u"", platform::WS_POPUP | platform::WS_VISIBLE,
                                     x, y, width, height, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace testing_support
