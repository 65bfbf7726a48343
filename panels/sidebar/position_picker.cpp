/*
 * Draws a small grid of nine points and turns a click into the choice of one of them. The window
 * procedure finds its control object through the window's user data, which OnAttached stores and
 * the destructor clears. A click writes the shared value behind PropertiesReferencePoint, then
 * asks the section to show X and Y for the new point, then repaints. Paint reads the same shared
 * value, so the marker follows it whoever sets it, once the window is redrawn.
 */
#include "panels/sidebar/position_picker.h"

#include "panels/sidebar/position_section.h"
#include "panels/sidebar/prop_measures.h"

using namespace platform;

namespace {

constexpr COLORREF kPickerBackground = RGB(179, 213, 151);
constexpr COLORREF kMarkerColour = RGB(255, 0, 0);

CQZ_MivoControlPropertiesPosition* PickerOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Before OnAttached has stored the pointer the user data is zero, and such messages fall
    // through to DefWindowProcW. The handle comparison also rejects a control that is now attached
    // to another window.
    if (control == nullptr || control->window != hwnd) return nullptr;
    // The pointer was stored as CQZ_Control*, so it is read back as that type first and only then
    // cast down.
    return static_cast<CQZ_MivoControlPropertiesPosition*>(control);
}

LRESULT PositionPickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlPropertiesPosition* picker = PickerOf(hwnd);
    if (picker == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        picker->Paint(dc);
        EndPaint(hwnd, &ps);
        return 1;
    }
    // Reports the background as erased: Paint fills the whole client area itself, and a separate
    // erase would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign of the coordinates.
        if (picker->OnClick(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
            return 1;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Stroke(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void Stroke(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

}  // namespace

int& PropertiesReferencePoint() {
    static int point = 0;
    return point;
}

CQZ_MivoControlPropertiesPosition::CQZ_MivoControlPropertiesPosition(
    CQZ_MivoPropertiesSectionUI4PosSize* owner)
    : markerPen(CreatePen(PS_SOLID, 2, kMarkerColour)), section(owner) {
    RegisterWindowClass();
}

CQZ_MivoControlPropertiesPosition::~CQZ_MivoControlPropertiesPosition() {
    // Messages that arrive after this find no picker and get default handling, not a destroyed
    // object.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (markerPen != nullptr) DeleteObject(markerPen);
}

void CQZ_MivoControlPropertiesPosition::RegisterWindowClass() {
    // The static local runs the registration on the first call; later calls do nothing.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PositionPickerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.hbrBackground = CreateSolidBrush(kPickerBackground);
        wc.lpszClassName = kPositionPickerClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

bool CQZ_MivoControlPropertiesPosition::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    // A class style belongs to the window class, so this reaches all windows of the class and not
    // just this one.
    SetClassLongPtrW(window, GCL_STYLE, GetClassLongPtrW(window, GCL_STYLE) | CS_DBLCLKS);
    return true;
}

bool CQZ_MivoControlPropertiesPosition::Enable(bool enable) {
    clickable = enable;
    return true;
}

void CQZ_MivoControlPropertiesPosition::Paint(HDC dc) {
    RECT client{};
    platform::GetClientRect(window, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The squares are 4 pixels wide and keep a margin of 2. With a width of 40 they start at 2, 18
    // and 34, and the last one ends at 38.
    const int xs[3] = {2, w / 2 - 2, w - 6};
    const int ys[3] = {2, h / 2 - 2, h - 6};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int y : ys)
        for (int x : xs) {
            const RECT square{x, y, x + 4, y + 4};
            FillRect(dc, &square, black);
        }
    HGDIOBJ oldPen = SelectObject(dc, markerPen);
    const int cx = w / 2, cy = h / 2;
    // The marker's form follows the place: an angle at the corners, a T on the edges and a cross
    // in the centre. Another value draws no marker.
    switch (PropertiesReferencePoint()) {
    case 0: Stroke(dc, 2, 10, 2, 2, 10, 2); break;
    case 1: Stroke(dc, cx - 8, 2, cx + 8, 2); Stroke(dc, cx, 2, cx, 10); break;
    case 2: Stroke(dc, w - 10, 2, w - 2, 2, w - 2, 10); break;
    case 3: Stroke(dc, 2, cy - 8, 2, cy + 8); Stroke(dc, 2, cy, 10, cy); break;
    case 4: Stroke(dc, cx, cy - 8, cx, cy + 8); Stroke(dc, cx - 8, cy, cx + 8, cy); break;
    case 5: Stroke(dc, w - 2, cy - 8, w - 2, cy + 8); Stroke(dc, w - 2, cy, w - 10, cy); break;
    case 6: Stroke(dc, 2, h - 10, 2, h - 2, 10, h - 2); break;
    case 7: Stroke(dc, cx, h - 10, cx, h - 2); Stroke(dc, cx - 8, h - 2, cx + 8, h - 2); break;
    case 8: Stroke(dc, w - 2, h - 10, w - 2, h - 2, w - 10, h - 2); break;
    default: break;
    }
    // The pen must leave the device context again, since a pen that is still selected cannot be
    // deleted by the destructor.
    SelectObject(dc, oldPen);
}

bool CQZ_MivoControlPropertiesPosition::OnClick(int x, int y) {
    if (!clickable) return true;
    RECT client{};
    platform::GetClientRect(window, &client);
    // Stored before the section is told, because RefreshPositionFields reads this value to work
    // out X and Y.
    PropertiesReferencePoint() =
        PickerPointAt(x, y, client.right - client.left, client.bottom - client.top);
    if (section != nullptr) section->RefreshPositionFields();
    InvalidateRect(window, nullptr, false);
    return false;
}
