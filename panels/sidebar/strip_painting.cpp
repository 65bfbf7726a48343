#include "panels/sidebar/strip_painting.h"

#include "platform/winsys/desktop_look_chrome.h"

using namespace platform;

namespace {

void Line(HDC dc, int width, int y, COLORREF color) {
    const RECT r{0, y, width, y + 1};
    HBRUSH brush = CreateSolidBrush(ChromeShade(color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

void PaintGroupBand(HDC dc, int width, int top, int height) {
    const RECT band{0, top, width, top + height};
    HBRUSH brush = CreateSolidBrush(ChromeShade(kStripBackground));
    FillRect(dc, &band, brush);
    DeleteObject(brush);
    Line(dc, width, top, 0xE3E3E3);
    Line(dc, width, top + 1, 0xFFFFFF);
    Line(dc, width, top + height - 1, 0x696969);
    Line(dc, width, top + height - 2, 0xA0A0A0);
}
