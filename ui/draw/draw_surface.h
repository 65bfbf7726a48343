#pragma once
// The off-screen drawing record: a cairo surface and context joined with the
// GDI side (a measuring context with a font, an optional memory bitmap), the
// current colour, and a fixed set of drawing operations with COLORREF colours
// (0x00BBGGRR, each byte divided by 255 for cairo). A plain record: its owner
// calls InitDrawSurface once and FreeDrawSurface at the end.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "foundation/system/color.h"
#include "foundation/system/measure_dc.h"
#include "foundation/system/memory_bitmap.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/draw/draw_gradient.h"
#include "ui/draw/draw_image.h"

// Backing-store kinds of a drawing surface.
enum DRAW_SURFACE_KIND : uint32_t {
    DRAW_SURFACE_IMAGE = 1,        // ARGB32 image, premultiplied alpha
    DRAW_SURFACE_WINDOW = 2,       // RGB24 over a DIB section with a device context of its own
    DRAW_SURFACE_PRINTER = 3,      // the page of a printer device context
    DRAW_SURFACE_NONE = 4,         // reserved, no store
    DRAW_SURFACE_MASK = 5,         // A8 alpha mask
    DRAW_SURFACE_WINDOW_COPY = 6,  // as kind 2
    DRAW_SURFACE_WINDOW_VIEW = 7,  // as kind 2, with the image view kept
    DRAW_SURFACE_IMAGE_COPY = 8,   // as kind 1
};

// Text alignments of DrawSurfaceTextInRect.
enum : int { DRAW_TEXT_LEFT = 0, DRAW_TEXT_CENTER = 1, DRAW_TEXT_RIGHT = 2 };

// Flags of DrawSurfaceGradientFill.
enum : uint32_t {
    DRAW_GRADIENT_KEEP_PATH = 1,        // fill-preserve
    DRAW_GRADIENT_LUMINANCE_ALPHA = 2,  // each stop's alpha scaled by its colour's luminance
};

struct DRAW_SURFACE {
    CQZ_MemoryBitmap memoryBitmap;
    cairo_surface_t* surface = nullptr;
    cairo_surface_t* windowImageView = nullptr;  // kind 7 only
    cairo_t* context = nullptr;
    CQZ_MeasureDC measureDC;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t bitsPerPixel = 24;
    int32_t saveDepth = 0;  // cairo save/restore pairs opened through the surface's users
    double dpiX = 96.0, dpiY = 96.0;
    double scale = 1.0;  // device pixels per internal unit
    int32_t pixelScale = 1;  // store pixels a surface pixel along each side (a display scale)
    uint32_t kind = 0;
    CQZ_Color currentColor{};
};

// Set-up and release.
void InitDrawSurface(DRAW_SURFACE* surface);
// Makes (or keeps, when the size is unchanged, whatever the kind) a store of
// the kind and a context over it with the even-odd fill rule; at least 1 x 1.
// The printer context is used by kind 3 only. False for a kind outside 1..8,
// and when the store cannot be made, leaving the surface without one.
bool SetupDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind,
                      platform::HDC printerDC = nullptr);
// The same at a display scale: the store holds pixelScale x pixelScale
// pixels for each of the width x height the surface draws in (its device
// scale), so that it keeps detail when copied to a window of that scale.
// Kept when the size and the scale are unchanged; the printer kind is never
// scaled. Copies out of the surface give the store's pixels.
bool SetupScaledDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind,
                            int32_t pixelScale);
bool ReleaseDrawSurfaceContext(DRAW_SURFACE* surface);
bool FreeDrawSurface(DRAW_SURFACE* surface);
// The device context of the store (kinds 2, 3, 6 and 7), or null.
platform::HDC GetDrawSurfaceDC(const DRAW_SURFACE* surface);

// Colour.
void SetDrawSurfaceColor(DRAW_SURFACE* surface, uint32_t colorref);
void SetDrawSurfaceColorAlpha(DRAW_SURFACE* surface, uint32_t colorref, double alpha);
// Copies the whole record; its stored red, green and blue become the source.
void SetDrawSurfaceColorRecord(DRAW_SURFACE* surface, const CQZ_Color& color);

