/*
 * Runs a thin child window that turns vertical mouse movement into a new height for its group. The
 * window procedure finds the object through the window's user data, set in OnAttached, and passes
 * on mouse positions in the parent's coordinates. A press records the starting position and height
 * in the side bar, each move hands it the current position, and the release ends the drag. Until
 * group is set, a press does nothing.
 */
#include "panels/sidebar/group_split_bar.h"

#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_side_bar.h"
#include "panels/sidebar/strip_painting.h"

using namespace platform;

namespace {

constexpr const char16_t* kClassName = u"WNDCLASS_CONTROLMIVOPROPGROUPSPLITBAR";

// The bar's y in the view's coordinates (the group's column coordinates).
int ViewY(HWND bar, LPARAM lParam) {
    // The casts to short keep the sign: during capture the pointer can be above the bar, and
    // 0xFFFB must read as -5, not 65531. Parent coordinates stay steady even if the bar moves
    // during the drag.
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    MapWindowPoints(bar, GetParent(bar), &p, 1);
    return p.y;
}

LRESULT GroupSplitBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* bar = reinterpret_cast<CQZ_MivoControlPropertiesGroupSplitBar*>(
        GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages sent while the window is being created arrive before OnAttached has stored the
    // object, and they get default handling.
    if (bar == nullptr || bar->window != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        bar->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reports the background as erased, since Paint covers the whole client area; this avoids
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        if (bar->enabled) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS)));
            return 1;
        }
        break;
    case WM_LBUTTONDOWN: bar->OnButtonDown(ViewY(hwnd, lParam)); return 0;
    case WM_MOUSEMOVE:
        if (bar->dragging) bar->OnDrag(ViewY(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: bar->OnButtonUp(); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

CQZ_MivoControlPropertiesGroupSplitBar::CQZ_MivoControlPropertiesGroupSplitBar() {
    // The static makes the registration run once, with the first bar created.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = GroupSplitBarProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS));
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

CQZ_MivoControlPropertiesGroupSplitBar::~CQZ_MivoControlPropertiesGroupSplitBar() {
    DestroyWindow();
}

bool CQZ_MivoControlPropertiesGroupSplitBar::CreateIn(HWND parentWindow, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, 0, rect, kClassName, u"", 0)) return false;
    parent = parentWindow;
    ownsWindow = true;
    return OnAttached();
}

bool CQZ_MivoControlPropertiesGroupSplitBar::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void CQZ_MivoControlPropertiesGroupSplitBar::Paint(HDC dc) {
    RECT client{};
    platform::GetClientRect(window, &client);
    PaintGroupBand(dc, client.right - client.left, 0, client.bottom - client.top);
}

void CQZ_MivoControlPropertiesGroupSplitBar::OnButtonDown(int y) {
    if (!enabled || group == nullptr || group->column == nullptr) return;
    CQZ_MivoPropSideBarUI* side = group->column->sideBar;
    if (side == nullptr) return;
    side->dragStartY = y;
    side->dragStartHeight = group->height;
    dragging = true;
    // Keeps the mouse messages coming when the pointer leaves the bar, which is just 8 pixels
    // thick.
    SetCapture();
}

void CQZ_MivoControlPropertiesGroupSplitBar::OnDrag(int y) {
    if (group == nullptr || group->column == nullptr || group->column->sideBar == nullptr) return;
    group->column->sideBar->ResizeGroupByDrag(y, group);
}

void CQZ_MivoControlPropertiesGroupSplitBar::OnButtonUp() {
    // Capture is released only if a drag began here, so the release after an ignored press leaves
    // it alone.
    if (dragging) ReleaseCapture();
    dragging = false;
}
