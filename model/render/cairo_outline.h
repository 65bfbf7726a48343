#pragma once
// Hands a path's nodes to cairo the way object drawing reads them: leading
// handles skipped, a handle starting a cubic of three nodes, and the last
// three nodes left out while a drawing tool marks them as pending.
#include <cairo.h>

#include <cstddef>

#include "foundation/system/color.h"
#include "geometry/path/bezier_path.h"

struct DRAW_SURFACE;

// The number of nodes drawn: all, or three fewer (never below 0).
size_t DrawnNodeCount(const BEZIER_PATH& path);

// Adds the drawn nodes as a new sub-path (not closed). False, adding
// nothing, when no node on the curve is drawn.
bool AddDrawnNodesToCairo(cairo_t* context, const BEZIER_PATH& path);

// Device pixels as internal units at the surface's zoom (a zoom that is not
// above 0 counts as 1).
double PixelsToUnits(const DRAW_SURFACE* surface, double pixels);

// Sets the cairo source and keeps the surface's current colour in step.
void SetSurfaceSourceRgba(DRAW_SURFACE* surface, double red, double green, double blue,
                          double alpha);

// 0.2126 red + 0.7152 green + 0.0722 blue.
double ColourLuminance(const CQZ_Color& colour);
