#pragma once
// Drawing shapes on a device context: rectangles with the brush and pen,
// lines, polygons, ellipses, frames, the focus rectangle and 3-D edges. Shapes
// are drawn without smoothing, pixel for pixel as the platform does.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

// Fills left..right-1 by top..bottom-1 with the brush (which may be a system
// colour index + 1).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// A dotted frame drawn by inverting; drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Pen outline and brush interior, covering left..right-1 by top..bottom-1.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position up to (not including) the end point.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// A polygon filled and outlined in one colour (arrows and marks), the
// context's pen and brush left as they were.
BOOL FillSolidPolygon(HDC dc, const POINT* points, int count, COLORREF colour);
// Cubic Bezier pieces: a start point, then three points per piece.
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

enum : UINT {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum : UINT {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_RECT = 0x000F,
    BF_MIDDLE = 0x0800,
    BF_SOFT = 0x1000,
    BF_ADJUST = 0x2000,
    BF_FLAT = 0x4000,
    BF_MONO = 0x8000,
};
// The 3-D edges of the standard look in the system colours; BF_ADJUST
// shrinks the rectangle by the edges drawn.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

}  // namespace platform
