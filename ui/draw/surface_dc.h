#pragma once
// Cairo surfaces that a device context draws on too (internal to the
// drawing surface): a DIB section in a memory context of its own for the
// kinds copied to windows, or the page of a printer context.
#include <cairo.h>

#include "platform/winsys/gdi/win_types.h"

// A new RGB24 surface over a 32-bit DIB section selected into a memory
// context; the context and the section go with the surface. At a scale above
// 1 the section holds scale x scale pixels a unit and the surface has that
// device scale, so that cairo and GDI both draw at it. Null on failure.
cairo_surface_t* CreateDibBackedSurface(int width, int height, int scale = 1);
// A new reference to the printer context's page, which keeps the context
// (not owned). Null when the context draws on nothing.
cairo_surface_t* CreatePrinterBackedSurface(platform::HDC printerDC);
// The context a surface made above draws through, or null.
platform::HDC SurfaceDC(cairo_surface_t* surface);
