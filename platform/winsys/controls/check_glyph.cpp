/*
 * Draws a check box into a device context in layers: a centred sunken edge, a window-coloured
 * inside and, when checked, a tick stroked with the stock DC pen.
 */
#include "platform/winsys/controls/check_glyph.h"

#include "platform/winsys/winsys.h"

namespace platform::winsys {

void DrawCheckGlyph(HDC dc, const RECT& cell, bool checked) {
    constexpr int kSize = 13;
    const int left = (cell.left + cell.right - kSize) / 2;
    const int top = (cell.top + cell.bottom - kSize) / 2;
    RECT box{left, top, left + kSize, top + kSize};
    // BF_ADJUST shrinks `box` by the two-pixel edge, leaving 9 by 9 for the fill and the tick
    // offsets.
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    if (!checked) return;
    // A tick three pixels thick, as the standard check box draws it.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (int i = 0; i < 3; ++i) {
        MoveToEx(dc, box.left + 1, box.top + 3 + i, nullptr);
        LineTo(dc, box.left + 3, box.top + 5 + i);
        LineTo(dc, box.left + 8, box.top + i);
    }
    SelectObject(dc, old);
}

}  // namespace platform::winsys
