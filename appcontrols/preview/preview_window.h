#pragma once
// What every object preview window answers alike: it paints through its
// control, never erases its background, wants every key, and hands the
// left button and the mouse moves to its control (a press takes the focus).
#include <cstdint>

#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

inline constexpr platform::LRESULT kPreviewWantsAllKeys = 4;
inline constexpr std::uint32_t kPreviewClassBrush = 0x97D5B3;

// `paint` draws the control into its window between BeginPaint and
// EndPaint; answers the message, or DefWindowProc's answer.
template <typename Preview, typename Paint>
platform::LRESULT AnswerPreviewMessage(Preview& preview, platform::HWND hwnd, platform::UINT message,
                                       platform::WPARAM wParam, platform::LPARAM lParam,
                                       Paint paint) {
    using namespace platform;
    const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
    const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    const auto keys = static_cast<std::uint32_t>(wParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        paint();
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kPreviewWantsAllKeys;
    case WM_MOUSEMOVE:
        if (preview.OnMouseMove(x, y, keys)) return 0;
        break;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (preview.OnMouseDown(x, y, keys)) return 0;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        if (preview.OnMouseUp(x, y, keys)) return 0;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers a preview window class with the procedure, once per name.
inline void RegisterPreviewWindowClass(const char16_t* className, platform::WNDPROC procedure) {
    using namespace platform;
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, className, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kPreviewClassBrush);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}
