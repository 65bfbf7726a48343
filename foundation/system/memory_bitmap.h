#pragma once
// An off-screen bitmap with its own paint context, filled and framed with
// plain colours and copied to windows: the back buffer of the program's own
// controls, overlays and previews.
#include <cstdint>

#include "foundation/system/color.h"
#include "foundation/system/gdi_paint_context.h"

struct CQZ_MemoryBitmap {
    CQZ_MemoryBitmap() = default;
    CQZ_MemoryBitmap(const CQZ_MemoryBitmap&) = delete;
    CQZ_MemoryBitmap& operator=(const CQZ_MemoryBitmap&) = delete;
    ~CQZ_MemoryBitmap() { Release(); }

    GDI_PAINT_CONTEXT* surface = nullptr;  // owned
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t format = 24;  // bits per pixel; below 2 a monochrome bitmap
    std::int32_t scale = 1;    // memory pixels a unit along each side (32 bits only)

    // Width and height are raised to at least 1. A 32-bit bitmap may be made
    // at a display scale: width x height units of newScale x newScale pixels
    // each, which its context draws at.
    bool Create(std::int32_t newWidth, std::int32_t newHeight, std::int32_t newFormat,
                std::int32_t newScale = 1);
    // A top-down DIB section of the format (or a monochrome bitmap) selected
    // into a memory context of its own.
    bool CreateSurface(std::int32_t newWidth, std::int32_t newHeight, std::int32_t newFormat,
                       std::int32_t newScale = 1);
    // True when every handle went (and when there was nothing to free).
    bool FreeSurface();
    void Release();

    // BitBlt to the window: a null source is the bitmap's own origin, a null
    // target the window's whole client area. Answers ReleaseDC's result.
    int BlitToWindow(const platform::RECT* source, platform::HWND window,
                     const platform::RECT* target);
    void Fill(platform::COLORREF color);
    void FillRect(const platform::RECT& rect, platform::COLORREF color);
    void FillRectColor(const platform::RECT& rect, CQZ_Color color);
    // A one-pixel frame.
    void FrameRect(const platform::RECT& rect, platform::COLORREF color);
    // Leaves the colour as the surface's pen, brush and text colour.
    void SetDrawColor(platform::COLORREF color);

private:
    template <class Draw>
    void PaintWith(platform::COLORREF color, Draw&& draw);
};

// BitBlt from a context to a window's whole client area (or the target
// rectangle), taking the window's context for the copy; answers ReleaseDC's
// result.
int BlitToWindowFrom(platform::HDC source, platform::POINT sourcePoint, platform::HWND window,
                     const platform::RECT* target);

// HALFTONE stretch copy of a source rectangle onto a target rectangle of a
// paint context.
bool StretchBlitHalftone(platform::HDC source, const platform::RECT& sourceRect,
                         GDI_PAINT_CONTEXT* target, const platform::RECT& targetRect);
