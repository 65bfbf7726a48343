/*
 * Draws a button's edge and face, then fills a triangle centred in what the edge leaves, sized by
 * the shorter side.
 */
#include "platform/winsys/controls/arrow_button.h"

#include <algorithm>

#include "platform/winsys/winsys.h"

namespace platform::winsys {

void DrawArrowButton(HDC dc, RECT r, ArrowDirection direction, bool enabled, bool pressed) {
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // BF_ADJUST has already shrunk `r` to the inside of the edge. A 12 x 12 inside at 0, 0 gives h
    // = 3; pointing down, the tip is at y = 8 and the base at y = 5, running from x = 3 to 9.
    const int h = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const bool towardsEnd = direction == ArrowDirection::Down || direction == ArrowDirection::Right;
    const int centre = vertical ? cy : cx;
    const int tip = towardsEnd ? centre + h / 2 + 1 : centre - h / 2 - 1;
    const int base = towardsEnd ? tip - h : tip + h;
    POINT p[3];
    if (vertical) {
        p[0] = {cx, tip};
        p[1] = {cx - h, base};
        p[2] = {cx + h, base};
    } else {
        p[0] = {tip, cy};
        p[1] = {base, cy - h};
        p[2] = {base, cy + h};
    }
    const COLORREF colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    SetDCPenColor(dc, colour);
    SetDCBrushColor(dc, colour);
    Polygon(dc, p, 3);
    // The caller's pen and brush go back into the device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace platform::winsys
