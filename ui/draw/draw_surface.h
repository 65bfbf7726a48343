#pragma once
// DRAW_SURFACE: the off-screen cairo drawing record and its set-up.

#include <cstdint>

#include <cairo.h>

#include "foundation/system/color.h"

// Backing-store kinds of a drawing surface.
enum DRAW_SURFACE_KIND : uint32_t {
    DRAW_SURFACE_IMAGE = 1,        // ARGB32 image, premultiplied alpha
    DRAW_SURFACE_WINDOW = 2,       // RGB24, copied to windows
    DRAW_SURFACE_PRINTER = 3,      // printer pages
    DRAW_SURFACE_NONE = 4,         // reserved, no store
    DRAW_SURFACE_MASK = 5,         // A8 alpha mask
    DRAW_SURFACE_WINDOW_COPY = 6,  // as kind 2
    DRAW_SURFACE_WINDOW_VIEW = 7,  // as kind 2
    DRAW_SURFACE_IMAGE_COPY = 8,   // as kind 1
};

// The off-screen drawing record: a cairo surface with its context, the
// size of the store and the state that drawing code keeps on it. A plain
// record: its owner calls InitDrawSurface once and FreeDrawSurface at the end.
struct DRAW_SURFACE {
    cairo_surface_t* surface;
    cairo_t* context;
    int32_t left, top, right, bottom;
    int32_t bitsPerPixel;
    int32_t saveDepth;  // cairo save/restore pairs opened through the surface's users
    double dpiX, dpiY;
    double scale;  // device pixels per internal unit
    uint32_t kind;
    CQZ_Color currentColor;
};

void InitDrawSurface(DRAW_SURFACE* surface);

// Makes (or keeps, when the size is unchanged) a store of the kind and a
// context over it with the even-odd fill rule. False for a kind without a
// store on this system, leaving the surface without one.
bool SetupDrawSurface(DRAW_SURFACE* surface, int32_t width, int32_t height, uint32_t kind);

bool ReleaseDrawSurfaceContext(DRAW_SURFACE* surface);
bool FreeDrawSurface(DRAW_SURFACE* surface);

// Colours are 0x00BBGGRR.
void SetDrawSurfaceColor(DRAW_SURFACE* surface, uint32_t colorref);
void FillDrawSurface(DRAW_SURFACE* surface, uint32_t colorref);
