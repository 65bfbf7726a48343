#pragma once
// Device contexts: memory contexts, contexts over a cairo surface (print
// pages), their drawing state (colours, background mode, text alignment,
// mapping mode, brush origin, clipping) and device capabilities.
#include <cairo.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

// A memory context with a 1 x 1 monochrome bitmap selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A context drawing on a cairo surface (a PDF or PostScript page, an image)
// of the given size in pixels at the given resolution; it takes a reference
// on the surface. Reported as a printer (TECHNOLOGY DT_RASPRINTER).
HDC CreateSurfaceDC(cairo_surface_t* surface, int width, int height, double dpiX, double dpiY);
// The cairo surface a context draws on (borrowed), or null.
cairo_surface_t* GetDCSurface(HDC dc);
// Offset of the context's device origin on that surface.
POINT GetDCSurfaceOrigin(HDC dc);

// Answers the object it replaces (for a bitmap: null when the bitmap is
// selected into another context), or null on failure. Selecting a region
// sets the clip region.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// kind: OBJ_PEN, OBJ_BRUSH, OBJ_FONT or OBJ_BITMAP.
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

// A stack of saved states: SaveDC answers the new depth; RestoreDC with a
// negative value goes back that many levels.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF SetDCPenColor(HDC dc, COLORREF color);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

enum : UINT {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

enum : int {
    R2_BLACK = 1,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_COPYPEN = 13,
    R2_WHITE = 16,
};
// R2_COPYPEN draws; R2_NOT and R2_XORPEN invert what lies below, and so
// does R2_NOTXORPEN under a black pen (drawing it twice restores the pixels).
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

enum : int {
    MM_TEXT = 1,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

enum : int {
    TECHNOLOGY = 2,
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
    SHADEBLENDCAPS = 120,
};
enum : int { DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
int GetDeviceCaps(HDC dc, int index);

// Clipping, in logical coordinates. Results: the kind of the new region.
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// A null region removes the clip region. The region is copied.
int SelectClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, RECT* rect);

HWND WindowFromDC(HDC dc);

}  // namespace platform