// Whole surface.
void ClearDrawSurface(DRAW_SURFACE* surface);
void FillDrawSurface(DRAW_SURFACE* surface, uint32_t colorref);

// Shapes; integer rectangles are left, top, right, bottom.
void FillDrawSurfaceRect(DRAW_SURFACE* surface, const platform::RECT& rect, uint32_t colorref);
void FillDrawSurfaceRectD(DRAW_SURFACE* surface, const double rect[4], uint32_t colorref);
void DrawSurfaceFillRectAlpha(DRAW_SURFACE* surface, const platform::RECT& rect, uint32_t colorref,
                              double alpha);
void DrawSurfaceRectFrame(DRAW_SURFACE* surface, const platform::RECT& rect, uint32_t colorref);
void DrawSurfaceRoundRect(DRAW_SURFACE* surface, const platform::RECT& rect, double radius,
                          uint32_t colorref);
void DrawSurfaceSunkenBevel(DRAW_SURFACE* surface, const platform::RECT& rect);
// Saves and clips to the current path (kept with keepPath); the caller ends
// the clip with a restore.
bool BeginDrawSurfaceClip(DRAW_SURFACE* surface, bool keepPath);
void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const DRAW_GRADIENT& gradient, double opacity,
                             uint32_t flags);

// Text.
void SetDrawSurfaceFont(DRAW_SURFACE* surface, const CQZ_MeasureDC* fontHolder);
// On the rectangle's bottom edge as baseline: left (0 and other values),
// centred (1) or right (2).
void DrawSurfaceTextInRect(DRAW_SURFACE* surface, const char16_t* text, const platform::RECT& rect,
                           int alignment);
// Through the store's device context, in the current colour.
void DrawSurfaceGdiText(DRAW_SURFACE* surface, const char16_t* text, int x, int y);

// Copies out of the surface.
void PresentDrawSurface(DRAW_SURFACE* surface, const platform::POINT* sourcePoint,
                        platform::HWND window, const platform::RECT* targetRect);
void BlitDrawSurface(DRAW_SURFACE* surface, int sourceX, int sourceY, platform::HDC target, int x,
                     int y, int width, int height);
void StretchDrawSurface(DRAW_SURFACE* surface, const platform::RECT& sourceRect,
                        platform::HDC target, const platform::RECT& targetRect);
// The source point lands on (x, y) of the target.
void DrawSurfaceImageAt(DRAW_SURFACE* source, int x, int y, int sourceX, int sourceY, int width,
                        int height, DRAW_SURFACE* target);
void DrawSurfaceOnto(DRAW_SURFACE* source, const platform::POINT* sourcePoint, DRAW_SURFACE* target,
                     const platform::RECT* targetRect);
// A new picture of the surface: R, G, B, A at 72 dpi, colours of 32-bit
// surfaces divided by their alpha.
DRAW_IMAGE DrawSurfaceToImage(DRAW_SURFACE* surface);
// The same, the colour bytes of 32-bit surfaces as they stand.
bool DrawSurfaceToImageCopy(DRAW_SURFACE* surface, DRAW_IMAGE& image);
// A 24-bit bottom-up DIB section of the picture (white where the surface has
// nothing); the caller owns it.
platform::HBITMAP CreateDrawSurfaceDib(DRAW_SURFACE* surface, platform::HDC dc);
int GetDrawSurfaceStride(const DRAW_SURFACE* surface);
bool SaveDrawSurfaceImage(DRAW_SURFACE* surface, const std::string& path);
// The preview of project files: 240 pixels wide (wider surfaces are
// resampled and sharpened three times; narrower ones are written as they
// are).
bool SaveDrawSurfacePng(DRAW_SURFACE* surface, const std::string& path);

// Copies into the surface.
// At (x, y), clipped to the surface; bottomUp takes the picture's rows from
// the last.
void CopyImageToDrawSurface(DRAW_SURFACE* surface, const DRAW_IMAGE& image, int x, int y,
                            bool bottomUp);
void DrawSurfaceIcon(DRAW_SURFACE* surface, platform::HICON icon, int x, int y, int width,
                     int height);
