#pragma once
// Bitmaps and blits: compatible bitmaps, monochrome bitmaps, DIB sections of
// 24 and 32 bits (top-down or bottom-up, rows padded to 4 bytes, the pixel
// memory visible to the caller, B, G, R[, A] byte order), and copying between
// device contexts: BitBlt, StretchBlt (HALFTONE as a smooth filter), PatBlt
// and AlphaBlend.
#include <cairo.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

enum : DWORD { BI_RGB = 0, BI_BITFIELDS = 3 };
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;  // > 0 bottom-up, < 0 top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {};
    HANDLE dshSection = nullptr;
    DWORD dsOffset = 0;
};

// Raster operations.
enum : DWORD {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328,
    NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6,
    MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226,
    PATCOPY = 0x00F00021,
    PATPAINT = 0x00FB0A09,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

enum : int {
    BLACKONWHITE = 1,
    WHITEONBLACK = 2,
    COLORONCOLOR = 3,
    HALFTONE = 4,
};

struct BLENDFUNCTION {
    BYTE BlendOp = 0;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};
enum : BYTE { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };

// bitsPerPixel 1 makes a monochrome bitmap; 24 and 32 a colour one. `bits`
// (may be null) holds rows of the size given, padded to 2 bytes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap matching the device context (colour, 32 bits).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 24 or 32 bits, BI_RGB. `bits` receives the pixel memory, which lives as
// long as the bitmap; every byte starts at 0.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A 32-bit top-down DIB section of width x height units drawn at `scale`
// (1 to 8) memory pixels a unit along each side, for the back buffers of
// windows shown at a display scale: its memory holds (width * scale) x
// (height * scale) pixels, rows of width * scale * 4 bytes, and GDI drawing
// through a memory context lands at that density, so a blit to a window of
// the same scale copies pixel for pixel. GetObject reports the units.
HBITMAP CreateScaledDIBSection(int width, int height, int scale, void** bits);
// GDI draws at once; this exists for callers that flush before reading bits.
BOOL GdiFlush();

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL AlphaBlend(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);

// The cairo image surface that holds a bitmap's pixels (RGB24 for colour
// bitmaps), borrowed: valid while the bitmap lives. For a 32-bit top-down
// DIB section it works on the DIB memory itself. For other DIB sections
// (24 bits, bottom-up) it is a copy: after drawing on it with cairo, call
// SyncBitmapToMemory; after writing the memory, SyncBitmapFromMemory.
// GDI calls keep both in step themselves.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);
void SyncBitmapToMemory(HBITMAP bitmap);
void SyncBitmapFromMemory(HBITMAP bitmap);

}  // namespace platform
