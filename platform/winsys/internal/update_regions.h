#pragma once
// Internal to the window system's core. Update regions and the visible area of
// windows. Lock held.
#include <cairo.h>

#include "platform/winsys/internal/window_store.h"

namespace platform::winsys {

// Adds to a window's update region (client coordinates; null: the whole
// client area) with the flags of RedrawWindow, children included as those
// flags and WS_CLIPCHILDREN decide.
void InvalidateLocked(Window* window, const cairo_region_t* region, UINT flags);
// Removes from the update region (null: all of it).
void ValidateLocked(Window* window, const cairo_region_t* region, bool children);
// The parent's area a child uncovered (parent client coordinates).
void InvalidateParentAreaLocked(Window* parent, const RECT& rect);
// Where the window may draw, in the coordinates of its top-level window's
// backing store: its client area (or whole window) within every ancestor's
// client area, less the children (WS_CLIPCHILDREN) and the siblings above it
// (WS_CLIPSIBLINGS). Empty for a window that is not shown. The caller
// destroys the region.
cairo_region_t* VisibleRegionLocked(const Window* window, bool wholeWindow);

// After WM_PAINT went to a window: what it left unpainted is painted by
// default (the frame) or dropped, so that WM_PAINT does not come back for
// ever. No lock.
void CompletePaint(HWND window);

// WM_PRINTCLIENT's default: the window's WM_PAINT, with BeginPaint giving a
// context on `dc` instead of the window. No lock.
void PaintInto(HWND window, HDC dc);

}  // namespace platform::winsys
