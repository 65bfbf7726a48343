#include "ui/controls/scroll_arrow.h"

#include <algorithm>

using namespace platform;

void PaintScrollArrow(HDC dc, const RECT& band, bool up, COLORREF colour) {
    // Twice as wide as tall, at most half the band's height.
    const int half = std::max(2, std::min<int>((band.right - band.left) / 4,
                                               (band.bottom - band.top) / 2));
    const int middle = (band.left + band.right) / 2;
    const int top = (band.top + band.bottom - half) / 2;
    const POINT tip{middle, up ? top : top + half};
    const POINT points[3] = {tip, {middle - half, up ? top + half : top},
                             {middle + half, up ? top + half : top}};
    FillSolidPolygon(dc, points, 3, colour);
}
