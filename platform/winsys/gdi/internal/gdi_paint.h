#pragma once
// Internal to the drawing floor. Painting helpers shared by the GDI drawing
// calls: brushes and pens as cairo sources, and the bitwise raster operations,
// which cairo has no operator for and which are done on the pixels.
#include <cairo.h>

#include "platform/winsys/gdi/internal/device_context.h"

namespace platform::winsys {

// The brush as the source (the context's brush colour for DC_BRUSH); false
// for a hollow brush.
bool SetBrushSource(cairo_t* cr, const DeviceContext& dc, const BrushObject& brush);
// The pen's colour, width (device pixels, at least 1) and dashes; false for
// a null pen.
bool SetPenSource(cairo_t* cr, const DeviceContext& dc, const PenObject& pen);
double PenDeviceWidth(const DeviceContext& dc, const PenObject& pen);
COLORREF PenColor(const DeviceContext& dc, const PenObject& pen);

// An image of `width` x `height` device pixels at the density of `like`
// (its device scale: a backing store of a scaled display has more pixels
// than device pixels).
cairo_surface_t* CreateImageLike(cairo_surface_t* like, cairo_format_t format, int width,
                                 int height);

// Fills device pixels with a brush through the context's clip.
void FillDeviceRect(DeviceContext& dc, const RECT& device, const BrushObject& brush);

// Runs a ternary raster operation (the platform's ROP codes) over a device
// rectangle: `source` (may be null) is a pattern in device coordinates,
// `pattern` the brush colour. `mask` (an A8 surface over the rectangle, may
// be null) limits the pixels changed.
void ApplyRasterOp(DeviceContext& dc, const RECT& device, cairo_pattern_t* source, COLORREF pattern,
                   DWORD rop, cairo_surface_t* mask = nullptr);
// The ternary raster operation that a binary one (R2_...) with the pen
// colour as pattern amounts to.
DWORD RopForRop2(int rop2);

}  // namespace platform::winsys
