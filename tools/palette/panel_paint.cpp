// The panels' painting.
#include "tools/palette/panel_paint.h"

#include "platform/winsys/desktop_look_chrome.h"

using namespace platform;

// Paints a panel in layers, background, frame, then the caller's drawing, so that `over` may cover
// the frame as well.
void PaintPanel(HWND window, HBRUSH brush, const std::function<void(HDC, const RECT&)>& over) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    if (brush != nullptr) FillRect(dc, &client, brush);
    HPEN light = CreatePen(PS_SOLID, 1, ChromeShade(0x808080));
    HPEN dark = CreatePen(PS_SOLID, 1, ChromeShade(0x323232));
    HGDIOBJ old = SelectObject(dc, light);
    MoveToEx(dc, client.right - 1, 0, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, 0, client.bottom - 1);
    SelectObject(dc, dark);
    MoveToEx(dc, 0, client.bottom - 1, nullptr);
    LineTo(dc, client.right - 1, client.bottom - 1);
    // LineTo leaves out its end point, so the line aims at -1 to reach the pixel in row 0.
    LineTo(dc, client.right - 1, -1);
    // A pen must not be deleted while it is selected into a device context.
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
    if (over) over(dc, client);
    EndPaint(window, &paint);
}
