#include "ui/controls/split_bar.h"

#include <atomic>

using namespace platform;

namespace {

constexpr char16_t kClassName[] = u"WNDCLASS_CONTROLSPLITBAR";

LRESULT SplitBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* bar = reinterpret_cast<CQZ_ControlSplitBar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (bar == nullptr || bar->window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const auto keys = static_cast<std::uint32_t>(wParam);
    switch (message) {
    case WM_DESTROY: SetWindowLongPtrW(window, GWLP_USERDATA, 0); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        bar->Paint(dc);
        EndPaint(window, &paint);
        return 1;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_MOUSEMOVE: return bar->OnMouseMove(x, y, keys) ? 1 : 0;
    case WM_LBUTTONDOWN: SetFocus(window); return bar->OnMouseDown(x, y) ? 1 : 0;
    case WM_LBUTTONUP: return bar->OnMouseUp() ? 1 : 0;
    case WM_MOUSELEAVE: bar->OnMouseLeave(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterOnce() {
    static const bool registered = [] {
        static HBRUSH background = CreateSolidBrush(RGB(179, 213, 151));
        WNDCLASSEXW windowClass{};
        windowClass.lpfnWndProc = &SplitBarProc;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = kClassName;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// Ids of created bars, counted for the whole process.
std::atomic<std::uint32_t> nextBarId{0};

void DrawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

CQZ_ControlSplitBar::CQZ_ControlSplitBar(int orientationValue) : orientation(orientationValue) {
    RegisterOnce();
}

bool CQZ_ControlSplitBar::CreateBar(const RECT& rect, HWND parentWindow) {
    if (window != nullptr) return false;
    const std::uint32_t id = ++nextBarId;
    HWND made = CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parentWindow,
                                reinterpret_cast<HMENU>(std::uintptr_t{id}),
                                GetModuleHandleW(nullptr), this);
    if (made == nullptr) {
        lastError = GetLastError();
        return false;
    }
    window = made;
    ownsWindow = true;
    host = parentWindow;
    return OnAttached();
}

bool CQZ_ControlSplitBar::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

bool CQZ_ControlSplitBar::ReservedBarHook() {
    return false;
}

bool CQZ_ControlSplitBar::OnMouseDown(int x, int y) {
    pressPoint = POINT{x, y};
    SetCapture();
    dragging = true;
    return true;
}

bool CQZ_ControlSplitBar::OnMouseMove(int x, int y, std::uint32_t keyFlags) {
    if (dragging) {
        OnDrag(x, y, keyFlags);
        return false;
    }
    const int cursor = orientation == 1 ? IDC_SIZEWE : IDC_SIZENS;
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor)));
    return false;
}

bool CQZ_ControlSplitBar::OnMouseLeave() {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    return false;
}

bool CQZ_ControlSplitBar::OnMouseUp() {
    ReleaseCapture();
    dragging = false;
    return false;
}

void CQZ_ControlSplitBar::ReservedHook1() {}
void CQZ_ControlSplitBar::ReservedHook2() {}
void CQZ_ControlSplitBar::OnDrag(int, int, std::uint32_t) {}
void CQZ_ControlSplitBar::ReservedHook3() {}

bool CQZ_ControlSplitBar::Paint(HDC dc) {
    RECT area{};
    platform::GetClientRect(window, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_MENU));
    // Light to dark across the bar: a raised ridge.
    const COLORREF colours[4] = {RGB(227, 227, 227), RGB(255, 255, 255), RGB(105, 105, 105),
                                 RGB(160, 160, 160)};
    if (orientation == 1) {
        const int xs[4] = {area.left, area.left + 1, area.right - 1, area.right - 2};
        for (int i = 0; i < 4; ++i) DrawLine(dc, xs[i], area.top, xs[i], area.bottom, colours[i]);
    } else {
        const int ys[4] = {area.top, area.top + 1, area.bottom - 1, area.bottom - 2};
        for (int i = 0; i < 4; ++i) DrawLine(dc, area.left, ys[i], area.right, ys[i], colours[i]);
    }
    return false;
}
