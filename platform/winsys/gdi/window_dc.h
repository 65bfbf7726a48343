#pragma once
// Device contexts over windows, for the window system's painting: the drawing
// floor never looks at a window. The window system hands it a window's part of
// its top-level backing store and where it may draw, and reads back what a
// context drew when it is released; update regions pass as cairo regions.
#include <cairo.h>

#include <optional>

#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

// A context over a window's part of its top-level backing store. `clip`
// (device pixels, taken over) says where it may draw; `paint` marks the
// context of a BeginPaint.
HDC CreateWindowDc(HWND window, cairo_surface_t* store, POINT origin, int width, int height,
                   cairo_region_t* clip, bool paint);

// A context drawing on what `base` draws on, its origin moved by `offset`
// (device pixels of `base`) and clipped to `size` there.
HDC CreateDerivedDc(HDC base, POINT offset, SIZE size);

// The context of the screen: it measures at the screen's resolution and
// draws on `nowhere` (1 x 1, never shown).
HDC CreateScreenDc(cairo_surface_t* nowhere);

// What a window or screen context drew: the window and the bounds of its
// drawing on the backing store (store pixels). No window when it drew nothing.
struct WindowDcDrawing {
    HWND window = nullptr;
    RECT drawn;
};

// Deletes a window or screen context and answers what it drew; nothing (and
// the context left alone) for other contexts and bad handles.
std::optional<WindowDcDrawing> ReleaseWindowDc(HDC dc);

// A context that a BeginPaint did not make over the window's store (one
// derived for a paint redirected onto another context); false for a bad
// handle.
bool IsRedirectedPaintDc(HDC dc);

// A copy of a region's rectangles (device pixels) that the caller destroys;
// null for a bad handle.
cairo_region_t* CopyRegionRects(HRGN region);
// Gives a region a copy of `rects`; false for a bad handle.
bool SetRegionRects(HRGN region, const cairo_region_t* rects);

}  // namespace platform::winsys
